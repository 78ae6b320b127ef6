// The one question as a Python object: made by the window's three forms
// (edge_index, edge_types, vertex_degree), by in_range and all_of, or parsed
// from the command line's words; written back as the call that makes it,
// compared and hashed by what it asks.
#include <pybind11/stl.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "cli/words/index_question_words.h"
#include "cli/words/options.h"
#include "cli/words/question_words.h"
#include "core/errors.h"
#include "core/index_kind.h"
#include "core/limits.h"
#include "engine/family_form.h"
#include "molecule/degree_index.h"
#include "molecule/distance_index.h"
#include "molecule/value_table.h"
#include "bindings.h"

namespace thornring::python {

namespace {

// This list and kBondFields run in parallel: a word's position here is the position of its field
// there, as "m22" is fifth in both. A change to one needs the same change in the other.
constexpr std::array<const char*, 10> kBondWords = {"m11", "m12", "m13", "m14", "m22",
                                                    "m23", "m24", "m33", "m34", "m44"};
// Pointers to members let edgeTypes and formRepr reach a count by its position instead of naming
// ten fields one by one.
constexpr std::array<std::int16_t Question::*, 10> kBondFields = {
    &Question::m11, &Question::m12, &Question::m13, &Question::m14, &Question::m22,
    &Question::m23, &Question::m24, &Question::m33, &Question::m34, &Question::m44};
// The quantities all_of takes as keywords, as the engine names them.
constexpr std::array<const char*, 16> kQuantityWords = {"n1",  "n2",  "n3",  "n4",  "m11", "m12",
                                                        "m13", "m14", "m22", "m23", "m24", "m33",
                                                        "m34", "m44", "zagreb-m1", "modified-zagreb-m1"};

// Turns the engine's spelling into a Python keyword: "zagreb-m1" becomes "zagreb_m1". allOf does
// the reverse before it looks a name up.
std::string keyword(std::string word) {
  std::replace(word.begin(), word.end(), '-', '_');
  return word;
}

// Expects the engine's spelling with hyphens; "zagreb_m1" would not be found.
bool isQuantityWord(std::string_view word) {
  return std::find(kQuantityWords.begin(), kQuantityWords.end(), word) != kQuantityWords.end();
}

// ------------------------------------------------------------ values in

// A whole number of 144ths written W+F/144, as the window enters it.
std::string in144ths(const Rational& value) {
  // For 295/144 there are 295 units, which split into 2 wholes and 7 parts: "2+7/144". The whole
  // number 23 becomes "23+0/144".
  const Rational units = value * 144;
  // A value that is no multiple of 1/144, such as 1/5 with its 28.8 units, cannot be written this
  // way and goes out as a plain fraction. Negative values do too, which keeps the remainder below
  // from being negative.
  if (denominator(units) != 1 || units < 0) return rationalWords(value);
  const BigInt whole = numerator(units) / 144, parts = numerator(units) % 144;
  return whole.str() + "+" + parts.str() + "/144";
}

// A value in the notation of an edge index of the window.
std::string edgeIndexValueText(IndexKind kind, py::handle value) {
  // Only a Python number is converted to 144ths. Text gives no number here and goes on as the
  // caller wrote it, for the parser to judge.
  if (kind == IndexKind::ModifiedZagreb)
    if (const std::optional<Rational> number = exactNumber(value)) return in144ths(*number);
  return valueText("value", value);
}

// A quantity's value or range: a number, "A..B" (either end open) or a Python range.
ValueRange quantityRange(const DegreeIndex& quantity, const std::string& field, py::handle value) {
  // Each kind of argument is first turned into text, so one parser decides what a valid range is,
  // however it was given.
  std::string text;
  if (py::isinstance(value, py::module_::import("builtins").attr("range"))) {
    // A Python range leaves its stop out while "A..B" includes B, so range(3, 6) becomes "3..5".
    const long long start = value.attr("start").cast<long long>(), stop = value.attr("stop").cast<long long>();
    // An empty range or one with gaps has no "A..B" form and is refused, not rounded to something
    // close.
    if (value.attr("step").cast<long long>() != 1 || stop <= start)
      throw py::value_error(field + ": " + std::string(py::repr(value)) + " is not a range of step 1 holding a number");
    text = std::to_string(start) + ".." + std::to_string(stop - 1);
  } else if (quantity.notation == IndexKind::ModifiedZagreb && exactNumber(value)) {
    // The 144ths notation is for a single number; text for this quantity, a range included, takes
    // the branch below.
    text = in144ths(*exactNumber(value));
  } else {
    text = valueText(field, value);
  }
  return cli::parseRangeText(quantity, field, text);
}

// The value passes through its text form, so a float such as 9.57 is taken as exactly 957/100 and
// not as its binary neighbour.
RadicalSum degreeValue(const DegreeIndex& index, const std::string& field, py::handle value) {
  return parseIndexValue(index, field, valueText(field, value));
}

// Distance bounds are read as rationals and then wrapped, since the condition stores and compares
// its ends as sums of square roots.
SquareRootSum distanceValue(const std::string& field, py::handle value) {
  return SquareRootSum(parseRational(field, valueText(field, value)));
}

// One condition of in_range or of all_of's indices: value, or min and/or max.
struct Bounds {
  // A bound that was not given is Python's None, not an empty object, because the checks below ask
  // is_none().
  py::object value, min, max;
};

void addCondition(IndexQuestion& q, const IndexChoice& index, const Bounds& b, const std::string& owner) {
  // An exact value already fixes both ends, so a min or max beside it is a contradiction or a
  // repetition and is refused.
  if (!b.value.is_none() && (!b.min.is_none() || !b.max.is_none())) throw InputError("value: goes without min and max");
  if (b.value.is_none() && b.min.is_none() && b.max.is_none()) throw InputError(owner + ": give min, max or both");
  // The variant has two alternatives. This branch returns at its end, so the code after it can
  // take the DegreeIndex without asking again.
  if (const auto* distance = std::get_if<const DistanceIndex*>(&index)) {
    DistanceCondition c{*distance, {}, {}};
    // An exact value is stored as a range whose two ends are equal; the text written back
    // recognises it by that.
    if (!b.value.is_none()) c.low = c.high = distanceValue("value", b.value);
    if (!b.min.is_none()) c.low = distanceValue("min", b.min);
    if (!b.max.is_none()) c.high = distanceValue("max", b.max);
    // The comparison is exact, and equal ends are allowed: min=5 with max=5 asks for just that
    // value, min=5 with max=4 is refused. With one end open there is nothing to compare.
    if (c.low && c.high && compare(*c.low, *c.high) > 0)
      throw InputError("max: is below min for " + std::string((*distance)->word) + ": the range holds no value");
    q.distanceConditions.push_back(std::move(c));
    return;
  }
  // The same steps as for distances, but the ends are read by the index's own notation, so the
  // index has to be in place before its bounds are parsed.
  ValueCondition c{std::get<DegreeIndex>(index), {}};
  if (!b.value.is_none()) c.range.low = c.range.high = degreeValue(c.index, "value", b.value);
  if (!b.min.is_none()) c.range.low = degreeValue(c.index, "min", b.min);
  if (!b.max.is_none()) c.range.high = degreeValue(c.index, "max", b.max);
  if (c.range.low && c.range.high && compare(*c.range.low, *c.range.high) > 0)
    throw InputError("max: is below min for " + c.index.words + ": the range holds no value");
  q.conditions.push_back(std::move(c));
}

// The widest size range, as the starting point of inRange and allOf. sizesArgumentText leaves out
// exactly this range when writing back, so the two must agree.
IndexQuestion allSizes(const ThornSet& thorns) {
  IndexQuestion q;
  q.fewestVertices = limits::kFewestVertices;
  q.mostVertices = limits::kMostTabledVertices;
  q.thorns = thorns;
  return q;
}

// ------------------------------------------------------------ the forms

IndexQuestion edgeIndex(py::handle index, py::handle vertices, py::handle value, py::handle thorns) {
  // Checked before the cast, so a wrong type gets a message with the accepted words instead of a
  // general conversion error.
  if (!py::isinstance<py::str>(index))
    throw py::type_error("index: expected \"zagreb\", \"modified-zagreb\" or \"randic\", not " +
                         std::string(py::str(py::type::handle_of(index).attr("__name__"))));
  Question q;
  q.kind = QuestionKind::EdgeIndex;
  q.thorns = thornsArgument(thorns);
  const IndexKind kind = cli::parseIndexKind("index", index.cast<std::string>());
  q.indeks = static_cast<std::int16_t>(indexNumber(kind));
  // The range check comes before the narrowing to 16 bits, so a number too large is reported and
  // not wrapped around.
  q.v = static_cast<std::int16_t>(wholeArgument("vertices", vertices, 0, limits::kMaxVertices));
  // The value's text depends on the kind of index, so the kind has to be known by this point.
  q.br = cli::parseEdgeIndexValue(kind, "value", edgeIndexValueText(kind, value));
  // The form is turned into the shared question type, so that it can be joined and compared like
  // one made by in_range or all_of.
  return jointForm(q);
}

IndexQuestion edgeTypes(const py::dict& counts, py::handle thorns) {
  Question q;
  q.kind = QuestionKind::EdgeTypes;
  q.thorns = thornsArgument(thorns);
  // Names are checked even when their value is None, so a misspelt count is always reported. A
  // count given as None leaves the field as it was.
  for (const auto& [name, value] : counts) {
    const std::string word = py::str(name);
    const auto at = std::find(kBondWords.begin(), kBondWords.end(), word);
    // The search gives a position, which below picks the field; without this test an unknown word
    // would index past the end of the array.
    if (at == kBondWords.end()) throw py::type_error("edge_types: unknown count '" + word + "' (use m11 ... m44)");
    if (!value.is_none())
      q.*kBondFields[static_cast<std::size_t>(at - kBondWords.begin())] =
          static_cast<std::int16_t>(wholeArgument(word, value, 0, limits::kMaxCount));
  }
  return jointForm(q);
}

IndexQuestion vertexDegree(py::handle n1, py::handle n2, py::handle n3, py::handle n4, py::handle vertices,
                           py::handle zagrebM1, py::handle modifiedZagrebM1, py::handle thorns) {
  Question q;
  q.kind = QuestionKind::VertexDegree;
  q.thorns = thornsArgument(thorns);
  const std::array<py::handle, 4> n = {n1, n2, n3, n4};
  const std::array<std::int16_t Question::*, 4> fields = {&Question::n1, &Question::n2, &Question::n3, &Question::n4};
  // The four degrees count as one condition, so they come together or not at all; three of them
  // are refused instead of the fourth being guessed.
  const auto given = std::count_if(n.begin(), n.end(), [](py::handle x) { return !x.is_none(); });
  if (given != 0 && given != 4) throw InputError("n1 ... n4: give all four, as the window's question does");
  // The test on given sits in the loop's condition: when no degree was passed the loop does not
  // run, and wholeArgument never sees None.
  for (std::size_t d = 0; given == 4 && d < n.size(); ++d)
    q.*fields[d] = static_cast<std::int16_t>(wholeArgument("n" + std::to_string(d + 1), n[d], 0, limits::kMaxCount));
  // The x fields say which conditions are asked, and the numbers alone could not: vertices=0 and
  // no vertices may hold the same n but differ in xn.
  q.xtype = given == 4;
  if (!vertices.is_none()) {
    q.xn = 1;
    q.n = static_cast<std::int16_t>(wholeArgument("vertices", vertices, 0, limits::kMaxVertices));
  }
  if (!zagrebM1.is_none()) {
    q.xzg = 1;
    q.izg = static_cast<std::int16_t>(wholeArgument("zagreb_m1", zagrebM1, 0, limits::kMaxZagreb));
  }
  if (!modifiedZagrebM1.is_none()) {
    q.xmod = 1;
    // A number is rewritten in 144ths, while text reaches the parser as it stands. Both end in the
    // same parser and the same upper limit.
    const std::optional<Rational> number = exactNumber(modifiedZagrebM1);
    q.imod = cli::parseModified144("modified_zagreb_m1",
                                   number ? in144ths(*number) : valueText("modified_zagreb_m1", modifiedZagrebM1),
                                   limits::kMaxVertexModifiedWhole);
  }
  return jointForm(q);
}

IndexQuestion inRange(py::handle index, py::handle vertices, py::handle min, py::handle max, py::handle thorns,
                      py::handle alpha, py::handle weights) {
  // Starts with every size, so leaving out vertices means the whole range and not an empty one.
  IndexQuestion q = allSizes(thornsArgument(thorns));
  if (!vertices.is_none()) std::tie(q.fewestVertices, q.mostVertices) = sizesArgument("vertices", vertices);
  // Tested here as well as in addCondition, so a call without bounds is refused before its index
  // is read.
  if (min.is_none() && max.is_none()) throw InputError("in_range: give min, max or both");
  addCondition(q, indexArgument(index, alpha, weights), {py::none(), py::reinterpret_borrow<py::object>(min), py::reinterpret_borrow<py::object>(max)}, "in_range");
  return q;
}

// The conjunction: a molecule answering every part, within every size
// range given and with only the thorn kinds every part allows.
void joinPart(IndexQuestion& q, const IndexQuestion& part) {
  // The larger minimum and the smaller maximum give the sizes both share: 5..12 with 8..20 leaves
  // 8..12. Disjoint ranges leave a minimum above the maximum, which allOf checks after the last
  // part.
  q.fewestVertices = std::max(q.fewestVertices, part.fewestVertices);
  q.mostVertices = std::min(q.mostVertices, part.mostVertices);
  // A kind stays only if its bit is set in both masks: 7 and 5 leave 5, that is kinds 1 and 3.
  q.thorns = ThornSet::fromMask(q.thorns.mask() & part.thorns.mask());
  // Conditions are appended as they are, repeated ones included, and each counts towards the limit
  // checked in allOf.
  q.conditions.insert(q.conditions.end(), part.conditions.begin(), part.conditions.end());
  q.distanceConditions.insert(q.distanceConditions.end(), part.distanceConditions.begin(),
                              part.distanceConditions.end());
}

IndexQuestion allOf(const std::vector<IndexQuestion>& parts, py::handle vertices, py::handle thorns,
                    const py::sequence& indices, const py::dict& quantities) {
  // With parts the mask starts full, because joinPart can only take kinds away. Without parts
  // nothing would narrow it, so it starts with no kinds, the same as when thorns is left out
  // elsewhere.
  IndexQuestion q = allSizes(parts.empty() ? ThornSet::none() : ThornSet::all());
  if (!vertices.is_none()) std::tie(q.fewestVertices, q.mostVertices) = sizesArgument("vertices", vertices);
  for (const IndexQuestion& part : parts) joinPart(q, part);
  // The kinds given here are those allowed; without them, those every part allows.
  if (!thorns.is_none()) q.thorns = thornsArgument(thorns);
  // This has to wait until the sizes given and those of each part are joined: 5..8 with 10..12
  // ends as 10..8, which holds no size.
  if (q.fewestVertices > q.mostVertices)
    throw InputError("vertices: the questions joined share no number of vertices");
  for (const auto& [name, value] : quantities) {
    std::string word = py::str(name);
    // Keywords cannot contain hyphens, so the name goes back to the engine's spelling for the
    // lookup, and through keyword() again for messages.
    std::replace(word.begin(), word.end(), '_', '-');
    if (!isQuantityWord(word))
      throw py::type_error("all_of: unknown condition '" + std::string(py::str(name)) +
                           "' (use vertices, n1 ... n4, m11 ... m44, zagreb_m1, modified_zagreb_m1, or indices=[...])");
    // None means not asked. The name has been checked by now, so an unknown condition is an error
    // even with None.
    if (value.is_none()) continue;
    const DegreeIndex quantity = quantityIndex(word);
    q.conditions.push_back({quantity, quantityRange(quantity, keyword(word), value)});
  }
  for (const py::handle item : indices) {
    if (!py::isinstance<py::dict>(item))
      throw py::type_error("indices: expected dicts such as {\"index\": \"sombor\", \"min\": 20}, not " +
                           std::string(py::str(py::type::handle_of(item).attr("__name__"))));
    const py::dict condition = py::reinterpret_borrow<py::dict>(item);
    // The keys are checked before one is used, so a misspelling such as "minimum" is reported and
    // does not quietly leave the bound open.
    for (const auto& [key, value] : condition) {
      const std::string k = py::str(key);
      if (k != "index" && k != "alpha" && k != "weights" && k != "value" && k != "min" && k != "max")
        throw py::type_error("indices: unknown key '" + k + "' (use index or weights, alpha, value, min, max)");
    }
    // A missing key and one set to None read the same, as they do for the function's own
    // arguments.
    const auto get = [&condition](const char* key) { return condition.contains(key) ? py::object(condition[key]) : py::object(py::none()); };
    const py::object index = get("index");
    // The counts and vertex sums can be named here too, since a second condition on the same
    // quantity has no keyword left to use. They are read by quantityRange, as the keywords are.
    if (py::isinstance<py::str>(index) && isQuantityWord(index.cast<std::string>())) {
      const DegreeIndex quantity = quantityIndex(index.cast<std::string>());
      Bounds b{get("value"), get("min"), get("max")};
      ValueRange range;
      if (!b.value.is_none()) range = quantityRange(quantity, "value", b.value);
      // The bound is read as a range of its own and one end is taken from it: min=3 gives low 3,
      // and the high end is left alone.
      if (!b.min.is_none()) range.low = quantityRange(quantity, "min", b.min).low;
      if (!b.max.is_none()) range.high = quantityRange(quantity, "max", b.max).high;
      q.conditions.push_back({quantity, range});
      continue;
    }
    addCondition(q, indexArgument(index, get("alpha"), get("weights")), {get("value"), get("min"), get("max")},
                 "indices");
  }
  // Both lists count together, the conditions brought in by the parts included, so joining small
  // questions can still exceed the limit.
  if (q.conditions.size() + q.distanceConditions.size() > kMostConditions)
    throw InputError("all_of: at most " + std::to_string(kMostConditions) + " conditions are joined");
  return q;
}

IndexQuestion parsed(const std::string& text) {
  const std::vector<std::string> words = cli::splitWords(text);
  // Blank text gives no words, and front() on an empty list would be undefined.
  if (words.empty()) throw InputError("a question is missing");
  const std::string& kind = words.front();
  // The three forms are known by their first word, while isIndexQuestion is shown the whole list.
  // Other commands are turned away here with a hint at the functions that answer them.
  if (kind != "edge-index" && kind != "edge-types" && kind != "vertex-degree" && !cli::isIndexQuestion(words))
    throw InputError("question: '" + kind +
                     "' is not a question a Question holds (use edge-index, edge-types, vertex-degree, range or "
                     "all-of; spectrum(), extremes() and region() are functions of their own)");
  return cli::parseAnyQuestion(words);
}

// ------------------------------------------------------------ written back

// A Python string literal of plain text.
std::string literal(std::string_view text) {
  // Quotes and backslashes get a backslash in front, so the text reads back as one Python string.
  // rangeText relies on the result having one double quote at each end.
  std::string out = "\"";
  for (const char ch : text) {
    if (ch == '"' || ch == '\\') out += '\\';
    out += ch;
  }
  return out + "\"";
}

// A bound as the call writes it: a whole number bare, anything else as the
// text the index reads ("19/2", "5.49", "2+72/144").
std::string boundText(const DegreeIndex& index, const RadicalSum& value) {
  // An irrational bound has no fraction to show and is written as a decimal. This text is for
  // reading; comparison goes through exactKey, which keeps the terms themselves.
  if (!value.isRational()) return literal(value.decimal(12));
  const Rational r = value.rational();
  if (denominator(r) == 1) return numerator(r).str();
  // The 144ths are used only where they fit exactly: 5/2 is 360 units and becomes "2+72/144".
  // Other fractions of this index fall through to the plain form.
  if (index.notation == IndexKind::ModifiedZagreb && denominator(Rational(r * 144)) == 1) return literal(in144ths(r));
  return literal(rationalWords(r));
}

// Distance indices have no 144ths notation, so the choice is between a bare whole number, a
// fraction and a decimal.
std::string boundText(const SquareRootSum& value) {
  if (!value.isRational()) return literal(value.decimal(12));
  const Rational r = value.rational();
  return denominator(r) == 1 ? numerator(r).str() : literal(rationalWords(r));
}

std::string rangeText(const DegreeIndex& index, const ValueRange& range) {
  // Equal ends are one value and are written as such, so n1=3 comes back as 3 and not as "3..3".
  if (range.low && range.high && *range.low == *range.high) return boundText(index, *range.low);
  const auto end = [&](const std::optional<RadicalSum>& x) {
    if (!x) return std::string();
    const std::string text = boundText(index, *x);
    // The whole range gets a single pair of quotes, so those around an end come off: "19/2" with
    // its quotes has six characters, and the middle four are kept. An open end stays empty, which
    // makes 3 and above "3..".
    return text.front() == '"' ? text.substr(1, text.size() - 2) : text;
  };
  return literal(end(range.low) + ".." + end(range.high));
}

// The index's own arguments, from the words naming it: "sombor", or
// "general-randic", alpha="1/2", or weights="0,1,…".
std::vector<std::pair<std::string, std::string>> indexArguments(const DegreeIndex& index) {
  const std::vector<std::string> words = cli::splitWords(index.words);
  std::vector<std::pair<std::string, std::string>> out;
  // The words come in pairs of option and value, and dropping the two leading dashes leaves the
  // argument's name: --alpha 1/2 becomes alpha and 1/2. The test at + 1 keeps a word without a
  // partner from being read past the end.
  for (std::size_t at = 0; at + 1 < words.size(); at += 2) out.emplace_back(words[at].substr(2), words[at + 1]);
  return out;
}

// An empty result stands for the full range and is passed on as an empty argument, which call()
// leaves out. A single size is written as a bare number.
std::string sizesArgumentText(const IndexQuestion& q) {
  if (q.fewestVertices == limits::kFewestVertices && q.mostVertices == limits::kMostTabledVertices) return "";
  return "vertices=" + (q.fewestVertices == q.mostVertices ? std::to_string(q.fewestVertices)
                                                           : literal(cli::verticesWords(q.fewestVertices, q.mostVertices)));
}

std::string call(const std::string& function, std::vector<std::string> arguments, const ThornSet& thorns) {
  // No words for the thorns means the argument can be left out of the call.
  const std::string words = cli::thornWords(thorns);
  if (!words.empty()) arguments.push_back("thorns=" + literal(words));
  std::string text = "thornring." + function + "(";
  bool first = true;
  for (const std::string& a : arguments) {
    // Empty arguments are skipped before the comma is written, so neither the first place nor the
    // middle gets a stray one: a lone m22 of 3 gives thornring.edge_types(m22=3).
    if (a.empty()) continue;
    text += (first ? "" : ", ") + a;
    first = false;
  }
  return text + ")";
}

std::string formRepr(const Question& q) {
  switch (q.kind) {
    case QuestionKind::EdgeIndex: {
      const IndexKind kind = *indexKindOf(q.indeks);
      // A Zagreb value is a whole number and is stored as it is. The other kinds store a number
      // that needs the index's own notation, so it is written as text.
      const std::string value = kind == IndexKind::Zagreb ? std::to_string(q.br) : literal(indexValueText(kind, q.br));
      return call("edge_index",
                  {literal(cli::edgeIndexWord(kind)), "vertices=" + std::to_string(q.v), "value=" + value},
                  q.thorns);
    }
    // Counts of 0 are left out, which makes the call shorter; with none left it is a bare
    // edge_types().
    case QuestionKind::EdgeTypes: {
      std::vector<std::string> counts;
      for (std::size_t t = 0; t < kBondWords.size(); ++t)
        if (q.*kBondFields[t] != 0) counts.push_back(std::string(kBondWords[t]) + "=" + std::to_string(q.*kBondFields[t]));
      return call("edge_types", counts, q.thorns);
    }
    case QuestionKind::VertexDegree: {
      std::vector<std::string> args;
      // The flags decide what is written, not the numbers, so n1=0 appears whenever the four
      // degrees were asked. That matters because vertex_degree wants all four or none.
      if (q.xtype == 1)
        for (const auto& [name, value] : {std::pair{"n1", q.n1}, {"n2", q.n2}, {"n3", q.n3}, {"n4", q.n4}})
          args.push_back(std::string(name) + "=" + std::to_string(value));
      if (q.xn == 1) args.push_back("vertices=" + std::to_string(q.n));
      if (q.xzg == 1) args.push_back("zagreb_m1=" + std::to_string(q.izg));
      if (q.xmod == 1) args.push_back("modified_zagreb_m1=" + literal(modified144Text(q.imod)));
      return call("vertex_degree", args, q.thorns);
    }
  }
  // The three kinds return above; an empty text is the answer for a value outside them.
  return "";
}

std::string conditionDict(const ValueCondition& c) {
  std::string text = "{";
  bool first = true;
  // The words naming the index become the dict's first entries, so a general index keeps its alpha
  // or weights beside its name.
  for (const auto& [name, value] : indexArguments(c.index)) {
    text += (first ? "" : ", ") + literal(name) + ": " + literal(value);
    first = false;
  }
  // A quantity is looked up by its word alone, so the text built so far is replaced by a single
  // "index" entry.
  if (c.index.quantity) text = "{" + literal("index") + ": " + literal(c.index.word);
  const auto& r = c.range;
  // Equal ends return early as "value", because all_of reads that key as both ends at once.
  // Otherwise an open end simply has no key.
  if (r.low && r.high && *r.low == *r.high) return text + ", \"value\": " + boundText(c.index, *r.low) + "}";
  if (r.low) text += ", \"min\": " + boundText(c.index, *r.low);
  if (r.high) text += ", \"max\": " + boundText(c.index, *r.high);
  return text + "}";
}

// The same layout for a distance index, which is named by its word and takes no further arguments.
std::string conditionDict(const DistanceCondition& c) {
  std::string text = "{\"index\": " + literal(c.index->word);
  if (c.low && c.high && *c.low == *c.high) return text + ", \"value\": " + boundText(*c.low) + "}";
  if (c.low) text += ", \"min\": " + boundText(*c.low);
  if (c.high) text += ", \"max\": " + boundText(*c.high);
  return text + "}";
}

// Expects exactly one condition, as questionRepr makes sure: with an empty condition list it reads
// the front of the distance list untested.
std::string inRangeRepr(const IndexQuestion& q) {
  std::vector<std::string> args;
  std::optional<RadicalSum> low, high;
  const DegreeIndex* degree = nullptr;
  if (!q.conditions.empty()) {
    degree = &q.conditions.front().index;
    // The index goes in by position and the rest by keyword, so a general index reads
    // "general-randic", alpha="1/2". Weights have no index name and are written as a keyword
    // alone.
    for (const auto& [name, value] : indexArguments(*degree))
      args.push_back(name == "index" ? literal(value) : name + "=" + literal(value));
    low = q.conditions.front().range.low;
    high = q.conditions.front().range.high;
  } else {
    args.push_back(literal(q.distanceConditions.front().index->word));
  }
  args.push_back(sizesArgumentText(q));
  if (degree) {
    // in_range takes no exact value, so a condition with equal ends is written with the same
    // number as min and as max.
    if (low) args.push_back("min=" + boundText(*degree, *low));
    if (high) args.push_back("max=" + boundText(*degree, *high));
  } else {
    const DistanceCondition& c = q.distanceConditions.front();
    if (c.low) args.push_back("min=" + boundText(*c.low));
    if (c.high) args.push_back("max=" + boundText(*c.high));
  }
  return call("in_range", args, q.thorns);
}

std::string allOfRepr(const IndexQuestion& q) {
  std::vector<std::string> args = {sizesArgumentText(q)};
  std::vector<std::string> named, indices;
  for (const ValueCondition& c : q.conditions) {
    const std::string name = keyword(c.index.word);
    // A keyword can stand only once in a Python call. The first condition on n1 is written as
    // n1=..., and a second one goes into indices as a dict.
    if (c.index.quantity && std::find(named.begin(), named.end(), name) == named.end()) {
      named.push_back(name);
      args.push_back(name + "=" + rangeText(c.index, c.range));
    } else {
      indices.push_back(conditionDict(c));
    }
  }
  // The order may differ from the one the question was made with. That does no harm to equality,
  // since questionKey sorts the conditions.
  for (const DistanceCondition& c : q.distanceConditions) indices.push_back(conditionDict(c));
  if (!indices.empty()) {
    std::string list;
    for (const std::string& item : indices) list += (list.empty() ? "" : ", ") + item;
    args.push_back("indices=[" + list + "]");
  }
  return call("all_of", args, q.thorns);
}

std::string questionRepr(const IndexQuestion& q) {
  // The form is the shortest way to write the question, but it has no place for distance
  // conditions, so with any of those the general call is used.
  if (q.form && q.distanceConditions.empty()) return formRepr(*q.form);
  // in_range is chosen for a single index that is no quantity. A lone quantity, several conditions
  // or none at all are written as all_of.
  const bool oneIndex = q.conditions.size() + q.distanceConditions.size() == 1 &&
                        (q.conditions.empty() || !q.conditions.front().index.quantity);
  return oneIndex ? inRangeRepr(q) : allOfRepr(q);
}

// ------------------------------------------------------------ compared

std::string exactKey(const RadicalSum& value) {
  // Each term is written with its exact coefficient, so two bounds that agree in many decimals but
  // differ as sums get different keys. Terms follow the order in which the value lists them.
  std::string key;
  for (const auto& [radical, coefficient] : value.terms()) key += coefficient.str() + "*" + radical.text() + ";";
  return key;
}

std::string exactKey(const SquareRootSum& value) {
  std::string key;
  // A coefficient of 2 with the radicand 5 gives "2*r5;". The semicolon keeps neighbouring terms
  // from running together.
  for (const auto& [radicand, coefficient] : value.terms()) key += coefficient.str() + "*r" + std::to_string(radicand) + ";";
  return key;
}

// An open end needs a word of its own, so that it differs from an end that is zero. Terms end in a
// semicolon, so no exact key can read "open".
template <typename Value>
std::string endKey(const std::optional<Value>& end) {
  return end ? exactKey(*end) : std::string("open");
}

// What the question asks, whichever way it was made: the sizes, the thorn
// kinds and its conditions in any order.
std::string questionKey(const IndexQuestion& q) {
  // The form a question was made by is left out, so an edge_types question equals an all_of that
  // asks the same. A condition given twice counts twice.
  std::vector<std::string> conditions;
  for (const ValueCondition& c : q.conditions)
    conditions.push_back(c.index.words + "[" + endKey(c.range.low) + "," + endKey(c.range.high) + "]");
  for (const DistanceCondition& c : q.distanceConditions)
    conditions.push_back(std::string(c.index->word) + "[" + endKey(c.low) + "," + endKey(c.high) + "]");
  // Sorting makes the order of the conditions irrelevant; without it, two questions joined in a
  // different order would differ.
  std::sort(conditions.begin(), conditions.end());
  // Sizes 5 to 12 with thorn mask 3 begin the key as "5..12|3", and each condition follows after
  // another bar.
  std::string key = std::to_string(q.fewestVertices) + ".." + std::to_string(q.mostVertices) + "|" +
                    std::to_string(q.thorns.mask());
  for (const std::string& c : conditions) key += "|" + c;
  return key;
}

// Keys of degree conditions come first and those of distance conditions after them, whatever order
// they were given in. Two conditions on one index give its key twice.
std::vector<std::string> valueKeys(const IndexQuestion& q) {
  std::vector<std::string> keys;
  for (const ValueCondition& c : q.conditions) keys.push_back(moleculeValueRows(c.index).front().key);
  for (const DistanceCondition& c : q.distanceConditions) keys.emplace_back(c.index->word);
  return keys;
}

// The kind is read from the words that write the question, so it follows how the question would be
// written and needs no field of its own.
std::string kindOf(const IndexQuestion& q) { return cli::splitWords(cli::indexQuestionWords(q)).front(); }

}  // namespace

// Equality and hash both rest on questionKey, so equal questions hash alike and can serve as dict
// keys. Changing the key changes both together.
void bindQuestion(py::module_& m) {
  py::class_<IndexQuestion>(m, "Question",
                            "One question: is there a molecule with every condition met? Made by edge_index, "
                            "edge_types, vertex_degree, in_range, all_of or Question.parse.")
      .def_static("parse", &parsed, py::arg("text"),
                  "From the command line's words: Question.parse(\"edge-types --m22 3\").")
      .def_property_readonly("kind", &kindOf, "edge-index, edge-types, vertex-degree, range or all-of.")
      .def_property_readonly("vertices", [](const IndexQuestion& q) { return std::make_pair(q.fewestVertices, q.mostVertices); },
                             "The sizes asked about: (fewest, most).")
      .def_property_readonly("thorns", [](const IndexQuestion& q) { return thornsText(q.thorns); },
                             "The thorn kinds allowed, as thorns= takes them: \"methyl,ethyl\", \"all\", \"none\".")
      .def_property_readonly("words",
                             [](const IndexQuestion& q) { return py::tuple(py::cast(cli::splitWords(cli::indexQuestionWords(q)))); },
                             "The command line's words for it.")
      .def_property_readonly("value_keys", &valueKeys,
                             "The keys of Molecule.values its conditions are on, in their order.")
      .def("__str__", [](const IndexQuestion& q) { return cli::indexQuestionWords(q); })
      .def("__repr__", &questionRepr)
      .def("__eq__", [](const IndexQuestion& a, const IndexQuestion& b) { return questionKey(a) == questionKey(b); },
           py::is_operator())
      .def("__hash__", [](const IndexQuestion& q) { return py::hash(py::str(questionKey(q))); });

  // Only the index may be given by position; the numbers must be named, so vertices and value
  // cannot be swapped by mistake.
  m.def("edge_index", &edgeIndex, py::arg("index"), py::kw_only(), py::arg("vertices"), py::arg("value"),
        py::arg("thorns") = py::none());
  // The counts arrive as one dict and not as keywords, which is why edgeTypes checks the names
  // itself.
  m.def("edge_types", &edgeTypes, py::arg("counts"), py::arg("thorns") = py::none());
  m.def("vertex_degree", &vertexDegree, py::kw_only(), py::arg("n1") = py::none(), py::arg("n2") = py::none(),
        py::arg("n3") = py::none(), py::arg("n4") = py::none(), py::arg("vertices") = py::none(),
        py::arg("zagreb_m1") = py::none(), py::arg("modified_zagreb_m1") = py::none(), py::arg("thorns") = py::none());
  // No argument has a default here or in all_of below: the caller passes each one, with None for a
  // bound, alpha or weights that is not wanted.
  m.def("in_range", &inRange, py::arg("index"), py::arg("vertices"), py::arg("min"), py::arg("max"),
        py::arg("thorns"), py::arg("alpha"), py::arg("weights"));
  // Parts, indices and quantities must be real containers, empty when there is nothing to add;
  // only vertices and thorns may be None.
  m.def("all_of", &allOf, py::arg("parts"), py::arg("vertices"), py::arg("thorns"), py::arg("indices"),
        py::arg("quantities"));
}

}  // namespace thornring::python
