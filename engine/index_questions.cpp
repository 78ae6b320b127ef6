#include "engine/index_questions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <list>
#include <map>
#include <mutex>
#include <random>
#include <stdexcept>

#include "core/errors.h"
#include "core/exact_work.h"
#include "core/recent_cache.h"
#include "core/work_clock.h"
#include "count/index_counts.h"
#include "count/index_search.h"
#include "count/index_spectrum.h"
#include "count/ring_walks.h"
#include "engine/count.h"
#include "engine/dispatch.h"
#include "engine/distance_questions.h"
#include "engine/family_form.h"
#include "engine/index_values.h"
#include "engine/reasons_support.h"
#include "molecule/thorns.h"
#include "core/limits.h"

namespace thornring {

namespace {

constexpr int kFewest = limits::kFewestVertices, kMost = limits::kMostTabledVertices;

// ---------------------------------------------------------------- tables

// What questions about one index and one thorn set share: the letters and
// the finishing bounds at once, the rest when first needed.
struct IndexTables {
  IndexTables(const DegreeIndex& index, unsigned mask) : letters(indexLetters(index, mask)), finishes(letters, kMost) {}

  const IndexCompletions& completions() {
    std::call_once(completionsMade, [this] {
      completionTable = std::make_unique<IndexCompletions>(finishes.letters(), kCompletionCarbons, kCompletionEntries);
    });
    return *completionTable;
  }
  const IndexExtremes& extremes() {
    std::call_once(extremesMade, [this] { extremeTable = std::make_unique<IndexExtremes>(letters, kMost); });
    return *extremeTable;
  }
  // Counts up to `vertices`, kept while no larger size is asked.
  std::shared_ptr<const IndexValueCounts> counts(int vertices) {
    std::lock_guard guard(countsLock);
    if (!countTable || countTable->mostVertices() < vertices)
      countTable = std::make_shared<const IndexValueCounts>(letters, vertices);
    return countTable;
  }

