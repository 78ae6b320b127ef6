// The values of the five indices per number of vertices and how many
// molecules take each: against the decision procedures, against the count
// engine and against an enumeration of the molecules themselves.

#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <set>
#include <vector>

#include "edge/attainable_values.h"
#include "engine/index_values.h"
#include "count_cases.h"

namespace thornring {
namespace {

using namespace count_cases;
using enum SpectrumIndex;

// Checks the integer-coded values of five indices, three over edges and two over vertices, and how
// many molecules take each value. Small rings are compared with values worked by hand; larger
// cases are compared with the edge spectrum, the decision procedure, the count engine and an
// enumeration. Further tests hold the by-size results to the single-size ones and turn questions
// back into the index, size and value they came from. Sizes run from 3 to 100, so a table by size
// is read at position v - 3.
ThornSet thorns(std::initializer_list<int> kinds) {
  ThornSet set;
  for (int kind : kinds) set.flag(kind) = 1;
  return set;
}

TEST(IndexValues, AttainableValuesOfSmallRings) {
  struct Case {
    SpectrumIndex index;
    unsigned mask;
    int vertices;
    std::vector<int> want;
  };
  // Modified values are in units of 1/144 and Randic values in hundredths. Methylcyclopropane's
  // edges join degrees 1-3, 2-3 twice and 2-2, so its modified Zagreb is 48 + 24 + 24 + 36 = 132;
  // cyclobutane's is 4 · 36 = 144. Cyclopropane's Randic is 3 · 1/2, written 150. The last two
  // rows lie outside the sizes and give an empty list, not an error.
  const Case cases[] = {
      {EdgeZagreb, 0x01, 5, {20, 23, 27, 28}},
      {EdgeModifiedZagreb, 0x01, 4, {132, 144}},
      {EdgeRandic, 0x00, 3, {150}},
      // Cyclopropane: three vertices of degree 2.
      {VertexM1, 0x00, 3, {12}},
      {VertexModifiedM1, 0x00, 3, {108}},
      // Cyclobutane 16; methylcyclopropane 1 + 2·4 + 9.
      {VertexM1, 0x01, 4, {16, 18}},
      // Cyclopentane, methylcyclobutane, 1,2- and 1,1-dimethylcyclopropane.
      {VertexM1, 0x01, 5, {20, 22, 24, 26}},
      // Ethylcyclopropane has the degrees of methylcyclobutane.
      {VertexM1, 0x02, 5, {20, 22}},
      {VertexM1, 0xFF, 2, {}},
      {EdgeZagreb, 0xFF, 101, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << spectrumIndexName(c.index) << " mask " << c.mask << " v " << c.vertices);
    EXPECT_EQ(attainableValues(c.index, c.mask, c.vertices), c.want);
  }
}

TEST(IndexValues, EdgeValuesAreTheSpectrumsUpToTheWindowsMaximum) {
  for (const SpectrumIndex index : {EdgeZagreb, EdgeModifiedZagreb, EdgeRandic})
    for (const unsigned mask : {0x00u, 0x01u, 0x90u, 0xFFu}) {
      // The kind is dereferenced unchecked, which holds because the loop names just the three edge
      // indices.
      const auto spectrum = edgeIndexSpectrum(*edgeIndexKindOf(index), mask);
      for (const int v : {3, 17, 60, 100}) {
        SCOPED_TRACE(testing::Message() << spectrumIndexName(index) << " mask " << mask << " v " << v);
        std::vector<int> want = spectrum->values(v);
        // The spectrum may run past the window's maximum, while attainableValues stops there; the
        // larger values are removed before comparing.
        std::erase_if(want, [&](int value) { return value > spectrumWindowMaximum(index); });
        EXPECT_EQ(attainableValues(index, mask, v), want);
      }
    }
}

// Every value from 0 to past the largest for small rings: the decision
// procedure says yes exactly for the attainable ones.
TEST(IndexValues, VertexValuesAgreeWithTheDecisionProcedure) {
  for (const SpectrumIndex index : {VertexM1, VertexModifiedM1})
    for (const unsigned mask : {0x00u, 0x01u, 0x06u, 0xFFu}) {
      const ThornSet set = ThornSet::fromMask(mask);
      for (int v = 3; v <= 14; ++v) {
        const std::vector<int> values = attainableValues(index, mask, v);
        const std::set<int> attainable(values.begin(), values.end());
        // No carbon has a degree above 4, so M1 is at most 16 per vertex; the modified index is at
        // most 144 per vertex, reached at degree 1. At v = 14 the loops end at 226 and 2018, two
        // past those bounds.
        const int last = index == VertexM1 ? 16 * v + 2 : 144 * v + 2;
        for (int value = 0; value <= last; ++value) {
          const Question q = spectrumQuestion(index, set, v, value);
          ASSERT_EQ(decide(q) != 0, attainable.contains(value)) << describe(q);
        }
      }
    }
}

TEST(IndexValues, CountsAtSixVerticesWithMethyls) {
  // Cyclohexane 24, methylcyclopentane 26, 1,2- and 1,3-dimethylcyclobutane
  // 28, 1,1-dimethylcyclobutane and 1,2,3-trimethylcyclopropane 30,
  // 1,1,2-trimethylcyclopropane 32.
  const ValueCounts counts = indexValueCounts(VertexM1, 0x01, 6);
  ASSERT_TRUE(counts.refusal.empty());
  std::vector<std::pair<int, int>> got;
  for (const ValueCount& entry : counts.values) got.emplace_back(entry.value, entry.count.convert_to<int>());
  EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{24, 1}, {26, 1}, {28, 2}, {30, 2}, {32, 1}}));
  EXPECT_EQ(counts.molecules, 7);
  // Three molecules share their value with no other: those at 24, 26 and 32. The discriminating
  // power is their share of the seven.
  EXPECT_EQ(counts.alone, 3);
  EXPECT_DOUBLE_EQ(counts.discriminatingPower(), 3.0 / 7.0);
}

