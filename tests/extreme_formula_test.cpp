// Extremes as formulas in v: values worked out by hand, the least and
// greatest over every molecule written down at small sizes, and the words.
// (extreme_formula_sweep_test: formulas foretelling the extremes' tables.)
#include <gtest/gtest.h>

#include <map>

#include "count/index_extremes.h"
#include "engine/extreme_formula.h"
#include "engine/index_values.h"
#include "molecule_enumeration.h"

namespace thornring {
namespace {

ThornSet thornsOf(std::initializer_list<int> kinds) {
  ThornSet thorns;
  for (const int k : kinds) thorns.flag(k) = 1;
  return thorns;
}

std::string text(const ExtremeFormula& f, int residue) {
  return formulaText(f.residues[static_cast<std::size_t>(residue)]);
}

TEST(ExtremeFormula, ValuesWorkedOutByHand) {
  // The bare ring is least for Zagreb (4 per bond) and greatest for Randic
  // (1/2 per bond). With methyls, three bonds per ring vertex of degree 4
  // carrying two: 16 for the ring bond, 4 for each methyl, so 8v when 3 | v.
  const ExtremeFormulas zagreb = extremeFormulas(presetIndex("zagreb"), thornsOf({1}), 3, 60);
  ASSERT_TRUE(zagreb.least.found);
  EXPECT_EQ(zagreb.least.period, 1);
  EXPECT_EQ(text(zagreb.least, 0), "4v");
  EXPECT_EQ(zagreb.least.residues[0].shape, "ring of v");
  EXPECT_EQ(zagreb.least.from, 3);
  ASSERT_TRUE(zagreb.greatest.found);
  EXPECT_EQ(zagreb.greatest.period, 3);
  EXPECT_EQ(text(zagreb.greatest, 0), "8v");
  EXPECT_EQ(zagreb.greatest.residues[0].shape, "ring of v/3 with 2v/3 methyls");
  const ExtremeFormulas randic = extremeFormulas(presetIndex("randic-exact"), ThornSet::all(), 3, 100);
  EXPECT_EQ(text(randic.greatest, 0), "v/2");
  // Sombor: √(4 + 4) = 2√2 a bond of the bare ring.
  EXPECT_EQ(text(extremeFormulas(presetIndex("sombor"), ThornSet::all(), 3, 40).least, 0), "2v·√2");
}

TEST(ExtremeFormula, EveryMoleculeAtSmallSizes) {
  // The least and greatest value over every molecule written down, 3 … 13
  // vertices, against each formula at the sizes it claims.
  const ThornSet thorns = thornsOf({1, 2, 8});
  const DegreeIndex index = presetIndex("sombor");
  std::map<int, std::pair<RadicalSum, RadicalSum>> extremes;
  testing_oracle::forEachMolecule(thorns, 13, [&](const Molecule& m) {
    const int v = m.invariants().vertices;
    const RadicalSum value = indexValue(index, m.invariants());
    auto [at, fresh] = extremes.try_emplace(v, value, value);
    if (compare(value, at->second.first) < 0) at->second.first = value;
    if (compare(value, at->second.second) > 0) at->second.second = value;
  });
  const ExtremeFormulas f = extremeFormulas(index, thorns, 3, 13);
  for (const auto& [formula, greatest] : {std::pair{&f.least, false}, std::pair{&f.greatest, true}}) {
    if (!formula->found) continue;
    for (int v = formula->from; v <= formula->to; ++v) {
      const auto& [least, most] = extremes.at(v);
      EXPECT_EQ(formula->residues[static_cast<std::size_t>(v % formula->period)].at(v), greatest ? most : least) << v;
    }
  }
  EXPECT_TRUE(f.least.found);
}

TEST(ExtremeFormula, TooFewSizesForAnyFormula) {
  // Three sizes: a constant would be fitted on one and checked at two, but
  // Zagreb's least, 4v, is no constant.
  const ExtremeFormulas f = extremeFormulas(presetIndex("zagreb"), ThornSet::all(), 3, 5);
  EXPECT_FALSE(f.least.found);
  EXPECT_EQ(f.least.from, 3);
  EXPECT_EQ(f.least.to, 5);
}

TEST(ExtremeFormula, Words) {
  struct Case {
    Rational a, b;
    const char* want;
  };
  const Case cases[] = {{1, -4, "v − 4"}, {Rational(1, 2), 0, "v/2"},   {Rational(1, 2), Rational(-3, 2), "(v − 3)/2"},
                        {0, 5, "5"},      {-2, 1, "−2v + 1"},           {Rational(2, 3), Rational(1, 3), "(2v + 1)/3"},
                        {0, 0, "0"}};
  for (const Case& c : cases) EXPECT_EQ(linearText(c.a, c.b), c.want);
  const Radical root2 = RadicalSum::squareRoot(2).terms().begin()->first;
  const Radical root5 = RadicalSum::squareRoot(5).terms().begin()->first;
  ResidueFormula r;
  r.terms = {{Radical(), {Rational(4), Rational(-1), Rational(3, 2)}},
             {root2, {Rational(-2), Rational(1)}},
             {root5, {Rational(0), Rational(-1, 3)}}};
  EXPECT_EQ(formulaText(r), "3v²/2 − v + 4 + (v − 2)·√2 − (v/3)·√5");
  EXPECT_EQ(r.at(2), RadicalSum(8) + RadicalSum::squareRoot(5) * Rational(-2, 3));
}

}  // namespace
}  // namespace thornring
