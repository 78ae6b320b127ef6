/*
 * Checks the verdict, 1 or 0, on whether some ring of at least three vertices, carrying only
 * allowed thorns, has exactly n1, n2, n3 and n4 vertices of degrees 1 to 4. The tests put their
 * questions through realisable, often as tables of rows that expectVerdicts runs. Many rows come
 * in pairs on either side of a limit, and the exhaustive tests compare small counts with graphs
 * that RingGraphs builds. The last tests take the counts up to 250 and then past 16 bits, where an
 * exception must replace the verdict.
 */
#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/question.h"
#include "ring_graphs.h"
#include "vertex/degree_counts.h"
#include "procedures.h"

namespace thornring {
namespace {

// Thorn sets as masks, bit k-1 for kind k in the window's order.
constexpr unsigned kNone = 0, kMethyl = 1, kEthyl = 2, kPropyl = 4, kIsopropyl = 8, kButyl = 16,
                   kMethylPropyl2 = 32, kMethylPropyl1 = 64, kDimethylEthyl = 128, kAll = 255;

std::int16_t realisable(const ThornSet& t, int n1, int n2, int n3, int n4) {
  return testing_procedures::askJeLiVrhovi(t, n1, n2, n3, n4);
}

struct Case {
  unsigned thorns;
  int n1, n2, n3, n4;
  std::int16_t want;
};

void expectVerdicts(const std::vector<Case>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "thorns 0x" << std::hex << c.thorns << std::dec << " counts ("
                                      << c.n1 << ", " << c.n2 << ", " << c.n3 << ", " << c.n4 << ")");
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch; the trace tells
    // which row failed.
    EXPECT_EQ(realisable(ThornSet::fromMask(c.thorns), c.n1, c.n2, c.n3, c.n4), c.want);
  }
}

TEST(DegreeCounts, PendantCountMustMatchTheOneRing) {
  for (unsigned mask = 0; mask <= kAll; ++mask) {
    SCOPED_TRACE(mask);
    EXPECT_EQ(realisable(ThornSet::fromMask(mask), 2, 5, 0, 0), 0);  // 2 != 2·0 + 0
  }
}

// A ring needs three vertices, so two of degree 2 are refused. A methyl adds one pendant vertex
// and raises its ring vertex to degree 3, a second one to degree 4: 125 ring vertices with two
// methyls each give (250, 0, 0, 125).
TEST(DegreeCounts, BareRingsAndMethyl) {
  expectVerdicts({
      {kNone, 0, 3, 0, 0, 1},   {kNone, 0, 250, 0, 0, 1}, {kNone, 0, 2, 0, 0, 0},
      {kNone, 1, 3, 1, 0, 0},   {kMethyl, 1, 2, 1, 0, 1}, {kMethyl, 1, 1, 1, 0, 0},
      {kMethyl, 0, 2, 0, 0, 0}, {kMethyl, 250, 0, 250, 0, 1}, {kMethyl, 250, 0, 0, 125, 1},
  });
}

// Butyl brings three degree-2 vertices of its own, so with the two bare vertices of a three-ring
// it needs n2 = 5. A tert-butyl brings its own degree-4 vertex, so two of them on one ring vertex
// give n4 = 3, and n4 = 2 with n3 = 0 fits no graph.
TEST(DegreeCounts, EachThornKindAlone) {
  expectVerdicts({
      {kEthyl, 1, 3, 1, 0, 1},          {kEthyl, 1, 2, 1, 0, 0},
      {kPropyl, 1, 4, 1, 0, 1},         {kPropyl, 1, 3, 1, 0, 0},
      {kButyl, 1, 5, 1, 0, 1},          {kButyl, 1, 4, 1, 0, 0},
      {kIsopropyl, 2, 2, 2, 0, 1},      {kIsopropyl, 2, 1, 2, 0, 0},
      {kIsopropyl, 1, 3, 1, 0, 0},  // an odd number of pendant vertices needs a chain thorn
      {kMethylPropyl2, 2, 3, 2, 0, 1},  {kMethylPropyl1, 2, 3, 2, 0, 1},
      {kMethylPropyl2, 2, 2, 2, 0, 0},  {kMethylPropyl1, 2, 2, 2, 0, 0},
      {kDimethylEthyl, 3, 2, 1, 1, 1},  {kDimethylEthyl, 6, 2, 0, 3, 1},
      {kDimethylEthyl, 3, 1, 1, 1, 0},  {kDimethylEthyl, 2, 2, 0, 1, 0},
      {kDimethylEthyl, 4, 2, 0, 2, 0},
  });
}

