/*
 * Each question becomes a Plan: a ring model, the sums or walk tables over it, and the target
 * totals, or else a refusal. countRings adds the orbit counts of the targets, while ListedRings
 * and SampledRings keep the plan and work out molecules as next() is called. A plan with neither
 * targets nor refusal means that no molecule answers, so the count is 0 and the list is empty.
 * BeyondReach, thrown while planning or later while tables fill, is caught here and turned into
 * refusal text.
 */
#include "count/question_count.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <random>

#include "count/additive_walks.h"
#include "count/edge_index_walks.h"
#include "count/memo_walks.h"
#include "count/orbit_count.h"
#include "count/ring_words.h"
#include "molecule/edge_weights.h"

namespace thornring {

namespace {

const std::string kUnbounded =
    "The question prescribes nothing, so every molecule of the class answers it: there are "
    "infinitely many.";

// The question as totals of one ring model: the molecules answering it are
// those whose totals are one of `targets` (distinct totals, disjoint sets).
struct Plan {
  // WalkWordSums refers to the model and tables without owning them, so the plan holds both.
  // Moving a plan moves only the shared pointers and leaves those references valid.
  std::shared_ptr<const RingModel> model;
  // The walk tables, made at once or (when counting does without them) on first need.
  std::shared_ptr<const RingWalks> walks;
  // Only edge-index plans set this; the others fill walks before they add or use a target, so
  // walkTables() has something to return wherever a target exists.
  std::function<std::shared_ptr<const RingWalks>()> makeWalks;
  std::shared_ptr<const WordSums> sums;
  std::vector<Value> targets;
  std::string refusal;

