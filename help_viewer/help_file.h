#pragma once
// The help file: HTML in which each topic begins with a marker comment
// `<!-- topic 1018 -->` and a heading that gives its title. Everything before
// the first marker is the contents page.
//
// The file is read only when it is a regular file of at most kMaxFileBytes of
// UTF-8 text whose pages nest their elements at most kMaxNesting deep: Qt's
// HTML importer takes time that grows with the square of the nesting (50,000
// nested <div> take most of a minute), so deeper pages are refused, from a
// scan of their tags, before Qt sees them. The viewer is a program of its
// own besides, so a page the importer still finds hard can stall or end the
// viewer, never the window that started it.

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace thornring::help {

struct HelpTopic {
  int number = 0;
  QString title;      // its first heading's text; empty when it has none
  QString html;       // its own markup, without the style sheet the pages share
  QString plainText;  // its text as a reader sees it: for finding topics by word
};

class HelpFile {
  Q_DECLARE_TR_FUNCTIONS(HelpFile)

 public:
  static constexpr qint64 kMaxFileBytes = 8 * 1024 * 1024;
  // Far beyond any page written by hand; a few milliseconds for Qt.
  static constexpr int kMaxNesting = 200;

  // Reads and splits the file; on failure returns nothing and says why, in a
  // sentence that names the file, in *problem.
  static std::optional<HelpFile> load(const QString& path, QString* problem);
  // Splits the text at its topic markers; never fails (load() judges the result).
  static HelpFile parse(const QString& html);
  // "The help file … has no topic 1018."
  static QString noSuchTopic(const QString& path, int number);

  // How deep the markup nests elements that enclose others (not counting
  // void elements and those whose end tag may be left out, such as <p>, <li>,
  // <tr>, <td>); the scan stops once it passes `stopAbove`.
  static int nestingDepth(QStringView html, int stopAbove = kMaxNesting);

  const HelpTopic& contents() const { return contents_; }
  // The <style> element of the contents page, shared by every topic.
  const QString& styleSheet() const { return styleSheet_; }
  const QList<HelpTopic>& topics() const { return topics_; }
  const HelpTopic* topic(int number) const;
  // Where the topic stands in topics(), or -1.
  qsizetype indexOfTopic(int number) const { return indexOfTopic_.value(number, -1); }

  // The markup the contents page or a topic is shown from.
  QString pageHtml(const HelpTopic& page) const;

 private:
  QString whyDamaged() const;

  HelpTopic contents_;
  QString styleSheet_;
  QList<HelpTopic> topics_;
  QHash<int, qsizetype> indexOfTopic_;
  int repeatedTopic_ = 0;  // the first topic number that occurs twice, or 0
};

}  // namespace thornring::help
