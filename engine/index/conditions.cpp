// The conditions of a question as the search takes them, the sizes worth
// looking at, the search within its budget, and a condition in words.
#include <algorithm>
#include <stdexcept>

#include "core/errors.h"
#include "engine/distance_questions.h"
#include "engine/index/parts.h"
#include "molecule/thorns.h"

namespace thornring::index_parts {

// Turns value conditions into the bounds the search compares, narrows the question's range to
// sizes where they could be met, and runs a small search before a larger one on one shared budget.
// Conditions and their tables travel in parallel inside Prepared, so whatever reorders one must
// reorder the other. A word found is turned into a molecule by checked(), which tests it again
// with answersQuestion() from its own invariants. The index built first weighs each bond 1, so its
// value equals the number of vertices and a size range can stand as a condition.
DegreeIndex bondIndex() {
  std::array<Rational, kEdgeTypes> ones;
  ones.fill(1);
  return customIndex(ones);
}

namespace {

// A bound as the user gave it: the window's indices in their notation,
// other rational numbers as written ("20.1", "5/7").
std::string boundText(const DegreeIndex& index, const RadicalSum& bound) {
  // An irrational bound has no plain fraction to print, so it goes through indexValueText() even
  // when the index has no notation.
  if (index.notation || !bound.isRational()) return indexValueText(index, bound);
  return rationalWords(bound.rational());
}

std::string rangeText(const DegreeIndex& index, const ValueRange& range) {
  // Equal ends are tested before the two-sided case; otherwise an exact 30 would read "from 30 to
  // 30".
  if (range.low && range.high && *range.low == *range.high) return "of " + boundText(index, *range.low);
  if (range.low && range.high) return "from " + boundText(index, *range.low) + " to " + boundText(index, *range.high);
  if (range.low) return "of at least " + boundText(index, *range.low);
  if (range.high) return "of at most " + boundText(index, *range.high);
  return "of any value";
}

}  // namespace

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
  // The article follows the spelling of the first letter; the emptiness test comes first so that
  // name[0] is read only when there is one.
  const bool vowel = !name.empty() && std::string_view("aeiouAEIOU").find(name[0]) != std::string_view::npos;
  return (vowel ? "an " : "a ") + name + " " + rangeText(c.index, r);
}

std::string verticesText(const IndexQuestion& q) {
  if (q.fewestVertices == q.mostVertices) return std::to_string(q.fewestVertices) + " vertices";
  return std::to_string(q.fewestVertices) + " … " + std::to_string(q.mostVertices) + " vertices";
}


Prepared prepare(const std::vector<ValueCondition>& conditions, unsigned mask) {
  Prepared out;
  for (const ValueCondition& c : conditions) {
    out.tables.push_back(tablesFor(c.index, mask));
    IndexCondition condition;
    // The pointer leads into the IndexTables object, not into the vector, so it survives the
    // vector's growth, but only while some copy of the shared pointer in out.tables lives.
    condition.finishes = &out.tables.back()->finishes;
    // Bounds are coded with the coding of the same letters the finishes were built from, so that
    // both are on one scale.
    const IndexCoding& coding = condition.finishes->letters().coding;
    if (c.range.low) condition.low = IndexBound(*c.range.low, coding);
    if (c.range.high) condition.high = IndexBound(*c.range.high, coding);
    out.conditions.push_back(std::move(condition));
  }
  return out;
}

std::vector<ValueCondition> conditionsOf(const IndexQuestion& q) {
  if (!q.conditions.empty()) return q.conditions;
  // Sizes 5 to 7 become "sum of ones from 5 to 7". Later steps can then count on at least one
  // condition, which ordered() and tables.front() need.
  return {{bondIndex(), {RadicalSum(q.fewestVertices), RadicalSum(q.mostVertices)}}};
}

namespace {

// A range wholly outside the tabled sizes ends up with its low end above its high end, so the loop
// in sizesOf() does not run.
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
      // One quantity left open, or pinned to an irrational value, means nothing is implied;
      // nullopt then leaves the sizes unrestricted.
      if (found == conditions.end() || !found->range.low->isRational()) return std::nullopt;
      total += found->range.low->rational();
    }
    // Pins of 1, 2, 3 and 0 give 6 vertices, while a total of 13/2 gives -1, which equals no size
    // and so empties the list. The cap also keeps the conversion to int in range.
    if (denominator(total) != 1 || total < 0 || total > 1000) return -1;  // no size at all
    return numerator(total).convert_to<int>();
  };
  // The bond counts are consulted only when the vertex counts are not all pinned; they give the
  // size too, since there are as many bonds as vertices.
  if (const auto n = sumOf({"n1", "n2", "n3", "n4"})) return n;
  return sumOf({"m11", "m12", "m13", "m14", "m22", "m23", "m24", "m33", "m34", "m44"});
}

// Whether some molecule of `vertices` vertices could meet the condition:
// some first letter whose finishes reach its range.
bool mayMeetAt(const IndexCondition& condition, int vertices) {
  const IndexLetters& letters = condition.finishes->letters();
  return std::any_of(letters.letters.begin(), letters.letters.end(), [&](const IndexLetter& s) {
    // With 10 vertices and a first letter of 3 carbons, 7 remain to be filled; the comparison
    // comes first so that this remainder is never negative.
    return s.local.carbons <= vertices &&
           mayMeetCondition(condition, s.state, s.state, vertices - s.local.carbons, s.local.value);
  });
}

}  // namespace