  // Not const because the first call may build and keep the tables; counting works on a const plan
  // and goes through sums instead.
  const RingWalks& walkTables() {
    if (!walks) walks = makeWalks();
    return *walks;
  }
  // Counting from the walk tables themselves.
  void sumsFromWalks() { sums = std::make_shared<const WalkWordSums>(*model, *walks); }
};

unsigned thornMaskOf(const ThornSet& thorns) { return thorns.mask(); }

Plan refused(std::string why) {
  Plan plan;
  plan.refusal = std::move(why);
  return plan;
}

// Target coordinate 0 is the number of vertices and coordinate 1 the index value. Counting uses
// the word sums alone; walk tables are needed only for listing and drawing.
Plan edgeIndexPlan(const Question& q) {
  Plan plan;
  const auto kind = indexKindOf(q.edgeIndexNumber());
  if (!kind || q.edgeIndexVertices() < 3 || q.edgeIndexValue() < 0) return plan;  // no molecule
  if (q.edgeIndexVertices() > kEdgeIndexWalkCarbons)
    return refused("Edge-index questions are counted up to " + std::to_string(kEdgeIndexWalkCarbons) +
                   " vertices; " + std::to_string(q.edgeIndexVertices()) + " is beyond that.");
  const unsigned mask = thornMaskOf(q.thorns);
  auto sums = edgeIndexWordSums(*kind, mask);
  // The aliasing constructor makes model point inside sums while sharing its ownership, so the
  // model lives as long as either pointer. It has to come before the move below, which empties
  // sums.
  plan.model = std::shared_ptr<const RingModel>(sums, &sums->model());
  plan.sums = std::move(sums);
  // Captured by value, since this runs long after the question and the locals here are gone.
  plan.makeWalks = [kind = *kind, mask] { return std::make_shared<const EdgeIndexWalks>(kind, mask); };
  Value target;
  target.x[0] = q.edgeIndexVertices();
  target.x[1] = q.edgeIndexValue();
  plan.targets.push_back(target);
  return plan;
}

// Counting edge ends at each degree: a vertex of degree d is the end of d
// edges, so the ends at degree d are d·n_d; and one ring makes n1 = n3 + 2·n4.
// Edge types that fail this belong to no molecule.
bool degreesAddUp(const Value& m) {
  // edgeTypeCoordinate needs i <= j, which the loops below keep.
  const auto at = [&m](int i, int j) { return m.x[static_cast<std::size_t>(edgeTypeCoordinate(i, j))]; };
  // A three-ring with one single-carbon thorn has m13 = 1, m22 = 1, m23 = 2: ends are 1 at degree
  // 1, 4 at degree 2 and 3 at degree 3, so n1 = 1, n2 = 2, n3 = 1, and 1 = 1 + 2·0 holds.
  std::array<int, 5> ends{};
  for (int i = 1; i <= 4; ++i)
    for (int j = i; j <= 4; ++j) {
      // For i == j both lines add to the same degree, as such an edge has two ends there.
      ends[static_cast<std::size_t>(i)] += at(i, j);
      ends[static_cast<std::size_t>(j)] += at(i, j);
    }
  // Divisibility comes first, so that the divisions below are exact.
  for (int d = 1; d <= 4; ++d)
    if (ends[static_cast<std::size_t>(d)] % d != 0) return false;
  return ends[1] == ends[3] / 3 + 2 * (ends[4] / 4);
}

Plan edgeTypesPlan(const Question& q, const CountBudget& budget) {
  Plan plan;
  // The order must be that of edgeTypeCoordinate, because position i becomes coordinate i of the
  // target.
  const std::int16_t m[kEdgeTypeCoordinates] = {q.m11, q.m12, q.m13, q.m14, q.m22,
                                                q.m23, q.m24, q.m33, q.m34, q.m44};
  Value target;
  for (int i = 0; i < kEdgeTypeCoordinates; ++i) {
    if (m[i] < 0) return plan;
    target.x[static_cast<std::size_t>(i)] = m[i];
  }
  if (target == Value{} || !degreesAddUp(target)) return plan;
  auto model = std::make_shared<const RingModel>(edgeTypesModel(thornMaskOf(q.thorns)));
  // The target is also the bound of the box: rests come from taking letters and edges off it.
  // MemoWalks keeps a reference to the model, which stays in place when the pointer is moved
  // below.
  plan.walks = std::make_shared<const MemoWalks>(*model, target, budget.tableEntries);
  plan.model = std::move(model);
  plan.sumsFromWalks();
  plan.targets.push_back(target);
  return plan;
}

// ------------------------------------------------------------ vertex degrees

constexpr DegreeFunctional kVertices = {1, 1, 1, 1};
constexpr DegreeFunctional vertexFunctional(VertexIndexKind kind) {
  return {vertexIndexWeight(kind, 1), vertexIndexWeight(kind, 2), vertexIndexWeight(kind, 3),
          vertexIndexWeight(kind, 4)};
}
constexpr DegreeFunctional kZagrebM1 = vertexFunctional(VertexIndexKind::ZagrebM1);
constexpr DegreeFunctional kModifiedM1 = vertexFunctional(VertexIndexKind::ModifiedM1);

int apply(const DegreeFunctional& f, const std::array<int, 4>& n) {
  return f[0] * n[0] + f[1] * n[1] + f[2] * n[2] + f[3] * n[3];
}

// A linear condition on the degree counts: functional applied to (n1, n2, n3, n4) must equal
// value.
struct Prescribed {
  DegreeFunctional functional;
  int value;
};

// The order matters to candidateCounts, which enumerates by the first entry and checks the rest.
// Modified M1 is taken in 144ths so that comparisons stay in whole numbers.
std::vector<Prescribed> prescribedScalars(const Question& q) {
  std::vector<Prescribed> out;
  if (q.verticesGiven()) out.push_back({kVertices, q.vertices()});
  if (q.m1Given()) out.push_back({kZagrebM1, q.m1()});
  if (q.modifiedM1Given()) out.push_back({kModifiedM1, q.modifiedM1In144ths()});
  return out;
}

// True for an empty list, so a question giving only degree counts passes.
bool matchesAll(const std::vector<Prescribed>& prescribed, const std::array<int, 4>& n) {
  return std::all_of(prescribed.begin(), prescribed.end(),
                     [&](const Prescribed& p) { return apply(p.functional, n) == p.value; });
}

// The degree counts (n1 = n3 + 2·n4 in every graph with one ring) that meet
// every prescribed value.
std::vector<std::array<int, 4>> candidateCounts(const Question& q,
                                                const std::vector<Prescribed>& prescribed) {
  std::vector<std::array<int, 4>> out;
  // Given degree counts leave one candidate at most, kept only if it fits one ring and agrees with
  // any sums also given.
  if (q.degreeCountsGiven()) {
    const std::array<int, 4> n = {q.n1, q.n2, q.n3, q.n4};
    if (q.n2 >= 0 && q.n3 >= 0 && q.n4 >= 0 && q.n1 == q.n3 + 2 * q.n4 && matchesAll(prescribed, n))
      out.push_back(n);
    return out;
  }
  // Written with n1 = n3 + 2·n4, every prescribed value is a combination of
  // n2, n3, n4 with positive coefficients; the first fixes n2 once n3 and n4
  // are chosen, and bounds them.
  const DegreeFunctional& f = prescribed.front().functional;
  // The list is not empty here: vertexPlan refuses a question with neither degree counts nor sums.
  const int value = prescribed.front().value;
  // Each degree-3 vertex brings one end vertex and each degree-4 vertex two, hence the added f[0].
  // For the vertex count these are 1, 2 and 3: with value 6, n3 = 1 and n4 = 1 leave 1, so n = {3,
  // 1, 1, 1}.
  const int perN2 = f[1], perN3 = f[2] + f[0], perN4 = f[3] + 2 * f[0];
  // A negative value fails the first test and yields no candidates. Each pair (n3, n4) is visited
  // once, so the targets built from them are distinct.
  for (int n4 = 0; n4 * perN4 <= value; ++n4)
    for (int n3 = 0; n3 * perN3 + n4 * perN4 <= value; ++n3) {
      const int left = value - n3 * perN3 - n4 * perN4;
      if (left % perN2 != 0) continue;
      const std::array<int, 4> n = {n3 + 2 * n4, left / perN2, n3, n4};
      if (matchesAll(prescribed, n)) out.push_back(n);
    }
  return out;
}

Plan vertexPlan(const Question& q, const CountBudget& budget) {
  const std::vector<Prescribed> prescribed = prescribedScalars(q);
  if (!q.degreeCountsGiven() && prescribed.empty()) return refused(kUnbounded);
  const unsigned mask = thornMaskOf(q.thorns);
  Plan plan;
  Value bound, weightPerUnit;
  std::shared_ptr<RingModel> model;
  if (!q.degreeCountsGiven() && prescribed.size() == 1) {
    // One prescribed sum: count over that sum alone.
    if (prescribed[0].value <= 0) return plan;
    // The prescribed sum serves as the weight too, which works because it is positive for each
    // letter; vertexAdditiveModel checks that.
    weightPerUnit.x[0] = 1;
    model = std::make_shared<RingModel>(vertexAdditiveModel(mask, {prescribed[0].functional}, weightPerUnit));
    bound.x[0] = prescribed[0].value;
    plan.targets.push_back(bound);
  } else {
    // Several: over the degree counts n2, n3, n4, summing the counts that
    // meet them all; the weight is the number of vertices n2 + 2·n3 + 3·n4.
    weightPerUnit.x = {1, 2, 3};
    // n1 needs no coordinate, being fixed by n3 and n4.
    model = std::make_shared<RingModel>(
        vertexAdditiveModel(mask, {{0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}, weightPerUnit));
    for (const auto& n : candidateCounts(q, prescribed)) {
      Value target;
      target.x = {n[1], n[2], n[3]};
      // All zeros would be a ring without vertices.
      if (target == Value{}) continue;
      // The box is the largest value in each coordinate, so one set of tables serves all the
      // targets.
      for (std::size_t i = 0; i < 3; ++i) bound.x[i] = std::max(bound.x[i], target.x[i]);
      plan.targets.push_back(target);
    }
    if (plan.targets.empty()) return plan;
  }
  try {
    plan.walks = std::make_shared<const AdditiveWalks>(*model, bound, budget.additiveWork);
  } catch (const BeyondReach& beyond) {
    return refused(beyond.what());
  }
  plan.model = std::move(model);
  plan.sumsFromWalks();
  return plan;
}

Plan planFor(const Question& q, const CountBudget& budget) {
  try {
    switch (q.kind) {
      case QuestionKind::EdgeIndex: return edgeIndexPlan(q);
      case QuestionKind::EdgeTypes: return edgeTypesPlan(q, budget);
      case QuestionKind::VertexDegree: return vertexPlan(q, budget);
    }
  } catch (const BeyondReach& beyond) {
    return refused(beyond.what());
  }
  // Reached only for a kind outside the cases above; the empty plan counts as no molecules.
  return {};
}

MoleculeList refusedList(std::string why) {
  MoleculeList list;
  list.refusal = std::move(why);
  return list;
}

}  // namespace

CountResult countRings(const Question& question, const CountBudget& budget) {
  const Plan plan = planFor(question, budget);
  if (!plan.refusal.empty()) return {std::nullopt, plan.refusal};
  try {
    BigCount total = 0;
    // The targets' molecule sets are disjoint, so the counts simply add. Tables filled on demand
    // may still throw here, after planning has succeeded.
    for (const Value& target : plan.targets) total += orbitCount(*plan.model, *plan.sums, target);
    return {total, {}};
  } catch (const BeyondReach& beyond) {
    return {std::nullopt, beyond.what()};
  }
}

namespace {

// One WordStream per target, merged: each target's molecules come in order,
// and their sets are disjoint, so the least of the heads is the next overall.
class ListedRings : public MoleculeSource {
 public:
  ListedRings(Plan plan, const CountBudget& budget) : plan_(std::move(plan)), budget_(budget) {
    if (!plan_.refusal.empty()) refusal_ = plan_.refusal;
  }

