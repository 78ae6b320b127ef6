// The counting layer swept against the enumeration of canonical ring words
// up to twelve carbons for many thorn sets, against the decision procedures
// on random questions up to 100 vertices, and against the number of
// bracelets up to 101 carbons.

#include <gtest/gtest.h>

#include <random>

#include "count_cases.h"

namespace thornring {
namespace {

using namespace count_cases;

// Each test hands questions to the counting layer and holds the answer against a source that works
// differently. Up to this many carbons, every molecule of a thorn set is listed outright, and the
// helpers of count_cases.h compare counts with tallies over that list. Larger sizes rely on the
// yes or no of the decision procedure or on the bracelet formula. Lists and samples are checked
// last. Random questions come from fixed seeds, so a failing one comes up again on the next run.
constexpr int kMostCarbons = 12;

std::vector<ThornSet> thornSets() {
  std::vector<ThornSet> sets;
  for (unsigned mask : {0x00u, 0x01u, 0x02u, 0x08u, 0x80u, 0x03u, 0x0Cu, 0x50u, 0x89u, 0x70u, 0xFFu})
    sets.push_back(ThornSet::fromMask(mask));
  return sets;
}

// Kind k becomes bit k - 1, so kinds 1, 4 and 8 give 1 + 8 + 128 = 137, which is how a failure
// trace shows mask 0x89.
unsigned maskOf(const ThornSet& set) {
  unsigned mask = 0;
  for (int kind = 1; kind <= kThornKinds; ++kind) mask |= set.flag(kind) == 1 ? 1u << (kind - 1) : 0;
  return mask;
}

TEST(CountSweep, EdgeIndexMatchesEnumeration) {
  for (const ThornSet& set : thornSets()) {
    SCOPED_TRACE(maskOf(set));
    expectEdgeIndexCountsMatch(set, kMostCarbons);
  }
}

TEST(CountSweep, EdgeTypesMatchEnumeration) {
  for (const ThornSet& set : thornSets()) {
    SCOPED_TRACE(maskOf(set));
    expectEdgeTypeCountsMatch(set, kMostCarbons);
  }
}

// The helper skips questions that do not limit molecules to twelve carbons, since the enumeration
// would miss some of their answers.
TEST(CountSweep, VertexDegreesMatchEnumeration) {
  for (const ThornSet& set : thornSets()) {
    SCOPED_TRACE(maskOf(set));
    expectVertexCountsMatch(set, kMostCarbons);
  }
}

TEST(CountSweep, TotalsUpTo101CarbonsAreBracelets) {
  constexpr int kMost = 101;
  for (const ThornSet& set : {ThornSet::fromMask(0x01), ThornSet::fromMask(0x89), ThornSet::all()}) {
    SCOPED_TRACE(maskOf(set));
    const std::vector<BigCount> bracelets = braceletTotals(set, kMost);
    for (int v = 3; v <= kMost; ++v) {
      SCOPED_TRACE(v);
      BigCount byRandic = 0;
      // Each molecule has one value of this index, at most 71 per edge, and a ring with thorns has
      // as many edges as vertices. Summing up to 100·v therefore meets every molecule with v
      // carbons once.
      for (int value = 0; value <= 100 * v; ++value) byRandic += countOf(edgeIndexQuestion(set, 3, v, value));
      EXPECT_EQ(byRandic, bracelets[static_cast<std::size_t>(v)]);
      if (v <= 100) {
        EXPECT_EQ(countOf(vertexQuestion(set, {0, 1, 0, 0}, {}, v, 0, 0)), bracelets[static_cast<std::size_t>(v)]);
      }
    }
  }
}

// Random questions of the window's sizes: a positive count exactly when the
// question's own procedure says yes. Thorn set by thorn set, so that the
// tables of each are built once.
TEST(CountSweep, PositiveExactlyWhenTheProcedureSaysYes) {
  std::mt19937 random(2024);
  const auto uniform = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  const int mostValue[] = {0, 1600, 50 * 144 + 143, 71 * 100 + 99};
  for (const ThornSet& set : thornSets()) {
    SCOPED_TRACE(maskOf(set));
    for (int i = 0; i < 300; ++i) {
      const int kind = 1 + i % 3;
      const int v = uniform(3, 100);
      // Values near the typical ones, where yes and no both occur.
      const int typical = kind == 1 ? 5 * v : kind == 2 ? 40 * v : 45 * v;
      // For kind 1 and v = 50 the draw runs from 250 - 150 = 100 to 250 + 150 = 400.
      const int value = std::min(mostValue[kind], std::max(0, typical + uniform(-3 * v, 3 * v)));
      const Question q = edgeIndexQuestion(set, kind, v, value);
      // Where the procedure throws an arithmetic or input error there is no verdict to compare,
      // but countOf still demands a count.
      expectCountAgreesWithVerdict(q, countOf(q));
    }
    for (int i = 0; i < 30; ++i) {
      const VertexFlags flags = {uniform(0, 1), 1, uniform(0, 1), uniform(0, 1)};
      const int v = uniform(3, 100);
      // With one ring the degrees sum to twice the vertices, which forces n1 = n3 + 2·n4. The
      // limits v/6 and v/4 keep 2·n3 + 3·n4 within v, so the rest can be degree 2: v = 40, n3 = 3,
      // n4 = 2 gives n1 = 7, n2 = 28.
      const int n4 = uniform(0, v / 6), n3 = uniform(0, v / 4), n1 = n3 + 2 * n4;
      const int n2 = std::max(0, v - n1 - n3 - n4);
      // The sum of squared degrees has the parity of the degree sum, which is even, so the shift
      // is by 2; an odd value would always be a plain no.
      const int m1 = n1 + 4 * n2 + 9 * n3 + 16 * n4 + 2 * uniform(-1, 1);
      const int modified = 144 * n1 + 36 * n2 + 16 * n3 + 9 * n4 + uniform(-1, 1) * 7;
      const Question q = vertexQuestion(set, flags, {n1, n2, n3, n4}, v, m1, modified);
      expectCountAgreesWithVerdict(q, countOf(q));
    }
    for (int i = 0; i < 30; ++i) {
      EdgeTypeVector m{};
      int left = uniform(3, 30);
      while (left > 0) {
        // Coordinate 0, m11, stays 0 because two joined end vertices would be a molecule of their
        // own without a ring. Capping the step at what is left makes the total exactly the drawn
        // number of edges.
        const int coordinate = uniform(1, 9), step = uniform(1, std::min(left, 4));
        m[static_cast<std::size_t>(coordinate)] += step;
        left -= step;
      }
      const Question q = edgeTypesQuestion(set, m);
      expectCountAgreesWithVerdict(q, countOf(q));
    }
  }
}

// Questions that surely have molecules, built from a random molecule of up
// to 30 carbons; every count positive, as the procedure says.
TEST(CountSweep, EdgeTypesOfRandomMoleculesUpTo30Edges) {
  std::mt19937 random(7);
  for (int i = 0; i < 200; ++i) {
    const ThornSet set = ThornSet::fromMask(std::uniform_int_distribution<unsigned>(0, 255)(random));
    const auto letters = testing_oracle::lettersFor(set);
    std::vector<RingVertex> ring;
    int carbons = 0;
    while (true) {
      const auto& letter = letters[std::uniform_int_distribution<std::size_t>(0, letters.size() - 1)(random)];
      // Drawing ends at the first letter that would pass 30 carbons, even if a smaller one still
      // fitted.
      if (carbons + letter.carbons > 30) break;
      ring.push_back(letter.vertex);
      carbons += letter.carbons;
    }
    if (ring.size() < 3) continue;
    const Question q = edgeTypesQuestion(set, edgeTypesOf(Molecule(ring).invariants()));
    const BigCount count = countOf(q);
    EXPECT_GT(count, 0);
    expectCountAgreesWithVerdict(q, count);
  }
}

TEST(CountSweep, ListsAndSamplesAtOneHundredVertices) {
  for (int kind = 1; kind <= 3; ++kind) {
    const int value[] = {0, 600, 3200, 4500};
    const Question q = edgeIndexQuestion(ThornSet::all(), kind, 100, value[kind]);
    const MoleculeList list = listMolecules(q, 20);
    ASSERT_EQ(list.molecules.size(), 20u);
    EXPECT_TRUE(std::is_sorted(list.molecules.begin(), list.molecules.end()));
    // Each listed molecule must already be the canonical reading of its ring, not a rotation or
    // reflection of it.
    for (const Molecule& m : list.molecules) EXPECT_EQ(m.canonical(), m);
    EXPECT_EQ(sampleMolecules(q, 20, 5).molecules.size(), 20u);
  }
  const Question vertices = vertexQuestion(ThornSet::all(), {0, 1, 1, 0}, {}, 100, 500, 0);
  EXPECT_EQ(listMolecules(vertices, 20).molecules.size(), 20u);
  EXPECT_EQ(sampleMolecules(vertices, 20, 5).molecules.size(), 20u);
}

TEST(CountSweep, SampleIsUniformOnLargerCases) {
  expectUniformSample(vertexQuestion(ThornSet::fromMask(0x89), {0, 1, 1, 0}, {}, 10, 48, 0), 300, 21);
  expectUniformSample(edgeIndexQuestion(ThornSet::fromMask(0x0B), 2, 10, 324), 300, 22);
}

}  // namespace
}  // namespace thornring