  IndexLetters letters;
  IndexFinishes finishes;
  std::once_flag completionsMade, extremesMade;
  std::unique_ptr<IndexCompletions> completionTable;
  std::unique_ptr<IndexExtremes> extremeTable;
  std::mutex countsLock;
  std::shared_ptr<const IndexValueCounts> countTable;
};

std::string weightsKey(const DegreeIndex& index) {
  std::string key;
  for (const auto& weight : index.weights) {
    key += '|';
    if (!weight) continue;
    for (const auto& [radical, c] : weight->terms()) key += radical.text() + "*" + c.str() + ";";
  }
  return key;
}

// A few recent indices and thorn sets (the completion table of one weighs up
// to ~100 MB).
constexpr std::size_t kCachedTables = 4;

RecentCache<std::string, IndexTables>& tableCache() {
  static RecentCache<std::string, IndexTables> cache(kCachedTables);
  return cache;
}

std::shared_ptr<IndexTables> tablesFor(const DegreeIndex& index, unsigned mask) {
  return tableCache().get(weightsKey(index) + "/" + std::to_string(mask),
                          [&] { return std::make_shared<IndexTables>(index, mask); });
}

// ---------------------------------------------------------------- questions

// Σ over the bonds of 1: every molecule has as many bonds as vertices.
DegreeIndex bondIndex() {
  std::array<Rational, kEdgeTypes> ones;
  ones.fill(1);
  return customIndex(ones);
}

// A bound as the user gave it: the window's indices in their notation,
// other rational numbers as written ("20.1", "5/7").
std::string boundText(const DegreeIndex& index, const RadicalSum& bound) {
  if (index.notation || !bound.isRational()) return indexValueText(index, bound);
  return rationalWords(bound.rational());
}

std::string rangeText(const DegreeIndex& index, const ValueRange& range) {
  if (range.low && range.high && *range.low == *range.high) return "of " + boundText(index, *range.low);
  if (range.low && range.high) return "from " + boundText(index, *range.low) + " to " + boundText(index, *range.high);
  if (range.low) return "of at least " + boundText(index, *range.low);
  if (range.high) return "of at most " + boundText(index, *range.high);
  return "of any value";
}

// "a Sombor index from 30 to 32", "n4 = 1", "m22 at least 3".
std::string conditionText(const ValueCondition& c) {
  const ValueRange& r = c.range;
  if (c.index.quantity) {
    const std::string name = c.index.name;
    if (r.low && r.high && *r.low == *r.high) return name + " = " + boundText(c.index, *r.low);
    if (r.low && r.high) return name + " from " + boundText(c.index, *r.low) + " to " + boundText(c.index, *r.high);
    if (r.low) return name + " at least " + boundText(c.index, *r.low);
    if (r.high) return name + " at most " + boundText(c.index, *r.high);
    return name + " of any value";
  }
  const std::string& name = c.index.name;
  const bool vowel = !name.empty() && std::string_view("aeiouAEIOU").find(name[0]) != std::string_view::npos;
  return (vowel ? "an " : "a ") + name + " " + rangeText(c.index, r);
}

std::string verticesText(const IndexQuestion& q) {
  if (q.fewestVertices == q.mostVertices) return std::to_string(q.fewestVertices) + " vertices";
  return std::to_string(q.fewestVertices) + " … " + std::to_string(q.mostVertices) + " vertices";
}

// The conditions as the search takes them, each index's tables kept alive.
struct Prepared {
  std::vector<std::shared_ptr<IndexTables>> tables;
  std::vector<IndexCondition> conditions;
};

Prepared prepare(const std::vector<ValueCondition>& conditions, unsigned mask) {
  Prepared out;
  for (const ValueCondition& c : conditions) {
    out.tables.push_back(tablesFor(c.index, mask));
    IndexCondition condition;
    condition.finishes = &out.tables.back()->finishes;
    const IndexCoding& coding = condition.finishes->letters().coding;
    if (c.range.low) condition.low = IndexBound(*c.range.low, coding);
    if (c.range.high) condition.high = IndexBound(*c.range.high, coding);
    out.conditions.push_back(std::move(condition));
  }
  return out;
}

// With no condition, every molecule of the sizes asked answers.
std::vector<ValueCondition> conditionsOf(const IndexQuestion& q) {
  if (!q.conditions.empty()) return q.conditions;
  return {{bondIndex(), {RadicalSum(q.fewestVertices), RadicalSum(q.mostVertices)}}};
}

int fewestOf(const IndexQuestion& q) { return std::max(q.fewestVertices, kFewest); }
int mostOf(const IndexQuestion& q) { return std::min(q.mostVertices, kMost); }

// The number of vertices the exact values of some quantities add up to:
// n1 + n2 + n3 + n4, or the sum of all ten bond counts.
std::optional<int> impliedVertices(const std::vector<ValueCondition>& conditions) {
  const auto sumOf = [&conditions](std::initializer_list<std::string_view> words) -> std::optional<int> {
    Rational total = 0;
    for (const std::string_view word : words) {
      const auto found = std::find_if(conditions.begin(), conditions.end(), [&](const ValueCondition& c) {
        return c.index.quantity && c.index.word == word && c.range.low && c.range.high && *c.range.low == *c.range.high;
      });
      if (found == conditions.end() || !found->range.low->isRational()) return std::nullopt;
      total += found->range.low->rational();
    }
    if (denominator(total) != 1 || total < 0 || total > 1000) return -1;  // no size at all
    return numerator(total).convert_to<int>();
  };
  if (const auto n = sumOf({"n1", "n2", "n3", "n4"})) return n;
  return sumOf({"m11", "m12", "m13", "m14", "m22", "m23", "m24", "m33", "m34", "m44"});
}

// Whether some molecule of `vertices` vertices could meet the condition:
// some first letter whose finishes reach its range.
bool mayMeetAt(const IndexCondition& condition, int vertices) {
  const IndexLetters& letters = condition.finishes->letters();
  return std::any_of(letters.letters.begin(), letters.letters.end(), [&](const IndexLetter& s) {
    return s.local.carbons <= vertices &&
           mayMeetCondition(condition, s.state, s.state, vertices - s.local.carbons, s.local.value);
  });
}

// The sizes of the question's range at which every condition could be met
// on its own (and the vertices its exact counts add up to): the searches
// and counts need look at no other.
std::vector<int> sizesOf(const IndexQuestion& q, const std::vector<ValueCondition>& conditions, const Prepared& prepared) {
  std::vector<int> sizes;
  const std::optional<int> implied = impliedVertices(conditions);
  for (int v = fewestOf(q); v <= mostOf(q); ++v) {
    if (implied && *implied != v) continue;
    if (std::all_of(prepared.conditions.begin(), prepared.conditions.end(),
                    [v](const IndexCondition& c) { return mayMeetAt(c, v); }))
      sizes.push_back(v);
  }
  return sizes;
}

void requireWeights(const std::vector<ValueCondition>& conditions) {
  if (conditions.size() > kMostConditions)
    throw InputError("a question takes at most " + std::to_string(kMostConditions) + " conditions; this one has " +
                     std::to_string(conditions.size()));
  for (const ValueCondition& c : conditions)
    for (int t = 1; t < kEdgeTypes; ++t)
      if (!c.index.weights[static_cast<std::size_t>(t)])
        throw InputError(c.index.name + " has no weight for a bond the class has");
}

// A question made from the window's question is answerable as it stands;
// any other is checked.
void requireAnswerable(const IndexQuestion& question) {
  if (!question.form) requireWeights(question.conditions);
}

// The work one question's searches share, in partial words followed and in
// processor time: the verdict's searches at every size together, and apart
// from them those for the reasons of a no. About a second each.
struct SearchBudget {
  std::size_t left = kIndexSearchBudget;
  double deadline = threadSeconds() + kIndexSearchSeconds;

