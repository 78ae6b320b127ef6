// The distance-based indices: named molecules worked out by hand, and every
// molecule of the class up to ten carbons against a plain Floyd–Warshall
// computation of each formula.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "core/question.h"
#include "molecule/distance_index.h"
#include "molecule/molecule.h"
#include "molecule_enumeration.h"

namespace thornring {
namespace {

SquareRootSum sqrtSum(std::initializer_list<std::pair<Rational, long long>> terms) {
  SquareRootSum sum;
  for (const auto& [c, k] : terms) sum.add(c, k);
  return sum;
}

struct Named {
  const char* name;
  std::vector<RingVertex> ring;
  long long wiener, hyperWiener, szeged, pi, mostar, degreeDistance, gutman;
  Rational harary;
  const char* balabanJ;
  long long eccentricConnectivity;
};

// Methylcyclohexane by hand: the methyl adds 1, 2, 2, 3, 3, 4 to the ring's
// Wiener 27; every ring bond splits the seven carbons 4 : 3, the methyl's 1 : 6.
// tert-Butylcyclohexane the same way, its quaternary carbon standing for the methyl.
const Named kNamed[] = {
    {"cyclopropane", {{}, {}, {}}, 3, 3, 3, 6, 0, 12, 12, Rational(3), "2.250000", 6},
    {"cyclohexane", std::vector<RingVertex>(6), 27, 42, 54, 36, 0, 108, 108, Rational(10), "2.000000", 36},
    {"methylcyclohexane", {{1}, {}, {}, {}, {}, {}}, 42, 71, 78, 49, 11, 163, 157, Rational(155, 12), "2.122918", 45},
    {"tert-butylcyclohexane", {{8}, {}, {}, {}, {}, {}}, 114, 233, 177, 100, 50, 430, 400, Rational(1381, 60), "2.389214",
     78},
};

TEST(DistanceIndices, NamedMolecules) {
  for (const Named& c : kNamed) {
    SCOPED_TRACE(c.name);
    const DistanceValues v = distanceValues(Molecule(c.ring));
    EXPECT_EQ(v.wiener, c.wiener);
    EXPECT_EQ(v.hyperWiener, c.hyperWiener);
    EXPECT_EQ(v.szeged, c.szeged);
    EXPECT_EQ(v.pi, c.pi);
    EXPECT_EQ(v.mostar, c.mostar);
    EXPECT_EQ(v.degreeDistance, c.degreeDistance);
    EXPECT_EQ(v.gutman, c.gutman);
    EXPECT_EQ(v.harary, c.harary);
    EXPECT_EQ(v.balabanJ.decimal(6), c.balabanJ);
    EXPECT_EQ(v.eccentricConnectivity, c.eccentricConnectivity);
  }
}

// J exactly: cyclohexane's six bonds each 1/√(9·9), times 6/2; methylcyclohexane's
// distance sums are 10 (ring carbon with the methyl), 11, 12, 13 round the ring and
// 15 (the methyl): 7/2 · (1/√150 + 2/√110 + 2/√132 + 2/√156).
TEST(DistanceIndices, BalabanJExactly) {
  EXPECT_EQ(distanceValues(Molecule(std::vector<RingVertex>(6))).balabanJ, sqrtSum({{2, 1}}));
  const SquareRootSum methyl = sqrtSum({{Rational(7, 60), 6}, {Rational(7, 110), 110}, {Rational(7, 66), 33}, {Rational(7, 78), 39}});
  EXPECT_EQ(distanceValues(Molecule({{1}, {}, {}, {}, {}, {}})).balabanJ, methyl);
}

// The text each index is shown as, in the table's order.
TEST(DistanceIndices, TheTableShowsEachValue) {
  const DistanceValues v = distanceValues(Molecule({{1}, {}, {}, {}, {}, {}}));
  std::vector<std::string> words, shown;
  for (const DistanceIndex& index : distanceIndices()) {
    words.emplace_back(index.word);
    shown.push_back(index.text(v));
  }
  EXPECT_EQ(words, (std::vector<std::string>{"wiener", "hyper-wiener", "szeged", "pi", "mostar", "degree-distance", "gutman",
                                             "harary", "balaban-j", "eccentric-connectivity"}));
  EXPECT_EQ(shown, (std::vector<std::string>{"42", "71", "78", "49", "11", "163", "157", "155/12", "2.122918", "45"}));
}

TEST(SquareRootSum, ReducesToSquareFreeRadicands) {
  struct Case {
    long long radicand;
    long long squareFree;
    long long coefficient;
  };
  const Case cases[] = {
      {1, 1, 1},
      {12, 3, 2},
      {1'000'003LL * 1'000'003LL * 2, 2, 1'000'003},      // a prime's square past the trial divisors
      {1'000'003LL * 999'983LL, 1'000'003LL * 999'983LL, 1},  // two large primes: square-free
      {2LL * 2 * 2 * 3 * 3 * 37 * 37, 2, 2 * 3 * 37},
  };
  for (const Case& c : cases) {
    SquareRootSum sum;
    sum.add(1, c.radicand);
    ASSERT_EQ(sum.terms().size(), 1u) << c.radicand;
    EXPECT_EQ(sum.terms().begin()->first, c.squareFree) << c.radicand;
    EXPECT_EQ(sum.terms().begin()->second, c.coefficient) << c.radicand;
  }
  SquareRootSum cancels;
  cancels.add(1, 8);
  cancels.add(-2, 2);
  EXPECT_TRUE(cancels.terms().empty());
  EXPECT_THROW(cancels.add(1, 0), std::invalid_argument);
}

// Coefficients are kept in 64 bits while they fit and as Rationals past
// that; each step below is checked against the same sums of Rationals
// worked out term by term, and a value reached either way is stored alike.
TEST(SquareRootSum, ArithmeticPastSixtyFourBitsAgreesWithRationals) {
  const Rational big(BigInt(1) << 62, 3), huge(BigInt(1) << 70, 7);
  struct Case {
    const char* name;
    SquareRootSum got;
    std::vector<std::pair<Rational, long long>> want;  // coefficient · √radicand, radicands square-free
  };
  SquareRootSum twice = sqrtSum({{big, 2}});
  twice += sqrtSum({{big, 2}});  // 2^63/3 · √2: the numerator no longer fits
  SquareRootSum back = twice;
  back -= sqrtSum({{big, 2}});   // fits again
  SquareRootSum scaled = sqrtSum({{Rational(3, 5), 3}, {Rational(-7, 2), 5}});
  scaled *= Rational(BigInt(1) << 40, 11);
  scaled *= Rational(BigInt(1) << 40, 13);  // 2^80 in every numerator
  SquareRootSum scaledBack = scaled;
  scaledBack *= Rational(143, BigInt(1) << 80);
  SquareRootSum mixed = sqrtSum({{huge, 1}, {Rational(1, 2), 6}});
  mixed -= sqrtSum({{huge, 1}});  // the Rational term cancels
  const Case cases[] = {
      {"sum past 64 bits", twice, {{2 * big, 2}}},
      {"back within 64 bits", back, {{big, 2}}},
      {"scaled past 64 bits", scaled, {{Rational(3, 5) * (BigInt(1) << 80) / 143, 3}, {Rational(-7, 2) * (BigInt(1) << 80) / 143, 5}}},
      {"scaled back", scaledBack, {{Rational(3, 5), 3}, {Rational(-7, 2), 5}}},
      {"a large term cancelled", mixed, {{Rational(1, 2), 6}}},
      {"product across 64 bits", sqrtSum({{huge, 2}}) * sqrtSum({{Rational(1, 3), 6}}), {{huge * 2 / 3, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::pair<long long, Rational>> want;
    for (const auto& [coefficient, radicand] : c.want) want.emplace_back(radicand, coefficient);
    EXPECT_EQ(c.got.terms(), want);
    SquareRootSum rebuilt;
    for (const auto& [coefficient, radicand] : c.want) rebuilt.add(coefficient, radicand);
    EXPECT_EQ(c.got, rebuilt);
    EXPECT_EQ(c.got.hash(), rebuilt.hash());
    EXPECT_EQ(compare(c.got, rebuilt), 0);
  }
  EXPECT_THROW(SquareRootSum::ofReducedTerms({{3, 1, 2}, {2, 1, 2}}), std::logic_error);  // out of order
  EXPECT_THROW(SquareRootSum::ofReducedTerms({{3, 1, 0}}), std::logic_error);
}

TEST(SquareRootSum, DecimalsRoundCorrectly) {
  struct Case {
    SquareRootSum value;
    int digits;
    const char* text;
  };
  const Case cases[] = {
      {sqrtSum({{Rational(4'000'001, 2'000'000), 1}}), 6, "2.000001"},  // halfway: away from zero, exactly
      {sqrtSum({{Rational(-1, 8), 1}}), 2, "-0.13"},
      {sqrtSum({{Rational(1, 3'000'000), 1}}), 6, "0.000000"},
      {sqrtSum({{1, 2}}), 6, "1.414214"},
      {sqrtSum({{1, 2}}), 20, "1.41421356237309504880"},                    // past double
      {sqrtSum({{1, 1'000'003LL * 999'983LL}}), 9, "999992.999950000"},  // beyond what double can decide
      {sqrtSum({{1, 3}, {-1, 2}}), 10, "0.3178372452"},
      {SquareRootSum(), 6, "0.000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value.decimal(c.digits), c.text);
}

// ------------------------------------------------ every molecule, independently

struct Oracle {
  long long wiener = 0, hyperWiener = 0, szeged = 0, pi = 0, mostar = 0, degreeDistance = 0, gutman = 0, ecc = 0;
  Rational harary;
  SquareRootSum balabanJ;  // from the oracle's own distance sums
  double balabanJPlain = 0;
};

Oracle oracleOf(const Molecule& molecule) {
  const MoleculeGraph graph = molecule.graph();
  const int n = static_cast<int>(graph.adjacency.size());
  constexpr int kFar = 1 << 20;
  std::vector<std::vector<int>> d(static_cast<std::size_t>(n), std::vector<int>(static_cast<std::size_t>(n), kFar));
  std::vector<long long> deg(static_cast<std::size_t>(n));
  for (int u = 0; u < n; ++u) {
    d[u][u] = 0;
    for (const int v : graph.adjacency[static_cast<std::size_t>(u)]) d[u][v] = 1;
    deg[u] = static_cast<long long>(graph.adjacency[static_cast<std::size_t>(u)].size());
  }
  for (int k = 0; k < n; ++k)
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) d[i][j] = std::min(d[i][j], d[i][k] + d[k][j]);

  Oracle o;
  std::vector<long long> total(static_cast<std::size_t>(n), 0);
  for (int u = 0; u < n; ++u) {
    int ecc = 0;
    for (int v = 0; v < n; ++v) {
      total[u] += d[u][v];
      ecc = std::max(ecc, d[u][v]);
      if (v <= u) continue;
      o.wiener += d[u][v];
      o.hyperWiener += d[u][v] + d[u][v] * d[u][v];
      o.degreeDistance += (deg[u] + deg[v]) * d[u][v];
      o.gutman += deg[u] * deg[v] * d[u][v];
      o.harary += Rational(1, d[u][v]);
    }
    o.ecc += deg[u] * ecc;
  }
  o.hyperWiener /= 2;
  int bonds = 0;
  for (int u = 0; u < n; ++u)
    for (int v = u + 1; v < n; ++v) {
      if (d[u][v] != 1) continue;
      ++bonds;
      long long nu = 0, nv = 0;
      for (int w = 0; w < n; ++w) {
        if (d[u][w] < d[v][w]) ++nu;
        if (d[v][w] < d[u][w]) ++nv;
      }
      o.szeged += nu * nv;
      o.pi += nu + nv;
      o.mostar += std::llabs(nu - nv);
      o.balabanJ.add(Rational(1, total[u] * total[v]), total[u] * total[v]);
      o.balabanJPlain += 1 / std::sqrt(static_cast<double>(total[u] * total[v]));
    }
  const int cycles = bonds - n + 1;
  o.balabanJ *= Rational(bonds, cycles + 1);
  o.balabanJPlain *= static_cast<double>(bonds) / (cycles + 1);
  return o;
}

void expectOracle(const Molecule& molecule) {
  const DistanceValues v = distanceValues(molecule);
  const Oracle o = oracleOf(molecule);
  const std::string where = molecule.smiles();
  EXPECT_EQ(v.wiener, o.wiener) << where;
  EXPECT_EQ(v.hyperWiener, o.hyperWiener) << where;
  EXPECT_EQ(v.szeged, o.szeged) << where;
  EXPECT_EQ(v.pi, o.pi) << where;
  EXPECT_EQ(v.mostar, o.mostar) << where;
  EXPECT_EQ(v.degreeDistance, o.degreeDistance) << where;
  EXPECT_EQ(v.gutman, o.gutman) << where;
  EXPECT_EQ(v.harary, o.harary) << where;
  EXPECT_EQ(v.balabanJ, o.balabanJ) << where;
  EXPECT_NEAR(v.balabanJ.approximate(), o.balabanJPlain, 1e-12) << where;
  EXPECT_EQ(v.eccentricConnectivity, o.ecc) << where;
  EXPECT_EQ(distanceValuesOfGraph(molecule), v) << where;
}

TEST(DistanceIndices, EveryMoleculeUpToTenCarbonsAgreesWithFloydWarshall) {
  for (const unsigned mask : {0x00u, 0x01u, 0x89u, 0xFFu})  // none, methyl, methyl + isopropyl + tert-butyl, all
    testing_oracle::forEachMolecule(ThornSet::fromMask(mask), 10, expectOracle);
}

// The heaviest decorations (two butyls of each shape on one ring carbon) and
// rings of every parity, up to 14 carbons.
TEST(DistanceIndices, HeavyDecorationsAgreeWithFloydWarshall) {
  testing_oracle::forEachMolecule(ThornSet::fromMask(0xF0u), 14, expectOracle);
}

// Large molecules, decorations drawn at random round rings of 20 … 60 carbons.
TEST(DistanceIndices, LargeRandomMoleculesAgreeWithFloydWarshall) {
  std::mt19937 random(2026);
  std::uniform_int_distribution<int> kind(0, 8), size(20, 60);
  for (int trial = 0; trial < 40; ++trial) {
    std::vector<RingVertex> ring(static_cast<std::size_t>(size(random)));
    for (RingVertex& vertex : ring)
      if (random() % 3 == 0) vertex = RingVertex(kind(random), random() % 2 ? kind(random) : 0);
    expectOracle(Molecule(ring));
  }
}

}  // namespace
}  // namespace thornring