std::vector<int> sizesOf(const IndexQuestion& q, const std::vector<ValueCondition>& conditions, const Prepared& prepared) {
  std::vector<int> sizes;
  const std::optional<int> implied = impliedVertices(conditions);
  // Sizes are collected in increasing order, and the counting code relies on it when it takes
  // sizes.back() as the largest.
  for (int v = fewestOf(q); v <= mostOf(q); ++v) {
    if (implied && *implied != v) continue;
    // Conditions are tested one at a time, so a size kept here may still have no molecule meeting
    // them jointly.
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
  // The loop starts at 1: type 0, which is m11 in the order edgeTypesQuestion() uses, may lack a
  // weight.
  for (const ValueCondition& c : conditions)
    for (int t = 1; t < kEdgeTypes; ++t)
      if (!c.index.weights[static_cast<std::size_t>(t)])
        throw InputError(c.index.name + " has no weight for a bond the class has");
}

void requireAnswerable(const IndexQuestion& question) {
  if (!question.form) requireWeights(question.conditions);
}

namespace {

// The conditions with the most selective one first, when any molecule
// meeting them all will do (for the nearest values, the condition whose
// values are sought stays first).
Prepared ordered(const Prepared& prepared, int vertices, SearchGoal goal) {
  Prepared out = prepared;
  if (goal != SearchGoal::MeetAll) return out;
  const auto lead = static_cast<std::ptrdiff_t>(leadingCondition(out.conditions, vertices));
  // Only the leading condition moves and the others keep their order: with lead 2, A B C D becomes
  // C A B D.
  std::rotate(out.conditions.begin(), out.conditions.begin() + lead, out.conditions.begin() + lead + 1);
  // The tables take the same rotation because thoroughSearch() uses the front table's completions
  // for the front condition.
  std::rotate(out.tables.begin(), out.tables.begin() + lead, out.tables.begin() + lead + 1);
  return out;
}

}  // namespace

// A quick search without the table of finishes.
IndexFind quickSearch(const Prepared& prepared, int vertices, SearchGoal goal, SearchBudget& budget) {
  const Prepared conditions = ordered(prepared, vertices, goal);
  // With 5,000 steps left the cap is 5,000, not 20,000. spent() then charges the work done, while
  // the deadline stays that of the whole budget.
  return budget.spent(
      searchMolecule(conditions.conditions, nullptr, vertices, goal, std::min<std::size_t>(20'000, budget.left), budget.deadline));
}

// A thorough one with the table of finishes, with what is left of the budget.
IndexFind thoroughSearch(const Prepared& prepared, int vertices, SearchGoal goal, SearchBudget& budget) {
  const Prepared conditions = ordered(prepared, vertices, goal);
  // completions() builds its table on the first call, a cost put off until a quick search has
  // proved insufficient.
  return budget.spent(
      searchMolecule(conditions.conditions, &conditions.tables.front()->completions(), vertices, goal, budget.left,
                     budget.deadline));
}

IndexFind search(const Prepared& prepared, int vertices, SearchGoal goal, SearchBudget& budget) {
  const IndexFind quick = quickSearch(prepared, vertices, goal, budget);
  // Any status but GaveUp is a final verdict, so only an undecided search goes on to the larger
  // one.
  if (quick.status != IndexFind::Status::GaveUp) return quick;
  return thoroughSearch(prepared, vertices, goal, budget);
}

Molecule checked(const std::vector<RingVertex>& word, const IndexQuestion& question) {
  Molecule molecule = Molecule(word).canonical();
  // A mismatch means that the search and the molecule's own values disagree, hence a logic_error
  // and not an InputError.
  if (!answersQuestion(molecule, question))
    throw std::logic_error("a molecule found does not answer its question: " + molecule.smiles());
  return molecule;
}


std::string sentence(std::string text) {
  // Only a to z are shifted; a digit or other first character stays, and empty text becomes a lone
  // full stop.
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text + ".";
}

}  // namespace thornring::index_parts

namespace thornring {

bool ValueRange::contains(const RadicalSum& value) const {
  // Both ends are inclusive and a missing end passes, so a range with neither contains every
  // value.
  return (!low || compare(value, *low) >= 0) && (!high || compare(value, *high) <= 0);
}

bool answersQuestion(const Molecule& molecule, const IndexQuestion& question) {
  const MoleculeInvariants inv = molecule.invariants();
  if (inv.vertices < question.fewestVertices || inv.vertices > question.mostVertices) return false;
  // Kind k sits at bit k - 1, so kind 3 is tested at bit 2; a kind present in the molecule must
  // have flag 1.
  for (const ThornKind& kind : kThornCatalogue)
    if (((inv.thornMask >> (kind.number - 1)) & 1u) && question.thorns.flag(kind.number) != 1) return false;
  for (const ValueCondition& c : question.conditions)
    if (!c.range.contains(indexValue(c.index, inv))) return false;
  return meetsDistanceConditions(molecule, question);
}

}  // namespace thornring
