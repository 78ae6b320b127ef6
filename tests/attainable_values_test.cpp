/*
 * Checks the sets of index values that molecules of a given size can take. ValueSet is tested
 * first, for shifting and merging, then EdgeIndexSpectrum, which gives the values for an index
 * kind, a mask of allowed thorns and a number of vertices. edgeIndexSpectrum hands out spectra
 * from a shared cache, so the tests that depend on a cold start clear it first. The last test
 * compares random questions with a separate reference.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <thread>
#include <vector>

#include "core/errors.h"
#include "core/index_kind.h"
#include "core/question.h"
#include "edge/edge_index.h"
#include "edge/attainable_values.h"
#include "tests/reference/edge_index_literal.h"
#include "procedures.h"

namespace thornring {
namespace {

TEST(ValueSet, ShiftsAcrossWordBoundaries) {
  struct Case { std::vector<int> members; int shift; std::vector<int> want; };
  // Members and shifts lie around multiples of 64, as in 63 + 1 = 64 and 130 + 65 = 195. The
  // largest value kept is 7500: shifting by 100 keeps 7400 as 7500 and drops 7500.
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
  // Values outside 0 to 7500 are answered with false, so callers may ask without checking the
  // range.
  EXPECT_FALSE(set.contains(-1));
  EXPECT_FALSE(set.contains(7501));
}

TEST(Spectrum, ValuesOfSmallRings) {
  using enum IndexKind;
  // A bare ring of five has 5 bonds of 2·2, giving 20; a ring of four with a methyl gives 2·4 +
  // 2·6 + 3 = 23.
  EXPECT_EQ(EdgeIndexSpectrum(Zagreb, 0x01).values(5), (std::vector<int>{20, 23, 27, 28}));
  EXPECT_EQ(EdgeIndexSpectrum(Zagreb, 0x02).values(5), (std::vector<int>{20, 24}));
  EXPECT_EQ(EdgeIndexSpectrum(Zagreb, 0xFF).values(5), (std::vector<int>{20, 23, 24, 27, 28}));
  // Stored in 144ths: the ring of three with a methyl gives 36 + 2·24 + 48 = 132, the bare ring of
  // four 4·36 = 144.
  EXPECT_EQ(EdgeIndexSpectrum(ModifiedZagreb, 0x01).values(4), (std::vector<int>{132, 144}));
  // Stored in hundredths, with each bond's term already a whole number: 50 + 2·41 + 58 = 190. The
  // unrounded sum is about 1.894.
  EXPECT_EQ(EdgeIndexSpectrum(Randic, 0x01).values(4), (std::vector<int>{190, 200}));
  EXPECT_EQ(EdgeIndexSpectrum(Randic, 0x00).values(3), (std::vector<int>{150}));
  EXPECT_TRUE(EdgeIndexSpectrum(Zagreb, 0xFF).values(2).empty());
  EXPECT_TRUE(EdgeIndexSpectrum().values(5).empty());
  // A bare ring is the only graph without thorns: one value per size.
  const EdgeIndexSpectrum bare(Zagreb, 0x00);
  for (int v = 3; v <= 101; ++v) EXPECT_EQ(bare.values(v), std::vector<int>{4 * v});
}

TEST(Spectrum, ThornMaskCountsOnlyFlagsOfOne) {
  // The first, fifth and eighth flags are 1 and set bits 0, 4 and 7: 0x01 + 0x10 + 0x80 = 0x91.
  EXPECT_EQ(allowedThornMask(1, 0, 2, -1, 1, 0, 0, 1), 0x91u);
  EXPECT_EQ(allowedThornMask(0, 0, 0, 0, 0, 0, 0, 0), 0u);
  EXPECT_EQ(allowedThornMask(1, 1, 1, 1, 1, 1, 1, 1), 0xFFu);
}

TEST(Spectrum, CachedAndColdAnswersAgree) {
  clearEdgeIndexSpectrumCache();
  const auto cold = edgeIndexSpectrum(IndexKind::ModifiedZagreb, 0x2D);
  const auto warm = edgeIndexSpectrum(IndexKind::ModifiedZagreb, 0x2D);
  EXPECT_EQ(cold, warm);  // the same spectrum, not a recomputation
  clearEdgeIndexSpectrumCache();
  const auto again = edgeIndexSpectrum(IndexKind::ModifiedZagreb, 0x2D);
  // cold is still read after the cache was cleared, so what edgeIndexSpectrum returns must keep
  // its spectrum alive without the cache.
  for (int v = 0; v <= 101; ++v) EXPECT_EQ(again->values(v), cold->values(v)) << v;
}

// A mask naming a ninth kind is a caller's mistake; cutting it down to the
// eight kinds would answer a question nobody asked.
TEST(Spectrum, RefusesAMaskBeyondTheEightKinds) {
  for (const unsigned mask : {0x100u, 0x1FFu, 0xFFFFFFFFu}) {
    EXPECT_THROW(edgeIndexSpectrum(IndexKind::Zagreb, mask), InputError) << mask;
    EXPECT_THROW(EdgeIndexSpectrum(IndexKind::Randic, mask), InputError) << mask;
  }
  EXPECT_NO_THROW(edgeIndexSpectrum(IndexKind::Zagreb, 0xFFu));
}

// Many threads asking at once, cold and warm spectra mixed, get the same
// answers as one thread alone. scripts/sanitize runs this under
// ThreadSanitizer too.
TEST(Spectrum, ConcurrentQuestionsAgreeWithSequentialOnes) {
  clearEdgeIndexSpectrumCache();
  struct Ask { IndexKind kind; unsigned mask; int v; int value; };
  std::vector<Ask> asks;
  std::mt19937 random(11);
  for (int i = 0; i < 400; ++i) {
    const IndexKind kind = kIndexKinds[random() % 3];
    // The masks are 0, 37, 74, 111, 148 and 185, all within eight bits. Three kinds and six masks
    // make at most 18 spectra for 400 questions, so threads often want the same one.
    asks.push_back({kind, static_cast<unsigned>(random() % 6) * 37u, static_cast<int>(random() % 30),
                    static_cast<int>(random() % 400)});
  }
  // Not vector<bool>: that packs its elements into shared words, and threads writing neighbouring
  // answers would race.
  std::vector<char> concurrent(asks.size());
  {
    // Each jthread joins when destroyed, so the closing brace waits for all four before the
    // answers are read.
    std::vector<std::jthread> threads;
    for (int t = 0; t < 4; ++t)
      threads.emplace_back([&, t] {
        // Thread t takes questions t, t + 4, t + 8 and so on, so no two threads write the same
        // element.
        for (std::size_t i = static_cast<std::size_t>(t); i < asks.size(); i += 4)
          concurrent[i] = edgeIndexSpectrum(asks[i].kind, asks[i].mask)->attainable(asks[i].v, asks[i].value);
      });
  }
  // These spectra are built directly, without the cache, so a fault in sharing cannot affect both
  // sides.
  std::map<std::pair<IndexKind, unsigned>, EdgeIndexSpectrum> alone;
  for (std::size_t i = 0; i < asks.size(); ++i) {
    const auto key = std::pair(asks[i].kind, asks[i].mask);
    if (!alone.contains(key)) alone.emplace(key, EdgeIndexSpectrum(key.first, key.second));
    ASSERT_EQ(concurrent[i] != 0, alone.at(key).attainable(asks[i].v, asks[i].value)) << i;
  }
}

int engine(int indeks, int v, int br, ThornSet t) {
  return testing_procedures::askJeLiIndeks(indeks, v, br, t);
}
int literal(int indeks, int v, int br, ThornSet t) {
  return testing_procedures::askLiteralJeLiIndeks(indeks, v, br, t);
}

// A quick agreement check on small rings; the full sweeps live in
// edge_index_sweep_test.
TEST(Spectrum, AgreesWithTheReferenceOnRandomSmallQuestions) {
  std::mt19937 random(7);
  const auto pick = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  for (int i = 0; i < 300; ++i) {
    // The ranges include sizes too small for a ring and negative values; both sides must agree on
    // those too.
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
