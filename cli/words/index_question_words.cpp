// The command line's words for questions of conditions (range, all-of),
// read and written, and for the window's three kinds made the one question:
// thornring-ask and the Python module's Question.parse share them.
#include "cli/words/index_question_words.h"

#include <algorithm>

#include "cli/words/options.h"
#include "cli/words/question_words.h"
#include "core/errors.h"
#include "core/limits.h"
#include "core/shown_text.h"
#include "engine/family_form.h"
#include "molecule/distance_index.h"

namespace thornring::cli {

namespace {

// These bounds hold for --vertices in range and all-of. The window's own questions read theirs in
// question_words.cpp, from 0 up to limits::kMaxVertices.
constexpr int kFewestVertices = limits::kFewestVertices;
constexpr int kMostVertices = limits::kMostTabledVertices;
const std::set<std::string_view> kIndexOptions = {"--index", "--alpha", "--weights"};

}  // namespace

// The set comes in by value, so the caller's own set stays as it was. It holds views, so the names
// put into it must outlive it; string literals do.
std::set<std::string_view> withIndexOptions(std::set<std::string_view> known) {
  known.insert(kIndexOptions.begin(), kIndexOptions.end());
  return known;
}

std::pair<int, int> parseVertices(std::string_view field, std::string_view text) {
  // "12..14" splits into "12" and "14". An open end such as "12.." leaves an empty part, which
  // parseWhole refuses as not a whole number, so both ends are needed here, unlike in
  // parseRangeText.
  const auto dots = text.find("..");
  if (dots == std::string_view::npos) {
    const int v = parseWhole(field, text, kFewestVertices, kMostVertices);
    return {v, v};
  }
  const int fewest = parseWhole(field, text.substr(0, dots), kFewestVertices, kMostVertices);
  const int most = parseWhole(field, text.substr(dots + 2), kFewestVertices, kMostVertices);
  // Equal ends pass, so "12..12" means the same as "12". Later code can rely on the first number
  // never exceeding the second.
  if (fewest > most) fail(field, inQuotes(text) + " goes down: write the smaller number first");
  return {fewest, most};
}

// Writes what parseVertices reads back into the same pair; equal ends shrink to one number.
std::string verticesWords(int fewest, int most) {
  return fewest == most ? std::to_string(fewest) : std::to_string(fewest) + ".." + std::to_string(most);
}

namespace {

// A bound as the command line writes it back: exactly.
std::string valueWords(const RadicalSum& value) { return rationalWords(value.rational()); }

// Weights the counting tables cannot hold are refused with the question,
// naming the option that gave them, not later with a count.
DegreeIndex countable(DegreeIndex index, std::string_view field, const std::string& given) {
  // codingOf is called for its exception alone and its result is dropped. The error is thrown
  // again under the option's name with the user's own text, and an index that passes is handed
  // back unchanged.
  try {
    codingOf(index);
  } catch (const InputError& e) {
    fail(field, shownInput(given) + ": " + e.what());
  }
  return index;
}

}  // namespace

// Declared ahead because parseIndexOptions calls it and is defined first.
DegreeIndex parseDegreeIndexOptions(const Options& options);

// Null means either that --index is absent or that its word is no distance-based index. Callers
// then go on to parseIndexOptions, which reports a missing or unknown index.
const DistanceIndex* distanceIndexOf(const Options& options) {
  const std::string* word = find(options, "--index");
  if (!word) return nullptr;
  std::string lower;
  for (const char ch : trimmed(*word)) lower += lowerCase(ch);
  const DistanceIndex* index = findDistanceIndex(lower);
  // These two conflicts are checked once a distance-based index has matched; for other words
  // parseDegreeIndexOptions makes the same checks. In all-of, --weights opens a condition of its
  // own, so the second conflict can arise from range alone.
  if (index && find(options, "--alpha")) fail("--alpha", "goes with --index general-randic, not with " + lower);
  if (index && find(options, "--weights")) fail("--weights", "give --index or --weights, not both");
  return index;
}

// Reads the index through parseDegreeIndexOptions and touches nothing but the wording of one
// error, the one for an unknown index name.
DegreeIndex parseIndexOptions(const Options& options) {
  try {
    return parseDegreeIndexOptions(options);
  } catch (const InputError& e) {
    // The distance-based indices are named alongside the degree-based ones.
    std::string message = e.what();
    // The place to insert is found by the message's own text: the distance words go in just before
    // ", or --weights)". If that wording changes where the message is made, the test below fails
    // and the error goes out without them.
    const auto tail = message.rfind(", or --weights)");
    // A bare throw passes the caught exception on as it is, so errors about --alpha or --weights
    // keep their message.
    if (!message.starts_with("--index: unknown index") || tail == std::string::npos) throw;
    std::string words;
    for (const DistanceIndex& index : distanceIndices()) words += ", " + std::string(index.word);
    throw InputError(message.insert(tail, words));
  }
}

DegreeIndex parseDegreeIndexOptions(const Options& options) {
  const std::string* word = find(options, "--index");
  const std::string* weights = find(options, "--weights");
  const std::string* alpha = find(options, "--alpha");
  // Conflicts are settled before any text is parsed, so a clash of options is reported even when
  // the values are malformed too.
  if (word && weights) fail("--weights", "give --index or --weights, not both");
  if (weights) {
    if (alpha) fail("--alpha", "goes with --index general-randic, not with --weights");
    return countable(customIndex("--weights", *weights), "--weights", *weights);
  }
  if (!word) throw InputError("--index is required (or --weights w11,…,w44)");
  // An index named without --alpha has no numbers from the user in it and skips countable. The
  // branches for --weights and --alpha go through it.
  if (!alpha) return presetIndex(trimmed(*word));
  return countable(presetIndex(trimmed(*word), parseRational("--alpha", *alpha)), "--alpha", *alpha);
}

// Looks at the first word alone, in its exact case. An empty list gives false, so parseAnyQuestion
// passes it to parseQuestion, which reports the missing question.
bool isIndexQuestion(const std::vector<std::string>& words) {
  return !words.empty() && (words.front() == "range" || words.front() == "all-of");
}

namespace {

// One end of a quantity's range: a whole number as --vertices takes it, or
// modified M1 in its notation, never below 0.
RadicalSum quantityValue(const DegreeIndex& quantity, std::string_view field, std::string_view text) {
  // Quantities other than modified M1 are whole numbers, and parseWhole takes digits only, so a
  // minus sign is refused there. parseIndexValue may return a negative value, so that path needs
  // its own comparison with 0.
  if (quantity.notation != IndexKind::ModifiedZagreb) {
    const int most = quantity.word == "zagreb-m1" ? limits::kMaxZagreb : limits::kMaxCount;
    return RadicalSum(Rational(parseWhole(field, text, 0, most)));
  }
  const RadicalSum value = parseIndexValue(quantity, field, text);
  if (compare(value, RadicalSum(0)) < 0) fail(field, inQuotes(text) + " is below 0");
  return value;
}

}  // namespace

ValueRange parseRangeText(const DegreeIndex& quantity, std::string_view field, std::string_view text) {
  // "3" sets both ends to 3, "3.." sets the low end, "..5" sets the high end, and "3..5" sets
  // both. An end left unset means no bound on that side.
  const auto dots = text.find("..");
  if (dots == std::string_view::npos) {
    const RadicalSum value = quantityValue(quantity, field, text);
    return {value, value};
  }
  ValueRange range;
  const std::string_view low = text.substr(0, dots), high = text.substr(dots + 2);
  // A bare ".." must be caught here, because the two lines below skip empty parts and would return
  // a range without bounds.
  if (low.empty() && high.empty()) fail(field, inQuotes(text) + " gives neither end of the range");
  if (!low.empty()) range.low = quantityValue(quantity, field, low);
  if (!high.empty()) range.high = quantityValue(quantity, field, high);
  if (range.low && range.high && compare(*range.low, *range.high) > 0)
    fail(field, inQuotes(text) + " goes down: write the smaller number first");
  return range;
}

namespace {

// Writes a range in the form parseRangeText reads. At least one end must be set, or the result is
// a bare "..", which that function refuses.
std::string rangeWords(const DegreeIndex& index, const ValueRange& range) {
  // The W+F/144 notation is used when the value is a whole number of 144ths. 5/2 times 144 is 360,
  // with denominator 1, so it qualifies; 1/5 times 144 is 144/5, so it is written as an exact
  // fraction instead. isRational comes first in the test so that rational() is not reached for a
  // value with roots.
  const auto text = [&index](const RadicalSum& x) {
    return index.notation == IndexKind::ModifiedZagreb && x.isRational() && denominator(x.rational() * 144) == 1
               ? indexValueText(index, x)
               : valueWords(x);
  };
  if (range.low && range.high && *range.low == *range.high) return text(*range.low);
  return (range.low ? text(*range.low) : std::string()) + ".." + (range.high ? text(*range.high) : std::string());
}

// A distance-based index's condition from --value, or --min and/or --max.
DistanceCondition distanceCondition(const DistanceIndex& index, const Options& options) {
  const std::string* exact = find(options, "--value");
  const std::string* low = find(options, "--min");
  const std::string* high = find(options, "--max");
  const std::string words = "--index " + std::string(index.word);
  if (exact && (low || high)) fail("--value", "goes without --min and --max");
  if (!exact && !low && !high) fail(words, "needs --value X, or --min A and/or --max B");
  DistanceCondition c{&index, {}, {}};
  // One exact value is stored as two equal ends, the form distanceWords recognises when it writes
  // --value back.
  if (exact) c.low = c.high = SquareRootSum(parseRational("--value", *exact));
  if (low) c.low = SquareRootSum(parseRational("--min", *low));
  if (high) c.high = SquareRootSum(parseRational("--max", *high));
  return c;
}

// The names stand without their leading "--", which parseAllOf strips before it searches. A name
// added here must also be known to quantityIndex, which turns it into the condition's index.
const std::vector<std::string_view> kQuantities = {"n1",  "n2",  "n3",  "n4",  "m11", "m12", "m13",       "m14",
                                                   "m22", "m23", "m24", "m33", "m34", "m44", "zagreb-m1", "modified-zagreb-m1"};

// all-of: quantity options each once; --index (or --weights) opens a
// condition that --alpha, --value, --min and --max then belong to.
IndexQuestion parseAllOf(const std::vector<std::string>& words) {
  IndexQuestion q;
  // These are the sizes asked when --vertices is left out. indexQuestionWords compares against the
  // same pair to decide whether to write --vertices, so the two places must change together.
  q.fewestVertices = 3;
  q.mostVertices = kMostVertices;
  std::set<std::string> seen;
  // Index conditions are gathered as raw text first and parsed after the loop, since --alpha may
  // follow --min or --max and the index must be known before its values can be read.
  std::optional<Options> pending;  // the index condition being read
  std::vector<Options> indexConditions;
  for (std::size_t at = 1; at < words.size();) {
    const std::string& name = words[at++];
    if (at == words.size()) fail(name, "a value is missing");
    if (isOptionWord(words[at])) fail(name, "a value is missing before " + inQuotes(words[at]));
    const std::string& value = words[at++];
    // A new --index or --weights closes the condition before it. These two names skip the seen
    // check, so a question can hold several index conditions.
    if (name == "--index" || name == "--weights") {
      if (pending) indexConditions.push_back(*pending);
      pending = Options{{name, value}};
      continue;
    }
    if (name == "--alpha" || name == "--value" || name == "--min" || name == "--max") {
      if (!pending) fail(name, "belongs to an --index given before it");
      // Duplicates are judged within one condition's own map. "--index A --min 1 --index B --min
      // 2" is accepted, while a second --min under A is refused.
      if (!pending->emplace(name, value).second) fail(name, "given more than once for one --index");
      continue;
    }
    if (!seen.insert(name).second) fail(name, "given more than once");
    if (name == "--thorns") {
      q.thorns = parseThorns(value);
    } else if (name == "--vertices") {
      std::tie(q.fewestVertices, q.mostVertices) = parseVertices("--vertices", value);
    } else if (name.starts_with("--") &&
               std::find(kQuantities.begin(), kQuantities.end(), std::string_view(name).substr(2)) != kQuantities.end()) {
      const DegreeIndex index = quantityIndex(std::string_view(name).substr(2));
      // Quantity conditions are stored at once and index conditions after the loop, so quantities
      // come first in q.conditions whatever order the user typed.
      q.conditions.push_back({index, parseRangeText(index, name, value)});
    } else {
      throw InputError(unknownOptionMessage(name, "all-of"));
    }
  }
  // The last condition has no later --index to close it, so it is added here.
  if (pending) indexConditions.push_back(*pending);
  for (const Options& options : indexConditions) {
    // The distance-based reading is tried first, and its conditions go to a list of their own. A
    // null result sends the same options to the degree-based reading below.
    if (const DistanceIndex* distance = distanceIndexOf(options)) {
      DistanceCondition c = distanceCondition(*distance, options);
      if (c.low && c.high && compare(*c.low, *c.high) > 0)
        fail("--max", "is below --min for --index " + std::string(distance->word) + ": the range holds no value");
      q.distanceConditions.push_back(std::move(c));
      continue;
    }
    ValueCondition condition;
    condition.index = parseIndexOptions(options);
    const std::string* exact = find(options, "--value");
    const std::string* low = find(options, "--min");
    const std::string* high = find(options, "--max");
    if (exact && (low || high)) fail("--value", "goes without --min and --max");
    if (!exact && !low && !high) fail(condition.index.words, "needs --value X, or --min A and/or --max B");
    if (exact) condition.range = {parseIndexValue(condition.index, "--value", *exact), parseIndexValue(condition.index, "--value", *exact)};
    if (low) condition.range.low = parseIndexValue(condition.index, "--min", *low);
    if (high) condition.range.high = parseIndexValue(condition.index, "--max", *high);
    // Equal ends are allowed and mean one exact value. The comparison needs both ends, so a
    // condition with one open side skips it.
    if (condition.range.low && condition.range.high && compare(*condition.range.low, *condition.range.high) > 0)
      fail("--max", "is below --min for " + condition.index.words + ": the range holds no value");
    q.conditions.push_back(std::move(condition));
  }
  return q;
}

}  // namespace

IndexQuestion parseIndexQuestion(const std::vector<std::string>& words) {
  if (!words.empty() && words.front() == "all-of") return parseAllOf(words);
  // readOptions refuses unknown and repeated options. --value is not among the known ones: an
  // exact value in range is written as equal --min and --max.
  const Options options = readOptions(words, "range", withIndexOptions({"--vertices", "--min", "--max", "--thorns"}));
  IndexQuestion q;
  if (const DistanceIndex* distance = distanceIndexOf(options)) {
    std::tie(q.fewestVertices, q.mostVertices) = parseVertices("--vertices", require(options, "--vertices"));
    q.thorns = thornsOf(options);
    // Checked before distanceCondition, whose own message for missing bounds would offer --value,
    // an option range does not take.
    if (!find(options, "--min") && !find(options, "--max")) throw InputError("range: give --min A, --max B or both");
    DistanceCondition c = distanceCondition(*distance, options);
    if (c.low && c.high && compare(*c.low, *c.high) > 0)
      fail("--max", shownInput(require(options, "--max")) + " is below --min " + shownInput(require(options, "--min")) +
                        ": the range holds no value");
    q.distanceConditions.push_back(std::move(c));
    return q;
  }
  ValueCondition condition;
  // The index comes first because parseIndexValue reads --min and --max in that index's notation.
  condition.index = parseIndexOptions(options);
  std::tie(q.fewestVertices, q.mostVertices) = parseVertices("--vertices", require(options, "--vertices"));
  q.thorns = thornsOf(options);
  if (const auto* low = find(options, "--min")) condition.range.low = parseIndexValue(condition.index, "--min", *low);
  if (const auto* high = find(options, "--max")) condition.range.high = parseIndexValue(condition.index, "--max", *high);
  if (!condition.range.low && !condition.range.high) throw InputError("range: give --min A, --max B or both");
  if (condition.range.low && condition.range.high && compare(*condition.range.low, *condition.range.high) > 0)
    fail("--max", shownInput(require(options, "--max")) + " is below --min " + shownInput(require(options, "--min")) +
                      ": the range holds no value");
  q.conditions.push_back(std::move(condition));
  return q;
}

namespace {

// The result starts with a blank, so it can be appended straight to the words of all-of.
std::string distanceWords(const DistanceCondition& c) {
  const auto value = [](const SquareRootSum& x) { return rationalWords(x.rational()); };
  std::string words = " --index " + std::string(c.index->word);
  if (c.low && c.high && *c.low == *c.high) return words + " --value " + value(*c.low);
  if (c.low) words += " --min " + value(*c.low);
  if (c.high) words += " --max " + value(*c.high);
  return words;
}

}  // namespace

std::string indexQuestionWords(const IndexQuestion& q) {
  // A question that carries its form is written in the window's own words. With distance
  // conditions present the form alone would lose them, so the words are then built from the
  // conditions.
  if (q.form && q.distanceConditions.empty()) return questionWords(*q.form);
  // A lone distance condition is written as range even if it was asked through all-of. An exact
  // value 10 then becomes "--min 10 --max 10", which parses to the same two ends.
  if (q.conditions.empty() && q.distanceConditions.size() == 1) {
    const DistanceCondition& c = q.distanceConditions.front();
    std::string words = "range --index " + std::string(c.index->word) + " --vertices " +
                        verticesWords(q.fewestVertices, q.mostVertices);
    if (c.low) words += " --min " + rationalWords(c.low->rational());
    if (c.high) words += " --max " + rationalWords(c.high->rational());
    const std::string thorns = thornWords(q.thorns);
    return thorns.empty() ? words : words + " --thorns " + thorns;
  }
  // A quantity cannot be written as range, since it is named by an option that all-of alone takes.
  // Several conditions, or none, also need all-of.
  const bool range = q.conditions.size() == 1 && q.distanceConditions.empty() && !q.conditions.front().index.quantity;
  if (!range) {
    std::string words = "all-of";
    if (q.fewestVertices != 3 || q.mostVertices != kMostVertices)
      words += " --vertices " + verticesWords(q.fewestVertices, q.mostVertices);
    for (const ValueCondition& c : q.conditions) {
      if (c.index.quantity) {
        words += " " + c.index.words + " " + rangeWords(c.index, c.range);
        continue;
      }
      words += " " + c.index.words;
      if (c.range.low && c.range.high && *c.range.low == *c.range.high) words += " --value " + rangeWords(c.index, c.range);
      else {
        // The single bound is passed as both ends so that rangeWords writes "2" and not "2..",
        // which is no value for --min.
        if (c.range.low) words += " --min " + rangeWords(c.index, {c.range.low, c.range.low});
        if (c.range.high) words += " --max " + rangeWords(c.index, {c.range.high, c.range.high});
      }
    }
    for (const DistanceCondition& c : q.distanceConditions) words += distanceWords(c);
    const std::string thorns = thornWords(q.thorns);
    if (!thorns.empty()) words += " --thorns " + thorns;
    return words;
  }
  const ValueCondition& c = q.conditions.front();
  std::string words = "range " + c.index.words + " --vertices " + verticesWords(q.fewestVertices, q.mostVertices);
  if (c.range.low) words += " --min " + valueWords(*c.range.low);
  if (c.range.high) words += " --max " + valueWords(*c.range.high);
  const std::string thorns = thornWords(q.thorns);
  if (!thorns.empty()) words += " --thorns " + thorns;
  return words;
}

// Both routes end in an IndexQuestion, so callers need not know which kind of words they were
// given.
IndexQuestion parseAnyQuestion(const std::vector<std::string>& words) {
  if (isIndexQuestion(words)) return parseIndexQuestion(words);
  return jointForm(parseQuestion(words));
}

std::string suggestionWords(const Suggestion& suggestion) {
  return suggestion.form ? questionWords(*suggestion.form) : indexQuestionWords(suggestion.question);
}

}  // namespace thornring::cli
