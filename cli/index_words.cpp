/*
 * Answers the command line's extremes, region and spectrum questions for named or weighted
 * indices, and prints the table of indices. Each question goes the same way: the words are parsed
 * into options, the engine computes rows, and the rows become both a Table and a plain text, which
 * tableLine joins into one LineResult. Distance-based indices are recognised first and take their
 * own branch, because they have their own engine calls and can refuse a size. Bad words leave as
 * InputError, while a region or spectrum the engine refuses comes back as a NoAnswer line starting
 * with "error: ". No state is kept between calls.
 */
#include "cli/index_words.h"

#include <algorithm>

#include "chem/index_tables.h"
#include "chem/rdkit_adapter.h"
#include "core/errors.h"
#include "core/limits.h"
#include "core/shown_text.h"
#include "engine/distance_questions.h"
#include "engine/extreme_formula.h"
#include "engine/index/region.h"
#include "molecule/distance_index.h"

namespace thornring::cli {

namespace {

// The sizes the index tables reach: a smaller or larger --vertices is a typing slip.
constexpr int kFewestVertices = limits::kFewestVertices;
// Both bounds are inclusive and are handed to parseWhole for the questions that take a single
// size. The extremes writers spell them out as "from 3 to 101" in their message for an empty
// result, so that wording has to follow if the limits move.
constexpr int kMostVertices = limits::kMostTabledVertices;

std::string smilesOf(const Molecule& molecule) { return canonicalSmiles(molecule); }

// The leading "# " marks the line as a remark in text output. Callers that store the sentence as a
// table remark cut exactly these two characters with substr(2), so the prefix must stay two
// characters long.
std::string noMolecule(int vertices) { return "# no molecule has " + std::to_string(vertices) + " vertices"; }

}  // namespace

// Reads the number of decimals from options that are already parsed; without --digits it is 6.
// takeDigits does the same on raw words and repeats the default and the range 0 ... 30, so the two
// must be changed together.
int parseDigits(const Options& options) {
  const std::string* text = find(options, "--digits");
  return text ? parseWhole("--digits", *text, 0, 30) : 6;
}

// Takes "--digits N" out of the words: how values are printed, not part of the question.
int takeDigits(std::vector<std::string>& words) {
  // Works on the raw word list, for callers that need the remaining words as the bare question.
  // Without the option the words stay untouched and the default applies.
  const auto at = std::find(words.begin(), words.end(), "--digits");
  if (at == words.end()) return 6;
  // The test for the end of the list has to come first, since the second half reads the next word.
  // In "--digits --vertices 5" the next word is an option, so the value counts as missing and is
  // not parsed as a number.
  if (at + 1 == words.end() || isOptionWord(*(at + 1))) fail("--digits", "a value is missing");
  const int digits = parseWhole("--digits", *(at + 1), 0, 30);
  // Removes the name and its value together. The value is parsed before this, because erasing
  // invalidates the iterator.
  words.erase(at, at + 2);
  // The first pair is gone by now, so anything still found is a second --digits: "--digits 4
  // --digits 5" is refused and not settled in favour of one of them.
  if (std::find(words.begin(), words.end(), "--digits") != words.end()) fail("--digits", "given more than once");
  return digits;
}

// ---------------------------------------------------------------- extremes

ExtremesRequest parseExtremes(const std::vector<std::string>& words, bool forList) {
  // The accepted options depend on the question. Listing the extremal molecules needs --which and
  // takes neither --format nor --digits here, so for a list the digits below fall back to their
  // default of 6.
  std::set<std::string_view> known = {"--vertices", "--thorns", "--format", "--digits"};
  if (forList) known = {"--vertices", "--thorns", "--which"};
  const Options options = readOptions(words, "extremes", withIndexOptions(known));
  ExtremesRequest request;
  // Exactly one of the two index fields is filled in: request.index is parsed only when the word
  // names no distance-based index. Users of the request must therefore test request.distance
  // before they read request.index.
  request.distance = distanceIndexOf(options);
  if (!request.distance) request.index = parseIndexOptions(options);
  // Fills both ends at once: "3..100" gives 3 and 100, while a single number gives two equal ends,
  // which the check for lists further down relies on.
  std::tie(request.fewest, request.most) = parseVertices("--vertices", require(options, "--vertices"));
  request.thorns = thornsOf(options);
  request.csv = csvFormat(options);
  request.digits = parseDigits(options);
  if (forList) {
    const std::string& which = require(options, "--which");
    if (sameName(trimmed(which), "min")) request.which = Extreme::Least;
    else if (sameName(trimmed(which), "max")) request.which = Extreme::Greatest;
    else fail("--which", "unknown end " + inQuotes(which) + " (use min or max)");
    // The least or greatest value belongs to one size, so a list over several sizes would have no
    // single set of extremal molecules to print.
    if (request.fewest != request.most) fail("--vertices", "list extremes takes one number of vertices");
  }
  return request;
}

namespace {

// A line whose answer is a table: the table as CSV when asked for, else
// `text`; in a batch in JSON, the table's rows.
LineResult tableLine(Table table, bool csv, std::string text) {
  // The order matters: csvText reads the table here, before the next statement moves it into the
  // closure. For CSV the text argument is ignored, which is why callers pass an empty one.
  LineResult line{LineStatus::Answered, csv ? csvText(table) : std::move(text)};
  // The closure owns the table, so the JSON form can be produced after this function and its
  // caller have returned, and jsonText runs only if somebody asks for it.
  line.json = [table = std::move(table)] { return jsonText(table); };
  return line;
}

// Writes one line per size, in the order of the rows. A size the engine refuses shows its reason
// on its own line and the other sizes are still written, so the result as a whole counts as
// answered; the region and spectrum questions, which concern one size, return NoAnswer instead.
LineResult distanceExtremesLine(const ExtremesRequest& r) {
  const std::vector<DistanceExtremesRow> rows = distanceExtremes(*r.distance, r.thorns, r.fewest, r.most);
  if (r.csv) return tableLine(distanceExtremesTable(rows, r.digits), true, {});
  std::string text;
  for (const DistanceExtremesRow& row : rows) {
    if (!text.empty()) text += "\n";
    text += "v=" + std::to_string(row.vertices) + ":";
    // Tested before the missing value below, so that a size that could not be measured is not
    // reported as having no molecule.
    if (!row.refusal.empty()) {
      text += " " + row.refusal;
      continue;
    }
    // Only the least end is tested, yet both ends are dereferenced further down: a row must carry
    // both or neither.
    if (!row.least) {
      text += " no molecule";
      continue;
    }
    // Formats one end as name, value, number of molecules and one example. The count is an exact
    // integer, grouped by thousands, and "molecule" stays singular for exactly 1.
    const auto end = [&](const char* name, const DistanceExtremeEnd& e) {
      return std::string(" ") + name + " " + distanceValueText(e.value, r.digits) + " (" +
             groupedThousands(e.molecules.str()) + (e.molecules == 1 ? " molecule, " : " molecules, ") +
             smilesOf(e.example) + ")";
    };
    text += end("least", *row.least) + ";" + end("greatest", *row.greatest);
  }
  // Every row writes at least its "v=" prefix, so the text is empty only when there were no rows
  // at all.
  if (text.empty()) text = "# no number of vertices from 3 to 101 was asked";
  return tableLine(distanceExtremesTable(rows, r.digits), false, text);
}

}  // namespace

namespace {

// One size reads "v = 7", a span "v = 7 … 12". The ends are printed as given, so the caller must
// pass them in ascending order.
std::string sizesText(int from, int to) {
  return from == to ? "v = " + std::to_string(from) : "v = " + std::to_string(from) + " … " + std::to_string(to);
}

// The sizes of one residue from `from` to `to`.
std::string residueSizes(int residue, int period, int from, int to) {
  // Moves `from` up and `to` down to the nearest sizes with this residue. The remainder of a
  // negative number is negative or zero in C++, hence the added period and second remainder. With
  // residue 1, period 3 and sizes 5 to 12: (1 - 5) % 3 is -1, which becomes 2, so first is 7; (12
  // - 1) % 3 is 2, so last is 10. The period must be positive, and the span must contain a size of
  // this residue or the two ends would cross.
  int first = from + ((residue - from) % period + period) % period;
  int last = to - ((to - residue) % period + period) % period;
  return sizesText(first, last);
}

// One end: a line saying where the formula was fitted and checked, then one
// line per residue with its formula and the extremal molecules' shape.
std::string formulaLines(const char* end, const ExtremeFormula& f, int fewest, int most) {
  // Without a formula only the sizes asked for are used, and the period, degree and residues are
  // not read. The limits in the sentence come from the constants, so it follows a change to them.
  if (!f.found)
    return std::string(end) + ": no formula of period ≤ " + std::to_string(kMostFormulaPeriod) + " and degree ≤ " +
           std::to_string(kMostFormulaDegree) + " fits " + sizesText(fewest, most) +
           " with two sizes of each residue checked beyond those it is fitted on";
  // The heading separates the sizes the formula was fitted on, from f.from to f.fittedTo, from the
  // longer span up to f.to on which it was checked.
  std::string text = std::string(end) + ": period " + std::to_string(f.period) + ", degree " + std::to_string(f.degree) +
                     "; fitted on " + sizesText(f.from, f.fittedTo) + ", checked at every size " + sizesText(f.from, f.to);
  // A formula may start later than the question does. Asked from 3 and valid from 5, the line adds
  // "v = 3 … 4 follow no such formula", so those sizes are not read as covered.
  if (f.from > fewest) text += "; " + sizesText(fewest, f.from - 1) + " follow no such formula";
  for (const ResidueFormula& r : f.residues) {
    text += "\n" + std::string(end) + " ";
    // With period 1 every size has the same residue, so the congruence would say nothing and is
    // left out.
    if (f.period > 1) text += "v ≡ " + std::to_string(r.residue) + " (mod " + std::to_string(f.period) + "), ";
    text += residueSizes(r.residue, f.period, f.from, f.to) + ": " + formulaText(r) + "; " + r.shape;
  }
  return text;
}

}  // namespace

// Answers in one of three ways: closed forms with --formula, the distance-based writer, or the
// degree-based rows written below. parseExtremes checks the words for all three, so they share the
// same option rules.
LineResult extremesLine(const std::vector<std::string>& words) {
  std::vector<std::string> valued = words;
  // --formula carries no value, so it is taken out of a copy of the words before the remaining
  // ones are read as options.
  const bool formula = takeFlag(valued, "--formula");
  const ExtremesRequest r = parseExtremes(valued, false);
  if (formula) {
    // Both combinations are refused before extremeFormulas runs, so no fitting is done for a
    // question that cannot be answered in this form.
    if (r.distance) fail("--formula", "takes a degree-based index; " + std::string(r.distance->word) + " is distance-based");
    if (r.csv) fail("--formula", "is written as text only");
    const ExtremeFormulas f = extremeFormulas(r.index, r.thorns, r.fewest, r.most);
    return {LineStatus::Answered, formulaLines("least", f.least, f.fewest, f.most) + "\n" +
                                      formulaLines("greatest", f.greatest, f.fewest, f.most)};
  }
  if (r.distance) return distanceExtremesLine(r);
  const std::vector<ExtremesRow> rows = indexExtremes(r.index, r.thorns, r.fewest, r.most);
  std::string text;
  // The CSV form returns before the loop, which would otherwise work out a canonical SMILES for
  // both ends of each size only to drop the text.
  if (r.csv) return tableLine(extremesTable(rows, r.digits), true, {});
  for (const ExtremesRow& row : rows) {
    if (!text.empty()) text += "\n";
    text += "v=" + std::to_string(row.vertices) + ":";
    // As in the distance-based writer, the least end stands for both: when it is present, the
    // greatest is dereferenced without a test of its own.
    if (!row.least) {
      text += " no molecule";
      continue;
    }
    const auto end = [&](const char* name, const ExtremeEnd& e) {
      return std::string(" ") + name + " " + indexValueText(r.index, e.value, r.digits) + " (" +
             groupedThousands(e.molecules.str()) + (e.molecules == 1 ? " molecule, " : " molecules, ") +
             smilesOf(e.example) + ")";
    };
    text += end("least", *row.least) + ";" + end("greatest", *row.greatest);
  }
  if (text.empty()) text = "# no number of vertices from 3 to 101 was asked";
  return tableLine(extremesTable(rows, r.digits), false, text);
}

// ---------------------------------------------------------------- region

namespace {


// Describes one axis of a region. A set `distance` means the axis is distance-based and `degree`
// was not parsed, so readers test `distance` first.
RegionAxis regionAxis(const Options& options) {
  RegionAxis axis;
  axis.distance = distanceIndexOf(options);
  if (!axis.distance) axis.degree = parseIndexOptions(options);
  return axis;
}

// Handles a region as soon as one of its two indices is distance-based; the other may be
// degree-based, which is why each axis carries its own kind. The options in `rest` are the ones
// both indices share.
LineResult distanceRegionLine(const std::vector<Options>& indices, const Options& rest, bool counts, bool hull) {
  const RegionAxis a = regionAxis(indices[0]), b = regionAxis(indices[1]);
  const ThornSet thorns = thornsOf(rest);
  const int vertices = parseWhole("--vertices", require(rest, "--vertices"), kFewestVertices, kMostVertices);
  const bool csv = csvFormat(rest);
  const int digits = parseDigits(rest);
  const DistanceRegion region = distanceRegion(a, b, thorns, vertices);
  // One size is asked about, so a refusal leaves nothing to print and the whole line becomes an
  // error.
  if (!region.refusal.empty()) return {LineStatus::NoAnswer, "error: " + region.refusal};
  // A reference to one of the two lists inside `region`, which lives until the function returns;
  // nothing is copied.
  const std::vector<DistanceRegionPoint>& rows = hull ? region.hull : region.points;
  Table table = distanceRegionTable(rows, csv || hull, digits);
  // The table gets the sentence without its "# ", while the text output below keeps it.
  if (rows.empty()) table.remarks.push_back(noMolecule(vertices).substr(2));
  if (csv) return tableLine(std::move(table), true, {});
  // The two axes can be of different kinds, so the notation is chosen per axis: a distance-based
  // value goes through distanceValueText, a degree-based one is written as a plain decimal.
  const auto value = [&](const RegionAxis& axis, const SquareRootSum& x) {
    return axis.distance ? distanceValueText(x, digits) : x.decimal(digits);
  };
  std::string text;
  for (const DistanceRegionPoint& p : rows) {
    if (!text.empty()) text += "\n";
    text += value(a, p.a) + "\t" + value(b, p.b);
    // Corners of the hull show their number of molecules even without --counts, and they alone
    // also show an example.
    if (counts || hull) text += "\t" + p.molecules.str();
    if (hull) text += "\t" + smilesOf(p.example);
  }
  if (rows.empty()) text = noMolecule(vertices);
  return tableLine(std::move(table), false, text);
}

}  // namespace

// Reads its words in its own loop, because --index may appear twice and --alpha belongs to the
// index it follows. The words "--index general-randic --alpha 2 --index sombor" give two entries,
// the first holding --index and --alpha, the second only --index. Options shared by both indices
// go into `rest`.
LineResult regionLine(const std::vector<std::string>& words) {
  std::vector<Options> indices;
  Options rest;
  bool counts = false, hull = false;
  // Starts at 1 to skip the question word. The body advances `at` itself, by one word for a flag
  // and by two for an option with its value.
  for (std::size_t at = 1; at < words.size();) {
    const std::string& name = words[at++];
    if (name == "--counts" || name == "--hull") {
      // Binds to whichever flag was named, so the check for repeats and the assignment serve both.
      bool& flag = name == "--counts" ? counts : hull;
      if (flag) fail(name, "given more than once");
      flag = true;
      continue;
    }
    // The value is checked before the name is recognised, so an unknown option at the very end is
    // reported as lacking a value, not as unknown.
    if (at == words.size()) fail(name, "a value is missing");
    if (isOptionWord(words[at])) fail(name, "a value is missing before " + inQuotes(words[at]));
    const std::string& value = words[at++];
    if (name == "--index" || name == "--weights") {
      // Each --index or --weights opens a new entry and the order is kept: the first becomes the
      // left column, the second the right.
      indices.push_back({{name, value}});
    } else if (name == "--alpha") {
      // emplace reports false when the entry already has an alpha, so a second --alpha for the
      // same index gets the same message as one that comes before any index.
      if (indices.empty() || !indices.back().emplace(name, value).second) fail(name, "belongs to the --index before it");
    } else if (name == "--vertices" || name == "--thorns" || name == "--format" || name == "--digits") {
      if (!rest.emplace(name, value).second) fail(name, "given more than once");
    } else {
      throw InputError(unknownOptionMessage(name, "region"));
    }
  }
  // Checked only after all words are read, so one index and three get the same message, and the
  // accesses to entries 0 and 1 below are valid.
  if (indices.size() != 2) throw InputError("region takes two indices: --index A --index B (or --weights)");
  if (distanceIndexOf(indices[0]) || distanceIndexOf(indices[1])) return distanceRegionLine(indices, rest, counts, hull);
  RegionRequest request;
  request.a = parseIndexOptions(indices[0]);
  request.b = parseIndexOptions(indices[1]);
  request.thorns = thornsOf(rest);
  request.vertices = parseWhole("--vertices", require(rest, "--vertices"), kFewestVertices, kMostVertices);
  const bool csv = csvFormat(rest);
  const int digits = parseDigits(rest);
  request.hull = hull;
  // Either the points or the hull is requested, matching the one list that is printed below.
  request.points = !hull;
  // Counts are requested for CSV even without --counts, and examples for the CSV point list; the
  // text form prints no example for a point, so none is requested there.
  request.counts = counts || csv;
  request.examples = csv && !hull;
  const IndexRegion region = indexRegion(request);
  if (!region.pointsRefusal.empty()) return {LineStatus::NoAnswer, "error: " + region.pointsRefusal};
  const std::vector<RegionPoint>& rows = hull ? region.hull : region.points;
  Table table = regionTable(rows, digits);
  if (rows.empty()) table.remarks.push_back(noMolecule(request.vertices).substr(2));
  if (csv) return tableLine(std::move(table), true, {});
  std::string text;
  for (const RegionPoint& p : rows) {
    if (!text.empty()) text += "\n";
    text += indexValueText(request.a, p.a, digits) + "\t" + indexValueText(request.b, p.b, digits);
    // The number of molecules and the example are optional in these rows, so each is tested before
    // it is dereferenced. If one is absent its column is left off the line.
    if (p.molecules && (counts || hull)) text += "\t" + p.molecules->str();
    if (hull && p.example) text += "\t" + smilesOf(*p.example);
  }
  if (rows.empty()) text = noMolecule(request.vertices);
  return tableLine(std::move(table), false, text);
}

// ---------------------------------------------------------------- indices

namespace {

struct IndexRow {
  std::string word, name, formula;
};

// Lines of word, name and formula, each column as wide as its widest entry.
std::string aligned(const std::vector<IndexRow>& rows) {
  // The widths must be known before the first line is written, hence one pass to measure and one
  // to write.
  std::size_t wordWidth = 0, nameWidth = 0;
  for (const IndexRow& row : rows) {
    wordWidth = std::max(wordWidth, row.word.size());
    nameWidth = std::max(nameWidth, row.name.size());
  }
  // Pads with blanks and never cuts, since the new size is at least the old one. Beside "sombor",
  // "abc" gets three blanks and then the two that separate the columns. Widths are counted in
  // bytes, so the columns line up for ASCII words and names; the formula comes last, is not
  // padded, and may hold other characters.
  const auto padded = [](std::string text, std::size_t width) {
    text.resize(std::max(width, text.size()), ' ');
    return text;
  };
  std::string text;
  for (const IndexRow& row : rows)
    text += (text.empty() ? "" : "\n") + padded(row.word, wordWidth) + "  " + padded(row.name, nameWidth) + "  " + row.formula;
  return text;
}

}  // namespace

// The two tables are aligned separately, so a long name in one does not widen the other. The "
// --alpha A" suffix is added to the word before measuring and so counts towards its column.
std::string indicesText() {
  std::vector<IndexRow> degreeRows, distanceRows;
  for (const IndexPreset& p : indexPresets())
    degreeRows.push_back({std::string(p.word) + (p.takesAlpha ? " --alpha A" : ""), std::string(p.name), std::string(p.formula)});
  for (const DistanceIndex& index : distanceIndices())
    distanceRows.push_back({std::string(index.word), std::string(index.name), std::string(index.formula)});
  // aligned() ends without a line break, so the text between the tables supplies its own before
  // and after, and the result as a whole ends without one.
  return aligned(degreeRows) +
         "\n--weights w11,w12,w13,w14,w22,w23,w24,w33,w34,w44: ten weights of your own (whole numbers, a/b or decimals)\n"
         "\nDistance-based indices, shown for each molecule by describe (d(u,v) the distance; across a bond uv, nu counts "
         "the vertices nearer u than v; D(u) = Σ d(u,v); ecc(u) = max d(u,v); m bonds; μ = m − n + 1 = 1, the ring):\n" +
         aligned(distanceRows);
}

// ---------------------------------------------------------------- spectrum

namespace {

// Prints the attainable values of one distance-based index at a single size. With counts there is
// one "value, tab, number" line per value; without them all the values share one line after
// "v=...:".
LineResult distanceSpectrumLine(const DistanceIndex& index, const Options& options, bool counts) {
  const std::string* vertices = find(options, "--vertices");
  if (!vertices) throw InputError("--vertices is required for the " + std::string(index.name) + " (one number of vertices at a time)");
  const int v = parseWhole("--vertices", *vertices, kFewestVertices, kMostVertices);
  const bool csv = csvFormat(options);
  const int digits = parseDigits(options);
  const DistanceSpectrum spectrum = distanceSpectrum(index, thornsOf(options), v);
  // Returned before the table is built, so a refused size cannot pass for one without molecules.
  if (!spectrum.refusal.empty()) return {LineStatus::NoAnswer, "error: " + spectrum.refusal};
  Table table = distanceSpectrumTable(spectrum, v, counts, digits);
  if (csv) return tableLine(std::move(table), true, {});
  std::string text;
  if (counts) {
    // values and molecules run in parallel: entry i of one belongs to entry i of the other.
    for (std::size_t i = 0; i < spectrum.values.size(); ++i)
      text += (text.empty() ? "" : "\n") + distanceValueText(spectrum.values[i], digits) + "\t" + spectrum.molecules[i].str();
    if (text.empty()) text = noMolecule(v);
    return tableLine(std::move(table), false, text);
  }
  // Here an empty spectrum reads "v=5: no molecule"; the form with counts has no such prefix and
  // prints the "# " remark in its place.
  text = "v=" + std::to_string(v) + ":";
  for (std::size_t i = 0; i < spectrum.values.size(); ++i)
    text += (i == 0 ? " " : ", ") + distanceValueText(spectrum.values[i], digits);
  if (spectrum.values.empty()) text += " no molecule";
  return tableLine(std::move(table), false, text);
}

}  // namespace

std::optional<LineResult> indexSpectrumLine(const std::vector<std::string>& words) {
  // The window's five keep their own spectrum, unless weights or α make another index.
  std::vector<std::string> valued;
  // --counts has no value, so it is filtered out by hand and the rest is read as options. The
  // caller's words stay unchanged, which matters when nullopt hands the question back to be
  // answered elsewhere.
  bool counts = false;
  for (const std::string& word : words) {
    if (word == "--counts") {
      if (counts) fail("--counts", "given more than once");
      counts = true;
    } else {
      valued.push_back(word);
    }
  }
  const Options options = readOptions(valued, "spectrum", withIndexOptions({"--vertices", "--thorns", "--format", "--digits"}));
  // Comes before the tests for the window's indices, so a distance-based word never reaches
  // parseIndexOptions, and --vertices is then demanded by that branch.
  if (const DistanceIndex* distance = distanceIndexOf(options)) return distanceSpectrumLine(*distance, options, counts);
  const std::string* word = find(options, "--index");
  static const std::set<std::string_view> kWindowIndices = {"zagreb", "modified-zagreb", "randic", "zagreb-m1", "modified-zagreb-m1"};
  if (!word && !find(options, "--weights")) return std::nullopt;  // its own message: --index is required
  // An --alpha or --digits keeps the question here even for one of the window's words: "--index
  // zagreb --digits 3" is answered below, while "--index zagreb" alone returns nullopt.
  if (word && !find(options, "--alpha") && !find(options, "--digits")) {
    std::string lower;
    for (const char ch : trimmed(*word)) lower += lowerCase(ch);
    // The set holds lower-case words and an index may be typed in any case, so the word is trimmed
    // and lowered before the lookup.
    if (kWindowIndices.contains(lower)) return std::nullopt;
  }
  DegreeIndex index;
  try {
    index = parseIndexOptions(options);
  } catch (const InputError& e) {
    // A spectrum also takes the two vertex indices.
    const std::string message = e.what();
    // Recognises the error by the start of its text, so this prefix and the tail ", or --weights)"
    // cut off below must match the wording parseIndexOptions uses. Any other error is rethrown
    // unchanged.
    if (!message.starts_with("--index: unknown index")) throw;
    // Cuts the closing tail and puts it back after the two extra words: a list ending "sombor, or
    // --weights)" becomes "sombor, zagreb-m1, modified-zagreb-m1, or --weights)".
    throw InputError(message.substr(0, message.rfind(", or --weights)")) + ", zagreb-m1, modified-zagreb-m1, or --weights)");
  }
  const std::string* vertices = find(options, "--vertices");
  // This path answers for one size at a time, so a question without --vertices is refused here and
  // not run over all sizes.
  if (!vertices) throw InputError("--vertices is required for the " + index.name + " (one number of vertices at a time)");
  const int v = parseWhole("--vertices", *vertices, kFewestVertices, kMostVertices);
  const bool csv = csvFormat(options);
  const int digits = parseDigits(options);
  const IndexSpectrum spectrum = indexSpectrum(index, thornsOf(options), v, counts);
  // The type is named because the function returns an optional; an empty optional would mean "not
  // handled here", whereas a refusal is a finished answer.
  if (!spectrum.refusal.empty()) return LineResult{LineStatus::NoAnswer, "error: " + spectrum.refusal};
  Table table = spectrumTable(spectrum, v, counts, digits);
  if (csv) return tableLine(std::move(table), true, {});
  std::string text;
  if (counts) {
    // The engine was told whether counts are wanted, and molecules is read only in this branch,
    // entry by entry beside values.
    for (std::size_t i = 0; i < spectrum.values.size(); ++i)
      text += (text.empty() ? "" : "\n") + spectrum.text(index, i, digits) + "\t" + spectrum.molecules[i].str();
    if (text.empty()) text = noMolecule(v);
    return tableLine(std::move(table), false, text);
  }
  text = "v=" + std::to_string(v) + ":";
  // The values are written in the order the engine gives them, the first after a blank and the
  // others after a comma, without joining neighbours into ranges.
  for (std::size_t i = 0; i < spectrum.values.size(); ++i) text += (i == 0 ? " " : ", ") + spectrum.text(index, i, digits);
  if (spectrum.values.empty()) text += " no molecule";
  return tableLine(std::move(table), false, text);
}

}  // namespace thornring::cli