TEST(IndexValues, NothingCountedOutsideTheSizes) {
  const ValueCounts counts = indexValueCounts(EdgeZagreb, 0xFF, 2);
  EXPECT_TRUE(counts.values.empty());
  EXPECT_EQ(counts.molecules, 0);
  // With no molecules the power is 0, not the undefined 0/0.
  EXPECT_EQ(counts.discriminatingPower(), 0.0);
  // 0x100 sets a ninth bit, beyond the eight of 0xFF. A bad mask throws, whereas a size out of
  // range gives an empty result.
  EXPECT_THROW(indexValueCounts(EdgeZagreb, 0x100, 5), InputError);
  EXPECT_THROW(attainableValues(VertexM1, 0x100, 5), InputError);
}

// Each count is countMolecules() of the value's own question, the values are
// the attainable ones, and together they are every molecule of that size.
TEST(IndexValues, CountsAgreeWithTheCountEngine) {
  struct Case {
    SpectrumIndex index;
    unsigned mask;
    int vertices;
  };
  const Case cases[] = {
      {EdgeZagreb, 0x01, 9},         {EdgeModifiedZagreb, 0x03, 12}, {EdgeRandic, 0xFF, 10},
      {EdgeZagreb, 0xFF, 40},        {VertexM1, 0x01, 12},            {VertexModifiedM1, 0x0C, 15},
      {VertexM1, 0xFF, 30},          {VertexModifiedM1, 0xFF, 16},    {EdgeRandic, 0x10, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << spectrumIndexName(c.index) << " mask " << c.mask << " v " << c.vertices);
    const ThornSet set = ThornSet::fromMask(c.mask);
    const ValueCounts counts = indexValueCounts(c.index, c.mask, c.vertices);
    ASSERT_TRUE(counts.refusal.empty()) << counts.refusal;
    std::vector<int> values;
    for (const ValueCount& entry : counts.values) {
      values.push_back(entry.value);
      // A value no molecule takes must be left out, not listed with a count of zero.
      EXPECT_GT(entry.count, 0);
      EXPECT_EQ(entry.count, countOf(spectrumQuestion(c.index, set, c.vertices, entry.value))) << entry.value;
    }
    EXPECT_EQ(values, attainableValues(c.index, c.mask, c.vertices));
    // This question fixes the number of vertices and no index, so its count is the total over the
    // values.
    EXPECT_EQ(counts.molecules, countOf(vertexQuestion(set, {0, 1, 0, 0}, {}, c.vertices, 0, 0)));
  }
}

// The molecules themselves, up to ten carbons, tallied by each index.
TEST(IndexValues, CountsMatchEnumeratedMolecules) {
  constexpr int kMost = 10;
  for (const ThornSet& set : {ThornSet::none(), thorns({1}), thorns({2, 4}), thorns({1, 8})}) {
    const Enumerated e = enumerate(set, kMost);
    // Each tally is keyed by size and value. The five must be filled in the order of
    // kSpectrumIndices, because the loop below pairs them by position.
    std::map<std::pair<int, int>, int> tallies[5];
    for (const MoleculeInvariants& inv : e.invariants) {
      ++tallies[0][{inv.vertices, inv.edgeZagreb}];
      ++tallies[1][{inv.vertices, inv.modifiedZagreb}];
      ++tallies[2][{inv.vertices, inv.randic}];
      ++tallies[3][{inv.vertices, inv.zagrebM1}];
      ++tallies[4][{inv.vertices, inv.modifiedM1}];
    }
    for (int i = 0; i < 5; ++i) {
      const SpectrumIndex index = kSpectrumIndices[i];
      const auto bySize = indexValueCountsBySize(index, thornMaskOf(set));
      for (int v = 3; v <= kMost; ++v) {
        SCOPED_TRACE(testing::Message() << spectrumIndexName(index) << " mask " << thornMaskOf(set) << " v " << v);
        // Comparing whole maps catches a missing or extra value as well as a wrong count.
        std::map<std::pair<int, int>, int> got;
        for (const ValueCount& entry : bySize[static_cast<std::size_t>(v - 3)].values)
          got[{v, entry.value}] = entry.count.convert_to<int>();
        std::map<std::pair<int, int>, int> want;
        // The tallies mix the sizes up to kMost, so just the entries of this size are taken.
        for (const auto& [key, n] : tallies[i])
          if (key.first == v) want[key] = n;
        EXPECT_EQ(got, want);
      }
    }
  }
}

