#pragma once
// What the help needs to know about a piece of its HTML, found in one pass:
// the text a reader sees, the first heading, the shared style sheet, and
// whether Qt's HTML importer can take the markup without stalling the window.
//
// The importer's time grows with the square of how deeply elements nest; the
// layout's time grows with the rows × columns of every table and doubles for
// each table a table lies in (16 tables inside each other take seconds, 24
// take minutes; a table of one row of 1,000 cells above 1,000 rows of one cell
// takes four minutes). A page beyond the limits below is therefore shown as
// plain text, never handed to the importer.
//
// Tags are read the way the importer reads them: every "<" outside a tag
// opens one, and a quoted word ends at the same quote, so no markup can hide
// from this count a tag that the importer would see. Where the importer
// places an element elsewhere than inside the open one (a second <p>, a
// table cell), the count follows it or errs on the deep side; a table counts
// as open until its own end tag closes it, since the importer may keep
// building inside a table that the markup has left.

#include <QString>
#include <QStringView>

namespace thornring::ui {

struct MarkupLimits {
  static constexpr qsizetype kCharacters = 64 * 1024;
  static constexpr qsizetype kTags = 4096;
  static constexpr int kNesting = 64;
  static constexpr int kTableNesting = 4;
  static constexpr int kSpan = 64;  // the largest colspan or rowspan
  // Rows × columns over all tables, each doubled for every table it lies in.
  static constexpr qint64 kTableGrid = 2048;
  static constexpr qsizetype kHeadingCharacters = 200;
};

struct MarkupSummary {
  // Tags dropped, entities decoded, white space collapsed, each block on a line of its own.
  QString text;
  // The text of the first <h1>, <h2> or <h3>, simplified; cut at kHeadingCharacters.
  QString heading;
  // The first <style> element, from its start tag to its end tag; empty when unclosed.
  QString styleElement;
  qsizetype tags = 0;
  int deepestNesting = 0;
  int deepestTableNesting = 0;
  qint64 tableGrid = 0;  // as kTableGrid counts it
  // A span beyond kSpan, or a quote that Qt versions end at different places.
  bool unclear = false;
  // An image, a linked style sheet, a background or a style sheet's url() or @import.
  bool namesResources = false;

  // True when markup of this many characters, with this summary, may go to the importer.
  bool fitsRichText(qsizetype characters) const;
};

MarkupSummary summarizeMarkup(QStringView html);

}  // namespace thornring::ui
