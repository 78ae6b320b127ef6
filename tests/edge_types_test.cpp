/*
 * Checks the procedures that decide whether a one-ring molecule has ten given edge-type counts.
 * The TestA table puts whole questions about known molecules, while the tests of TestC, TestD,
 * TestE, TestF and TestG5 call one procedure directly with arguments chosen to meet a particular
 * condition. Some molecule constants feed several tables, so changing one alters rows in more than
 * one test. The rounding helper is checked apart, for ties and for the limits of 16 bits.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/dispatch.h"
#include "core/errors.h"
#include "edge/edge_types.h"
#include "procedures.h"

namespace thornring {
namespace {

// The ten edge-type counts in the procedures' order.
struct Counts {
  // The two digits are the degrees of the vertices an edge joins. Zero defaults let a constant
  // name only its non-zero counts, and designated initialisers must follow this declaration order.
  std::int16_t m11 = 0, m12 = 0, m13 = 0, m14 = 0, m22 = 0;
  std::int16_t m23 = 0, m24 = 0, m33 = 0, m34 = 0, m44 = 0;
};

std::int16_t askTestA(const ThornSet& t, const Counts& c) {
  // The counts share one type, so two swapped here would still compile and quietly ask about
  // another molecule.
  return testing_procedures::askTestA(
      t, {c.m11, c.m12, c.m13, c.m14, c.m22, c.m23, c.m24, c.m33, c.m34, c.m44});
}

// Thorn-set masks: bit k-1 allows kind k.
constexpr unsigned kNone = 0, kMethyl = 1, kEthyl = 2, kPropyl = 4, kIsopropyl = 8, kButyl = 16,
                   kIsobutyl = 32, kSecButyl = 64, kTertButyl = 128, kAll = 255;

// Counts of a few molecules, worked out by hand.
constexpr Counts kNothing{};
constexpr Counts kEthane{.m11 = 1};
constexpr Counts kPropane{.m12 = 2};
constexpr Counts kIsobutane{.m13 = 3};
constexpr Counts kCyclopropane{.m22 = 3};
// A 1-1 edge is a whole molecule by itself, since neither end has a further bond, so it can't
// belong to one with a ring.
constexpr Counts kCyclopropaneAndEthane{.m11 = 1, .m22 = 3};
// Ring degrees 3, 3, 2 give one 3-3 and two 2-3 edges; each methyl bond is a 1-3 edge.
constexpr Counts kDimethylcyclopropane12{.m13 = 2, .m23 = 2, .m33 = 1};
// Ring degrees 4, 3, 2 give one edge each of 3-4, 2-3 and 2-4. The two methyls on the degree-4
// vertex give m14, the other one m13.
constexpr Counts kTrimethylcyclopropane112{.m13 = 1, .m14 = 2, .m23 = 1, .m24 = 1, .m34 = 1};
// Two of the 2-3 edges lie in the ring; the third is the bond from the ring to the thorn.
constexpr Counts kEthylcyclopropane{.m12 = 1, .m22 = 1, .m23 = 3};
// Also the counts of ethylcyclobutane.
constexpr Counts kPropylcyclopropane{.m12 = 1, .m22 = 2, .m23 = 3};
// Also the counts of 1,2-dimethylcyclobutane.
constexpr Counts kIsopropylcyclopropane{.m13 = 2, .m22 = 1, .m23 = 2, .m33 = 1};
// Also the counts of 1-ethyl-2-methylcyclobutane: ring degrees 3, 3, 2, 2 give m33 1, m23 2 and
// m22 1, methyl adds m13 1, and ethyl adds m23 1 and m12 1. Hence the row allowing methyl and
// ethyl expects 1.
constexpr Counts kSecButylcyclopropane{.m12 = 1, .m13 = 1, .m22 = 1, .m23 = 3, .m33 = 1};
// The four 2-3 edges are two in the ring and the two bonds of the thorn's first carbon.
constexpr Counts kIsobutylcyclopropane{.m13 = 2, .m22 = 1, .m23 = 4};
// The thorn's first carbon has degree 4: its bond to the ring is the 3-4 edge, its three methyls
// the 1-4 edges.
constexpr Counts kTertButylcyclopropane{.m14 = 3, .m22 = 1, .m23 = 2, .m34 = 1};

// The verdict belongs to the counts and the allowed kinds, not to the molecule in the row's name,
// because one set of counts can fit several molecules. Rows with kAll & ~kMethyl allow the other
// seven kinds, to show that none of them can stand in for methyl.
TEST(TestA, MoleculesWithAndWithoutTheirThorns) {
  struct Case { const char* name; unsigned thorns; Counts counts; std::int16_t want; };
  const Case cases[] = {
      {"nothing asked, no thorns", kNone, kNothing, 0},
      {"nothing asked, every thorn", kAll, kNothing, 0},
      {"cyclopropane", kNone, kCyclopropane, 1},
      {"cyclopropane, every thorn allowed", kAll, kCyclopropane, 1},
      {"ethane has no ring", kAll, kEthane, 0},
      {"a ring and a separate edge", kAll, kCyclopropaneAndEthane, 0},
      {"propane is a tree", kAll, kPropane, 0},
      {"isobutane is a tree", kAll, kIsobutane, 0},
      {"1,2-dimethylcyclopropane", kMethyl, kDimethylcyclopropane12, 1},
      {"1,2-dimethylcyclopropane without methyl", kAll & ~kMethyl, kDimethylcyclopropane12, 0},
      {"1,1,2-trimethylcyclopropane", kMethyl, kTrimethylcyclopropane112, 1},
      {"1,1,2-trimethylcyclopropane without methyl", kAll & ~kMethyl, kTrimethylcyclopropane112, 0},
      {"ethylcyclopropane", kEthyl, kEthylcyclopropane, 1},
      {"ethylcyclopropane, methyl only", kMethyl, kEthylcyclopropane, 0},
      {"ethylcyclopropane, propyl only", kPropyl, kEthylcyclopropane, 0},
      {"ethylcyclopropane, (2-methyl-propyl) only", kIsobutyl, kEthylcyclopropane, 0},
      {"propylcyclopropane", kPropyl, kPropylcyclopropane, 1},
      {"propylcyclopropane's counts as ethylcyclobutane", kEthyl, kPropylcyclopropane, 1},
      {"propylcyclopropane, butyl only", kButyl, kPropylcyclopropane, 0},
      {"isopropylcyclopropane", kIsopropyl, kIsopropylcyclopropane, 1},
      {"isopropylcyclopropane's counts as 1,2-dimethylcyclobutane", kMethyl, kIsopropylcyclopropane, 1},
      {"isopropylcyclopropane, ethyl only", kEthyl, kIsopropylcyclopropane, 0},
      {"isopropylcyclopropane, (1-methyl-propyl) only", kSecButyl, kIsopropylcyclopropane, 0},
      {"(1-methyl-propyl)cyclopropane", kSecButyl, kSecButylcyclopropane, 1},
      {"(1-methyl-propyl)cyclopropane, isopropyl only", kIsopropyl, kSecButylcyclopropane, 0},
      {"(1-methyl-propyl)cyclopropane, methyl and ethyl", kMethyl | kEthyl, kSecButylcyclopropane, 1},
      {"(2-methyl-propyl)cyclopropane", kIsobutyl, kIsobutylcyclopropane, 1},
      {"(2-methyl-propyl)cyclopropane, ethyl only", kEthyl, kIsobutylcyclopropane, 0},
      {"(1,1-dimethyl-ethyl)cyclopropane", kTertButyl, kTertButylcyclopropane, 1},
      {"(1,1-dimethyl-ethyl)cyclopropane, methyl only", kMethyl, kTertButylcyclopropane, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(askTestA(ThornSet::fromMask(c.thorns), c.counts), c.want);
  }
}

TEST(TestA, TheQuestionRightAfterStartUpIsNo) {
  // No field is set, so the defaults of Question are themselves under test; changing them can
  // break this.
  Question startUp;  // edge types, all counts 0, no thorns
  EXPECT_EQ(decide(startUp), 0);
  EXPECT_EQ(answerText(decide(startUp)), "No, there is not");
}

std::int16_t askTestD(std::int16_t j1, std::int16_t j2, std::int16_t j3, std::int16_t j4,
                      const Counts& c, std::int16_t r, std::int16_t s) {
  return TestD(j1, j2, j3, j4, c.m11, c.m12, c.m13, c.m14, c.m22, c.m23, c.m24, c.m33, c.m34,
               c.m44, r, s);
}

// One ring with thorns needs n1 = n3 + 2·n4, and a tree has 2 more degree-1 vertices. The numbers
// come from edge ends: isobutane has n1 = 3 and n3 = 3/3 = 1, a tree. 1,1,2-trimethylcyclopropane
// has n3 = (1+1+1)/3 = 1 and n4 = (2+1+1)/4 = 1, so its n1 of 3 fits a ring.
TEST(TestD, DegreeRelationsAndSplits) {
  struct Case { const char* name; std::int16_t j1, j2, j3, j4; Counts counts; std::int16_t r, s, want; };
  const Case cases[] = {
      {"cyclopropane", 0, 0, 0, 0, kCyclopropane, 0, 0, 1},
      {"an edge between degree-1 vertices", 1, 1, 1, 1, kCyclopropaneAndEthane, 0, 0, 0},
      {"fewer 1-2 edges than cut-down thorns", 1, 1, 1, 1, kCyclopropane, 0, 1, 0},
      {"isobutane: n1 = n3 + 2 n4 + 2", 1, 1, 1, 1, kIsobutane, 0, 0, 0},
      {"2,2-dimethylpropane: n1 = n3 + 2 n4 + 2", 1, 1, 1, 1, Counts{.m14 = 4}, 0, 0, 0},
      {"degree-3 ends not divisible by 3", 1, 1, 1, 1, Counts{.m13 = 1, .m22 = 3}, 0, 0, 0},
      {"degree-4 ends not divisible by 4", 1, 1, 1, 1, Counts{.m14 = 1, .m22 = 3}, 0, 0, 0},
      {"1,2-dimethylcyclopropane: row 3 splits it", 1, 0, 0, 0, kDimethylcyclopropane12, 0, 0, 1},
      {"1,2-dimethylcyclopropane without methyl", 0, 0, 0, 0, kDimethylcyclopropane12, 0, 0, 0},
      {"1,1,2-trimethylcyclopropane: only the bound test finds it", 1, 1, 1, 0,
       kTrimethylcyclopropane112, 0, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(askTestD(c.j1, c.j2, c.j3, c.j4, c.counts, c.r, c.s), c.want);
  }
}

TEST(TestD, ATrialWithOneOneThreeEdgeLessThanTwiceRIsNo) {
  // An odd m13 - 2r lets the (2-methyl-propyl) trials go one step too far,
  // leaving m13 = 2r - 1; no split fits that.
  for (std::int16_t r = 0; r <= 2; ++r)
    for (std::int16_t j3 = 0; j3 <= 2; ++j3) {
      SCOPED_TRACE("r " + std::to_string(r) + ", isopropyl flag " + std::to_string(j3));
      // For r 0, 1 and 2 this passes m13 as -1, 1 and 3, so a negative count is among the inputs.
      // The arithmetic is done in int, hence the cast back.
      EXPECT_EQ(TestD(1, 1, j3, 1, 0, 2, static_cast<std::int16_t>(2 * r - 1), 0, 1, 4, 0, 1, 0, 0, r, 2), 0);
      // The same m13 again, now beside edges at degree-4 vertices: m14 2, m24 1 and m34 2.
      EXPECT_EQ(TestD(1, 1, j3, 1, 0, 1, static_cast<std::int16_t>(2 * r - 1), 2, 0, 3, 1, 0, 2, 0, r, 1), 0);
    }
}

// TestE judges a single split, so a 0 rules out that split and not the molecule.
TEST(TestE, OneSplit) {
  // Isopropylcyclopropane: m13 2, m22 1, m23 2, m33 1, n3 2; the isopropyl-thorn
  // sits on a degree-3 ring vertex (x = 1).
  struct Case { const char* name; std::int16_t j1, j3, r, x, y, u; std::int16_t want; };
  const Case cases[] = {
      {"isopropyl allowed", 0, 1, 0, 1, 0, 0, 1},
      {"one isopropyl-thorn more than r with flag 2", 0, 2, 0, 1, 0, 0, 0},
      {"the only isopropyl-thorn is the cut-down one", 0, 2, 1, 1, 0, 0, 1},
      {"more cut-down thorns than isopropyl-thorns", 0, 1, 2, 1, 0, 0, 0},
      {"isopropyl forbidden", 0, 0, 0, 1, 0, 0, 0},
      {"methyl forbidden but two methyl-thorns implied", 0, 1, 0, 0, 0, 0, 0},
      {"two methyl-thorns: 1,2-dimethylcyclobutane", 1, 0, 0, 0, 0, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixed arguments are the ten counts in their usual order, then n3: (2 + 2 + 2·1)/3 = 2,
    // as the 3-3 edge has two degree-3 ends.
    EXPECT_EQ(TestE(c.j1, 0, c.j3, 0, 0, 0, 2, 0, 1, 2, 0, 1, 0, 0, 2, c.r, 0, c.x, c.y, 0, c.u),
              c.want);
  }
  // 1,2-dimethylcyclopropane: the split of rows 1 and 2 implies -2 methyl-thorns
  // on degree-3 ring vertices; the all-zero split of row 3 fits.
  EXPECT_EQ(TestE(1, 0, 0, 0, 0, 0, 2, 0, 0, 2, 0, 1, 0, 0, 2, 0, 0, 1, 1, 0, 2), 0);
  // Flags, counts and n3 equal those of the call above; only the split differs, and with it the
  // answer.
  EXPECT_EQ(TestE(1, 0, 0, 0, 0, 0, 2, 0, 0, 2, 0, 1, 0, 0, 2, 0, 0, 0, 0, 0, 0), 1);
}

// The edges must close into one ring. Going round it, each step from degree-4 vertices to others
// is matched by a step back, so x24 + x34 is even; likewise x23 + x34 for degree 3. Even sums
// aren't enough: with x23 2 and x44 1 nothing links the 4-4 edge to the rest. A negative count is
// a no even where the other edges would close.
TEST(TestF, RingsFromTheirEdgeCounts) {
  struct Case { std::int16_t x22, x23, x24, x33, x34, x44, want; };
  const Case cases[] = {
      {2, 0, 0, 0, 0, 0, 0},  // two edges make no ring
      {3, 0, 0, 0, 0, 0, 1},
      {1, 2, 0, 1, 0, 0, 1},
      {1, 0, 0, 2, 0, 0, 0},  // 2-2 edges need 2-3 or 2-4 edges to meet the rest
      {0, 2, 0, 0, 0, 1, 0},
      {0, 1, 0, 0, 1, 0, 0},  // odd x24 + x34
      {0, 1, 0, 0, 0, 0, 0},  // odd x23 + x34
      {0, 0, 0, 2, 2, 0, 1},
      {0, 1, 1, 1, 1, 0, 1},
      {0, 0, 0, 3, 0, 0, 1},
      {0, 0, 0, 0, 0, 3, 1},
      {-1, 0, 0, 3, 0, 0, 0},
      {0, 0, 0, 3, 0, -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "TestF(" << c.x22 << ", " << c.x23 << ", " << c.x24
                                      << ", " << c.x33 << ", " << c.x34 << ", " << c.x44 << ")");
    EXPECT_EQ(TestF(c.x22, c.x23, c.x24, c.x33, c.x34, c.x44), c.want);
  }
}

std::int16_t askTestG5(std::int16_t j1, std::int16_t j2, std::int16_t j3, std::int16_t j4,
                       const Counts& c, std::int16_t n3, std::int16_t r) {
  // m11 is passed as 0 whatever c holds, and the argument after r is fixed at 0 too.
  return TestG5(j1, j2, j3, j4, 0, c.m12, c.m13, c.m14, c.m22, c.m23, c.m24, c.m33, c.m34, c.m44,
                n3, r, 0);
}

TEST(TestG5, Bounds) {
  // m13 4, m23 2, m24 2, m33 1, m34 1: t9 = DC(m13, 2) = 2, lo = hi = 1 without flag 2.
  constexpr Counts kTwoIsopropylSlots{.m13 = 4, .m23 = 2, .m24 = 2, .m33 = 1, .m34 = 1};
  struct Case { const char* name; std::int16_t j1, j2, j3, j4; Counts counts; std::int16_t n3, r, want; };
  // A 0 here isn't a final no: cyclopropane fails these bounds, yet TestD answers 1 for it.
  const Case cases[] = {
      {"K odd", 1, 1, 1, 1, Counts{.m24 = 1}, 0, 0, 0},
      {"2-2 edges but too few 2-3 and 2-4 edges", 1, 1, 1, 1, Counts{.m12 = 2, .m22 = 1}, 0, 0, 0},
      {"1,1,2-trimethylcyclopropane: lo = hi = 0", 1, 1, 1, 0, kTrimethylcyclopropane112, 1, 0, 1},
      {"cyclopropane: hi = -1 < lo = 0", 0, 0, 0, 0, kCyclopropane, 0, 0, 0},
      {"isopropyl allowed, r 1", 0, 1, 1, 1, kTwoIsopropylSlots, 3, 1, 1},
      {"flag 2 needs t9 = r", 0, 1, 2, 1, kTwoIsopropylSlots, 3, 1, 0},
      {"flag 2 with t9 = r", 0, 1, 2, 1, kTwoIsopropylSlots, 3, 2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(askTestG5(c.j1, c.j2, c.j3, c.j4, c.counts, c.n3, c.r), c.want);
  }
}

TEST(RoundHalfEven16, NearestWithHalvesToEven) {
  struct Case { double v; std::int16_t want; };
  // Truncation and floor each miss some of these: -0.7 truncates to 0 and -1.2 floors to -2, but
  // both must give -1. At -3.5 the tie goes to the even -4.
  const Case cases[] = {{1.5, 2},   {2.5, 2},     {3.5, 4},    {0.5, 0},     {-0.5, 0},
                        {-1.5, -2}, {-2.5, -2},   {2.4999, 2}, {2.5001, 3},  {1.0 / 3, 0},
                        {-7.0, -7}, {32767.4, 32767}, {-32768.4, -32768},
                        // Negative non-integers, whose truncation is one above the floor.
                        {-0.7, -1},   {-1.2, -1},   {-0.2, 0},   {-3.5, -4},
                        // The edges of 16 bits: -32768.5 goes to the even -32768.
                        {-32768.5, -32768}, {32766.5, 32766}, {-32767.5, -32768}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(roundHalfEven16(c.v), c.want);
  }
  // The range is judged after rounding: 32767.5 is a tie that goes to the even 32768, and -32768.6
  // rounds to -32769, both outside. NaN compares false with every bound, so a test that only asks
  // whether a value is too low or too high would let it through.
  for (const double outside : {32767.5, -32769.0, -32768.6, 32768.0, 32768.9, 40000.0, -1e300,
                               std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(outside);
    EXPECT_THROW(roundHalfEven16(outside), ArithmeticError);
  }
}

// TestC is compiled twice: for counts below 512 (every question of the window)
// and for any others. Both answer, and fail, as the procedure does.
TEST(TestC, AnswersAndFailsOnBothSidesOf512) {
  struct Case { const char* name; std::int16_t m22, m33; std::int16_t want; };
  // Marks rows that must throw; it can't be mistaken for a verdict, as those in the table are 0 or
  // 1.
  constexpr std::int16_t kFails = -1;
  // 500 3-3 edges have 1000 degree-3 ends, which 3 doesn't divide. 16384 is the first count whose
  // doubled value, 32768, passes the 16-bit maximum of 32767; 16383 would give 32766.
  const Case cases[] = {
      {"ring of 250 vertices", 250, 0, 1},
      {"ring of 600 vertices", 600, 0, 1},
      {"500 3-3 edges: degree sum not a multiple of 3", 0, 500, 0},
      {"16384 3-3 edges: their degree sum leaves 16 bits", 0, 16384, kFails},
      {"20000 3-3 edges", 0, 20000, kFails},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every thorn kind; only m22 and m33 given.
    const auto ask = [&] { return TestC(1, 1, 1, 1, 1, 0, 0, 0, 0, c.m22, 0, 0, c.m33, 0, 0, 0); };
    if (c.want == kFails)
      EXPECT_THROW(ask(), ArithmeticError);
    else
      EXPECT_EQ(ask(), c.want);
  }
}

}  // namespace
}  // namespace thornring
