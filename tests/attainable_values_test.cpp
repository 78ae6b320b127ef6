#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/question.h"
#include "edge/edge_index.h"
#include "edge/attainable_values.h"
#include "tests/reference/edge_index_literal.h"

namespace thornring {
namespace {

TEST(ValueSet, ShiftsAcrossWordBoundaries) {
  struct Case { std::vector<int> members; int shift; std::vector<int> want; };
  const Case cases[] = {
      {{0, 1, 63}, 0, {0, 1, 63}},
      {{0, 1, 63}, 1, {1, 2, 64}},
      {{0, 63, 64}, 63, {63, 126, 127}},
      {{0, 63, 64}, 64, {64, 127, 128}},
      {{5, 130}, 65, {70, 195}},
      {{7000, 7400, 7500}, 100, {7100, 7500}},  // past the largest value: dropped
      {{0}, 7500, {7500}},
      {{1}, 7500, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "shift " << c.shift);
    ValueSet from, to;
    for (int m : c.members) from.insert(m);
    to.addShifted(from, c.shift);
    EXPECT_EQ(to.members(), c.want);
    EXPECT_EQ(to.empty(), c.want.empty());
  }
}

TEST(ValueSet, AddingKeepsWhatWasThere) {
  ValueSet set, other;
  set.insert(3);
  other.insert(10);
  set.addShifted(other, 200);
  EXPECT_EQ(set.members(), (std::vector<int>{3, 210}));
  EXPECT_TRUE(set.contains(210));
  EXPECT_FALSE(set.contains(209));
  EXPECT_FALSE(set.contains(-1));
  EXPECT_FALSE(set.contains(7501));
}

TEST(Spectrum, ValuesOfSmallRings) {
  EXPECT_EQ(EdgeIndexSpectrum(1, 0x01).values(5), (std::vector<int>{20, 23, 27, 28}));
  EXPECT_EQ(EdgeIndexSpectrum(1, 0x02).values(5), (std::vector<int>{20, 24}));
  EXPECT_EQ(EdgeIndexSpectrum(1, 0xFF).values(5), (std::vector<int>{20, 23, 24, 27, 28}));
  EXPECT_EQ(EdgeIndexSpectrum(2, 0x01).values(4), (std::vector<int>{132, 144}));
  EXPECT_EQ(EdgeIndexSpectrum(3, 0x01).values(4), (std::vector<int>{190, 200}));
  EXPECT_EQ(EdgeIndexSpectrum(3, 0x00).values(3), (std::vector<int>{150}));
  EXPECT_TRUE(EdgeIndexSpectrum(1, 0xFF).values(2).empty());
  EXPECT_TRUE(EdgeIndexSpectrum(0, 0xFF).values(5).empty());
  // A bare ring is the only graph without thorns: one value per size.
  const EdgeIndexSpectrum bare(1, 0x00);
  for (int v = 3; v <= 101; ++v) EXPECT_EQ(bare.values(v), std::vector<int>{4 * v});
}

TEST(Spectrum, ThornMaskCountsOnlyFlagsOfOne) {
  EXPECT_EQ(allowedThornMask(1, 0, 2, -1, 1, 0, 0, 1), 0x91u);
  EXPECT_EQ(allowedThornMask(0, 0, 0, 0, 0, 0, 0, 0), 0u);
  EXPECT_EQ(allowedThornMask(1, 1, 1, 1, 1, 1, 1, 1), 0xFFu);
}

TEST(Spectrum, CachedAndColdAnswersAgree) {
  clearEdgeIndexSpectrumCache();
  const auto cold = edgeIndexSpectrum(2, 0x2D);
  const auto warm = edgeIndexSpectrum(2, 0x2D);
  EXPECT_EQ(cold, warm);  // the same spectrum, not a recomputation
  clearEdgeIndexSpectrumCache();
  const auto again = edgeIndexSpectrum(2, 0x2D);
  for (int v = 0; v <= 101; ++v) EXPECT_EQ(again->values(v), cold->values(v)) << v;
  EXPECT_TRUE(edgeIndexSpectrum(7, 0xFF)->values(10).empty());
}

int engine(int indeks, int v, int br, ThornSet t) {
  return JeLiIndeks(indeks, v, br, t.i1, t.i2, t.i3, t.i4, t.i5, t.i6, t.i7, t.i8);
}
int literal(int indeks, int v, int br, ThornSet t) {
  return reference::literalJeLiIndeks(indeks, v, br, t.i1, t.i2, t.i3, t.i4, t.i5, t.i6, t.i7, t.i8);
}

// A quick agreement check on small rings; the full sweeps live in
// edge_index_sweep_test.
TEST(Spectrum, AgreesWithTheReferenceOnRandomSmallQuestions) {
  std::mt19937 random(7);
  const auto pick = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  for (int i = 0; i < 300; ++i) {
    const int indeks = pick(0, 4), v = pick(-1, 16);
    const int br = pick(-2, indeks == 1 ? 150 : 1300);
    ThornSet thorns = ThornSet::fromMask(static_cast<unsigned>(pick(0, 255)));
    thorns.i4 = static_cast<std::int16_t>(pick(0, 2));  // 2 forbids like 0
    ASSERT_EQ(engine(indeks, v, br, thorns), literal(indeks, v, br, thorns))
        << "indeks " << indeks << ", v " << v << ", br " << br;
  }
}

}  // namespace
}  // namespace thornring
