/*
 * Asks whether a ring of v vertices, thorns included, can have a given edge index value, and
 * compares the yes or no with sums worked out by hand. Questions go through ask; attainable turns
 * a whole range of them into the set of values answered yes, so surplus values fail as well as
 * missing ones. The later tests turn to trees, odd arguments, the order of questions and the
 * largest arguments accepted.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/errors.h"
#include "core/question.h"
#include "edge/edge_index.h"
#include "procedures.h"

namespace thornring {
namespace {

// The expected values weigh an edge between degrees a and b as a·b for 1, 144/(a·b) for 2, and
// 100/sqrt(a·b) rounded per edge for 3. A 2-3 edge counts 6, 24 and 41.
enum Index { Zagreb = 1, Modified = 2, Randic = 3 };

int ask(int indeks, int v, int br, ThornSet t) {
  return testing_procedures::askJeLiIndeks(indeks, v, br, t);
}

// The scan includes maxValue, which must not exceed 7500: beyond that ask throws InputError.
std::set<int> attainable(int indeks, int v, int maxValue, ThornSet t) {
  std::set<int> values;
  for (int br = 0; br <= maxValue; ++br)
    if (ask(indeks, v, br, t)) values.insert(br);
  return values;
}

const ThornSet kMethyl = ThornSet::fromMask(0b1);
const ThornSet kEthyl = ThornSet::fromMask(0b10);

struct SpectrumCase {
  const char* what;
  int indeks, v, maxValue;
  ThornSet thorns;
  std::set<int> want;
};

// For v=5 with methyl: five-ring 5·4 = 20; four-ring with one thorn 4+4+6+6+3 = 23; three-ring
// with thorns on two vertices 9+6+6+3+3 = 27, or both on one 8+8+4+4+4 = 28.
TEST(EdgeIndex, SmallRingsGiveExactlyTheseValues) {
  const SpectrumCase cases[] = {
      {"bare three-ring, Zagreb", Zagreb, 3, 1600, ThornSet::none(), {12}},
      {"bare three-ring, modified", Modified, 3, 7343, ThornSet::none(), {108}},
      {"bare three-ring, Randic", Randic, 3, 7199, ThornSet::none(), {150}},
      {"v=4 no thorns", Zagreb, 4, 1600, ThornSet::none(), {16}},
      {"v=4 methyl", Zagreb, 4, 1600, kMethyl, {16, 19}},
      {"v=5 methyl", Zagreb, 5, 1600, kMethyl, {20, 23, 27, 28}},
      {"v=5 ethyl", Zagreb, 5, 1600, kEthyl, {20, 24}},
      {"v=5 all", Zagreb, 5, 1600, ThornSet::all(), {20, 23, 24, 27, 28}},
      {"v=4 methyl, modified", Modified, 4, 7343, kMethyl, {132, 144}},
      {"v=4 methyl, Randic", Randic, 4, 7199, kMethyl, {190, 200}},
      // Isopropyl on a three-ring: ring 9+6+6, bond 3·3, two inner edges 3 each.
      {"v=6 isopropyl", Zagreb, 6, 1600, ThornSet::fromMask(0b1000), {24, 31}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(attainable(c.indeks, c.v, c.maxValue, c.thorns), c.want);
  }
}

// These are the trees' own Zagreb sums, 2+4+2, 3+3+3 and 1, so a search that ignored the ring
// would say yes.
TEST(EdgeIndex, TreesAreNeverFound) {
  EXPECT_EQ(ask(Zagreb, 4, 8, ThornSet::all()), 0);   // the four-carbon chain
  EXPECT_EQ(ask(Zagreb, 4, 9, ThornSet::all()), 0);   // the four-carbon star
  EXPECT_EQ(ask(Zagreb, 2, 1, ThornSet::all()), 0);   // ethane
}

TEST(EdgeIndex, TooFewVerticesOrNoValueIsNo) {
  // A v below 3 is settled before the value's bound: 30000 gives 0 here, while 7501 with v 5
  // throws.
  for (int v : {-5, 0, 1, 2})
    for (int br : {0, 1, 4, 12, 150, 7500, 30000}) EXPECT_EQ(ask(Zagreb, v, br, ThornSet::all()), 0);
  for (int indeks : {Zagreb, Modified, Randic}) {
    EXPECT_EQ(ask(indeks, 3, 0, ThornSet::all()), 0);
    EXPECT_EQ(ask(indeks, 10, -4, ThornSet::all()), 0);
  }
}

TEST(EdgeIndex, UnknownIndexNeverCloses) {
  for (int br : {0, 1, 12, 100}) EXPECT_EQ(ask(0, 5, br, ThornSet::all()), 0);
  // 12 is the bare three-ring's Zagreb value, so treating index 4 as index 1 would show.
  EXPECT_EQ(ask(4, 3, 12, ThornSet::none()), 0);
}

TEST(EdgeIndex, FlagOfTwoForbidsLikeZero) {
  ThornSet two = ThornSet::none();
  two.i1 = 2;
  // 19 needs a methyl thorn; 16 is the bare four-ring.
  EXPECT_EQ(ask(Zagreb, 4, 19, two), 0);
  EXPECT_EQ(ask(Zagreb, 4, 16, two), 1);
  two.i1 = -1;
  EXPECT_EQ(ask(Zagreb, 4, 19, two), 0);
}

TEST(EdgeIndex, VerdictDoesNotDependOnEarlierQuestions) {
  struct Probe { int indeks, v, br; ThornSet thorns; int want; };
  const std::vector<Probe> probes = {
      {Zagreb, 4, 19, kMethyl, 1}, {Zagreb, 4, 17, kMethyl, 0}, {Zagreb, 5, 24, kEthyl, 1},
      {Modified, 4, 144, kMethyl, 1}, {Modified, 4, 140, kMethyl, 0},
      {Randic, 4, 190, kMethyl, 1}, {Randic, 3, 151, ThornSet::all(), 0}};
  // Each probe answered first, then after large questions about other
  // spectra and far beyond the probe's range.
  for (const auto& p : probes) EXPECT_EQ(ask(p.indeks, p.v, p.br, p.thorns), p.want);
  // Only the effect on later answers matters, so these results are dropped.
  ask(Modified, 100, 7343, ThornSet::all());
  ask(Zagreb, 60, 1600, ThornSet::all());
  ask(Randic, 101, 7500, ThornSet::all());
  for (const auto& p : probes) EXPECT_EQ(ask(p.indeks, p.v, p.br, p.thorns), p.want);
}

TEST(EdgeIndex, LargestWindowQuestions) {
  // A bare ring of 100 vertices has Zagreb 400; methyl thorns on it add 3 + ... each.
  EXPECT_EQ(ask(Zagreb, 100, 400, ThornSet::none()), 1);
  // Without thorns the only Zagreb value is 4·v, and 404 belongs to v 101.
  EXPECT_EQ(ask(Zagreb, 100, 404, ThornSet::none()), 0);
  EXPECT_EQ(ask(Randic, 100, 5000, ThornSet::none()), 1);
  EXPECT_EQ(ask(Modified, 100, 3600, ThornSet::none()), 1);
}

TEST(EdgeIndex, ArgumentsBeyondTheTablesAreRefused) {
  EXPECT_THROW(ask(Zagreb, 102, 12, ThornSet::none()), InputError);
  EXPECT_THROW(ask(Zagreb, 5, 7501, ThornSet::none()), InputError);
  EXPECT_THROW(ask(Zagreb, 32767, 32767, ThornSet::all()), InputError);
  EXPECT_EQ(ask(Zagreb, 101, 404, ThornSet::none()), 1);  // the table's own bounds still work
  EXPECT_EQ(ask(Zagreb, 5, 7500, ThornSet::none()), 0);
}

}  // namespace
}  // namespace thornring
