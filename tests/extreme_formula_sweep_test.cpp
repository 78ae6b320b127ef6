// Extremes as formulas in v fitted on 3 … 60 vertices foretell the
// extremes' tables at every size up to 100, for several indices (rational
// and square-root ones) and thorn sets.
#include <gtest/gtest.h>

#include "count/index_extremes.h"
#include "engine/extreme_formula.h"

namespace thornring {
namespace {

// Kinds are numbered from 1, as in the masks where kind k is bit k-1, so {4, 8} means isopropyl
// and tert-butyl.
ThornSet thornsOf(std::initializer_list<int> kinds) {
  ThornSet thorns;
  for (const int k : kinds) thorns.flag(k) = 1;
  return thorns;
}

TEST(ExtremeFormula, FittedOnFewerSizesForetellsTheRest) {
  const DegreeIndex indices[] = {presetIndex("zagreb"), presetIndex("sombor"), presetIndex("abc"), presetIndex("harmonic"),
                                 presetIndex("randic-exact"), presetIndex("geometric-arithmetic")};
  const ThornSet thornSets[] = {ThornSet::all(), thornsOf({1, 2}), thornsOf({4, 8})};
  for (const DegreeIndex& index : indices)
    for (const ThornSet& thorns : thornSets) {
      SCOPED_TRACE(index.word + ", thorns " + std::to_string(thorns.mask()));
      // Fitting sees sizes 3 to 60; the tables below go to 100, so sizes 61 to 100 test real
      // prediction.
      const ExtremeFormulas f = extremeFormulas(index, thorns, 3, 60);
      const IndexLetters letters = indexLetters(index, thorns.mask());
      const IndexExtremes extremes(letters, 100);
      for (const auto& [formula, extreme] : {std::pair{&f.least, Extreme::Least}, std::pair{&f.greatest, Extreme::Greatest}}) {
        if (!formula->found) continue;
        // A polynomial of degree d needs d + 1 sizes in each residue class. With period 3, degree
        // 1 and start 3, fitting may use sizes up to 3 + 3 · 2 - 1 = 8 at most.
        EXPECT_LE(formula->fittedTo, formula->from + formula->period * (formula->degree + 1) - 1);
        for (int v = formula->from; v <= 100; ++v) {
          const ResidueFormula& r = formula->residues[static_cast<std::size_t>(v % formula->period)];
          // Table values are coded by the index's letters and must be decoded before comparison.
          EXPECT_EQ(r.at(v), letters.coding.decoded(extremes.at(extreme, v).value)) << v;
        }
      }
    }
}

}  // namespace
}  // namespace thornring
