#include "help_viewer/help_file.h"

#include <QStringDecoder>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>

#include "help_viewer/regular_file.h"

#include <algorithm>

namespace thornring::help {

using namespace Qt::StringLiterals;

namespace {

// More digits would not fit an int.
constexpr qsizetype kLongestTopicNumber = 9;

struct Marker {
  qsizetype start = 0;
  qsizetype end = 0;
  int number = 0;
};

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// `<!-- topic 1018 -->` beginning at `at`, with any white space its writer
// liked; a marker needs a positive number.
std::optional<Marker> markerAt(QStringView html, qsizetype at) {
  qsizetype i = at + 4;  // past "<!--"
  const auto skipSpace = [&] {
    const qsizetype before = i;
    while (i < html.size() && html[i].isSpace()) ++i;
    return i > before;
  };
  skipSpace();
  if (!html.sliced(i).startsWith(u"topic")) return std::nullopt;
  i += 5;
  if (!skipSpace()) return std::nullopt;
  const qsizetype digits = i;
  while (i < html.size() && i - digits <= kLongestTopicNumber && isAsciiDigit(html[i])) ++i;
  if (i == digits || i - digits > kLongestTopicNumber) return std::nullopt;
  const int number = html.sliced(digits, i - digits).toInt();
  if (number <= 0) return std::nullopt;
  skipSpace();
  if (!html.sliced(i).startsWith(u"-->")) return std::nullopt;
  return Marker{at, i + 3, number};
}

QList<Marker> markersOf(QStringView html) {
  QList<Marker> markers;
  for (qsizetype at = html.indexOf(u"<!--"); at >= 0; at = html.indexOf(u"<!--", at + 4))
    if (const auto marker = markerAt(html, at)) markers.append(*marker);
  return markers;
}

// Element names that never hold deeper markup open: void elements, and those
// whose end tag may be left out (the next one closes them).
bool opensNestingLevel(QStringView name) {
  static const QStringList kNotNesting = {
      u"area"_s, u"base"_s, u"br"_s, u"col"_s, u"embed"_s, u"hr"_s, u"img"_s, u"input"_s, u"link"_s,
      u"meta"_s, u"param"_s, u"source"_s, u"track"_s, u"wbr"_s,  // void
      u"html"_s, u"head"_s, u"body"_s, u"p"_s, u"li"_s, u"dt"_s, u"dd"_s, u"tr"_s, u"td"_s, u"th"_s,
      u"thead"_s, u"tbody"_s, u"tfoot"_s, u"colgroup"_s, u"caption"_s, u"option"_s, u"optgroup"_s};
  return !kNotNesting.contains(name, Qt::CaseInsensitive);
}

bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// The pages Qt will read: the contents (up to the first marker), then each
// topic up to the next marker (the last up to </body>).
struct PageSpan {
  int number = 0;  // 0: the contents page
  qsizetype start = 0;
  qsizetype end = 0;
};

QList<PageSpan> pageSpansOf(QStringView html, const QList<Marker>& markers) {
  QList<PageSpan> pages{{0, 0, markers.isEmpty() ? html.size() : markers.front().start}};
  for (qsizetype i = 0; i < markers.size(); ++i) {
    const Marker& marker = markers[i];
    qsizetype end = html.size();
    if (i + 1 < markers.size()) {
      end = markers[i + 1].start;
    } else if (const qsizetype bodyEnd = html.indexOf(u"</body>", marker.end, Qt::CaseInsensitive);
               bodyEnd >= 0) {
      end = bodyEnd;
    }
    pages.append({marker.number, marker.end, end});
  }
  return pages;
}

// The first <style> element, from its start tag to its end tag; empty when there is none.
QString styleElementOf(QStringView html) {
  const qsizetype start = html.indexOf(u"<style", 0, Qt::CaseInsensitive);
  if (start < 0) return {};
  const QStringView endTag = u"</style>";
  const qsizetype end = html.indexOf(endTag, start, Qt::CaseInsensitive);
  if (end < 0) return {};
  return html.sliced(start, end + endTag.size() - start).toString();
}

// The page as Qt reads it gives its text and its first heading.
HelpTopic topicFrom(int number, QStringView html) {
  HelpTopic topic;
  topic.number = number;
  topic.html = html.toString();
  QTextDocument document;
  document.setHtml(topic.html);
  topic.plainText = document.toPlainText().trimmed();
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    if (block.blockFormat().headingLevel() > 0) {
      topic.title = block.text().simplified();
      break;
    }
  }
  return topic;
}

// Why these bytes are not the text of a help file; empty when they are.
QString whyNotText(const QByteArray& bytes, QString* text) {
  if (bytes.trimmed().isEmpty()) return HelpFile::tr("it is empty");
  for (const char byte : bytes) {
    const auto code = static_cast<unsigned char>(byte);
    const bool control = code < 0x20 || code == 0x7f;
    if (control && code != '\t' && code != '\n' && code != '\r' && code != '\f')
      return HelpFile::tr("it holds binary data");
  }
  QStringDecoder utf8(QStringDecoder::Utf8);
  *text = utf8.decode(bytes);
  if (utf8.hasError()) return HelpFile::tr("it is not UTF-8 text");
  return {};
}

QString damaged(const QString& path, const QString& why) {
  return HelpFile::tr("The help file %1 is damaged: %2.").arg(path, why);
}

QString tooDeep(int page) {
  const QString where = page == 0 ? HelpFile::tr("its contents page") : HelpFile::tr("topic %1").arg(page);
  return HelpFile::tr("%1 nests elements more than %2 deep").arg(where).arg(HelpFile::kMaxNesting);
}

std::optional<HelpFile> refuse(QString* problem, const QString& message) {
  if (problem) *problem = message;
  return std::nullopt;
}

}  // namespace

