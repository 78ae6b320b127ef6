// Slow sweeps: the least and greatest value of every named index and a
// custom one, with their counts, and counts of random ranges, against every
// molecule enumerated up to 14 carbons.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "count/index_extremes.h"
#include "engine/index/questions.h"
#include "molecule_enumeration.h"

namespace thornring {
namespace {

// Enumerates the molecules once per thorn mask, groups their invariants by size, and reuses the
// groups for each index. Sorted values, kept with their repeats, give the expected extremes at the
// two ends and their counts by multiplicity. From ten vertices up, the same list also checks the
// count and the verdict for a random range.
constexpr int kMost = 14;

std::vector<DegreeIndex> everyIndex() {
  std::vector<DegreeIndex> out;
  // Presets that take an exponent get a negative fraction, -3/10. The custom index adds zeros,
  // negatives and fractions among its ten numbers.
  for (const IndexPreset& preset : indexPresets())
    out.push_back(preset.takesAlpha ? presetIndex(preset.word, Rational(-3, 10)) : presetIndex(preset.word));
  out.push_back(customIndex({0, Rational(1, 3), -1, 2, Rational(5, 7), 0, 3, -2, 1, Rational(1, 11)}));
  return out;
}

TEST(IndexSweep, ExtremesAndRangeCountsUpToFourteenCarbons) {
  // One generator serves the whole sweep, so adding a mask, an index or a draw changes the ranges
  // tried after it.
  std::mt19937 random(14);
  for (const unsigned mask : {0x01u, 0x13u, 0x81u, 0xFFu}) {
    std::map<int, std::vector<MoleculeInvariants>> bySize;
    testing_oracle::forEachMolecule(ThornSet::fromMask(mask), kMost, [&](const Molecule& m) {
      const MoleculeInvariants inv = m.invariants();
      bySize[inv.vertices].push_back(inv);
    });
    for (const DegreeIndex& index : everyIndex()) {
      const IndexLetters letters = indexLetters(index, mask);
      // Built once up to the largest size, then read at each smaller size as well.
      const IndexExtremes extremes(letters, kMost);
      for (const auto& [v, invariants] : bySize) {
        SCOPED_TRACE(index.name + ", mask " + std::to_string(mask) + ", v = " + std::to_string(v));
        std::vector<RadicalSum> values;
        for (const MoleculeInvariants& inv : invariants) values.push_back(indexValue(index, inv));
        std::sort(values.begin(), values.end(), [](const RadicalSum& a, const RadicalSum& b) { return compare(a, b) < 0; });
        const ExtremeValue& least = extremes.at(Extreme::Least, v);
        const ExtremeValue& greatest = extremes.at(Extreme::Greatest, v);
        // The extremes are held in coded form and must be decoded before they can equal an exact
        // value.
        EXPECT_EQ(letters.coding.decoded(least.value), values.front());
        EXPECT_EQ(letters.coding.decoded(greatest.value), values.back());
        EXPECT_EQ(least.molecules, std::count(values.begin(), values.end(), values.front()));
        EXPECT_EQ(greatest.molecules, std::count(values.begin(), values.end(), values.back()));
        if (v < 10) continue;
        // A range between two of the values, its ends nudged in or out.
        const std::size_t a = random() % values.size(), b = random() % values.size();
        // The values are sorted, so the smaller position gives the lower end.
        RadicalSum low = values[std::min(a, b)], high = values[std::max(a, b)];
        // Each nudge moves an end towards the other and so excludes the value it came from. If
        // both ends came from equal values, one nudge makes low exceed high: the count must then
        // be 0 and the verdict not Yes.
        if (random() % 2) low += RadicalSum(Rational(1, 1'000'000));
        if (random() % 2) high -= RadicalSum(Rational(1, 1'000'000));
        const IndexQuestion q{v, v, ThornSet::fromMask(mask), {{index, {low, high}}}};
        const auto inside = std::count_if(values.begin(), values.end(), [&](const RadicalSum& x) {
          return compare(x, low) >= 0 && compare(x, high) <= 0;
        });
        const CountResult count = countMolecules(q);
        // A refused count holds no number, so it must stop here before being dereferenced.
        ASSERT_TRUE(count.count) << count.refusal;
        EXPECT_EQ(*count.count, inside);
        EXPECT_EQ(answer(q).verdict == Verdict::Yes, inside > 0);
      }
    }
  }
}

}  // namespace
}  // namespace thornring