// The first row is one ethyl and one isopropyl on a three-ring: 1 + 2 pendants, degree 3 twice in
// the ring and once in the isopropyl, degree 2 once in the ethyl and once in the ring.
TEST(DegreeCounts, MixedThornSets) {
  expectVerdicts({
      {kEthyl | kIsopropyl, 3, 2, 3, 0, 1},
      {kEthyl | kMethylPropyl2, 3, 3, 3, 0, 1},
      {kEthyl | kMethylPropyl2, 3, 2, 3, 0, 0},
      {kIsopropyl | kDimethylEthyl, 5, 1, 3, 1, 1},   // one of each on a ring of three
      {kIsopropyl | kDimethylEthyl, 5, 0, 3, 1, 0},
      {kButyl | kDimethylEthyl, 4, 4, 2, 1, 1},       // butyl and tert-butyl on a ring of three
      {kButyl | kDimethylEthyl, 4, 3, 2, 1, 0},
      {kAll & ~kMethyl, 1, 3, 1, 0, 1},
      {kAll & ~kMethyl, 1, 2, 1, 0, 0},
  });
}

// 83 butyls use 249 of the 250 degree-2 vertices, while 84 would need 252. 83 tert-butyls give 249
// pendants; 41 ring vertices carry two each and one carries the last, so n4 = 83 + 41 = 124 and n3
// = 1.
TEST(DegreeCounts, LargeCounts) {
  expectVerdicts({
      {kEthyl, 250, 250, 250, 0, 1},       {kEthyl, 250, 249, 250, 0, 0},
      {kButyl, 83, 250, 83, 0, 1},         {kButyl, 84, 250, 84, 0, 0},
      {kIsopropyl, 250, 0, 250, 0, 1},     {kIsopropyl, 249, 250, 249, 0, 0},
      {kDimethylEthyl, 249, 0, 1, 124, 1}, {kDimethylEthyl, 250, 250, 0, 125, 0},
      {kNone, 0, 250, 250, 0, 0},          {kMethyl, 250, 250, 0, 125, 1},
  });
}

