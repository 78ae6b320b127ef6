#pragma once
// The help file: HTML in which each topic begins with a marker comment
// `<!-- topic 1018 -->` and a heading that gives its title. Everything before
// the first marker is the contents page.
//
// The file may be damaged or written to harm: it is read only when it is a
// regular file of at most kMaxFileBytes of UTF-8 text, split in one pass, and
// a page goes to Qt's HTML importer only when the importer can take it
// quickly (see help_markup.h); any other page is shown as its plain text.

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace thornring::ui {

struct HelpTopic {
  int number = 0;
  QString title;      // its heading's text; empty when it has none
  QString html;       // its own markup, without the style sheet the pages share
  QString plainText;  // its text as a reader sees it: for finding topics by word
  bool fitsRichText = false;    // small and plain enough for the HTML importer
  bool namesResources = false;  // names an image or a style sheet to load
};

// Where a page is shown: the viewer loads what a page names only from the
// help file's folder; a pop-up would load it from anywhere.
enum class ShownIn { Viewer, PopUp };

struct HelpPage {
  QString text;
  bool isRichText = false;  // false: plain text, to be shown as it is
};

class HelpFile {
  Q_DECLARE_TR_FUNCTIONS(HelpFile)

 public:
  static constexpr qint64 kMaxFileBytes = 8 * 1024 * 1024;
  // What a page shown as plain text may hold; the rest is left out with a note.
  static constexpr qsizetype kMaxPlainTextCharacters = 64 * 1024;

  // Reads and splits the file; on failure returns nothing and says why, in a
  // sentence that names the file, in *problem.
  static std::optional<HelpFile> load(const QString& path, QString* problem);
  // Splits the text at its topic markers; never fails (load() judges the result).
  static HelpFile parse(const QString& html);
  // "The help file … has no topic 1018."
  static QString noSuchTopic(const QString& path, int number);

  const HelpTopic& contents() const { return contents_; }
  const QString& contentsHtml() const { return contents_.html; }
  // The <style> element of the contents page, shared by every topic.
  const QString& styleSheet() const { return styleSheet_; }
  const QList<HelpTopic>& topics() const { return topics_; }
  const HelpTopic* topic(int number) const;
  // Where the topic stands in topics(), or -1.
  qsizetype indexOfTopic(int number) const { return indexOfTopic_.value(number, -1); }

  // The contents page or a topic as it may safely be shown there.
  HelpPage pageOf(const HelpTopic& page, ShownIn where) const;

 private:
  QString whyDamaged() const;
  QString richTextOf(const HelpTopic& page) const;
  static QString plainTextOf(const HelpTopic& page, qsizetype limit);

  HelpTopic contents_;
  QString styleSheet_;
  QList<HelpTopic> topics_;
  QHash<int, qsizetype> indexOfTopic_;
  int repeatedTopic_ = 0;  // the first topic number that occurs twice, or 0
};

}  // namespace thornring::ui
