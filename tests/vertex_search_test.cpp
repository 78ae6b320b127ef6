/*
 * Checks the yes-or-no answers of askGlavnaVrhovi to questions about vertex degrees, in two ways.
 * Tables of fixed cases run through expectVerdicts, while a parameterised fixture enumerates ring
 * graphs per thorn set, collects the values they attain and compares each answer with those sets.
 * Both ways go through ask, which turns a Prescribed into flags and plain numbers. The tests for
 * odd flag values and for arithmetic failure call the procedure directly, since ask can only
 * produce flags of 0 and 1.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <set>
#include <tuple>

#include "core/errors.h"
#include "core/question.h"
#include "ring_graphs.h"
#include "vertex/vertex_search.h"
#include "procedures.h"

namespace thornring {
namespace {

// Thorn sets as masks, bit k-1 for kind k in the window's order.
constexpr unsigned kNone = 0, kMethyl = 1, kEthyl = 2, kPropyl = 4, kIsopropyl = 8, kButyl = 16,
                   kMethylPropyl2 = 32, kMethylPropyl1 = 64, kDimethylEthyl = 128, kAll = 255;

using Counts = std::array<int, 4>;

// What a question prescribes; whatever is left empty is free.
struct Prescribed {
  std::optional<Counts> counts;
  // modified144 is the modified index times 144, which keeps it whole: a vertex of degree 1, 2, 3
  // or 4 adds 144, 36, 16 or 9.
  std::optional<int> vertices, zagreb, modified144;
};

// A flag is 1 exactly when its optional holds a value, so a prescribed 0 differs from a free
// value. Zero vertices is answered 0, while an empty vertices is no condition at all. The zeros
// passed for free values are mere fillers.
std::int16_t ask(unsigned mask, const Prescribed& p) {
  const ThornSet t = ThornSet::fromMask(mask);
  const Counts counts = p.counts.value_or(Counts{});
  return testing_procedures::askGlavnaVrhovi(
      t, {p.counts ? 1 : 0, p.vertices ? 1 : 0, p.zagreb ? 1 : 0, p.modified144 ? 1 : 0}, counts,
      p.vertices.value_or(0), p.zagreb.value_or(0), p.modified144.value_or(0));
}

std::string describe(unsigned mask, const Prescribed& p) {
  std::ostringstream out;
  // std::hex stays in force on the stream, so std::dec has to follow the mask or the numbers after
  // it would print in hexadecimal too.
  out << "thorns 0x" << std::hex << mask << std::dec;
  if (p.counts) out << " counts (" << (*p.counts)[0] << ", " << (*p.counts)[1] << ", " << (*p.counts)[2] << ", " << (*p.counts)[3] << ")";
  if (p.vertices) out << " n " << *p.vertices;
  if (p.zagreb) out << " M1 " << *p.zagreb;
  if (p.modified144) out << " modified " << *p.modified144 << "/144";
  return out.str();
}

struct Case {
  unsigned thorns;
  Prescribed prescribed;
  std::int16_t want;
};

void expectVerdicts(const std::vector<Case>& cases) {
  for (const auto& c : cases) {
    // The trace names the question in a failure message, and EXPECT_EQ lets the remaining cases
    // run after a failure.
    SCOPED_TRACE(describe(c.thorns, c.prescribed));
    EXPECT_EQ(ask(c.thorns, c.prescribed), c.want);
  }
}

Prescribed counts(int n1, int n2, int n3, int n4) { return {Counts{n1, n2, n3, n4}, {}, {}, {}}; }

// Thorns are allowed, not required, so a bare ring answers the empty question for each of the 256
// masks.
TEST(VertexSearch, NothingPrescribedIsAlwaysYes) {
  for (unsigned mask = 0; mask <= kAll; ++mask) EXPECT_EQ(ask(mask, {}), 1) << mask;
}

// The smallest ring has three vertices, and from there on a bare ring exists for each n, whatever
// thorns are allowed.
TEST(VertexSearch, NumberOfVerticesOnly) {
  expectVerdicts({
      {kNone, {{}, 2, {}, {}}, 0}, {kNone, {{}, 3, {}, {}}, 1}, {kNone, {{}, 100, {}, {}}, 1},
      {kAll, {{}, 0, {}, {}}, 0},  {kAll, {{}, 2, {}, {}}, 0},  {kAll, {{}, 3, {}, {}}, 1},
  });
}

// One methyl adds 6 to a ring's M1: 1 for itself and 5 for its ring vertex going from 4 to 9. So
// 50 is a ring of eleven with one methyl, 44 + 6. One dimethylethyl per ring vertex adds 24 and
// keeps M1 a multiple of 4, and two on one vertex give at least 62, so 58 is out of reach.
TEST(VertexSearch, ZagrebOnly) {
  expectVerdicts({
      // Bare rings are the only graphs without thorns: M1 = 4 per ring vertex.
      {kNone, {{}, {}, 12, {}}, 1}, {kNone, {{}, {}, 16, {}}, 1}, {kNone, {{}, {}, 1600, {}}, 1},
      {kNone, {{}, {}, 14, {}}, 0}, {kNone, {{}, {}, 18, {}}, 0}, {kNone, {{}, {}, 8, {}}, 0},
      {kNone, {{}, {}, 1598, {}}, 0},
      {kMethyl, {{}, {}, 12, {}}, 1}, {kMethyl, {{}, {}, 16, {}}, 1},
      {kMethyl, {{}, {}, 14, {}}, 0}, {kMethyl, {{}, {}, 49, {}}, 0},
      {kMethyl, {{}, {}, 50, {}}, 1}, {kMethyl, {{}, {}, 52, {}}, 1},
      {kDimethylEthyl, {{}, {}, 58, {}}, 0}, {kDimethylEthyl, {{}, {}, 60, {}}, 1},
      {kDimethylEthyl, {{}, {}, 136, {}}, 1},
  });
}

TEST(VertexSearch, ZagrebOddValuesAreNeverAttained) {
  // M1 sums squared degrees, so it has the parity of twice the number of edges.
  for (unsigned mask : {kNone, kMethyl, kEthyl, kDimethylEthyl, kAll})
    for (int izg : {1, 13, 51, 135, 1599}) {
      SCOPED_TRACE(describe(mask, {{}, {}, izg, {}}));
      EXPECT_EQ(ask(mask, {{}, {}, izg, {}}), 0);
    }
}

TEST(VertexSearch, ZagrebThresholdsOfEachKind) {
  // The first even value at or above each kind's threshold, and the window's last.
  const std::pair<unsigned, int> firstEven[] = {
      {kMethyl, 50},  {kEthyl, 72},          {kPropyl, 88},          {kIsopropyl, 78},
      {kButyl, 104},  {kMethylPropyl2, 116}, {kMethylPropyl1, 124},  {kDimethylEthyl, 136}};
  // Two neighbouring even values cover both remainders modulo 4, which matters because a longer
  // ring changes M1 only in steps of 4.
  for (const auto& [mask, izg] : firstEven)
    for (int value : {izg, izg + 2, 1600}) {
      SCOPED_TRACE(describe(mask, {{}, {}, value, {}}));
      EXPECT_EQ(ask(mask, {{}, {}, value, {}}), 1);
    }
}

// A ring of three with one methyl has degrees 1, 2, 2, 3, hence 144 + 36 + 36 + 16 = 232. A bare
// ring gives multiples of 36, and 14543 is 35 more than 403 × 36.
TEST(VertexSearch, ModifiedZagrebOnly) {
  expectVerdicts({
      {kNone, {{}, {}, {}, 108}, 1},  // the ring of three: 3 × 36
      {kNone, {{}, {}, {}, 144}, 1},  {kNone, {{}, {}, {}, 107}, 0},
      {kNone, {{}, {}, {}, 14508}, 1},  // 403 ring vertices
      {kNone, {{}, {}, {}, 14543}, 0},
      {kMethyl, {{}, {}, {}, 232}, 1},  // a ring of three with one methyl
      {kMethyl, {{}, {}, {}, 231}, 0},
  });
}

// The prescribed values must belong to one and the same graph. Without thorns, 4 vertices and 108
// are each attained, but 108 is the ring of three, so together they fail. Ethyl fails at 4
// vertices and 232 because a ring of three with an ethyl already has five.
TEST(VertexSearch, TwoAndThreePrescribed) {
  expectVerdicts({
      {kNone, {{}, 3, 12, {}}, 1},       {kNone, {{}, 3, 14, {}}, 0},
      {kNone, {{}, 3, 12, 108}, 1},      {kNone, {{}, 4, 16, 108}, 0},
      {kMethyl, {{}, 4, 18, 232}, 1},    {kMethyl, {{}, 4, 18, 231}, 0},
      {kNone, {{}, {}, 12, 108}, 1},     {kNone, {{}, {}, 12, 109}, 0},
      {kMethyl, {{}, {}, 18, 232}, 1},   {kNone, {{}, {}, 18, 232}, 0},
      {kNone, {{}, 3, {}, 108}, 1},      {kNone, {{}, 3, {}, 144}, 0},
      {kMethyl, {{}, 4, {}, 232}, 1},    {kEthyl, {{}, 4, {}, 232}, 0},
  });
}

// The counts fix the other values: (1, 2, 1, 0) means n = 4, M1 = 18 and 232/144, so any other
// number beside them turns the answer to 0.
TEST(VertexSearch, CountsPrescribed) {
  const Counts ringWithMethyl{1, 2, 1, 0};
  expectVerdicts({
      {kMethyl, counts(1, 2, 1, 0), 1},
      {kMethyl, {ringWithMethyl, 4, {}, {}}, 1},   {kMethyl, {ringWithMethyl, 5, {}, {}}, 0},
      {kMethyl, {ringWithMethyl, {}, 18, {}}, 1},  {kMethyl, {ringWithMethyl, {}, 10, {}}, 0},
      {kMethyl, {ringWithMethyl, {}, {}, 232}, 1}, {kMethyl, {ringWithMethyl, {}, {}, 233}, 0},
      {kMethyl, {ringWithMethyl, 4, 18, 232}, 1},  {kNone, {ringWithMethyl, 4, 18, 232}, 0},
      {kNone, counts(0, 3, 0, 0), 1},              {kNone, counts(0, 2, 0, 0), 0},
  });
}

// 144 × 228 = 32832 already exceeds 32767. Those counts are a ring of 114 vertices with two
// methyls each. The counts (250, 250, 250, 0) fit methyls on half of a ring of 500, or an ethyl on
// each vertex of a ring of 250, so both thorn sets get a yes.
TEST(VertexSearch, LargePrescribedValuesGetAVerdict) {
  // 144·n1 + 36·n2 + 16·n3 + 9·n4 leaves 16 bits here; the counts' own verdict stands.
  expectVerdicts({
      {kMethyl, counts(228, 0, 0, 114), 1},
      {kMethyl, counts(250, 250, 250, 0), 1},
      {kNone, counts(228, 0, 0, 114), 0},
      {kMethyl, {Counts{228, 0, 0, 114}, 342, {}, {}}, 1},
      {kMethyl, {Counts{228, 0, 0, 114}, {}, {}, 14543}, 0},
      {kEthyl, counts(250, 250, 250, 0), 1},
      {kEthyl, {Counts{250, 250, 250, 0}, {}, {}, 14543}, 0},
  });
  // 63·M1 leaves 16 bits from M1 = 521 on.
  expectVerdicts({
      {kMethyl, {{}, 100, 521, 9837}, 0},  // odd M1
      {kMethyl, {{}, 100, 598, 9837}, 1},  // 33 ring vertices with two methyls, one bare
      {kNone, {{}, 100, 598, 9837}, 0},
      {kAll, {{}, 100, 1600, 14543}, 0},
      {kAll, {{}, 100, 0, 14543}, 0},
      {kAll, {{}, 100, 520, 14543}, 0},
  });
}

TEST(VertexSearch, FlagsOtherThanOneOrZero) {
  const ThornSet t;
  using testing_procedures::askGlavnaVrhovi;
  // The flag for the number of vertices behaves unlike the one for the counts: a 2 here gives 0
  // even though the ring of three has the prescribed 3 vertices.
  EXPECT_EQ(askGlavnaVrhovi(t, {0, 2, 0, 0}, {0, 0, 0, 0}, 3, 0, 0), 0);
  EXPECT_EQ(askGlavnaVrhovi(t, {0, 1, 0, 0}, {0, 0, 0, 0}, 3, 0, 0), 1);
  // Counts prescribed only by a 1: a 2 leaves them free.
  EXPECT_EQ(askGlavnaVrhovi(t, {2, 0, 0, 0}, {1, 1, 1, 1}, 0, 0, 0), 1);
}

TEST(VertexSearch, ValuesFarBeyondTheWindowFailAsArithmetic) {
  const ThornSet t = ThornSet::all();
  // n1 + n2 + n3 + n4 leaves 16 bits.
  using testing_procedures::askGlavnaVrhovi;
  // These counts satisfy n1 = n3 + 2·n4, as a graph with one ring must, so the failure comes from
  // the size of the sum, 48000, and not from an impossible combination.
  EXPECT_THROW(askGlavnaVrhovi(t, {1, 0, 0, 0}, {30000, 3000, 0, 15000}, 0, 0, 0), ArithmeticError);
  // 9·M1 leaves 16 bits.
  EXPECT_THROW(askGlavnaVrhovi(t, {0, 0, 1, 1}, {0, 0, 0, 0}, 0, 4000, 0), ArithmeticError);
}

// ------------------------------------------------------------ against built graphs

// Graphs with n2 <= 60, n3 <= 30, n4 <= 20 hold every graph with n <= 60,
// M1 <= 243 or modified M1 <= 2195/144, since n >= n2, 2·n3, 3·n4;
// M1 = 4·n2 + 10·n3 + 18·n4 and the modified index 36·n2 + 160·n3 + 297·n4.
constexpr int kMaxN2 = 60, kMaxN3 = 30, kMaxN4 = 20;
// The limits follow from n2: a 61st vertex of degree 2 would need n ≥ 61, M1 ≥ 244 and a modified
// index of at least 2196, one more than each constant. Raising them requires raising kMaxN2 as
// well, or a missing value would no longer prove that no graph has it.
constexpr int kCompleteVertices = 60, kCompleteZagreb = 243, kCompleteModified = 2195;

struct Attained {
  std::set<int> vertices, zagreb, modified;
  // Pairs and triples are stored as such, because two values attained by different graphs do not
  // make their combination attainable.
  std::set<std::pair<int, int>> vertexZagreb, vertexModified, zagrebModified;
  std::set<std::tuple<int, int, int>> all;
};

// All three values depend on the degree counts alone, so one visit per combination of counts is
// enough. The ring of three, (0, 3, 0, 0), enters 3, 12 and 108.
Attained attainedBy(const testing_oracle::RingGraphs& graphs) {
  Attained a;
  graphs.forEachRealisable([&](int n1, int n2, int n3, int n4) {
    const int n = n1 + n2 + n3 + n4;
    const int m1 = n1 + 4 * n2 + 9 * n3 + 16 * n4;
    const int mod = 144 * n1 + 36 * n2 + 16 * n3 + 9 * n4;
    a.vertices.insert(n);
    a.zagreb.insert(m1);
    a.modified.insert(mod);
    a.vertexZagreb.insert({n, m1});
    a.vertexModified.insert({n, mod});
    a.zagrebModified.insert({m1, mod});
    a.all.insert({n, m1, mod});
  });
  return a;
}

class VertexSearchAgainstGraphs : public ::testing::TestWithParam<unsigned> {
 protected:
  void SetUp() override {
    // The graphs must be built before attainedBy walks through them. GoogleTest makes a new
    // fixture for each test, so this enumeration is repeated per test and per thorn set.
    graphs_.emplace(ThornSet::fromMask(GetParam()), kMaxN2, kMaxN3, kMaxN4);
    attained_ = attainedBy(*graphs_);
  }

  // A failed ASSERT_EQ leaves only this helper, so the calling loop goes on with the next
  // question.
  void expectAnswer(const Prescribed& p, bool attained) {
    ASSERT_EQ(ask(GetParam(), p), attained ? 1 : 0) << describe(GetParam(), p);
  }

  std::optional<testing_oracle::RingGraphs> graphs_;
  Attained attained_;
};

TEST_P(VertexSearchAgainstGraphs, SingleValues) {
  for (int n = 0; n <= kCompleteVertices; ++n) expectAnswer({{}, n, {}, {}}, attained_.vertices.contains(n));
  // Above the zagreb thresholds (at most 135) both classes of even values mod 4
  // are attained up to 243; a further degree-2 ring vertex adds 4, so the
  // thresholds hold for every larger even value as well.
  for (int z = 0; z <= kCompleteZagreb; ++z) expectAnswer({{}, {}, z, {}}, attained_.zagreb.contains(z));
  for (int m = 0; m <= kCompleteModified; ++m) expectAnswer({{}, {}, {}, m}, attained_.modified.contains(m));
}

TEST_P(VertexSearchAgainstGraphs, Pairs) {
  // M1 lies between 4·n and 6·n, since n = n2 + 2·n3 + 3·n4, so the range runs past the largest
  // attainable value. It may exceed kCompleteZagreb because the bound on n already keeps the
  // enumeration complete.
  for (int n = 0; n <= kCompleteVertices; ++n)
    for (int z = 0; z <= 6 * n + 8; ++z) expectAnswer({{}, n, z, {}}, attained_.vertexZagreb.contains({n, z}));
  // The modified index is at most 99·n, reached by the term 297·n4 against 3·n4 vertices.
  for (int n = 0; n <= 36; ++n)
    for (int m = 0; m <= 99 * n + 150; ++m)
      expectAnswer({{}, n, {}, m}, attained_.vertexModified.contains({n, m}));
  // Per unit of M1 the modified index is at most 297 / 18 = 16.5, so 17·z + 50 lies beyond every
  // attainable value.
  for (int z = 0; z <= 160; ++z)
    for (int m = 0; m <= 17 * z + 50; ++m)
      expectAnswer({{}, {}, z, m}, attained_.zagrebModified.contains({z, m}));
}

TEST_P(VertexSearchAgainstGraphs, AllThree) {
  // Starting at 4·n - 4 also asks for values below the minimum 4·n, including negative ones for n
  // = 0.
  for (int n = 0; n <= 15; ++n)
    for (int z = 4 * n - 4; z <= 6 * n + 4; ++z)
      for (int m = 0; m <= 99 * n + 150; ++m)
        expectAnswer({{}, n, z, m}, attained_.all.contains({n, z, m}));
}

TEST_P(VertexSearchAgainstGraphs, CountsWithOtherValues) {
  constexpr int kMax = 8;
  for (int n1 = 0; n1 <= kMax; ++n1)
    for (int n2 = 0; n2 <= kMax; ++n2)
      for (int n3 = 0; n3 <= kMax; ++n3)
        for (int n4 = 0; n4 <= kMax; ++n4) {
          const bool realisable = graphs_->realisable(n1, n2, n3, n4);
          const int n = n1 + n2 + n3 + n4;
          const int m1 = n1 + 4 * n2 + 9 * n3 + 16 * n4;
          const int mod = 144 * n1 + 36 * n2 + 16 * n3 + 9 * n4;
          const Counts c{n1, n2, n3, n4};
          expectAnswer({c, {}, {}, {}}, realisable);
          // Prescribing the values that follow from the counts must leave the verdict unchanged.
          expectAnswer({c, n, m1, mod}, realisable);
          expectAnswer({c, n + 1, {}, {}}, false);
          // Adding 2 keeps the parity of M1, so the rejection cannot come from a parity test
          // alone.
          expectAnswer({c, {}, m1 + 2, {}}, false);
          expectAnswer({c, {}, {}, mod + 1}, false);
          // Here n and M1 agree with the counts, and only the modified index is wrong.
          expectAnswer({c, n, m1, mod - 1}, false);
        }
}

INSTANTIATE_TEST_SUITE_P(ThornSets, VertexSearchAgainstGraphs,
                         ::testing::Values(kNone, kMethyl, kEthyl, kPropyl, kIsopropyl, kButyl,
                                           kMethylPropyl2, kMethylPropyl1, kDimethylEthyl, kAll,
                                           kEthyl | kIsopropyl, kPropyl | kDimethylEthyl,
                                           kButyl | kMethylPropyl2, kAll & ~kMethyl),
                         [](const ::testing::TestParamInfo<unsigned>& info) {
                           // Test names may hold only letters, digits and underscores and must be
                           // unique. The mask gives both: ethyl with isopropyl is 2 | 8,
                           // thorns_10.
                           return "thorns_" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace thornring