std::optional<HelpFile> HelpFile::load(const QString& path, QString* problem) {
  QString reason;
  const auto bytes = readRegularFile(path, kMaxFileBytes, &reason);
  if (!bytes) return refuse(problem, tr("The help file %1 cannot be opened: %2.").arg(path, reason));
  QString html;
  if (const QString why = whyNotText(*bytes, &html); !why.isEmpty())
    return refuse(problem, damaged(path, why));
  for (const PageSpan& page : pageSpansOf(html, markersOf(html))) {
    const QStringView markup = QStringView(html).sliced(page.start, page.end - page.start);
    if (nestingDepth(markup) > kMaxNesting)
      return refuse(problem, damaged(path, tooDeep(page.number)));
  }
  HelpFile file = parse(html);
  if (const QString why = file.whyDamaged(); !why.isEmpty()) return refuse(problem, damaged(path, why));
  return file;
}

HelpFile HelpFile::parse(const QString& html) {
  const QList<PageSpan> pages = pageSpansOf(html, markersOf(html));
  HelpFile file;
  const QStringView contents = QStringView(html).first(pages.front().end);
  file.contents_ = topicFrom(0, contents);
  file.styleSheet_ = styleElementOf(contents);

  file.topics_.reserve(pages.size() - 1);
  for (qsizetype i = 1; i < pages.size(); ++i) {
    const PageSpan& page = pages[i];
    HelpTopic topic = topicFrom(page.number, QStringView(html).sliced(page.start, page.end - page.start));
    if (file.indexOfTopic_.contains(topic.number)) {
      if (file.repeatedTopic_ == 0) file.repeatedTopic_ = topic.number;
    } else {
      file.indexOfTopic_.insert(topic.number, file.topics_.size());
    }
    file.topics_.append(std::move(topic));
  }
  return file;
}

// Counts start tags against end tags, linearly: a tag's name and its end
// are looked for only up to the next '<'. Comments are skipped whole.
int HelpFile::nestingDepth(QStringView html, int stopAbove) {
  int depth = 0;
  int deepest = 0;
  for (qsizetype at = html.indexOf(u'<'); at >= 0 && deepest <= stopAbove; at = html.indexOf(u'<', at + 1)) {
    if (html.sliced(at).startsWith(u"<!--")) {
      at = html.indexOf(u"-->", at + 4);
      if (at < 0) break;
      continue;
    }
    qsizetype i = at + 1;
    const bool closing = i < html.size() && html[i] == u'/';
    if (closing) ++i;
    const qsizetype nameStart = i;
    // A name starts with a letter: "3<4" holds no tag.
    while (i < html.size() && (isAsciiLetter(html[i]) || (i > nameStart && isAsciiDigit(html[i])))) ++i;
    if (i == nameStart || !opensNestingLevel(html.sliced(nameStart, i - nameStart))) continue;
    while (i < html.size() && html[i] != u'>' && html[i] != u'<') ++i;
    const bool selfClosing = i < html.size() && html[i] == u'>' && html[i - 1] == u'/';
    if (closing) depth = std::max(0, depth - 1);
    else if (!selfClosing) deepest = std::max(deepest, ++depth);
  }
  return deepest;
}

QString HelpFile::noSuchTopic(const QString& path, int number) {
  return tr("The help file %1 has no topic %2.").arg(path, QString::number(number));
}

const HelpTopic* HelpFile::topic(int number) const {
  const auto found = indexOfTopic_.constFind(number);
  return found == indexOfTopic_.cend() ? nullptr : &topics_[*found];
}

// The contents page holds the style sheet already; a topic is shown with it.
QString HelpFile::pageHtml(const HelpTopic& page) const {
  return page.number == 0 ? page.html : styleSheet_ + page.html;
}

QString HelpFile::whyDamaged() const {
  if (topics_.isEmpty()) return tr("it holds no topics");
  if (repeatedTopic_ != 0) return tr("it holds topic %1 more than once").arg(repeatedTopic_);
  return {};
}

}  // namespace thornring::help