  IndexFind spent(IndexFind found) {
    left -= std::min(left, found.work);
    return found;
  }
};

// The conditions with the most selective one first, when any molecule
// meeting them all will do (for the nearest values, the condition whose
// values are sought stays first).
Prepared ordered(const Prepared& prepared, int vertices, SearchGoal goal) {
  Prepared out = prepared;
  if (goal != SearchGoal::MeetAll) return out;
  const auto lead = static_cast<std::ptrdiff_t>(leadingCondition(out.conditions, vertices));
  std::rotate(out.conditions.begin(), out.conditions.begin() + lead, out.conditions.begin() + lead + 1);
  std::rotate(out.tables.begin(), out.tables.begin() + lead, out.tables.begin() + lead + 1);
  return out;
}

// A quick search without the table of finishes.
IndexFind quickSearch(const Prepared& prepared, int vertices, SearchGoal goal, SearchBudget& budget) {
  const Prepared conditions = ordered(prepared, vertices, goal);
  return budget.spent(
      searchMolecule(conditions.conditions, nullptr, vertices, goal, std::min<std::size_t>(20'000, budget.left), budget.deadline));
}

// A thorough one with the table of finishes, with what is left of the budget.
IndexFind thoroughSearch(const Prepared& prepared, int vertices, SearchGoal goal, SearchBudget& budget) {
  const Prepared conditions = ordered(prepared, vertices, goal);
  return budget.spent(
      searchMolecule(conditions.conditions, &conditions.tables.front()->completions(), vertices, goal, budget.left,
                     budget.deadline));
}

IndexFind search(const Prepared& prepared, int vertices, SearchGoal goal, SearchBudget& budget) {
  const IndexFind quick = quickSearch(prepared, vertices, goal, budget);
  if (quick.status != IndexFind::Status::GaveUp) return quick;
  return thoroughSearch(prepared, vertices, goal, budget);
}

Molecule checked(const std::vector<RingVertex>& word, const IndexQuestion& question) {
  Molecule molecule = Molecule(word).canonical();
  if (!answersQuestion(molecule, question))
    throw std::logic_error("a molecule found does not answer its question: " + molecule.smiles());
  return molecule;
}

const char* const kUndecided =
    "The search for such a molecule gave up after about a second without deciding: the range is narrower than "
    "the values lie apart here, so no answer is given.";

// ---------------------------------------------------------------- why not

// An interval as the command line can write it that holds x: x itself when
// rational, else its six-decimal neighbours.
ValueRange bracket(const RadicalSum& x) {
  if (x.isRational()) return {x, x};
  // Rounded to six decimals, x lies within half a step of it.
  const Rational rounded = parseRational("value", x.decimal(6)), step(1, 1'000'000);
  return {RadicalSum(rounded - step), RadicalSum(rounded + step)};
}

// A value of one condition's index with a molecule taking it.
struct Attained {
  RadicalSum value;
  Molecule molecule;
};

// The greatest value at `vertices` vertices when it lies below `end`
// (`below`), or the least when it lies above, with a molecule taking it.
std::optional<Attained> extremeBeyond(const ValueCondition& c, const RadicalSum& end, bool below, int vertices,
                                          unsigned mask, SearchBudget& budget) {
  const auto tables = tablesFor(c.index, mask);
  const ExtremeValue& at = tables->extremes().at(below ? Extreme::Greatest : Extreme::Least, vertices);
  if (!at.exists) return std::nullopt;
  const RadicalSum value = tables->letters.coding.decoded(at.value);
  if (below ? compare(value, end) >= 0 : compare(value, end) <= 0) return std::nullopt;
  const Prepared exactly = prepare({{c.index, {value, value}}}, mask);
  const IndexFind found = search(exactly, vertices, SearchGoal::MeetAll, budget);
  if (found.status != IndexFind::Status::Found) return std::nullopt;
  return Attained{value, Molecule(found.word).canonical()};
}

// For a no: for each condition alone whether it can be met; the smallest
// set of conditions that already fails; the nearest values of each failing
// condition with the others kept, as suggestions.
void explainNo(const IndexQuestion& q, Answer& out) {
  const std::vector<ValueCondition> conditions = conditionsOf(q);
  const unsigned mask = thornMaskOf(q.thorns);
  SearchBudget budget;
  // Whether the conditions `which` can be met together; a search that gives
  // up counts as yes, so that only what is proven is said.
  const auto meetable = [&](const std::vector<std::size_t>& which) {
    std::vector<ValueCondition> subset;
    for (std::size_t k : which) subset.push_back(conditions[k]);
    Prepared prepared = prepare(subset, mask);
    for (const int v : sizesOf(q, subset, prepared))
      if (quickSearch(prepared, v, SearchGoal::MeetAll, budget).status != IndexFind::Status::None) return true;
    return false;
  };
  // The smallest failing set: one condition alone, else a pair (among a
  // handful of conditions), else all, less each condition without which
  // the rest still fail (a set none of whose conditions can be left out).
  std::vector<std::size_t> failing;
  for (std::size_t k = 0; k < conditions.size() && failing.empty(); ++k)
    if (!meetable({k})) failing = {k};
  constexpr std::size_t kPairsAmong = 6;
  for (std::size_t a = 0; a < conditions.size() && failing.empty() && conditions.size() > 2 && conditions.size() <= kPairsAmong; ++a)
    for (std::size_t b = a + 1; b < conditions.size() && failing.empty(); ++b)
      if (!meetable({a, b})) failing = {a, b};
  if (failing.empty()) {
    for (std::size_t k = 0; k < conditions.size(); ++k) failing.push_back(k);
    for (std::size_t at = 0; at < failing.size() && failing.size() > 2;) {
      std::vector<std::size_t> without = failing;
      without.erase(without.begin() + static_cast<std::ptrdiff_t>(at));
      if (!meetable(without)) failing = std::move(without);
      else ++at;
    }
  }

  const std::string where = "with " + verticesText(q) + " and " + reasons::allowedThornsText(q.thorns);
  if (conditions.size() == 1) {
    out.reasons.push_back(where + ", no molecule has " + conditionText(conditions[0]));
  } else {
    std::string names;
    for (std::size_t k : failing) names += (names.empty() ? "" : " and ") + conditionText(conditions[k]);
    out.reasons.push_back(where + ", no molecule has " + names + (failing.size() == 1 ? "" : " together") +
                          (failing.size() < conditions.size() ? ", whatever the other conditions" : ""));
  }

  // For each failing condition (the first few), the nearest values with
  // every other condition kept.
  constexpr std::size_t kNearestFor = 3;
  if (failing.size() > kNearestFor) failing.resize(kNearestFor);
  for (std::size_t k : failing) {
    const ValueCondition& c = conditions[k];
    std::vector<ValueCondition> others = {c};
    for (std::size_t j = 0; j < conditions.size(); ++j)
      if (j != k) others.push_back(conditions[j]);
    std::vector<std::string> sides;
    for (const bool below : {true, false}) {
      const auto& end = below ? c.range.low : c.range.high;
      if (!end) continue;
      std::vector<ValueCondition> asked = others;
      asked.front().range = {*end, std::nullopt};
      Prepared prepared = prepare(asked, mask);
      std::optional<Attained> best;
      bool unproven = false;  // a search gave up: neither a nearest value nor its absence is proven
      std::vector<ValueCondition> others(asked.begin() + 1, asked.end());
      Prepared withoutIt = prepare(others, mask);
      for (const int v : sizesOf(q, others, withoutIt)) {
        // Alone, a condition whose range lies past every value of a size
        // has that size's extreme as its nearest value there.
        if (conditions.size() == 1)
          if (std::optional<Attained> extreme = extremeBeyond(c, *end, below, v, mask, budget)) {
            if (!best || (below ? compare(extreme->value, best->value) > 0 : compare(extreme->value, best->value) < 0))
              best = std::move(extreme);
            continue;
          }
        const IndexFind found = quickSearch(prepared, v, below ? SearchGoal::BelowFirst : SearchGoal::AboveFirst, budget);
        unproven |= found.status == IndexFind::Status::GaveUp;
        if (found.status != IndexFind::Status::Found) continue;
        const RadicalSum value = indexValueOfEdgeTypes(c.index, found.edges);
        if (best && (below ? compare(value, best->value) <= 0 : compare(value, best->value) >= 0)) continue;
        best = Attained{value, Molecule(found.word).canonical()};
      }
      if (unproven) continue;
      if (!best) {
        sides.push_back(std::string("none ") + (below ? "below" : "above"));
        continue;
      }
      sides.push_back(indexValueText(c.index, best->value) + (below ? " below" : " above"));
      IndexQuestion suggestion = q;
      suggestion.form.reset();
      suggestion.conditions = conditions;
      suggestion.conditions[k].range = bracket(best->value);
      if (answer(suggestion, {.explain = false}).verdict == Verdict::Yes)
        out.suggestions.push_back({conditionText(suggestion.conditions[k]), suggestion});
      out.nearest.push_back({c.index, below, best->value, std::move(best->molecule)});
    }
    std::vector<std::string> found, missing;
    for (const std::string& side : sides) (side.starts_with("none") ? missing : found).push_back(side);
    if (!found.empty()) {
      const std::string with = conditions.size() > 1 ? " with the other conditions met" : "";
      out.reasons.push_back(found.size() == 2 ? "the nearest attainable " + c.index.name + " values" + with + " are " +
                                                    found[0] + " and " + found[1]
                                              : "the nearest attainable " + c.index.name + " value" + with + " is " +
                                                    found[0] + (missing.empty() ? "" : "; " + missing[0] + " is attainable"));
    } else if (!missing.empty()) {
      out.reasons.push_back("no " + c.index.name + " value is attainable" +
                            (conditions.size() > 1 ? " with the other conditions met" : "") + " on either side");
    }
  }
}

// ---------------------------------------------------------------- sources

class IndexListSource : public MoleculeSource {
 public:
  IndexListSource(const IndexQuestion& question, const std::vector<ValueCondition>& conditions)
      : question_(question), prepared_(prepare(conditions, thornMaskOf(question.thorns))),
        sizes_(sizesOf(question, conditions, prepared_)) {}

  std::optional<Molecule> next() override {
    while (at_ < sizes_.size()) {
      if (!stream_) stream_ = std::make_unique<WordStream>(conditionsGoal(prepared_.conditions, sizes_[at_]), CountBudget{}.listSteps);
      if (std::optional<RingWord> word = stream_->next()) return checked(*word, question_);
      if (stream_->stoppedEarly()) {
        stoppedEarly_ = true;
        return std::nullopt;
      }
      stream_.reset();
      ++at_;
    }
    return std::nullopt;
  }

 private:
  IndexQuestion question_;
  Prepared prepared_;
  std::vector<int> sizes_;
  std::size_t at_ = 0;
  std::unique_ptr<WordStream> stream_;
};

// The counts of every combination of bonds meeting every condition, at the
// sizes where they could be met, from one table up to the largest.
std::vector<std::pair<EdgeCounts, BigCount>> bondCounts(const IndexQuestion& q) {
  const std::vector<ValueCondition> conditions = conditionsOf(q);
  const unsigned mask = thornMaskOf(q.thorns);
  const std::vector<int> sizes = sizesOf(q, conditions, prepare(conditions, mask));
  if (sizes.empty()) return {};
  const IndexValueCounts counts(edgeCountLetters(mask), sizes.back());
  std::vector<std::pair<EdgeCounts, BigCount>> out;
  for (const int vertices : sizes)
  for (const auto& [coded, count] : counts.at(vertices)) {
    EdgeCounts m{};
    for (int t = 1; t < kEdgeTypes; ++t) m[static_cast<std::size_t>(t)] = static_cast<int>(coded[static_cast<std::size_t>(t - 1)]);
    const bool meets = std::all_of(conditions.begin(), conditions.end(), [&](const ValueCondition& c) {
      return c.range.contains(indexValueOfEdgeTypes(c.index, m));
    });
    if (meets) out.emplace_back(m, count);
  }
  return out;
}

// Conditions that are all sums over the bonds with rational weights, none
// negative (the quantities n1 … n4, m11 … m44, M1 and modified M1, many
// named indices), counted by their own values alone: each condition a
// coordinate, whole after scaling by its weights' common denominator, and
// partial rings past an upper bound dropped as the tables are made, so that
// bounds on a few quantities keep the tables small whatever the rest of the
// molecule does. None when some condition is not such a sum.
std::optional<BigCount> countBySums(const std::vector<ValueCondition>& conditions, const std::vector<int>& sizes,
                                    unsigned mask) {
  if (conditions.size() > static_cast<std::size_t>(kMaxBasis) || sizes.empty()) return std::nullopt;
  // Weights and bounds past 2^40 would overflow the tables' sums.
  const BigInt most = BigInt(1) << 40;
  std::array<CodedValue, kEdgeTypes> weights{};
  CodedValue upper;
  upper.fill(std::numeric_limits<long long>::max());
  std::vector<BigInt> scale;
  for (std::size_t k = 0; k < conditions.size(); ++k) {
    const ValueCondition& c = conditions[k];
    BigInt common = 1;
    for (int t = 1; t < kEdgeTypes; ++t) {
      const auto& w = c.index.weights[static_cast<std::size_t>(t)];
      if (!w || !w->isRational() || w->rational() < 0) return std::nullopt;
      common = boost::multiprecision::lcm(common, denominator(w->rational()));
    }
    if (common > most) return std::nullopt;
    for (int t = 1; t < kEdgeTypes; ++t) {
      const Rational scaled = c.index.weights[static_cast<std::size_t>(t)]->rational() * common;
      if (numerator(scaled) > most) return std::nullopt;
      weights[static_cast<std::size_t>(t)][k] = numerator(scaled).convert_to<long long>();
    }
    if (c.range.high) {
      if (!c.range.high->isRational()) return std::nullopt;
      const Rational high = c.range.high->rational() * common;
      if (high < 0) return BigCount(0);
      const BigInt whole = numerator(high) / denominator(high);
      if (whole <= most) upper[k] = whole.convert_to<long long>();
    }
    scale.push_back(common);
  }
  const IndexValueCounts counts(bondSumLetters(weights, static_cast<int>(conditions.size()), mask), sizes.back(),
                                kIndexCountBudget, upper);
  BigCount total = 0;
  for (const int v : sizes)
    for (const auto& [value, count] : counts.at(v)) {
      bool meets = true;
      for (std::size_t k = 0; k < conditions.size() && meets; ++k)
        meets = conditions[k].range.contains(RadicalSum(Rational(BigInt(value[k]), scale[k])));
      if (meets) total += count;
    }
  return total;
}

Question edgeTypesQuestion(const EdgeCounts& m, const ThornSet& thorns) {
  Question q;
  q.kind = QuestionKind::EdgeTypes;
  q.thorns = thorns;
  std::int16_t Question::*fields[] = {&Question::m11, &Question::m12, &Question::m13, &Question::m14, &Question::m22,
                                      &Question::m23, &Question::m24, &Question::m33, &Question::m34, &Question::m44};
  for (int t = 0; t < kEdgeTypes; ++t) q.*fields[t] = static_cast<std::int16_t>(m[static_cast<std::size_t>(t)]);
  return q;
}

// A combination of bonds chosen in proportion to its molecules, then one of
// those molecules uniformly: every molecule equally likely.
class IndexSampleSource : public MoleculeSource {
 public:
  IndexSampleSource(const IndexQuestion& question, std::uint64_t seed) : question_(question), random_(seed) {
    try {
      bonds_ = bondCounts(question);
    } catch (const BeyondReach& beyond) {
      refusal_ = beyond.what();
    }
    for (const auto& [m, count] : bonds_) weights_.push_back(count);
    draws_.resize(bonds_.size());
  }

  std::optional<Molecule> next() override {
    if (!refusal_.empty() || bonds_.empty()) return std::nullopt;
    const std::size_t pick = pickWeighted(weights_, random_);
    auto& draws = draws_[pick];
    if (!draws) draws = sampleSource(edgeTypesQuestion(bonds_[pick].first, question_.thorns), random_());
    std::optional<Molecule> molecule = draws->next();
    if (!molecule) {
      refusal_ = draws->refusal().empty() ? "no molecule could be drawn" : draws->refusal();
      return std::nullopt;
    }
    return checked(molecule->ring(), question_);
  }

 private:
  IndexQuestion question_;
  std::mt19937_64 random_;
  std::vector<std::pair<EdgeCounts, BigCount>> bonds_;
  std::vector<BigCount> weights_;
  std::vector<std::unique_ptr<MoleculeSource>> draws_;
};

class RefusedSource : public MoleculeSource {
 public:
  explicit RefusedSource(std::string why) { refusal_ = std::move(why); }
  std::optional<Molecule> next() override { return std::nullopt; }
};

}  // namespace

// ---------------------------------------------------------------- the front door

bool ValueRange::contains(const RadicalSum& value) const {
  return (!low || compare(value, *low) >= 0) && (!high || compare(value, *high) <= 0);
}

bool answersQuestion(const Molecule& molecule, const IndexQuestion& question) {
  const MoleculeInvariants inv = molecule.invariants();
  if (inv.vertices < question.fewestVertices || inv.vertices > question.mostVertices) return false;
  for (const ThornKind& kind : kThornCatalogue)
    if (((inv.thornMask >> (kind.number - 1)) & 1u) && question.thorns.flag(kind.number) != 1) return false;
  for (const ValueCondition& c : question.conditions)
    if (!c.range.contains(indexValue(c.index, inv))) return false;
  return meetsDistanceConditions(molecule, question);
}

namespace {

// The window's procedure's answer to the joint question it amounts to; none
// when that procedure has no answer (a 16-bit overflow): the joint engine answers then.
std::optional<Answer> familyAnswer(const IndexQuestion& question, const Question& form, const AnswerOptions& options) {
  Answer family;
  try {
    family = answer(form, {options.example, options.explain, false});
  } catch (const ArithmeticError&) {
    return std::nullopt;
  }
  if (family.example && !answersQuestion(*family.example, question))
    throw std::logic_error("an example does not answer the joint question: " + family.example->smiles());
  return family;
}

Answer answerWithin(const IndexQuestion& question, const AnswerOptions& options) {
  requireAnswerable(question);
  if (!question.distanceConditions.empty()) return distanceAnswer(question, options.explain);
  if (const std::optional<Question> form = familyForm(question))
    if (std::optional<Answer> family = familyAnswer(question, *form, options)) return std::move(*family);
  const std::vector<ValueCondition> conditions = conditionsOf(question);
  Answer out;
  // Every size quickly first, then thoroughly those left open, all on one
  // budget, which the tables made for them spend from too.
  SearchBudget budget;
  Prepared prepared = prepare(conditions, thornMaskOf(question.thorns));
  std::vector<int> open;
  for (const int v : sizesOf(question, conditions, prepared)) {
    IndexFind found = quickSearch(prepared, v, SearchGoal::MeetAll, budget);
    if (found.status == IndexFind::Status::GaveUp) open.push_back(v);
    if (found.status == IndexFind::Status::Found) {
      out.verdict = Verdict::Yes;
      out.example = checked(found.word, question);
      return out;
    }
  }
  bool undecided = false;
  for (const int v : open) {
    const IndexFind found = thoroughSearch(prepared, v, SearchGoal::MeetAll, budget);
    if (found.status == IndexFind::Status::Found) {
      out.verdict = Verdict::Yes;
      out.example = checked(found.word, question);
      return out;
    }
    undecided |= found.status == IndexFind::Status::GaveUp;
  }
  if (undecided) {
    out.verdict = Verdict::Undecided;
    out.undecided = kUndecided;
    return out;
  }
  out.verdict = Verdict::No;
  if (options.explain) explainNo(question, out);
  return out;
}

// A refusal as a sentence of its own.
std::string sentence(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text + ".";
}

Answer answerOnly(const IndexQuestion& question, const AnswerOptions& options) {
  ExactWorkScope allowance;
  try {
    return answerWithin(question, options);
  } catch (const ExactWorkExceeded& refused) {
    Answer out;
    out.verdict = Verdict::Undecided;
    out.undecided = sentence(refused.what());
    return out;
  }
}

}  // namespace

Answer answer(const IndexQuestion& question, const AnswerOptions& options) {
  Answer out = answerOnly(question, options);
  if (options.count) out.count = countMolecules(question);
  return out;
}

CountResult countMolecules(const IndexQuestion& question) {
  requireAnswerable(question);
  if (!question.distanceConditions.empty()) {
    ExactWorkScope allowance;
    try {
      return distanceCount(question);
    } catch (const ExactWorkExceeded& refused) {
      return {std::nullopt, sentence(refused.what())};
    }
  }
  if (const std::optional<Question> form = familyForm(question)) return countMolecules(*form);
  const std::vector<ValueCondition> conditions = conditionsOf(question);
  const unsigned mask = thornMaskOf(question.thorns);
  ExactWorkScope allowance;
  try {
    BigCount total = 0;
    if (conditions.size() == 1) {
      const std::vector<int> sizes = sizesOf(question, conditions, prepare(conditions, mask));
      if (sizes.empty()) return {BigCount(0), {}};
      const auto tables = tablesFor(conditions[0].index, mask);
      const std::shared_ptr<const IndexValueCounts> counts = tables->counts(sizes.back());
      for (const int v : sizes)
        for (const auto& [value, count] : counts->at(v))
          if (conditions[0].range.contains(tables->letters.coding.decoded(value))) total += count;
    } else if (std::optional<BigCount> bySums =
                   countBySums(conditions, sizesOf(question, conditions, prepare(conditions, mask)), mask)) {
      total = *bySums;
    } else {
      for (const auto& [m, count] : bondCounts(question)) total += count;
    }
    return {total, {}};
  } catch (const BeyondReach& beyond) {
    return {std::nullopt, beyond.what()};
  } catch (const ExactWorkExceeded& refused) {
    return {std::nullopt, sentence(refused.what())};
  }
}

std::unique_ptr<MoleculeSource> moleculeSource(const IndexQuestion& question) {
  requireAnswerable(question);
  if (!question.distanceConditions.empty()) return distanceSource(question);
  if (const std::optional<Question> form = familyForm(question)) return moleculeSource(*form);
  return std::make_unique<IndexListSource>(question, conditionsOf(question));
}

std::unique_ptr<MoleculeSource> sampleSource(const IndexQuestion& question, std::uint64_t seed) {
  requireAnswerable(question);
  if (!question.distanceConditions.empty()) return distanceSampleSource(question, seed);
  if (const std::optional<Question> form = familyForm(question)) return sampleSource(*form, seed);
  return std::make_unique<IndexSampleSource>(question, seed);
}

// ---------------------------------------------------------------- extremes

std::vector<ExtremesRow> indexExtremes(const DegreeIndex& index, const ThornSet& thorns, int fewest, int most) {
  requireWeights({{index, {}}});
  ExactWorkScope allowance;
  const unsigned mask = thornMaskOf(thorns);
  const auto tables = tablesFor(index, mask);
  const IndexExtremes& extremes = tables->extremes();
  std::vector<ExtremesRow> rows;
  for (int v = std::max(fewest, kFewest); v <= std::min(most, kMost); ++v) {
    ExtremesRow row;
    row.vertices = v;
    for (const Extreme extreme : {Extreme::Least, Extreme::Greatest}) {
      const ExtremeValue& at = extremes.at(extreme, v);
      if (!at.exists) continue;
      const RadicalSum value = tables->letters.coding.decoded(at.value);
      IndexQuestion exactly{v, v, thorns, {{index, {value, value}}}};
      Prepared prepared = prepare(exactly.conditions, mask);
      SearchBudget budget;
      const IndexFind found = search(prepared, v, SearchGoal::MeetAll, budget);
      if (found.status != IndexFind::Status::Found)
        throw std::logic_error("no molecule found at an extreme value");
      (extreme == Extreme::Least ? row.least : row.greatest) = ExtremeEnd{value, at.molecules, checked(found.word, exactly)};
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::unique_ptr<MoleculeSource> extremeSource(const DegreeIndex& index, const ThornSet& thorns, int vertices,
                                              Extreme extreme) {
  requireWeights({{index, {}}});
  if (vertices < kFewest || vertices > kMost) return std::make_unique<RefusedSource>("");
  const auto tables = tablesFor(index, thornMaskOf(thorns));
  const ExtremeValue& at = tables->extremes().at(extreme, vertices);
  IndexQuestion exactly{vertices, vertices, thorns, {}};
  if (!at.exists) {
    // No molecule of that size: an empty list.
    exactly.conditions = {{bondIndex(), {RadicalSum(0), RadicalSum(0)}}};
  } else {
    const RadicalSum value = tables->letters.coding.decoded(at.value);
    exactly.conditions = {{index, {value, value}}};
  }
  return moleculeSource(exactly);
}

// ---------------------------------------------------------------- spectrum

IndexSpectrum indexSpectrum(const DegreeIndex& index, const ThornSet& thorns, int vertices, bool counts) {
  requireWeights({{index, {}}});
  const auto tables = tablesFor(index, thornMaskOf(thorns));
  IndexSpectrum out;
  out.coding = tables->letters.coding;
  if (vertices < kFewest || vertices > kMost) return out;
  ExactWorkScope allowance;
  try {
    // Whole numbers or coarse fractions have few values: the counting tables
    // list them fastest; finer values come from ring parts and thorn parts.
    const bool coarse = out.coding.basis.size() == 1 && out.coding.denominator <= 144;
    if (counts || coarse) {
      const std::shared_ptr<const IndexValueCounts> table = tables->counts(vertices);
      std::vector<std::pair<CodedValue, BigCount>> values(table->at(vertices).begin(), table->at(vertices).end());
      std::sort(values.begin(), values.end(), [&tables](const auto& a, const auto& b) {
        return tables->letters.compare(a.first, b.first) < 0;
      });
      for (auto& [value, count] : values) {
        out.values.push_back(value);
        if (counts) out.molecules.push_back(std::move(count));
      }
    } else {
      out.values = attainableIndexValues(tables->letters, vertices);
    }
  } catch (const ExactWorkExceeded& refused) {
    out.values.clear();
    out.molecules.clear();
    out.refusal = sentence(refused.what());
  } catch (const BeyondReach&) {
    out.values.clear();
    out.molecules.clear();
    out.refusal = std::string(counts ? "Counting" : "Listing") + " every value of the " + index.name + " with " +
                  std::to_string(vertices) + " vertices would take more than about two seconds here, so no " +
                  (counts ? "numbers are" : "values are") + " given.";
  }
  return out;
}

std::string IndexSpectrum::text(const DegreeIndex& index, std::size_t i, int digits) const {
  const CodedValue& value = values[i];
  bool rational = true;
  for (std::size_t b = 0; b < coding.basis.size(); ++b) rational = rational && (value[b] == 0 || coding.basis[b].isOne());
  if (rational || digits > 9) return indexValueText(index, coding.decoded(value), digits);
  // An irrational value: its decimals alone, from floating point unless a
  // halfway point between two last digits lies within its rounding.
  double sum = 0, magnitude = 0;
  for (std::size_t b = 0; b < coding.basis.size(); ++b) {
    const double term = static_cast<double>(value[b]) * coding.approximate[b];
    sum += term;
    magnitude += std::abs(term);
  }
  const double scale = std::pow(10.0, digits) / coding.denominator.convert_to<double>();
  const double scaled = std::abs(sum) * scale, error = roundingMargin(magnitude) * scale, below = std::floor(scaled);
  if (scaled > 0x1p50 || std::abs(scaled - below - 0.5) <= error) return coding.decoded(value).decimal(digits);
  std::string units = std::to_string(static_cast<long long>(scaled - below < 0.5 ? below : below + 1));
  if (static_cast<int>(units.size()) <= digits) units.insert(0, static_cast<std::size_t>(digits) + 1 - units.size(), '0');
  if (digits > 0) units.insert(units.size() - static_cast<std::size_t>(digits), ".");
  return (sum < 0 ? "-" : "") + units;
}

void clearIndexTables() { tableCache().clear(); }

}  // namespace thornring
