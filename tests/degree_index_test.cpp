// Degree-based indices: exact arithmetic on sums of radicals, the table of
// named indices and their values for named molecules computed here from the
// graph, and the whole-number coding of values.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <string>

#include "core/errors.h"
#include "core/radical.h"
#include "molecule/degree_index.h"
#include "molecule/molecule.h"

namespace thornring {
namespace {

RadicalSum root(long long n) { return RadicalSum::squareRoot(n); }

// x² − 2·y² = 1: x − y·√2 = 1/(x + y·√2), positive and ever closer to 0.
std::pair<BigInt, BigInt> pellSolution(int steps) {
  // The smallest solution, 9 − 2·4 = 1. Each step multiplies x + y·√2 by 3 + 2·√2, which keeps x²
  // − 2·y² at 1: (3, 2) goes to (17, 12), and 289 − 288 = 1.
  BigInt x = 3, y = 2;
  for (int i = 0; i < steps; ++i) {
    // Both new values are computed before either is stored, because ny still needs the old x.
    const BigInt nx = 3 * x + 4 * y, ny = 2 * x + 3 * y;
    x = nx, y = ny;
  }
  return {x, y};
}

TEST(Radicals, ComparisonIsExactWhereFloatingPointCannotTell) {
  EXPECT_EQ(compare(root(2) + root(3), root(10)), -1);  // 3.146 < 3.162
  EXPECT_EQ(compare(root(8), root(2) * Rational(2)), 0);
  EXPECT_EQ(compare(root(18) + root(50), root(128)), 0);  // 3√2 + 5√2 = 8√2
  // Ten steps already give x = 131836323, where x and y·√2 differ by about 4·10^-9, less than the
  // gap between neighbouring doubles of that size. Sixty steps shrink the difference to about
  // 10^-47, so the sign cannot come from a double.
  for (const int steps : {10, 30, 60}) {
    SCOPED_TRACE(steps);
    const auto [x, y] = pellSolution(steps);
    const RadicalSum nearlyZero = RadicalSum(Rational(x)) - root(2) * Rational(y);
    EXPECT_EQ(compare(nearlyZero, 0), 1);
    // Swapping the arguments must flip the sign, which also exercises a plain 0 on either side.
    EXPECT_EQ(compare(0, nearlyZero), -1);
    // Just above x/y: the other side of √2 by less than a double can see.
    const RadicalSum justBelow = root(2) * Rational(y) - RadicalSum(Rational(x));
    EXPECT_EQ(compare(justBelow, 0), -1);
  }
  // Several primes at once: (√2 + √3)² = 5 + 2√6.
  const auto [x, y] = pellSolution(40);
  const RadicalSum a = root(6) * Rational(2 * y) + RadicalSum(Rational(5 * y));
  const RadicalSum b = (root(2) + root(3)) * Rational(y);
  EXPECT_EQ(compare(root(2) * Rational(2 * x * y) + root(3) * Rational(2 * x * y),
                    root(2) * Rational(2 * x * y) + root(3) * Rational(2 * x * y)),
            0);
  EXPECT_EQ(compare(a, a), 0);
  // b is about 2.7·10^31, so the added millionth is more than 37 orders of magnitude smaller and
  // must still decide the order.
  EXPECT_EQ(compare(b, b + RadicalSum(Rational(1, 1000000))), -1);
}

// Equal radicals have to merge and whole powers have to become rational: √2·√10 = √20 = 2√5, and
// 2^(1/3)·4^(1/3) = 2^(1/3 + 2/3) = 2. Unlike roots of the same prime add their exponents, 1/2 +
// 1/3 = 5/6.
TEST(Radicals, Products) {
  EXPECT_EQ(root(2) * root(10), root(5) * Rational(2));
  EXPECT_EQ((root(2) + root(3)) * (root(2) + root(3)), RadicalSum(5) + root(6) * Rational(2));
  EXPECT_EQ(RadicalSum::power(2, Rational(1, 3)) * RadicalSum::power(4, Rational(1, 3)), RadicalSum(2));
  EXPECT_EQ(RadicalSum::power(2, Rational(1, 2)) * RadicalSum::power(2, Rational(1, 3)), RadicalSum::power(2, Rational(5, 6)));
  EXPECT_EQ(root(3) * RadicalSum(), RadicalSum());
}

TEST(Radicals, CubeRootsAreOrderedByHighPrecision) {
  // 1259/1000 < 2^(1/3) = 1.259921…; and a near miss far below a double's reach.
  const RadicalSum cubeRoot = RadicalSum::power(2, Rational(1, 3));
  EXPECT_EQ(compare(cubeRoot, RadicalSum(Rational(1259, 1000))), 1);
  EXPECT_EQ(compare(RadicalSum::power(8, Rational(1, 3)), 2), 0);
  const BigInt scale = pow(BigInt(10), 40);
  // ⌊2^(1/3)·10^40⌋ / 10^40 lies just below 2^(1/3).
  const RadicalSum scaled = cubeRoot * Rational(scale);
  // The number has 41 digits, too many for a built-in integer, so it is built from a string.
  const Rational floorValue(BigInt("12599210498948731647672106072782283505702"), BigInt(1));
  EXPECT_EQ(compare(scaled, RadicalSum(floorValue)), 1);
  // Together with the check above this pins 2^(1/3)·10^40 strictly between two consecutive
  // integers, which takes some 41 correct digits to establish.
  EXPECT_EQ(compare(scaled, RadicalSum(floorValue + 1)), -1);
}

TEST(Radicals, DecimalsAndExactText) {
  EXPECT_EQ(RadicalSum(Rational(571, 6)).decimal(6), "95.166667");
  EXPECT_EQ(RadicalSum(Rational(571, 6)).exactText(), "571/6");
  EXPECT_EQ(root(2).decimal(6), "1.414214");
  EXPECT_EQ(root(2).decimal(20), "1.41421356237309504880");
  // An irrational value has no exact text and gives an empty string, unlike 571/6 above.
  EXPECT_EQ(root(2).exactText(), "");
  EXPECT_EQ(RadicalSum(Rational(-1, 3)).decimal(3), "-0.333");
  // A negative value that rounds to zero is printed without its minus sign.
  EXPECT_EQ(RadicalSum(Rational(-1, 3000)).decimal(2), "0.00");
  EXPECT_EQ(RadicalSum(12).decimal(0), "12");
  // 12^(-1/2) = 1/(2√3) = √3/6, so the root moves out of the denominator and the stored radical is
  // √3, with 1/6 left to the coefficient.
  EXPECT_EQ(RadicalSum::power(12, Rational(-1, 2)).terms().begin()->first.text(), "√3");
}

TEST(Numbers, AsTheUserWritesThem) {
  struct Case {
    const char* text;
    Rational want;
  };
  // Signs, fractions and decimals with no leading digit are accepted, and the result is reduced:
  // 10/4 equals 5/2.
  const Case cases[] = {{"3", 3}, {"-2", -2}, {"5/7", Rational(5, 7)}, {"0.125", Rational(1, 8)},
                        {".5", Rational(1, 2)}, {"-1.25", Rational(-5, 4)}, {"+4", 4}, {"10/4", Rational(5, 2)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parseRational("--min", c.text), c.want);
  }
  // Exponents, hexadecimal, decimal commas, a zero denominator and a fraction lacking either side
  // must raise InputError rather than be read in part.
  for (const char* bad : {"", "x", "1/0", "1.2.3", "1,5", "1e5", "--", "1/", "/2", "0x10"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(parseRational("--min", bad), InputError);
  }
}

// The values of every index for named molecules, from their bonds' end
// degrees counted here, in floating point: the exact values must round to
// the same. A double sum of fewer than a hundred terms of size below 40 is
// good to far better than the 1e-9 asked of it.
TEST(DegreeIndices, ValuesOfNamedMoleculesFromTheirGraphs) {
  // The keys are the words presetIndex takes. The divisor i + j − 2 in augmented-zagreb is 0 only
  // for a bond between two degree-1 carbons, which cannot occur in a molecule containing a ring.
  // The rounded randic index is absent because its values differ from the exact formula.
  const std::map<std::string, double (*)(double, double)> formulas = {
      {"zagreb", [](double i, double j) { return i * j; }},
      {"modified-zagreb", [](double i, double j) { return 1 / (i * j); }},
      {"randic-exact", [](double i, double j) { return 1 / std::sqrt(i * j); }},
      {"first-zagreb", [](double i, double j) { return i + j; }},
      {"forgotten", [](double i, double j) { return i * i + j * j; }},
      {"harmonic", [](double i, double j) { return 2 / (i + j); }},
      {"sum-connectivity", [](double i, double j) { return 1 / std::sqrt(i + j); }},
      {"geometric-arithmetic", [](double i, double j) { return 2 * std::sqrt(i * j) / (i + j); }},
      {"abc", [](double i, double j) { return std::sqrt((i + j - 2) / (i * j)); }},
      {"augmented-zagreb", [](double i, double j) { return std::pow(i * j / (i + j - 2), 3); }},
      {"sombor", [](double i, double j) { return std::sqrt(i * i + j * j); }},
      {"inverse-sum-indeg", [](double i, double j) { return i * j / (i + j); }},
      {"symmetric-division-deg", [](double i, double j) { return i / j + j / i; }},
  };
  // Each inner list holds the thorn kinds on one ring carbon, none, one or two, so that carbon has
  // degree 2, 3 or 4. Kind 1 is methyl and kind 8 tert-butyl, in the same order as the thorn
  // flags.
  const std::map<std::string, Molecule> molecules = {
      {"cyclopropane", Molecule({{}, {}, {}})},
      {"methylcyclononane", Molecule({{1}, {}, {}, {}, {}, {}, {}, {}, {}})},
      {"tert-butylcyclohexane", Molecule({{8}, {}, {}, {}, {}, {}})},
      {"1-ethyl-1-isobutyl-3-sec-butylcyclopentane", Molecule({{6, 2}, {}, {7}, {}, {}})},
      {"every thorn kind", Molecule({{1, 2}, {3, 4}, {5, 6}, {7, 8}, {}, {8, 8}})},
  };
  for (const auto& [moleculeName, molecule] : molecules) {
    const MoleculeGraph graph = molecule.graph();
    for (const auto& [word, formula] : formulas) {
      SCOPED_TRACE(moleculeName + ", " + word);
      double expected = 0;
      // The sum relies on graph.edges listing each bond once; a bond listed in both directions
      // would double the expected value.
      for (const auto& [a, b] : graph.edges)
        expected += formula(static_cast<double>(graph.adjacency[static_cast<std::size_t>(a)].size()),
                            static_cast<double>(graph.adjacency[static_cast<std::size_t>(b)].size()));
      const RadicalSum value = indexValue(presetIndex(word), molecule.invariants());
      // The tolerance is relative for sums above 1 and stays at 1e-9 for smaller ones.
      EXPECT_NEAR(value.approximate(), expected, 1e-9 * std::max(1.0, expected));
    }
    // (di·dj)^α: α = 1 is the Zagreb index, α = -1 the modified one, α = -1/2 Randic.
    const MoleculeInvariants inv = molecule.invariants();
    // Unlike the comparison with doubles, these must be equal exactly, since both sides are
    // radical sums.
    EXPECT_EQ(indexValue(presetIndex("general-randic", Rational(1)), inv), indexValue(presetIndex("zagreb"), inv));
    EXPECT_EQ(indexValue(presetIndex("general-randic", Rational(-1)), inv),
              indexValue(presetIndex("modified-zagreb"), inv));
    EXPECT_EQ(indexValue(presetIndex("general-randic", Rational(-1, 2)), inv),
              indexValue(presetIndex("randic-exact"), inv));
  }
}

TEST(DegreeIndices, TheWindowsIndicesKeepTheirNotation) {
  // Methylcyclononane has one 1-3 bond, two 2-3 bonds and seven 2-2 bonds. Zagreb is therefore 3 +
  // 2·6 + 7·4 = 43, and the modified index is 1/3 + 2/6 + 7/4 = 2 + 60/144, with the denominator
  // left at 144 rather than reduced.
  const MoleculeInvariants inv = Molecule({{1}, {}, {}, {}, {}, {}, {}, {}, {}}).invariants();
  EXPECT_EQ(indexValueText(presetIndex("zagreb"), indexValue(presetIndex("zagreb"), inv)), "43");
  EXPECT_EQ(indexValueText(presetIndex("modified-zagreb"), indexValue(presetIndex("modified-zagreb"), inv)), "2+60/144");
  // 4.90 is the sum of weights rounded to hundredths, 0.58 + 2·0.41 + 7·0.50; the exact sum below
  // would round to 4.89.
  EXPECT_EQ(indexValueText(presetIndex("randic"), indexValue(presetIndex("randic"), inv)), "4.90");
  EXPECT_EQ(indexValueText(presetIndex("randic-exact"), indexValue(presetIndex("randic-exact"), inv)), "4.893847");
  EXPECT_EQ(indexValueText(presetIndex("harmonic"), indexValue(presetIndex("harmonic"), inv), 4), "4.8000 (24/5)");
  EXPECT_EQ(indexValueText(presetIndex("first-zagreb"), indexValue(presetIndex("first-zagreb"), inv)), "42");
}

TEST(DegreeIndices, WordsAlphaAndCustomWeights) {
  struct Case {
    const char* word;
    std::optional<Rational> alpha;
    const char* message;
  };
  // Whole messages are compared, so a new index word also changes the first row. The exponent
  // 1001/1000 lies inside -10 … 10 and is refused for its numerator alone.
  const Case cases[] = {
      {"wiener", {}, "--index: unknown index 'wiener' (use zagreb, modified-zagreb, randic, randic-exact, "
                     "general-randic, first-zagreb, forgotten, harmonic, sum-connectivity, geometric-arithmetic, abc, "
                     "augmented-zagreb, sombor, inverse-sum-indeg, symmetric-division-deg, or --weights)"},
      {"general-randic", {}, "--alpha: general-randic needs --alpha A"},
      {"sombor", Rational(1, 2), "--alpha: only general-randic takes an exponent"},
      {"general-randic", Rational(11), "--alpha: 11 is out of range -10 … 10"},
      {"general-randic", Rational(1001, 1000),
       "--alpha: 1001/1000 (in lowest terms) has a numerator beyond 1000 or a denominator beyond 1000000, "
       "the most the exact powers take (a third is 1/3, not 0.3333)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    try {
      presetIndex(c.word, c.alpha);
      // Reached only when nothing was thrown. An exception of another type is not caught below and
      // fails the test as well.
      ADD_FAILURE() << "accepted";
    } catch (const InputError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  EXPECT_EQ(presetIndex("Sombor").word, "sombor");
  // An exponent with a finite decimal form is shown as a decimal, while 1/3 stays a fraction.
  EXPECT_EQ(presetIndex("general-randic", Rational(-1, 2)).formula, "(di·dj)^(-0.5)");
  EXPECT_EQ(presetIndex("general-randic", Rational(1, 3)).formula, "(di·dj)^(1/3)");
  // The first weight belongs to a bond between two degree-1 carbons, where this formula would
  // divide by zero, so it is left empty.
  EXPECT_FALSE(presetIndex("augmented-zagreb").weights[0].has_value());

  // Apart from the last, each weight equals its position, so the result shows which position a
  // bond type reads: 2 for 1-3, 4 for 2-2 and 5 for 2-3, giving 2 + 5·2 + 4 = 16.
  const DegreeIndex custom = customIndex({0, 1, 2, 3, 4, 5, 6, 7, 8, Rational(1, 2)});
  const MoleculeInvariants inv = Molecule({{1}, {}, {}}).invariants();  // m13 = 1, m23 = 2, m22 = 1
  EXPECT_EQ(indexValue(custom, inv), RadicalSum(2 + 5 * 2 + 4));
}

// Whole-number coding: decoding gives the value back; codes compare as the values do.
TEST(DegreeIndices, CodingIsExact) {
  // The fixed seed makes each run draw the same counts, so a failure can be repeated.
  std::mt19937 random(20);
  for (const IndexPreset& preset : indexPresets()) {
    SCOPED_TRACE(preset.word);
    // An index that takes an exponent is refused without one. 2/3 brings in cube roots, a harder
    // case for the coding than square roots.
    const DegreeIndex index = preset.takesAlpha ? presetIndex(preset.word, Rational(2, 3)) : presetIndex(preset.word);
    const IndexCoding coding = codingOf(index);
    EXPECT_LE(coding.basis.size(), static_cast<std::size_t>(kMaxBasis));
    // Type 0 is skipped here and below because its weight may be empty, as for augmented-zagreb,
    // and must not be dereferenced.
    for (int t = 1; t < kEdgeTypes; ++t)
      EXPECT_EQ(coding.decoded(coding.weights[static_cast<std::size_t>(t)]), *index.weights[static_cast<std::size_t>(t)]);
    for (int trial = 0; trial < 50; ++trial) {
      std::array<int, kEdgeTypes> m{}, n{};
      for (int t = 1; t < kEdgeTypes; ++t) {
        // Counts of 0 to 11 are drawn freely and need not belong to any molecule, since the coding
        // only has to respect sums of weights.
        m[static_cast<std::size_t>(t)] = static_cast<int>(random() % 12);
        n[static_cast<std::size_t>(t)] = static_cast<int>(random() % 12);
      }
      CodedValue a{}, b{};
      for (int t = 1; t < kEdgeTypes; ++t)
        for (int k = 0; k < kMaxBasis; ++k) {
          // The coded value is built component by component as the sum of count times coded
          // weight, in whole numbers throughout.
          a[static_cast<std::size_t>(k)] += m[static_cast<std::size_t>(t)] * coding.weights[static_cast<std::size_t>(t)][static_cast<std::size_t>(k)];
          b[static_cast<std::size_t>(k)] += n[static_cast<std::size_t>(t)] * coding.weights[static_cast<std::size_t>(t)][static_cast<std::size_t>(k)];
        }
      EXPECT_EQ(coding.decoded(a), indexValueOfEdgeTypes(index, m));
      // Comparing the codes must give the same sign as comparing the exact radical sums, ties
      // included.
      EXPECT_EQ(coding.compare(a, b), compare(indexValueOfEdgeTypes(index, m), indexValueOfEdgeTypes(index, n)));
    }
  }
}

}  // namespace
}  // namespace thornring
