// The command line's words for the window's three kinds of question, read
// and written: thornring-ask and the Python module's Question.parse share them.
#include "cli/words/question_words.h"

#include <array>
#include <charconv>
#include <optional>
#include <string_view>

#include "cli/words/options.h"
#include "core/errors.h"
#include "core/index_kind.h"
#include "core/limits.h"
#include "core/shown_text.h"
#include "engine/dispatch.h"
#include "molecule/thorns.h"

namespace thornring::cli {

namespace {

// ---------------------------------------------------------------- numbers

// "2.5" (or "2,5") in 144ths, for a message: "2+72/144", "about 2+43/144".
std::optional<std::string> decimalIn144ths(std::string_view text) {
  // The caller has already found a point or comma in the text, so the split has two sides. "2.5.1"
  // leaves "5.1" as decimals, which is not all digits and gives no suggestion.
  const size_t point = text.find_first_of(".,");
  const std::string_view whole = text.substr(0, point), decimals = text.substr(point + 1);
  // The length limits keep the arithmetic below within long long: nine decimals times 144 stay
  // under 1.44e11.
  if (!isDigits(whole) || !isDigits(decimals) || whole.size() > 4 || decimals.size() > 9)
    return std::nullopt;
  // The scale is ten to the number of decimals, so 2.5 is held as 2 whole and 5 of 10.
  long long scale = 1;
  for (size_t i = 0; i < decimals.size(); ++i) scale *= 10;
  long long units = 0, fraction = 0;
  std::from_chars(whole.data(), whole.data() + whole.size(), units);
  std::from_chars(decimals.data(), decimals.data() + decimals.size(), fraction);
  constexpr int kPerWhole = indexUnitsPerWhole(IndexKind::ModifiedZagreb);
  const long long scaled = fraction * kPerWhole;
  // Rounds to the nearest 144th. For 2.5, 5 * 144 = 720 and 725 / 10 gives 72, with no remainder
  // in 720 / 10, so it is exact. For 2.3, 432 gives 43 with a remainder, so "about" is put before
  // it.
  long long parts = (scaled + scale / 2) / scale;
  // Rounding can reach a full unit: 0.999 gives 144 parts, which are carried over to read "about
  // 1+0/144" instead of "0+144/144".
  if (parts == kPerWhole) ++units, parts = 0;
  return std::string(scaled % scale == 0 ? "" : "about ") + std::to_string(units) + "+" +
         std::to_string(parts) + "/144";
}

// ---------------------------------------------------------------- thorns

std::string kindWords() {
  // The trailing comma and blank are kept on purpose, because the message in thornKindNumber goes
  // on with "their numbers".
  std::string words;
  for (const ThornKind& kind : kThornCatalogue) words += std::string(kind.word) + ", ";
  return words;
}

int thornKindNumber(std::string_view item) {
  // One digit from 1 up to kThornKinds is the kind's number itself. Anything else, "12" included,
  // is looked up as a word and refused if none matches.
  if (item.size() == 1 && item[0] >= '1' && item[0] < '1' + kThornKinds) return item[0] - '0';
  for (const ThornKind& kind : kThornCatalogue)
    if (sameName(item, kind.word)) return kind.number;
  fail("--thorns", "unknown thorn kind " + inQuotes(item) + " (use " + kindWords() +
                       "their numbers 1 … 8, all or none)");
}

// The index kind is read before the value because it decides the notation: a whole number, W+F/144
// or a decimal.
Question edgeIndexQuestion(const std::vector<std::string>& words) {
  const Options options =
      readOptions(words, "edge-index", {"--index", "--vertices", "--value", "--thorns"});
  Question q;
  q.kind = QuestionKind::EdgeIndex;
  q.thorns = thornsOf(options);
  const IndexKind kind = parseIndexKind("--index", require(options, "--index"));
  q.setEdgeIndex(static_cast<std::int16_t>(indexNumber(kind)),
                 parseWhole("--vertices", require(options, "--vertices"), 0, limits::kMaxVertices),
                 parseEdgeIndexValue(kind, "--value", require(options, "--value")));
  return q;
}

Question edgeTypesQuestion(const std::vector<std::string>& words) {
  // Each option is paired with the Question field it fills, and the known options are built from
  // the same table. edgeTypesWords has its own copy for writing, so a change here has to be made
  // there too.
  static const std::array<std::pair<std::string_view, std::int16_t Question::*>, 10> kCounts = {{
      {"--m11", &Question::m11}, {"--m12", &Question::m12}, {"--m13", &Question::m13},
      {"--m14", &Question::m14}, {"--m22", &Question::m22}, {"--m23", &Question::m23},
      {"--m24", &Question::m24}, {"--m33", &Question::m33}, {"--m34", &Question::m34},
      {"--m44", &Question::m44}}};
  std::set<std::string_view> known = {"--thorns"};
  for (const auto& [name, field] : kCounts) known.insert(name);
  const Options options = readOptions(words, "edge-types", known);
  Question q;
  q.kind = QuestionKind::EdgeTypes;
  q.thorns = thornsOf(options);
  // An option left out leaves its field at the value a new Question has.
  for (const auto& [name, field] : kCounts)
    if (const auto* text = find(options, name)) q.*field = parseWhole(name, *text, 0, limits::kMaxCount);
  return q;
}

void readDegreeCounts(Question& q, const std::string& counts) {
  const auto items = listItems(counts);
  // Exactly four items are needed, in the order n1 to n4. An empty item, as in "4,2,,1", counts as
  // one of the four and is then refused by parseWhole.
  if (items.size() != 4) fail("--counts", inQuotes(counts) + " is not four numbers n1,n2,n3,n4");
  const auto count = [&items](std::size_t i) { return parseWhole("--counts", items[i], 0, limits::kMaxCount); };
  q.giveDegreeCounts(count(0), count(1), count(2), count(3));
}

Question vertexDegreeQuestion(const std::vector<std::string>& words) {
  const Options options =
      readOptions(words, "vertex-degree",
                  {"--counts", "--vertices", "--zagreb-m1", "--modified-zagreb-m1", "--thorns"});
  Question q;
  q.kind = QuestionKind::VertexDegree;
  q.thorns = thornsOf(options);
  // Each option is read on its own and handed over through a give call, so the question can tell a
  // given value from one left out. vertexDegreeWords relies on that when it writes the options
  // back.
  if (const auto* counts = find(options, "--counts")) readDegreeCounts(q, *counts);
  if (const auto* text = find(options, "--vertices")) q.giveVertices(parseWhole("--vertices", *text, 0, limits::kMaxVertices));
  if (const auto* text = find(options, "--zagreb-m1")) q.giveM1(parseWhole("--zagreb-m1", *text, 0, limits::kMaxZagreb));
  if (const auto* text = find(options, "--modified-zagreb-m1"))
    q.giveModifiedM1(parseModified144("--modified-zagreb-m1", *text, limits::kMaxVertexModifiedWhole));
  return q;
}

}  // namespace

// A modified Zagreb value as the window enters it: W+F/144, or a bare W.
std::int16_t parseModified144(std::string_view field, std::string_view text, int maxWhole) {
  // A decimal is refused in either spelling, but first worked out in 144ths, so the message can
  // show what to write. When decimalIn144ths gives nothing, a fixed example stands in.
  if (text.find_first_of(".,") != std::string_view::npos) {
    const auto in144ths = decimalIn144ths(text);
    fail(field, inQuotes(text) + " is not of the form W+F/144 (" +
                    (in144ths ? shownInput(text) + " is " + *in144ths : "e.g. 2+72/144 for 2.5") +
                    ")");
  }
  const size_t plus = text.find('+');
  if (plus == std::string_view::npos)
    return composeModified144(parseWhole(field, text, 0, maxWhole), 0);
  const std::string_view fraction = text.substr(plus + 1);
  constexpr std::string_view kDenominator = "/144";
  // The size test refuses a fraction that is just "/144", with no number before it. From
  // "2+72/144" the part after the plus is "72/144", and cutting off the denominator leaves "72".
  if (fraction.size() <= kDenominator.size() || !fraction.ends_with(kDenominator))
    fail(field, inQuotes(text) + " is not of the form W+F/144");
  // An empty W, as in "+72/144", is refused by parseWhole. The fraction is limited to
  // kMaxFraction144 and is not carried over into W.
  const auto whole = parseWhole(field, text.substr(0, plus), 0, maxWhole);
  const auto parts = parseWhole(field, fraction.substr(0, fraction.size() - kDenominator.size()),
                                0, limits::kMaxFraction144);
  return composeModified144(whole, parts);
}

// A Randic value with at most two decimals: 2.37, 2.3 (= 2.30) or 2.
std::int16_t parseRandic(std::string_view field, std::string_view text) {
  if (const size_t comma = text.find(','); comma != std::string_view::npos) {
    std::string withPoint(text);
    withPoint[comma] = '.';
    // "2,37" can be turned into the suggestion "2.37". With a second comma the corrected text
    // would still be malformed, so a fixed example is shown.
    const bool oneComma = text.find(',', comma + 1) == std::string_view::npos;
    fail(field, inQuotes(text) + " has a decimal comma; write a decimal point: " +
                    (oneComma ? shownInput(withPoint) : std::string("2.37")));
  }
  const size_t dot = text.find('.');
  if (dot == std::string_view::npos)
    return composeRandic100(parseWhole(field, text, 0, limits::kMaxRandicWhole), 0);
  const std::string_view decimals = text.substr(dot + 1);
  // The length is checked before the digits, so a third decimal is refused and never rounded.
  // "1.2.3" stops here too, because "2.3" is three characters long.
  if (decimals.empty() || decimals.size() > 2)
    fail(field, inQuotes(text) + " needs one or two decimals after the point");
  const auto whole = parseWhole(field, text.substr(0, dot), 0, limits::kMaxRandicWhole);
  auto hundredths = parseWhole(field, decimals, 0, limits::kMaxHundredths);
  // A single decimal stands for tenths: "2.3" reads 3 and becomes 30 hundredths. "2.03" has two
  // decimals and stays at 3.
  if (decimals.size() == 1) hundredths = static_cast<std::int16_t>(hundredths * 10);
  return composeRandic100(whole, hundredths);
}

// Picks the reader and the upper limit for the index's notation; the result is the one number that
// setEdgeIndex stores.
std::int16_t parseEdgeIndexValue(IndexKind kind, std::string_view field, std::string_view text) {
  switch (kind) {
    case IndexKind::Zagreb: return parseWhole(field, text, 0, limits::kMaxZagreb);
    case IndexKind::ModifiedZagreb: return parseModified144(field, text, limits::kMaxEdgeModifiedWhole);
    case IndexKind::Randic: return parseRandic(field, text);
  }
  return 0;
}

IndexKind parseIndexKind(std::string_view field, std::string_view text) {
  // Compares against the words edgeIndexWord writes, so reading and writing cannot drift apart.
  // sameName lowers just its first argument, so those words must be in lower case.
  for (const IndexKind kind : kIndexKinds)
    if (sameName(trimmed(text), edgeIndexWord(kind))) return kind;
  fail(field, "unknown index " + inQuotes(text) + " (use zagreb, modified-zagreb or randic)");
}

// A spectrum takes the two vertex indices too, named as vertex-degree's options name them.
SpectrumIndex parseSpectrumIndex(std::string_view field, std::string_view text) {
  const std::string_view name = trimmed(text);
  // Names are compared in full, so "zagreb" does not match "zagreb-m1" and the order of these
  // tests does not matter.
  if (sameName(name, "zagreb-m1")) return SpectrumIndex::VertexM1;
  if (sameName(name, "modified-zagreb-m1")) return SpectrumIndex::VertexModifiedM1;
  if (sameName(name, "zagreb")) return SpectrumIndex::EdgeZagreb;
  if (sameName(name, "modified-zagreb")) return SpectrumIndex::EdgeModifiedZagreb;
  if (sameName(name, "randic")) return SpectrumIndex::EdgeRandic;
  fail(field, "unknown index " + inQuotes(text) +
                      " (use zagreb, modified-zagreb, randic, zagreb-m1 or modified-zagreb-m1)");
}

ThornSet parseThorns(std::string_view list) {
  const std::string_view whole = trimmed(list);
  // "all" and "none" count only as the whole list. Inside a longer list, as in "methyl,all", they
  // are looked up as thorn kinds and refused.
  if (sameName(whole, "all")) return ThornSet::all();
  if (sameName(whole, "none")) return ThornSet::none();
  ThornSet set;
  for (const std::string_view item : listItems(list)) {
    // An empty list reaches this too, since listItems returns one empty item for it. To allow no
    // thorns the user writes "none" or leaves the option out.
    if (item.empty()) fail("--thorns", inQuotes(list) + " has an empty item");
    // Setting a flag twice changes nothing, so a kind may be repeated, or named once by word and
    // once by number.
    set.flag(thornKindNumber(item)) = 1;
  }
  return set;
}

// The kind is matched in its exact case, unlike index and thorn names. range and all-of are named
// in the message but not read here; parseAnyQuestion sends them to parseIndexQuestion first.
Question parseQuestion(const std::vector<std::string>& words) {
  if (words.empty()) throw InputError("a question is missing");
  const std::string& kind = words.front();
  if (kind == "edge-index") return edgeIndexQuestion(words);
  if (kind == "edge-types") return edgeTypesQuestion(words);
  if (kind == "vertex-degree") return vertexDegreeQuestion(words);
  throw InputError("unknown question " + inQuotes(kind) +
                   " (use edge-index, edge-types, vertex-degree, range, all-of, extremes, region, polytope, spectrum, indices, "
                   "describe, or why, example, count or list before a question; --help explains them)");
}

// Splits at blanks as isBlank defines them: space, tab and carriage return. Quotes have no special
// meaning, and a line feed would stay inside a word, so the text should be a single line.
std::vector<std::string> splitWords(std::string_view line) {
  std::vector<std::string> words;
  size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && isBlank(line[at])) ++at;
    size_t end = at;
    while (end < line.size() && !isBlank(line[end])) ++end;
    // Trailing blanks bring both positions to the end of the line with nothing between them; this
    // test keeps that from adding an empty word.
    if (end > at) words.emplace_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

namespace {

std::string str(int value) { return std::to_string(value); }

std::string edgeIndexWords(const Question& q) {
  const auto kind = indexKindOf(q.edgeIndexNumber());
  // Without a known index there is no word for --index and no notation for the value, so writing
  // fails instead of giving words that could not be read back.
  if (!kind) throw InputError("the question names no index, so it has no words");
  return "edge-index --index " + edgeIndexWord(*kind) + " --vertices " + str(q.edgeIndexVertices()) + " --value " +
         indexValueText(*kind, q.edgeIndexValue());
}

std::string edgeTypesWords(const Question& q) {
  static constexpr std::array<std::pair<std::string_view, std::int16_t Question::*>, 10> kCounts = {{
      {"--m11", &Question::m11}, {"--m12", &Question::m12}, {"--m13", &Question::m13},
      {"--m14", &Question::m14}, {"--m22", &Question::m22}, {"--m23", &Question::m23},
      {"--m24", &Question::m24}, {"--m33", &Question::m33}, {"--m34", &Question::m34},
      {"--m44", &Question::m44}}};
  std::string words = "edge-types";
  // Zero counts are left out, so a question whose counts are all 0 is written as "edge-types"
  // alone.
  for (const auto& [option, field] : kCounts)
    if (q.*field != 0) words += " " + std::string(option) + " " + str(q.*field);
  return words;
}

// Asks whether each value was given, not whether it is above 0, so a given 0 is still written.
std::string vertexDegreeWords(const Question& q) {
  std::string words = "vertex-degree";
  if (q.degreeCountsGiven())
    words += " --counts " + str(q.n1) + "," + str(q.n2) + "," + str(q.n3) + "," + str(q.n4);
  if (q.verticesGiven()) words += " --vertices " + str(q.vertices());
  if (q.m1Given()) words += " --zagreb-m1 " + str(q.m1());
  if (q.modifiedM1Given()) words += " --modified-zagreb-m1 " + modified144Text(q.modifiedM1In144ths());
  return words;
}

}  // namespace

std::string edgeIndexWord(IndexKind kind) {
  switch (kind) {
    case IndexKind::Zagreb: return "zagreb";
    case IndexKind::ModifiedZagreb: return "modified-zagreb";
    case IndexKind::Randic: return "randic";
  }
  return "";
}

// Kinds are listed in catalogue order, not in the order they were typed. No allowed kind gives an
// empty string, which callers take as a sign to leave --thorns out; parsing without it gives the
// same empty set.
std::string thornWords(const ThornSet& thorns) {
  std::string list;
  int allowed = 0;
  for (const ThornKind& kind : kThornCatalogue) {
    if (thorns.flag(kind.number) != 1) continue;
    list += (allowed++ > 0 ? "," : "") + std::string(kind.word);
  }
  // The full set is shortened to "all", which parseThorns reads back as every kind.
  return allowed == kThornKinds ? "all" : list;
}

// Each kind's words come from its own writer, and --thorns is added here once for the three of
// them. The result, split at blanks, is in the form parseQuestion takes.
std::string questionWords(const Question& q) {
  std::string words;
  switch (q.kind) {
    case QuestionKind::EdgeIndex: words = edgeIndexWords(q); break;
    case QuestionKind::EdgeTypes: words = edgeTypesWords(q); break;
    case QuestionKind::VertexDegree: words = vertexDegreeWords(q); break;
  }
  const std::string thorns = thornWords(q.thorns);
  return thorns.empty() ? words : words + " --thorns " + thorns;
}

}  // namespace thornring::cli