  std::optional<Molecule> next() override {
    if (!refusal_.empty() || stoppedEarly_) return std::nullopt;
    try {
      // Streams open on the first call, inside the try, so that BeyondReach from building tables
      // ends as a refusal. That refusal also keeps a half-finished start from being repeated.
      if (streams_.empty() && !plan_.targets.empty()) start();
      // heads_.size() stands for none found; an empty head has no word to offer and is passed
      // over.
      std::size_t least = heads_.size();
      for (std::size_t i = 0; i < heads_.size(); ++i)
        if (heads_[i] && (least == heads_.size() || *heads_[i] < *heads_[least])) least = i;
      if (least == heads_.size()) return std::nullopt;
      // Moved out before advance() overwrites the slot with the stream's next word.
      Molecule out(std::move(*heads_[least]));
      advance(least);
      return out;
    } catch (const BeyondReach& beyond) {
      refusal_ = beyond.what();
      return std::nullopt;
    }
  }

 private:
  void start() {
    for (const Value& target : plan_.targets) {
      // Each stream gets the whole step budget, not a share of it.
      streams_.push_back(std::make_unique<WordStream>(*plan_.model, plan_.walkTables(), target, budget_.listSteps));
      // The slot must exist before advance() writes to it.
      heads_.emplace_back();
      advance(streams_.size() - 1);
    }
  }
  void advance(std::size_t i) {
    heads_[i] = streams_[i]->next();
    stoppedEarly_ |= streams_[i]->stoppedEarly();
  }