// With a flag of 1 the first four count vectors would be realisable, so their 0 shows that 2 and
// -1 do not allow a thorn.
TEST(DegreeCounts, OnlyAFlagOfOneAllows) {
  const ThornSet methylTwo{2, 0, 0, 0, 0, 0, 0, 0};
  const ThornSet ethylTwo{0, 2, 0, 0, 0, 0, 0, 0};
  const ThornSet tertTwo{0, 0, 0, 0, 0, 0, 0, 2};
  const ThornSet ethylMinusOne{0, -1, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(realisable(methylTwo, 1, 2, 1, 0), 0);
  EXPECT_EQ(realisable(ethylTwo, 1, 3, 1, 0), 0);
  EXPECT_EQ(realisable(tertTwo, 3, 2, 1, 1), 0);
  EXPECT_EQ(realisable(ethylMinusOne, 1, 3, 1, 0), 0);
  EXPECT_EQ(realisable(methylTwo, 0, 3, 0, 0), 1);  // a bare ring needs no thorn
}

// Agrees with graphs built from ring vertices and thorn skeletons, for every
// count vector with n1 ... n4 <= 12.
void expectAgreesWithBuiltGraphs(unsigned mask) {
  constexpr int kMax = 12;
  const ThornSet thorns = ThornSet::fromMask(mask);
  const testing_oracle::RingGraphs graphs(thorns, kMax, kMax, kMax);
  // One call covers 13^4 = 28561 count vectors. ASSERT_EQ returns from this function only, so
  // after a mismatch the caller still goes on to its next thorn set.
  for (int n1 = 0; n1 <= kMax; ++n1)
    for (int n2 = 0; n2 <= kMax; ++n2)
      for (int n3 = 0; n3 <= kMax; ++n3)
        for (int n4 = 0; n4 <= kMax; ++n4)
          ASSERT_EQ(realisable(thorns, n1, n2, n3, n4), graphs.realisable(n1, n2, n3, n4) ? 1 : 0)
              << "thorns 0x" << std::hex << mask << std::dec << " counts (" << n1 << ", " << n2
              << ", " << n3 << ", " << n4 << ")";
}

TEST(DegreeCounts, AgreesWithBuiltGraphsForEachThornKindAloneNoneAndAll) {
  expectAgreesWithBuiltGraphs(kNone);
  expectAgreesWithBuiltGraphs(kAll);
  for (int kind = 0; kind < kThornKinds; ++kind) expectAgreesWithBuiltGraphs(1u << kind);
}

TEST(DegreeCounts, AgreesWithBuiltGraphsForEveryThornSet) {
  for (unsigned mask = 0; mask <= kAll; ++mask) expectAgreesWithBuiltGraphs(mask);
}

// Every reduced thorn set (shortest chain, leanest branch, tert or not), with
// and without methyl.
std::vector<unsigned> reducedThornClasses() {
  // 4 · 3 · 2 · 2 = 48 masks. kMethylPropyl1 needs no mask of its own, since it adds the same
  // degrees as kMethylPropyl2: two pendants, one vertex of degree 2 and one of degree 3.
  std::vector<unsigned> masks;
  for (unsigned chain : {kNone, kEthyl, kPropyl, kButyl})
    for (unsigned branch : {kNone, kIsopropyl, kMethylPropyl2})
      for (unsigned tert : {kNone, kDimethylEthyl})
        for (unsigned methyl : {kNone, kMethyl}) masks.push_back(chain | branch | tert | methyl);
  return masks;
}

TEST(DegreeCounts, NoFailureOnTheWindowsCounts) {
  for (unsigned mask : reducedThornClasses()) {
    const ThornSet thorns = ThornSet::fromMask(mask);
    // n1 is derived as n3 + 2·n4, so each vector meets the pendant rule instead of being refused
    // by it. Only the absence of an exception is checked; the verdict itself is ignored.
    for (int n2 : {0, 1, 2, 3, 4, 100, 248, 249, 250})
      for (int n4 = 0; n4 <= 125; ++n4)
        for (int n3 = 0; n3 + 2 * n4 <= 250; ++n3)
          ASSERT_NO_THROW(realisable(thorns, n3 + 2 * n4, n2, n3, n4))
              << "thorns 0x" << std::hex << mask << std::dec << " counts (" << n3 + 2 * n4 << ", "
              << n2 << ", " << n3 << ", " << n4 << ")";
  }
}

// At 3000 both sums named below are only 3000, so that failure arises elsewhere in the arithmetic.
// In the other rows 2·1 + 32767 = 32769 and 32767 + 1 + 0 = 32768 pass the 16-bit maximum of
// 32767.
TEST(DegreeCounts, CountsFarBeyondTheWindowFailAsArithmetic) {
  const ThornSet isopropyl = ThornSet::fromMask(kIsopropyl);
  EXPECT_THROW(realisable(isopropyl, 3000, 0, 3000, 0), ArithmeticError);
  EXPECT_THROW(realisable(isopropyl, 32767, 0, 32767, 1), ArithmeticError);  // 2·n4 + n3
  EXPECT_THROW(realisable(isopropyl, 1, 32767, 1, 0), ArithmeticError);      // n2 + n3 + n4
}

}  // namespace
}  // namespace thornring
