// Questions whose values crowd together so closely that ordering them takes
// powers of hundreds of digits: each ends, answered or refused in words,
// within the exact work its front door allows, and never by a wrong answer.
#include <gtest/gtest.h>

#include "core/exact_work.h"
#include "engine/index/questions.h"
#include "engine/index/region.h"

namespace thornring {
namespace {

DegreeIndex generalRandic(long long numerator, long long denominator) {
  return presetIndex("general-randic", Rational(numerator, denominator));
}

TEST(ExactWork, AnInnerAllowanceIsSpentFromTheOuter) {
  ExactWorkScope outer(10);
  {
    ExactWorkScope inner(100);  // granted no more than the outer has
    spendExactWork(6);
    EXPECT_THROW(spendExactWork(5), ExactWorkExceeded);
  }
  EXPECT_THROW(spendExactWork(1), ExactWorkExceeded);
}

TEST(ExactWork, NothingIsCountedWithoutAnAllowance) { EXPECT_NO_THROW(spendExactWork(1'000'000'000)); }

// Each of these once ran for minutes or ended the program.
TEST(ExactWork, CrowdedValuesEndAnsweredOrRefused) {
  const IndexSpectrum spectrum = indexSpectrum(generalRandic(1, 999983), ThornSet::all(), 20, true);
  EXPECT_TRUE(!spectrum.values.empty() || !spectrum.refusal.empty());
  EXPECT_EQ(spectrum.values.empty(), !spectrum.refusal.empty());

  const auto regionEnds = [](const DegreeIndex& a, const DegreeIndex& b, int vertices) {
    const RegionRequest request{a, b, ThornSet::all(), vertices, false, false, true, false};
    try {
      const IndexRegion region = indexRegion(request);
      EXPECT_FALSE(region.hull.empty());
    } catch (const ArithmeticError& refused) {
      EXPECT_FALSE(std::string(refused.what()).empty());
    }
  };
  regionEnds(generalRandic(1, 100), generalRandic(1, 101), 100);
  regionEnds(generalRandic(1, 1'000'000), generalRandic(1, 999'999), 6);
  regionEnds(generalRandic(1, 1'000'000), generalRandic(1, 999'999), 100);

  try {
    const auto rows = indexExtremes(generalRandic(1, 1'000'000), ThornSet::all(), 3, 100);
    EXPECT_EQ(rows.size(), 98u);
  } catch (const ArithmeticError& refused) {
    EXPECT_FALSE(std::string(refused.what()).empty());
  }
}

// Where a hull is given, its corners turn one way: nearly parallel indices
// whose products of radicals once wrapped round now give a convex outline.
TEST(ExactWork, HullsOfNearlyParallelIndicesAreConvex) {
  const RegionRequest request{generalRandic(1, 2), generalRandic(1, 3), ThornSet::fromMask(0x0B), 12, false, false, true, false};
  const IndexRegion region = indexRegion(request);
  ASSERT_GE(region.hull.size(), 3u);
  for (std::size_t i = 0; i < region.hull.size(); ++i) {
    const RegionPoint& p = region.hull[i];
    const RegionPoint& q = region.hull[(i + 1) % region.hull.size()];
    const RegionPoint& r = region.hull[(i + 2) % region.hull.size()];
    const RadicalSum cross = (q.a - p.a) * (r.b - q.b) - (q.b - p.b) * (r.a - q.a);
    EXPECT_GT(compare(cross, RadicalSum(0)), 0) << i;
  }
}

}  // namespace
}  // namespace thornring
