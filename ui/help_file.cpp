/*
 * Cuts one HTML help text into a contents page and numbered topics held in memory. Loading reads
 * the file as UTF-8 and hands the text to the parser, which walks from marker to marker. Each
 * topic gets its own copy of the style block, a title and plain text, so it can be shown or
 * searched alone.
 */
#include "ui/help_file.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextDocumentFragment>

namespace thornring::ui {

namespace {

// Takes the first heading of level 1 to 3 and drops its inner markup: "<h2>Edge <i>types</i></h2>"
// gives "Edge types". Without a heading the title is empty.
QString headingText(const QString& topicHtml) {
  static const QRegularExpression heading(QStringLiteral("<h[1-3][^>]*>(.*?)</h[1-3]>"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
  const auto match = heading.match(topicHtml);
  if (!match.hasMatch()) return {};
  return QTextDocumentFragment::fromHtml(match.captured(1)).toPlainText().simplified();
}

// The topics share the file's style sheet, so each one is shown with it.
QString styleOf(const QString& html) {
  static const QRegularExpression style(QStringLiteral("<style[^>]*>.*?</style>"),
                                        QRegularExpression::CaseInsensitiveOption |
                                            QRegularExpression::DotMatchesEverythingOption);
  return style.match(html).captured(0);
}

}  // namespace

std::optional<HelpFile> HelpFile::load(const QString& path, QString* reason) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    if (reason) *reason = file.errorString();
    return std::nullopt;
  }
  const QString html = QString::fromUtf8(file.readAll());
  // readAll() cannot report a failure itself, so a partial read shows only here.
  if (file.error() != QFileDevice::NoError) {
    if (reason) *reason = file.errorString();
    return std::nullopt;
  }
  return parse(html);
}

HelpFile HelpFile::parse(const QString& html) {
  static const QRegularExpression marker(QStringLiteral("<!--\\s*topic\\s+(\\d+)\\s*-->"));
  static const QRegularExpression documentEnd(QStringLiteral("</body>"),
                                              QRegularExpression::CaseInsensitiveOption);
  const QString style = styleOf(html);
  qsizetype end = html.indexOf(documentEnd);
  if (end < 0) end = html.size();

  HelpFile file;
  auto match = marker.match(html);
  // With no marker the whole text is the contents page and the topic list stays empty.
  file.contents_ = match.hasMatch() ? html.left(match.capturedStart()) : html;
  while (match.hasMatch()) {
    const qsizetype bodyStart = match.capturedEnd();
    const auto next = marker.match(html, bodyStart);
    // A topic runs to the next marker, the last one to </body> or, lacking that, the end of the
    // text.
    const qsizetype bodyEnd = next.hasMatch() ? next.capturedStart() : end;
    HelpTopic topic;
    topic.number = match.captured(1).toInt();
    topic.html = style + html.mid(bodyStart, bodyEnd - bodyStart);
    // Skips the style put in front.
    topic.title = headingText(topic.html.mid(style.size()));
    topic.plainText = QTextDocumentFragment::fromHtml(topic.html).toPlainText();
    file.topics_.append(topic);
    match = next;
  }
  return file;
}

// For a repeated number the first topic in file order wins. The pointer lives no longer than this
// HelpFile.
const HelpTopic* HelpFile::topic(int number) const {
  for (const HelpTopic& t : topics_)
    if (t.number == number) return &t;
  return nullptr;
}

}  // namespace thornring::ui
