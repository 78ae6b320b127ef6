// The spectrum engine against the one-question-at-a-time reference search:
// every value of the window's range for small rings, and random questions
// from the window's ranges up to 100 vertices. Slow by nature: the reference
// walks its tables once per question.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>

#include "core/question.h"
#include "edge/edge_index.h"
#include "tests/reference/edge_index_literal.h"
#include "procedures.h"

namespace thornring {
namespace {

int engine(int indeks, int v, int br, ThornSet t) {
  return testing_procedures::askJeLiIndeks(indeks, v, br, t);
}
int literal(int indeks, int v, int br, ThornSet t) {
  return testing_procedures::askLiteralJeLiIndeks(indeks, v, br, t);
}

// The largest value each index's lists allow: 1600; 50 + 143/144; 71 + 99/100.
constexpr int kWindowMax[4] = {0, 1600, 7343, 7199};

// None, each kind alone, all, and some mixed sets.
const unsigned kThornMasks[] = {0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40,
                                0x80, 0xFF, 0x89, 0x36, 0x0B, 0xF0};

class FullSweep : public testing::TestWithParam<std::tuple<int, unsigned>> {};

TEST_P(FullSweep, EveryValueAgreesForSmallRings) {
  const auto [indeks, mask] = GetParam();
  const ThornSet thorns = ThornSet::fromMask(mask);
  for (int v = 3; v <= 14; ++v)
    for (int br = 0; br <= kWindowMax[indeks]; ++br)
      ASSERT_EQ(engine(indeks, v, br, thorns), literal(indeks, v, br, thorns))
          << "indeks " << indeks << ", v " << v << ", br " << br << ", thorns " << mask;
}

INSTANTIATE_TEST_SUITE_P(IndicesAndThornSets, FullSweep,
                         testing::Combine(testing::Values(1, 2, 3), testing::ValuesIn(kThornMasks)),
                         [](const auto& info) {
                           return "index" + std::to_string(std::get<0>(info.param)) + "_thorns" +
                                  std::to_string(std::get<1>(info.param));
                         });

TEST(RandomQuestions, AgreeAcrossTheWindowsRanges) {
  std::mt19937 random(20261216);
  const auto pick = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  for (int i = 0; i < 3000; ++i) {
    const int indeks = pick(1, 3);
    // Every tenth question at the largest ring the window allows.
    const int v = i % 10 == 0 ? 100 : pick(0, 100);
    const ThornSet thorns = ThornSet::fromMask(static_cast<unsigned>(pick(0, 255)));
    // Half the values drawn near where rings of v vertices lie, half anywhere.
    const int typical = v * (indeks == 1 ? 5 : indeks == 2 ? 40 : 50);
    const int br = i % 2 ? pick(0, kWindowMax[indeks]) : std::min(kWindowMax[indeks], pick(0, typical + 50));
    ASSERT_EQ(engine(indeks, v, br, thorns), literal(indeks, v, br, thorns))
        << "question " << i << ": indeks " << indeks << ", v " << v << ", br " << br;
  }
}

}  // namespace
}  // namespace thornring
