#include "ui/help_markup.h"

#include <QList>

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace thornring::ui {

namespace {

enum Trait : unsigned {
  kEmpty = 1u << 0,    // the importer closes it at once: it never holds anything
  kOwnLine = 1u << 1,  // its text stands on lines of its own
  kHidden = 1u << 2,   // its text is not shown
  kHeading = 1u << 3,  // a heading that can give a topic its title
  kLoads = 1u << 4,    // the importer loads what it names
  kBlock = 1u << 5,    // a new <p> looks for an open <p> no further out than this
};

struct ElementTraits {
  std::string_view name;
  unsigned traits;
};

// Elements that behave differently from an inline element with content. An
// element counted as a block here but not by the importer only makes the count deeper.
constexpr ElementTraits kElements[] = {
    {"address", kOwnLine | kBlock},
    {"blockquote", kOwnLine | kBlock},
    {"body", kOwnLine | kBlock},
    {"br", kEmpty | kOwnLine},
    {"caption", kOwnLine | kBlock},
    {"center", kOwnLine | kBlock},
    {"dd", kOwnLine | kBlock},
    {"div", kOwnLine | kBlock},
    {"dl", kOwnLine | kBlock},
    {"dt", kOwnLine | kBlock},
    {"h1", kOwnLine | kBlock | kHeading},
    {"h2", kOwnLine | kBlock | kHeading},
    {"h3", kOwnLine | kBlock | kHeading},
    {"h4", kOwnLine | kBlock},
    {"h5", kOwnLine | kBlock},
    {"h6", kOwnLine | kBlock},
    {"head", kHidden},
    {"hr", kEmpty | kOwnLine | kBlock},
    {"html", kOwnLine | kBlock},
    {"img", kEmpty | kLoads},
    {"li", kOwnLine | kBlock},
    {"link", kLoads},
    {"meta", kEmpty},
    {"ol", kOwnLine | kBlock},
    {"p", kOwnLine | kBlock},
    {"pre", kOwnLine | kBlock},
    {"script", kHidden},
    {"style", kHidden},
    {"table", kOwnLine | kBlock},
    {"tbody", kBlock},
    {"td", kBlock},
    {"tfoot", kBlock},
    {"th", kBlock},
    {"thead", kBlock},
    {"title", kHidden},
    {"tr", kOwnLine | kBlock},
    {"ul", kOwnLine | kBlock},
};

unsigned traitsOf(const QString& name) {
  constexpr qsizetype kLongestName = 10;
  if (name.size() > kLongestName) return 0;
  char ascii[kLongestName];
  for (qsizetype i = 0; i < name.size(); ++i) {
    const char16_t c = name[i].unicode();
    if (c > 0x7f) return 0;
    ascii[i] = static_cast<char>(c);
  }
  const std::string_view wanted(ascii, static_cast<std::size_t>(name.size()));
  for (const ElementTraits& element : kElements)
    if (element.name == wanted) return element.traits;
  return 0;
}

// The named entities a help page is likely to hold; any character can also be
// written by number. An unknown entity stays as it is written, as the importer leaves it.
struct Entity {
  std::u16string_view name;
  char16_t character;
};
constexpr Entity kEntities[] = {
    {u"amp", u'&'},      {u"lt", u'<'},        {u"gt", u'>'},       {u"quot", u'"'},
    {u"apos", u'\''},    {u"nbsp", u'\u00a0'}, {u"ndash", u'–'},    {u"mdash", u'—'},
    {u"middot", u'·'},   {u"hellip", u'…'},    {u"le", u'≤'},       {u"ge", u'≥'},
    {u"ne", u'≠'},       {u"sum", u'∑'},       {u"radic", u'√'},    {u"sup1", u'¹'},
    {u"sup2", u'²'},     {u"sup3", u'³'},      {u"times", u'×'},    {u"minus", u'−'},
    {u"plusmn", u'±'},   {u"deg", u'°'},       {u"copy", u'©'},     {u"reg", u'®'},
    {u"trade", u'™'},    {u"laquo", u'«'},     {u"raquo", u'»'},    {u"lsquo", u'‘'},
    {u"rsquo", u'’'},    {u"ldquo", u'“'},     {u"rdquo", u'”'},    {u"bull", u'•'},
    {u"larr", u'←'},     {u"rarr", u'→'},      {u"harr", u'↔'},     {u"asymp", u'≈'},
    {u"infin", u'∞'},    {u"frac12", u'½'},    {u"frac14", u'¼'},   {u"frac34", u'¾'},
    {u"alpha", u'α'},    {u"beta", u'β'},      {u"gamma", u'γ'},    {u"delta", u'δ'},
    {u"chi", u'χ'},      {u"Delta", u'Δ'},     {u"Sigma", u'Σ'},    {u"auml", u'ä'},
    {u"ouml", u'ö'},     {u"uuml", u'ü'},      {u"szlig", u'ß'},    {u"eacute", u'é'},
};

// An entity as the importer reads one: at most nine characters up to ";",
// no white space. Appends its text and returns how many characters it took
// after the "&", or 0 when it is no entity.
qsizetype appendEntity(QStringView rest, QString& out) {
  constexpr qsizetype kLongestEntity = 9;
  qsizetype end = 0;
  while (end < rest.size() && end < kLongestEntity && rest[end] != u';' && !rest[end].isSpace()) ++end;
  if (end == 0 || end >= rest.size() || rest[end] != u';') return 0;
  const QStringView name = rest.first(end);
  if (name[0] == u'#' && name.size() > 1) {
    const bool hex = name[1] == u'x' || name[1] == u'X';
    bool ok = false;
    const uint code = name.sliced(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
    if (!ok || code == 0 || code > 0x10ffff) return 0;
    const char32_t character = code;
    out += QString::fromUcs4(&character, 1);
    return end + 1;
  }
  for (const Entity& entity : kEntities)
    if (QStringView(entity.name) == name) {
      out += QChar(entity.character);
      return end + 1;
    }
  return 0;
}

QString decodeEntities(QStringView raw) {
  QString out;
  out.reserve(raw.size());
  for (qsizetype i = 0; i < raw.size(); ++i) {
    if (raw[i] == u'&') {
      const qsizetype taken = appendEntity(raw.sliced(i + 1), out);
      if (taken > 0) {
        i += taken;
        continue;
      }
    }
    out += raw[i];
  }
  return out;
}

// A style sheet reaches outside the page through url() and @import; a
// backslash may spell either in CSS escapes.
bool styleNamesResources(QStringView css) {
  return css.contains(u"url(", Qt::CaseInsensitive) || css.contains(u"@import", Qt::CaseInsensitive) ||
         css.contains(u'\\');
}

// The grid the importer lays a table out on, counted generously: rows reach
// as far down as a cell spans, and a cell spanning rows may push every row
// below it one column further.
struct TableShape {
  int depth = 1;  // 1 for a table in no other
  qint64 rows = 0;
  qint64 reach = 0;
  qint64 rowColumns = 0;
  qint64 columns = 0;
  qint64 spanningColumns = 0;

  void startRow() {
    ++rows;
    rowColumns = 0;
    reach = std::max(reach, rows);
  }
  void addCell(qint64 colspan, qint64 rowspan) {
    if (rows == 0) startRow();
    rowColumns += colspan;
    columns = std::max(columns, rowColumns);
    if (rowspan > 1) spanningColumns += colspan;
    reach = std::max(reach, rows + rowspan - 1);
  }
  // Doubled for each table it lies in; far past the limit the count stops growing.
  qint64 weightedGrid() const {
    const qint64 grid = std::min<qint64>(reach * (columns + spanningColumns), qint64(1) << 40);
    return grid << std::min(depth - 1, 16);
  }
};

struct OpenElement {
  QString name;
  unsigned traits = 0;
  bool isTable = false;
  TableShape shape;
};

// One pass over the markup, reading it as the importer does.
class Summarizer {
 public:
  explicit Summarizer(QStringView html) : html_(html) {}

  MarkupSummary run() {
    while (pos_ < html_.size()) {
      const qsizetype tag = html_.indexOf(u'<', pos_);
      const qsizetype textEnd = tag < 0 ? html_.size() : tag;
      appendText(html_.sliced(pos_, textEnd - pos_));
      if (tag < 0) break;
      pos_ = tag + 1;
      readTag(tag);
    }
    finish();
    return std::move(summary_);
  }

 private:
  bool atEnd() const { return pos_ >= html_.size(); }
  QChar here() const { return html_[pos_]; }
  bool hereIs(char16_t c) const { return !atEnd() && here() == c; }

  void eatSpace() {
    while (!atEnd() && here().isSpace() && here() != QChar::ParagraphSeparator) ++pos_;
  }

  void skipPast(char16_t c) {
    const qsizetype at = html_.indexOf(c, pos_);
    pos_ = at < 0 ? html_.size() : at + 1;
  }

  struct Word {
    QStringView raw;
    bool decodes = true;  // entities in it count (all but single-quoted words)
    QString text() const { return decodes ? decodeEntities(raw) : raw.toString(); }
  };

  // A word as the importer reads one: quoted, or up to white space, ">", "/>", "<" or "=".
  Word readWord() {
    if (hereIs(u'"')) {
      const qsizetype start = ++pos_;
      const qsizetype end = html_.indexOf(u'"', start);
      pos_ = end < 0 ? html_.size() : end + 1;
      return {html_.sliced(start, (end < 0 ? html_.size() : end) - start), true};
    }
    if (hereIs(u'\'')) {
      const qsizetype start = ++pos_;
      qsizetype end = html_.indexOf(u'\'', pos_);
      // Newer importers let \' continue the word, older ones end it there.
      while (end > start && html_[end - 1] == u'\\') {
        summary_.unclear = true;
        end = html_.indexOf(u'\'', end + 1);
      }
      pos_ = end < 0 ? html_.size() : end + 1;
      return {html_.sliced(start, (end < 0 ? html_.size() : end) - start), false};
    }
    const qsizetype start = pos_;
    while (!atEnd()) {
      const QChar c = here();
      if (c == u'>' || c == u'<' || c == u'=' || c.isSpace() ||
          (c == u'/' && pos_ + 1 < html_.size() && html_[pos_ + 1] == u'>'))
        break;
      ++pos_;
    }
    return {html_.sliced(start, pos_ - start), true};
  }

  // After a "<": a comment or declaration, an end tag or a start tag.
  void readTag(qsizetype start) {
    ++summary_.tags;
    eatSpace();
    if (hereIs(u'!')) {
      ++pos_;
      skipDeclaration();
    } else if (hereIs(u'/')) {
      ++pos_;
      readEndTag();
    } else {
      readStartTag(start);
    }
  }

  void skipDeclaration() {
    if (html_.sliced(pos_).startsWith(u"--")) {
      const qsizetype end = html_.indexOf(u"-->", pos_ + 2);
      pos_ = end < 0 ? html_.size() : end + 3;
    } else {
      skipPast(u'>');
    }
  }

  void readEndTag() {
    const QString name = readWord().text().toLower().trimmed();
    skipPast(u'>');
    close(name);
  }

  // Attributes follow the name only after white space; the tag ends at the
  // next ">", and any "/" before it closes the element at once.
  void readStartTag(qsizetype start) {
    const QString name = readWord().text().toLower();
    const unsigned traits = traitsOf(name);
    if (traits & kLoads) summary_.namesResources = true;
    Span span;
    if (!atEnd() && here().isSpace()) readAttributes(span);
    bool closesItself = false;
    for (; !atEnd() && here() != u'>'; ++pos_)
      if (here() == u'/') closesItself = true;
    if (!atEnd()) ++pos_;
    open(name, traits, closesItself, start);
    if (name == u"tr") startRow();
    if (name == u"td" || name == u"th") addCell(span);
  }

  struct Span {
    qint64 columns = 1;
    qint64 rows = 1;
  };

  void readAttributes(Span& span) {
    while (!atEnd()) {
      eatSpace();
      if (atEnd() || here() == u'>' || here() == u'/') break;
      const QString key = readWord().text().toLower();
      if (key.isEmpty()) break;
      eatSpace();
      if (!hereIs(u'=')) continue;
      ++pos_;
      eatSpace();
      const QString value = readWord().text();
      noteAttribute(key, value, span);
    }
  }

  void noteAttribute(const QString& key, const QString& value, Span& span) {
    if (key == u"src" || key == u"background" || (key == u"style" && styleNamesResources(value)))
      summary_.namesResources = true;
    if (key == u"colspan") span.columns = spanOf(value);
    if (key == u"rowspan") span.rows = spanOf(value);
  }

  // The importer takes a span as QString::toInt reads it.
  qint64 spanOf(const QString& value) {
    bool ok = false;
    const int span = value.toInt(&ok);
    if (!ok) return 1;
    if (span < 1 || span > MarkupLimits::kSpan) {
      summary_.unclear = true;
      return 1;
    }
    return span;
  }

  // The shape of the innermost open table, or nothing outside tables.
  TableShape* innermostTable() {
    for (qsizetype i = open_.size() - 1; i >= 0; --i)
      if (open_[i].isTable) return &open_[i].shape;
    return nullptr;
  }

  void countTable(const TableShape& table) {
    constexpr qint64 kEnough = qint64(1) << 60;
    summary_.tableGrid = std::min(summary_.tableGrid + table.weightedGrid(), kEnough);
  }

  void startRow() {
    if (TableShape* table = innermostTable()) table->startRow();
  }

  void addCell(const Span& span) {
    if (TableShape* table = innermostTable()) table->addCell(span.columns, span.rows);
  }

  void open(const QString& name, unsigned traits, bool closesItself, qsizetype tagStart) {
    if (name.isEmpty()) return;  // the importer takes a nameless tag for text
    makeRoomFor(name);
    if (traits & kOwnLine) breakLine();
    if (name == u"td" || name == u"th") pendingSpace_ = true;
    if ((traits & kHeading) && headingStart_ < 0) headingStart_ = summary_.text.size();
    if (name == u"style" && styleStart_ < 0) styleStart_ = tagStart;
    if (!(traits & kEmpty) && !closesItself) push(name, traits);
  }

  // Where the importer puts a new element: most go inside the innermost open
  // one, but table parts, definitions, paragraphs and list items go where they
  // belong, closing what lies between; a cell outside a row gets a table of its own.
  void makeRoomFor(const QString& name) {
    if (name == u"td") {
      if (!closeAbove({u"tr"})) {
        push(QStringLiteral("table"), traitsOf(QStringLiteral("table")));
        push(QStringLiteral("tr"), traitsOf(QStringLiteral("tr")));
      }
    } else if (name == u"tr") {
      if (!closeAbove({u"table", u"thead", u"tbody", u"tfoot"}))
        push(QStringLiteral("table"), traitsOf(QStringLiteral("table")));
    } else if (name == u"th") {
      closeAboveOrAll({u"tr"});
    } else if (name == u"thead" || name == u"tbody" || name == u"tfoot" || name == u"caption") {
      closeAboveOrAll({u"table"});
    } else if (name == u"dd") {
      closeAboveOrAll({u"dt", u"dl"});
    } else if (name == u"dt") {
      closeAboveOrAll({u"dl"});
    } else if (name == u"body") {
      closeAboveOrAll({u"html"});
    } else if (name == u"p") {
      closeOpenParagraph();
    } else if (name == u"li" && !open_.isEmpty() && open_.back().name == u"li") {
      pop();
    }
  }

  // A <p> inside a block that is itself a <p> ends that one.
  void closeOpenParagraph() {
    for (qsizetype i = open_.size() - 1; i >= 0; --i) {
      if (!(open_[i].traits & kBlock)) continue;
      if (open_[i].name == u"p") popTo(i);
      return;
    }
  }

  // Closes what is open inside the innermost of the given elements; false when none is open.
  bool closeAbove(std::initializer_list<std::u16string_view> names) {
    for (qsizetype i = open_.size() - 1; i >= 0; --i)
      for (std::u16string_view name : names)
        if (open_[i].name == QStringView(name)) {
          popTo(i + 1);
          return true;
        }
    return false;
  }

  // An element that belongs nowhere open goes to the top of the page.
  void closeAboveOrAll(std::initializer_list<std::u16string_view> names) {
    if (!closeAbove(names)) popTo(0);
  }

  // An end tag closes the innermost open element of its name and all inside
  // it; one that matches nothing open is ignored.
  void close(const QString& name) {
    for (qsizetype i = open_.size() - 1; i >= 0; --i)
      if (open_[i].name == name) {
        if (name == u"style" && styleStart_ >= 0 && styleEnd_ < 0) styleEnd_ = pos_;
        if (name == u"table") --tablesOpen_;
        if (open_[i].traits & kOwnLine) breakLine();
        popTo(i);
        return;
      }
  }

  // Beyond the limit nothing more is kept: the page is past the importer anyway.
  void push(const QString& name, unsigned traits) {
    const int depth = int(open_.size()) + 1;
    summary_.deepestNesting = std::max(summary_.deepestNesting, depth);
    if (depth > MarkupLimits::kNesting + 1) return;
    OpenElement element;
    element.name = name;
    element.traits = traits;
    if (traits & kHidden) ++hidden_;
    if (name == u"table") {
      ++tablesOpen_;
      summary_.deepestTableNesting = std::max(summary_.deepestTableNesting, tablesOpen_);
      element.isTable = true;
      element.shape.depth = tablesOpen_;
    }
    open_.append(std::move(element));
  }

  void pop() {
    const OpenElement& last = open_.back();
    if ((last.traits & kHeading) && headingStart_ >= 0 && headingEnd_ < 0) headingEnd_ = summary_.text.size();
    if (last.traits & kHidden) --hidden_;
    if (last.isTable) countTable(last.shape);
    open_.removeLast();
  }

  void popTo(qsizetype size) {
    while (open_.size() > size) pop();
  }

  void appendText(QStringView raw) {
    if (raw.isEmpty()) return;
    if (hidden_ > 0) {
      if (!open_.isEmpty() && open_.back().name == u"style" && styleNamesResources(decodeEntities(raw)))
        summary_.namesResources = true;
      return;
    }
    QString& out = summary_.text;
    for (qsizetype i = 0; i < raw.size(); ++i) {
      const QChar c = raw[i];
      if (c.isSpace()) {
        pendingSpace_ = true;
        continue;
      }
      if (pendingSpace_ && !out.isEmpty() && !out.endsWith(u'\n')) out += u' ';
      pendingSpace_ = false;
      if (c == u'&') {
        const qsizetype taken = appendEntity(raw.sliced(i + 1), out);
        if (taken > 0) {
          i += taken;
          continue;
        }
      }
      out += c;
    }
  }

  void breakLine() {
    QString& out = summary_.text;
    pendingSpace_ = false;
    if (out.isEmpty() || out.endsWith(u'\n')) return;
    out += u'\n';
  }

  void finish() {
    for (const OpenElement& element : open_)
      if (element.isTable) countTable(element.shape);
    QString& text = summary_.text;
    while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
    if (headingStart_ >= 0) {
      const qsizetype end = headingEnd_ < 0 ? text.size() : std::min(headingEnd_, text.size());
      QString heading = text.sliced(headingStart_, std::max<qsizetype>(0, end - headingStart_)).simplified();
      if (heading.size() > MarkupLimits::kHeadingCharacters) {
        heading.truncate(MarkupLimits::kHeadingCharacters - 1);
        heading += u'…';
      }
      summary_.heading = heading;
    }
    if (styleStart_ >= 0 && styleEnd_ > styleStart_)
      summary_.styleElement = html_.sliced(styleStart_, styleEnd_ - styleStart_).toString();
  }

  QStringView html_;
  qsizetype pos_ = 0;
  MarkupSummary summary_;
  QList<OpenElement> open_;
  int hidden_ = 0;
  int tablesOpen_ = 0;  // closed only by their own end tags
  bool pendingSpace_ = false;
  qsizetype headingStart_ = -1;
  qsizetype headingEnd_ = -1;
  qsizetype styleStart_ = -1;
  qsizetype styleEnd_ = -1;
};

}  // namespace

bool MarkupSummary::fitsRichText(qsizetype characters) const {
  return characters <= MarkupLimits::kCharacters && tags <= MarkupLimits::kTags &&
         deepestNesting <= MarkupLimits::kNesting && deepestTableNesting <= MarkupLimits::kTableNesting &&
         tableGrid <= MarkupLimits::kTableGrid && !unclear;
}

MarkupSummary summarizeMarkup(QStringView html) { return Summarizer(html).run(); }

}  // namespace thornring::ui
