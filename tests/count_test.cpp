// How many molecules answer a question, which, and a random few: counts
// against an enumeration of canonical ring words, against the decision
// procedures, and against the number of bracelets; lists and samples.

#include <gtest/gtest.h>

#include <random>

#include "count/orbit_count.h"
#include "count/ring_model.h"
#include "count/ring_words.h"
#include "engine/molecule_question.h"
#include "count_cases.h"

namespace thornring {
namespace {

using namespace count_cases;

ThornSet thorns(std::initializer_list<int> kinds) {
  ThornSet set;
  for (int kind : kinds) set.flag(kind) = 1;
  return set;
}

TEST(Count, NamedMolecules) {
  struct Case {
    const char* what;
    Question q;
    int want;
  };
  const Case cases[] = {
      {"cyclopentane alone", edgeIndexQuestion(ThornSet::none(), 1, 5, 20), 1},
      {"methylcyclobutane alone", edgeIndexQuestion(thorns({1}), 1, 5, 23), 1},
      {"methylcyclopropane alone", edgeIndexQuestion(thorns({1}), 1, 4, 19), 1},
      {"no ring of two", edgeIndexQuestion(thorns({1}), 1, 2, 8), 0},
      {"no index chosen", edgeIndexQuestion(thorns({1}), 0, 5, 23), 0},
      {"cyclohexane by its edge types", edgeTypesQuestion(ThornSet::none(), {0, 0, 0, 0, 6, 0, 0, 0, 0, 0}), 1},
      // Two degree-3 ring vertices apart on a ring of five.
      {"1,3-dimethylcyclopentane by its edge types",
       edgeTypesQuestion(thorns({1}), {0, 0, 2, 0, 1, 4, 0, 0, 0, 0}), 1},
      {"every edge type 0", edgeTypesQuestion(thorns({1}), {}), 0},
      {"cycloheptane alone", vertexQuestion(ThornSet::none(), {0, 1, 0, 0}, {}, 7, 0, 0), 1},
      // Ethylcyclopropane, and the ethyl ring of three read either way round.
      {"degree counts of ethylcyclopropane", vertexQuestion(thorns({2}), {1, 0, 0, 0}, {1, 3, 1, 0}, 0, 0, 0), 1},
      // Cyclohexane, methylcyclopentane, 1,1-, 1,2- and 1,3-dimethylcyclobutane,
      // 1,1,2- and 1,2,3-trimethylcyclopropane.
      {"six vertices with methyls", vertexQuestion(thorns({1}), {0, 1, 0, 0}, {}, 6, 0, 0), 7},
      {"n1 other than n3 + 2·n4", vertexQuestion(thorns({1}), {1, 0, 0, 0}, {2, 3, 1, 0}, 0, 0, 0), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(countOf(c.q), c.want);
  }
}

TEST(Count, EdgeIndexMatchesEnumeration) {
  for (const ThornSet& set : {ThornSet::none(), thorns({1}), thorns({2, 4}), thorns({1, 8})}) {
    SCOPED_TRACE(set.i1 * 1 + set.i2 * 2 + set.i4 * 8 + set.i8 * 128);
    expectEdgeIndexCountsMatch(set, 8);
  }
}

TEST(Count, EdgeTypesMatchEnumeration) {
  for (const ThornSet& set : {ThornSet::none(), thorns({1}), thorns({2, 4}), thorns({1, 7, 8})}) {
    SCOPED_TRACE(set.i1 * 1 + set.i2 * 2 + set.i4 * 8 + set.i7 * 64 + set.i8 * 128);
    expectEdgeTypeCountsMatch(set, 8);
  }
}

TEST(Count, VertexDegreesMatchEnumeration) {
  for (const ThornSet& set : {ThornSet::none(), thorns({1}), thorns({2, 4}), thorns({1, 3, 8})}) {
    SCOPED_TRACE(set.i1 * 1 + set.i2 * 2 + set.i3 * 4 + set.i4 * 8 + set.i8 * 128);
    expectVertexCountsMatch(set, 8);
  }
}

// The molecules with V carbons, counted three ways: by their edge-index
// values, by the number of vertices alone, and as bracelets.
TEST(Count, TotalsPerNumberOfVerticesAreBracelets) {
  constexpr int kMost = 24;
  for (const ThornSet& set : {ThornSet::none(), thorns({1}), thorns({1, 2, 4}), ThornSet::all()}) {
    const std::vector<BigCount> bracelets = braceletTotals(set, kMost);
    for (int v = 3; v <= kMost; ++v) {
      SCOPED_TRACE(v);
      BigCount byZagreb = 0;
      for (int value = 0; value <= 16 * v; ++value) byZagreb += countOf(edgeIndexQuestion(set, 1, v, value));
      EXPECT_EQ(byZagreb, bracelets[static_cast<std::size_t>(v)]);
      EXPECT_EQ(countOf(vertexQuestion(set, {0, 1, 0, 0}, {}, v, 0, 0)), bracelets[static_cast<std::size_t>(v)]);
    }
  }
}

// Edge types of a ring of 2·pairs vertices, every other one with a methyl and an ethyl.
EdgeTypeVector alternatingRing(int pairs) {
  std::vector<RingVertex> ring;
  for (int i = 0; i < pairs; ++i) ring.insert(ring.end(), {RingVertex(2, 1), RingVertex()});
  return edgeTypesOf(Molecule(ring).invariants());
}

// Edge types of a molecule of 100 carbons with every kind of thorn, in no
// pattern: its count needs more table entries than about two seconds fill.
EdgeTypeVector mixedHundred() {
  // m11, m12, m13, m14, m22, m23, m24, m33, m34, m44
  return {0, 14, 13, 5, 19, 22, 10, 8, 9, 0};
}

TEST(Count, BeyondExactCountingIsRefusedInWords) {
  struct Case {
    const char* what;
    Question q;
  };
  const Case cases[] = {
      {"nothing prescribed", vertexQuestion(ThornSet::all(), {0, 0, 0, 0}, {}, 0, 0, 0)},
      {"edge-index past 101 vertices", edgeIndexQuestion(ThornSet::all(), 1, 150, 600)},
      {"edge types of 100 carbons, every thorn kind", edgeTypesQuestion(ThornSet::all(), mixedHundred())},
      {"degree counts of hundreds of vertices",
       vertexQuestion(ThornSet::all(), {1, 0, 0, 0}, {250, 250, 150, 50}, 0, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CountResult result = countMolecules(c.q);
    EXPECT_FALSE(result.count.has_value());
    EXPECT_FALSE(result.refusal.empty());
    EXPECT_FALSE(listMolecules(c.q, 5).refusal.empty());
  }
}

// A refusal must be true: a large question that is little work is counted,
// however many carbons it has.
TEST(Count, LargeButEasyQuestionsAreCounted) {
  struct Case {
    const char* what;
    Question q;
    BigCount want;  // 0: some number, not checked here
  };
  const EdgeTypeVector ring120 = {0, 0, 0, 0, 120, 0, 0, 0, 0, 0}, ring250 = {0, 0, 0, 0, 250, 0, 0, 0, 0, 0};
  const Case cases[] = {
      {"a bare ring of 120", edgeTypesQuestion(ThornSet::all(), ring120), 1},
      {"a bare ring of 250", edgeTypesQuestion(ThornSet::none(), ring250), 1},
      {"150 edges, methyl and ethyl on every other vertex", edgeTypesQuestion(ThornSet::all(), alternatingRing(30)), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CountResult result = countMolecules(c.q);
    ASSERT_TRUE(result.count.has_value()) << result.refusal;
    EXPECT_GT(*result.count, 0);
    if (c.want != 0) {
      EXPECT_EQ(*result.count, c.want);
    }
  }
}

// A source hands out the list one molecule at a time: the same molecules in
// the same order, for each kind of question, and the same draws for a seed.
TEST(Count, SourcesGiveTheListsOneByOne) {
  const Question questions[] = {
      vertexQuestion(thorns({1, 2}), {0, 1, 0, 0}, {}, 8, 0, 0),
      vertexQuestion(ThornSet::all(), {0, 1, 1, 0}, {}, 9, 44, 0),
      questionAbout(Molecule({{1}, {4}, {}, {}}), QuestionKind::EdgeIndex, IndexKind::Randic),
      questionAbout(Molecule({{2}, {}, {4, 1}, {}, {}}), QuestionKind::EdgeTypes),
  };
  for (const Question& q : questions) {
    const MoleculeList list = listMolecules(q, 100000);
    ASSERT_FALSE(list.molecules.empty());
    const auto source = moleculeSource(q);
    for (const Molecule& molecule : list.molecules) EXPECT_EQ(source->next(), molecule);
    EXPECT_FALSE(source->next().has_value());
    EXPECT_TRUE(source->refusal().empty());

    const MoleculeList sample = sampleMolecules(q, 25, 7);
    const auto draws = sampleSource(q, 7);
    for (const Molecule& molecule : sample.molecules) EXPECT_EQ(draws->next(), molecule);
  }
}

TEST(Count, ListIsEveryMoleculeOnceInOrder) {
  const ThornSet set = thorns({1, 2});
  const Enumerated e = enumerate(set, 8);
  const Question questions[] = {
      edgeIndexQuestion(set, 2, 8, 6 * 48 + 2 * 36 + 16),  // arbitrary values, some empty
      vertexQuestion(set, {0, 1, 1, 0}, {}, 8, 34, 0),
      edgeTypesQuestion(set, {0, 0, 2, 0, 2, 4, 0, 0, 0, 0}),
      vertexQuestion(set, {0, 1, 0, 0}, {}, 8, 0, 0),
  };
  for (const Question& q : questions) {
    std::vector<Molecule> expected;
    for (std::size_t i = 0; i < e.molecules.size(); ++i)
      if (answersQuestion(e.invariants[i], q)) expected.push_back(e.molecules[i]);
    std::sort(expected.begin(), expected.end());
    const MoleculeList all = listMolecules(q, 100000);
    EXPECT_EQ(all.molecules, expected);
    EXPECT_FALSE(all.stoppedEarly);
    EXPECT_EQ(BigCount(expected.size()), countOf(q));
    const MoleculeList firstThree = listMolecules(q, 3);
    EXPECT_EQ(firstThree.molecules, std::vector<Molecule>(expected.begin(), expected.begin() + std::min<std::size_t>(3, expected.size())));
  }
}

TEST(Count, SampleIsReproducibleAndAnswersTheQuestion) {
  const Question q = vertexQuestion(ThornSet::all(), {0, 1, 0, 0}, {}, 30, 0, 0);
  const MoleculeList first = sampleMolecules(q, 50, 42), again = sampleMolecules(q, 50, 42),
                     other = sampleMolecules(q, 50, 43);
  EXPECT_EQ(first.molecules, again.molecules);
  EXPECT_NE(first.molecules, other.molecules);
  for (const Molecule& m : first.molecules) EXPECT_TRUE(answersQuestion(m, q));
  EXPECT_TRUE(sampleMolecules(edgeIndexQuestion(thorns({1}), 1, 5, 24), 5, 1).molecules.empty());
}

// Small cases with symmetric molecules among them, so that every symmetry
// class of the ring carries weight.
TEST(Count, SampleIsUniform) {
  expectUniformSample(vertexQuestion(thorns({1, 2}), {0, 1, 0, 0}, {}, 8, 0, 0), 400, 11);
  expectUniformSample(edgeIndexQuestion(thorns({1, 2, 4}), 1, 10, 56), 400, 12);
  expectUniformSample(edgeTypesQuestion(thorns({1, 2}), {0, 0, 2, 0, 2, 4, 0, 0, 0, 0}), 400, 14);
}

TEST(Count, RandomBelowIsWithinBound) {
  std::mt19937_64 random(3);
  const BigCount bound = BigCount(1) << 130;
  for (int i = 0; i < 200; ++i) {
    const BigCount r = randomBelow(bound + i, random);
    EXPECT_LT(r, bound + i);
    EXPECT_GE(r, 0);
  }
}

}  // namespace
}  // namespace thornring