  Plan plan_;
  CountBudget budget_;
  std::vector<std::unique_ptr<WordStream>> streams_;
  std::vector<std::optional<RingWord>> heads_;
};

// Draws a target in proportion to its number of molecules, then a molecule within it; together
// this makes each molecule of all targets equally likely.
class SampledRings : public MoleculeSource {
 public:
  SampledRings(Plan plan, std::uint64_t seed) : plan_(std::move(plan)), random_(seed) {
    if (!plan_.refusal.empty()) refusal_ = plan_.refusal;
  }

  std::optional<Molecule> next() override {
    if (!refusal_.empty()) return std::nullopt;
    try {
      if (!weighed_) weigh();
      // Also true when there are no targets, so pickWeighted is reached only with something to
      // pick.
      if (std::all_of(molecules_.begin(), molecules_.end(), [](const BigCount& c) { return c == 0; }))
        return std::nullopt;
      const std::size_t t = pickWeighted(molecules_, random_);
      const RingWord word = drawMolecule(*plan_.model, plan_.walkTables(), plan_.targets[t], weights_[t], random_);
      // The drawn word may start anywhere on the ring and run either way; the canonical form is
      // the same for all of these.
      return Molecule(word).canonical();
    } catch (const BeyondReach& beyond) {
      refusal_ = beyond.what();
      return std::nullopt;
    }
  }

 private:
  // Each target is drawn in proportion to its molecules.
  void weigh() {
    weighed_ = true;
    for (const Value& target : plan_.targets) {
      weights_.push_back(symmetryWeights(*plan_.model, *plan_.sums, target));
      // total is 4·W times the number of molecules. W can be 0 for a target symmetryWeights turns
      // away, and the maximum keeps the divisor from being zero.
      molecules_.push_back(weights_.back().total / (4 * BigCount(std::max(weights_.back().weight, 1LL))));
    }
  }

  Plan plan_;
  // Both steps of a draw take from this one engine, so their order is part of what a seed
  // reproduces.
  std::mt19937_64 random_;
  bool weighed_ = false;
  std::vector<SymmetryWeights> weights_;
  std::vector<BigCount> molecules_;
};

MoleculeList drain(MoleculeSource& source, std::size_t limit) {
  MoleculeList list;
  while (list.molecules.size() < limit) {
    std::optional<Molecule> molecule = source.next();
    if (!molecule) break;
    list.molecules.push_back(std::move(*molecule));
  }
  // A refusal discards molecules already gathered. It is checked even for limit 0, where next() is
  // not called.
  if (!source.refusal().empty()) return refusedList(source.refusal());
  list.stoppedEarly = source.stoppedEarly();
  return list;
}

}  // namespace

std::unique_ptr<MoleculeSource> ringSource(const Question& question, const CountBudget& budget) {
  return std::make_unique<ListedRings>(planFor(question, budget), budget);
}

std::unique_ptr<MoleculeSource> ringSampleSource(const Question& question, std::uint64_t seed,
                                                 const CountBudget& budget) {
  return std::make_unique<SampledRings>(planFor(question, budget), seed);
}

MoleculeList listRings(const Question& question, std::size_t limit, const CountBudget& budget) {
  // The temporary source lives until the full expression ends, so drain can use it by reference.
  return drain(*ringSource(question, budget), limit);
}

MoleculeList sampleRings(const Question& question, std::size_t n, std::uint64_t seed, const CountBudget& budget) {
  return drain(*ringSampleSource(question, seed, budget), n);
}

}  // namespace thornring
