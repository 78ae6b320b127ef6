// The least and greatest value of degree-based indices at each size, and
// how many molecules attain each, against every molecule enumerated.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "count/index_counts.h"
#include "count/index_extremes.h"
#include "count/index_spectrum.h"
#include "molecule_enumeration.h"

namespace thornring {
namespace {

// A size without molecules has no entry, and the tests read that absence as "none exists".
struct Enumerated {
  std::map<int, std::vector<MoleculeInvariants>> bySize;
};

// Keeps one record for each molecule visited, even when several have equal invariants. The lengths
// of these lists therefore serve as molecule counts.
Enumerated enumerated(unsigned mask, int most) {
  Enumerated out;
  testing_oracle::forEachMolecule(ThornSet::fromMask(mask), most, [&](const Molecule& m) {
    const MoleculeInvariants inv = m.invariants();
    out.bySize[inv.vertices].push_back(inv);
  });
  return out;
}

// For every index of a table and every size up to `most`, the extremes and
// their counts equal the enumeration's.
void expectExtremesMatch(unsigned mask, int most) {
  // The enumeration depends only on the mask and the size, so it is done once and used for all the
  // indices below.
  const Enumerated all = enumerated(mask, most);
  const std::vector<DegreeIndex> indices = {
      presetIndex("zagreb"),        presetIndex("randic"),          presetIndex("randic-exact"),
      presetIndex("sombor"),        presetIndex("abc"),             presetIndex("harmonic"),
      presetIndex("forgotten"),     presetIndex("geometric-arithmetic"), presetIndex("augmented-zagreb"),
      presetIndex("general-randic", Rational(1, 3)), customIndex({0, 1, -2, 3, Rational(1, 2), 0, -1, 2, 0, 5}),
  };
  for (const DegreeIndex& index : indices) {
    const IndexLetters letters = indexLetters(index, mask);
    // One table covers all sizes up to `most`, and the loop below only reads it. It starts at 0 so
    // that sizes too small for a molecule are asked for as well.
    const IndexExtremes extremes(letters, most);
    for (int v = 0; v <= most; ++v) {
      SCOPED_TRACE(index.name + ", mask " + std::to_string(mask) + ", v = " + std::to_string(v));
      const auto found = all.bySize.find(v);
      const ExtremeValue& least = extremes.at(Extreme::Least, v);
      const ExtremeValue& greatest = extremes.at(Extreme::Greatest, v);
      ASSERT_EQ(least.exists, found != all.bySize.end());
      ASSERT_EQ(greatest.exists, found != all.bySize.end());
      // From here on the size has at least one molecule, which values.front() below relies on.
      if (found == all.bySize.end()) continue;
      std::vector<RadicalSum> values;
      for (const MoleculeInvariants& inv : found->second) values.push_back(indexValue(index, inv));
      RadicalSum low = values.front(), high = values.front();
      for (const RadicalSum& x : values) {
        if (compare(x, low) < 0) low = x;
        if (compare(x, high) > 0) high = x;
      }
      EXPECT_EQ(letters.coding.decoded(least.value), low);
      EXPECT_EQ(letters.coding.decoded(greatest.value), high);
      // Ties are counted by equality of the values: if three molecules share the least value, the
      // table must say 3 and not just give the value.
      EXPECT_EQ(least.molecules, std::count(values.begin(), values.end(), low));
      EXPECT_EQ(greatest.molecules, std::count(values.begin(), values.end(), high));
    }
  }
}

TEST(IndexExtremes, EqualTheEnumerationForSmallSizes) {
  // The masks run from no bit set to all eight, with single bits and mixtures between them.
  for (const unsigned mask : {0x00u, 0x01u, 0x02u, 0x13u, 0x88u, 0xFFu}) expectExtremesMatch(mask, 10);
}

// Finishing bounds: a molecule read from its first ring vertex is that
// letter and a finish back to it, whose value lies between the least and the
// greatest completion of its size.
TEST(IndexExtremes, CompletionsBoundEveryFinish) {
  const IndexLetters letters = indexLetters(presetIndex("sombor"), 0x07);
  const IndexFinishes finishes(letters, 12);
  testing_oracle::forEachMolecule(ThornSet::fromMask(0x07), 12, [&](const Molecule& molecule) {
    // The ring is cut open before its first vertex. The walk starts with that vertex's letter and
    // must come back to the same state to close, which is why letter->state is given twice below.
    const RingVertex first = molecule.ring().front();
    const auto letter = std::find_if(letters.letters.begin(), letters.letters.end(),
                                     [&](const IndexLetter& l) { return l.vertex == first; });
    ASSERT_NE(letter, letters.letters.end());
    const IndexTotals whole = wordTotals(letters, molecule.ring());
    // The finish is the whole total less the first letter's own share, taken coordinate by
    // coordinate. The bond that closes the ring stays in the finish.
    CodedValue finish{};
    for (int b = 0; b < kMaxBasis; ++b)
      finish[static_cast<std::size_t>(b)] = whole.value[static_cast<std::size_t>(b)] - letter->local.value[static_cast<std::size_t>(b)];
    const int carbons = whole.carbons - letter->local.carbons;
    const auto low = finishes.value(Extreme::Least, letter->state, letter->state, carbons);
    const auto high = finishes.value(Extreme::Greatest, letter->state, letter->state, carbons);
    // A null result would mean that no finish of this size exists, but the molecule at hand is
    // one, so both bounds must be there.
    ASSERT_TRUE(low && high);
    EXPECT_LE(letters.compare(*low, finish), 0);
    EXPECT_GE(letters.compare(*high, finish), 0);
  });
  // With no carbons left to place, the finish is only the closing bond, so the bound from state 0
  // to state 0 is that edge's value.
  EXPECT_EQ(*finishes.value(Extreme::Least, 0, 0, 0), letters.edge(0, 0).value);
  // The table was built for 12 carbons, so 13 must give null and not some entry beyond its end.
  EXPECT_EQ(finishes.value(Extreme::Least, 0, 0, 13), nullptr);
}

// Counts of every value at every size, and of every combination of bond
// counts, equal the enumeration's.
TEST(IndexCounts, EqualTheEnumerationForSmallSizes) {
  constexpr int kMost = 10;
  for (const unsigned mask : {0x00u, 0x01u, 0x13u, 0xFFu}) {
    const Enumerated all = enumerated(mask, kMost);
    const std::vector<DegreeIndex> indices = {presetIndex("zagreb"), presetIndex("sombor"), presetIndex("abc"),
                                              presetIndex("harmonic"), customIndex({0, 1, -2, 3, 0, 0, -1, 2, 0, 5})};
    for (const DegreeIndex& index : indices) {
      const IndexLetters letters = indexLetters(index, mask);
      const IndexValueCounts counts(letters, kMost);
      for (int v = 3; v <= kMost; ++v) {
        SCOPED_TRACE(index.name + ", mask " + std::to_string(mask) + ", v = " + std::to_string(v));
        // Comparing whole maps checks the values and the counts together: a value with a count of
        // zero in the table would already make them differ. For a size without molecules both must
        // be empty.
        std::map<CodedValue, BigCount> expected;
        if (const auto found = all.bySize.find(v); found != all.bySize.end())
          for (const MoleculeInvariants& inv : found->second) ++expected[letters.coding.coded(indexValue(index, inv))];
        EXPECT_EQ(counts.at(v), expected);
        // The values alone, from ring parts and thorn parts: the same values.
        std::vector<CodedValue> values;
        for (const auto& [value, count] : expected) values.push_back(value);
        // The map is ordered by its coded keys, which need not be the order of the numbers they
        // stand for. attainableIndexValues() is expected in ascending order of value, so the list
        // is sorted again with the letters' own comparison.
        std::sort(values.begin(), values.end(), [&](const CodedValue& a, const CodedValue& b) { return letters.compare(a, b) < 0; });
        EXPECT_EQ(attainableIndexValues(letters, v), values);
      }
    }
    // Here the coded value is the set of bond counts itself and not an index made from it, so the
    // same counting table gives the number of molecules for each combination.
    const IndexLetters bonds = edgeCountLetters(mask);
    const IndexValueCounts byBonds(bonds, kMost);
    for (int v = 3; v <= kMost; ++v) {
      SCOPED_TRACE("bond counts, mask " + std::to_string(mask) + ", v = " + std::to_string(v));
      std::map<CodedValue, BigCount> expected;
      if (const auto found = all.bySize.find(v); found != all.bySize.end())
        for (const MoleculeInvariants& inv : found->second) {
          EdgeCounts m{};
          for (int t = 0; t < kEdgeTypes; ++t) {
            // The invariants hold bond counts in a table by the degrees i and j of the two ends.
            // This picks one cell for each bond type, in the order of kEdgeTypeDegrees, which must
            // be the order that the coding uses.
            const auto [i, j] = kEdgeTypeDegrees[static_cast<std::size_t>(t)];
            m[static_cast<std::size_t>(t)] = inv.m[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
          }
          ++expected[codedValue(bonds.coding, m)];
        }
      EXPECT_EQ(byBonds.at(v), expected);
    }
  }
}

}  // namespace
}  // namespace thornring