TEST(IndexValues, BySizeEqualsOneSizeAtATime) {
  for (const SpectrumIndex index : kSpectrumIndices) {
    const auto bySize = indexValueCountsBySize(index, 0x05);
    // One entry for each size from 3 to 100: 100 - 3 + 1 = 98.
    ASSERT_EQ(bySize.size(), 98u);
    for (const int v : {3, 8, 55, 100}) {
      SCOPED_TRACE(testing::Message() << spectrumIndexName(index) << " v " << v);
      const ValueCounts one = indexValueCounts(index, 0x05, v);
      const ValueCounts& fromAll = bySize[static_cast<std::size_t>(v - 3)];
      EXPECT_EQ(fromAll.vertices, v);
      EXPECT_EQ(fromAll.molecules, one.molecules);
      EXPECT_EQ(fromAll.alone, one.alone);
      // Stops on unequal lengths, since the loop indexes both lists by the same k.
      ASSERT_EQ(fromAll.values.size(), one.values.size());
      for (std::size_t k = 0; k < one.values.size(); ++k) {
        EXPECT_EQ(fromAll.values[k].value, one.values[k].value);
        EXPECT_EQ(fromAll.values[k].count, one.values[k].count);
      }
    }
  }
}

TEST(IndexValues, QuestionsAndTheirPoints) {
  struct Case {
    SpectrumIndex index;
    int vertices, value;
  };
  const Case cases[] = {
      {EdgeZagreb, 5, 23}, {EdgeModifiedZagreb, 4, 132}, {EdgeRandic, 10, 490},
      {VertexM1, 6, 28},   {VertexModifiedM1, 7, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(spectrumIndexName(c.index));
    // Building a question and reading its point back must return the same index, size and value,
    // with the thorns kept in the question.
    const Question q = spectrumQuestion(c.index, thorns({1, 3}), c.vertices, c.value);
    EXPECT_EQ(q.thorns, thorns({1, 3}));
    const auto point = spectrumPointOf(q);
    ASSERT_TRUE(point);
    EXPECT_EQ(point->index, c.index);
    EXPECT_EQ(point->vertices, c.vertices);
    EXPECT_EQ(point->value, c.value);
  }
  // Neither a question about edge types nor one that fixes just the number of vertices sets an
  // index value, so there is no point to return.
  EXPECT_FALSE(spectrumPointOf(edgeTypesQuestion(thorns({1}), {0, 0, 0, 0, 3, 0, 0, 0, 0, 0})));
  EXPECT_FALSE(spectrumPointOf(vertexQuestion(thorns({1}), {0, 1, 0, 0}, {}, 6, 0, 0)));
  const auto m1Only = spectrumPointOf(vertexQuestion(thorns({1}), {0, 0, 1, 0}, {}, 6, 30, 0));
  ASSERT_TRUE(m1Only);
  // A question on M1 without a size still has a point, with -1 standing for the open number of
  // vertices.
  EXPECT_EQ(m1Only->vertices, -1);
}

TEST(IndexValues, NamesAndNotation) {
  struct Case {
    SpectrumIndex index;
    int value;
    const char* name;
    const char* text;
  };
  // Modified values print as a whole part and a remainder over 144: 295 = 2 · 144 + 7. The
  // fraction is not reduced, so 300 gives 12/144 and not 1/12. Randic keeps two decimals, so 490
  // prints as 4.90.
  const Case cases[] = {
      {EdgeZagreb, 23, "Zagreb", "23"},
      {EdgeModifiedZagreb, 295, "modified Zagreb", "2+7/144"},
      {EdgeRandic, 490, "Randic", "4.90"},
      {VertexM1, 30, "Zagreb M1", "30"},
      {VertexModifiedM1, 300, "modified Zagreb M1", "2+12/144"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(spectrumIndexName(c.index), c.name);
    EXPECT_EQ(spectrumValueText(c.index, c.value), c.text);
  }
}

}  // namespace
}  // namespace thornring
