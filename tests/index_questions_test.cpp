// Questions about any degree-based index through the front door: ranges,
// counts, lists, samples, the reasons for a no, extremes and spectra, each
// against every molecule enumerated; and the window's three indices
// answering through both doors alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "core/errors.h"
#include "engine/count.h"
#include "engine/dispatch.h"
#include "engine/index/questions.h"
#include "engine/index_values.h"
#include "molecule_enumeration.h"

namespace thornring {
namespace {

struct Known {
  Molecule molecule;
  RadicalSum value;
};

// Every molecule of exactly `vertices` vertices with its value.
std::vector<Known> known(const DegreeIndex& index, const ThornSet& thorns, int vertices) {
  std::vector<Known> out;
  testing_oracle::forEachMolecule(thorns, vertices, [&](const Molecule& m) {
    const MoleculeInvariants inv = m.invariants();
    if (inv.vertices == vertices) out.push_back({m, indexValue(index, inv)});
  });
  return out;
}

IndexQuestion rangeQuestion(const DegreeIndex& index, const ThornSet& thorns, int vertices, std::optional<RadicalSum> low,
                            std::optional<RadicalSum> high) {
  return {vertices, vertices, thorns, {{index, {std::move(low), std::move(high)}}}};
}

std::vector<RadicalSum> distinctValues(const std::vector<Known>& all) {
  std::vector<RadicalSum> values;
  for (const Known& k : all) values.push_back(k.value);
  std::sort(values.begin(), values.end(), [](const RadicalSum& a, const RadicalSum& b) { return compare(a, b) < 0; });
  values.erase(std::unique(values.begin(), values.end()), values.end());
  return values;
}

struct Case {
  const char* word;
  unsigned mask;
  int vertices;
};

const Case kCases[] = {{"sombor", 0xFF, 8},  {"abc", 0x13, 9},         {"harmonic", 0x01, 10},
                       {"randic-exact", 0x88, 9}, {"inverse-sum-indeg", 0x07, 9}, {"randic", 0xFF, 7}};

// Existence, count, list and reasons for ranges between and at the values.
TEST(IndexQuestions, RangesAgreeWithTheEnumeration) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.word) + " v = " + std::to_string(c.vertices));
    const DegreeIndex index = presetIndex(c.word);
    const ThornSet thorns = ThornSet::fromMask(c.mask);
    const std::vector<Known> all = known(index, thorns, c.vertices);
    const std::vector<RadicalSum> values = distinctValues(all);
    // Ranges: each value alone, each gap between neighbours, and spans of three.
    std::vector<std::pair<RadicalSum, RadicalSum>> ranges;
    for (std::size_t i = 0; i < values.size(); i += 3) {
      ranges.emplace_back(values[i], values[i]);
      if (i + 1 < values.size()) {
        const RadicalSum middle = (values[i] + values[i + 1]) * Rational(1, 2);
        ranges.emplace_back(middle, middle);
      }
      if (i + 3 < values.size()) ranges.emplace_back(values[i], values[i + 2]);
    }
    for (const auto& [low, high] : ranges) {
      const IndexQuestion q = rangeQuestion(index, thorns, c.vertices, low, high);
      std::vector<Molecule> expected;
      for (const Known& k : all)
        if (compare(k.value, low) >= 0 && compare(k.value, high) <= 0) expected.push_back(k.molecule);
      std::sort(expected.begin(), expected.end());
      const Answer a = answer(q);
      ASSERT_NE(a.verdict, Verdict::Undecided);
      EXPECT_EQ(a.verdict == Verdict::Yes, !expected.empty());
      if (a.example) {
        EXPECT_TRUE(answersQuestion(*a.example, q));
      }
      const CountResult count = countMolecules(q);
      ASSERT_TRUE(count.count) << count.refusal;
      EXPECT_EQ(*count.count, expected.size());
      std::vector<Molecule> listed;
      const auto source = moleculeSource(q);
      while (auto m = source->next()) listed.push_back(*m);
      EXPECT_EQ(listed, expected);
      if (!expected.empty()) continue;
      // A no: the nearest values are the enumeration's neighbours, and every suggestion answers yes.
      const auto below = std::find_if(values.rbegin(), values.rend(), [&](const RadicalSum& x) { return compare(x, low) < 0; });
      const auto above = std::find_if(values.begin(), values.end(), [&](const RadicalSum& x) { return compare(x, high) > 0; });
      EXPECT_EQ(a.nearest.size(), static_cast<std::size_t>((below != values.rend()) + (above != values.end())));
      for (const NearestValue& n : a.nearest) {
        const RadicalSum& value = std::get<RadicalSum>(n.value);
        EXPECT_TRUE(answersQuestion(n.molecule, rangeQuestion(index, thorns, c.vertices, value, value)));
        EXPECT_EQ(value, n.below ? *below : *above);
      }
      EXPECT_FALSE(a.reasons.empty());
      for (const Suggestion& s : a.suggestions) EXPECT_EQ(answer(s.question).verdict, Verdict::Yes);
    }
  }
}

// A sample holds molecules answering the question, the same ones for a seed.
TEST(IndexQuestions, SamplesAnswerTheQuestion) {
  const DegreeIndex index = presetIndex("sombor");
  const ThornSet thorns = ThornSet::fromMask(0x03);
  const std::vector<Known> all = known(index, thorns, 9);
  const std::vector<RadicalSum> values = distinctValues(all);
  const IndexQuestion q = rangeQuestion(index, thorns, 9, values[values.size() / 3], values[values.size() / 3 + 2]);
  const BigCount total = *countMolecules(q).count;
  ASSERT_LE(total, 20);  // few enough for 200 draws to meet them all
  const auto first = sampleSource(q, 4), again = sampleSource(q, 4);
  std::set<Molecule> seen;
  for (int i = 0; i < 200; ++i) {
    const auto m = first->next();
    ASSERT_TRUE(m);
    EXPECT_TRUE(answersQuestion(*m, q));
    EXPECT_EQ(again->next(), m);
    seen.insert(*m);
  }
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(total));
}

// The window's Zagreb, modified Zagreb and Randic: a range of one value
// answers as the edge-index question does, and counts and spectra agree.
TEST(IndexQuestions, TheWindowsIndicesAnswerAlikeThroughBothDoors) {
  const std::pair<const char*, SpectrumIndex> kinds[] = {{"zagreb", SpectrumIndex::EdgeZagreb},
                                                         {"modified-zagreb", SpectrumIndex::EdgeModifiedZagreb},
                                                         {"randic", SpectrumIndex::EdgeRandic}};
  for (const auto& [word, spectrumIndex] : kinds) {
    const DegreeIndex index = presetIndex(word);
    const int units = indexUnitsPerWhole(*index.notation);
    for (const unsigned mask : {0x00u, 0x05u, 0xFFu}) {
      const ThornSet thorns = ThornSet::fromMask(mask);
      for (int v = 3; v <= 9; ++v) {
        SCOPED_TRACE(std::string(word) + " mask " + std::to_string(mask) + " v " + std::to_string(v));
        const std::vector<int> old = attainableValues(spectrumIndex, mask, v);
        const IndexSpectrum spectrum = indexSpectrum(index, thorns, v, true);
        ASSERT_EQ(spectrum.values.size(), old.size());
        for (std::size_t i = 0; i < old.size(); ++i) {
          EXPECT_EQ(spectrum.value(i), RadicalSum(Rational(old[i], units)));
          const Question asked = spectrumQuestion(spectrumIndex, thorns, v, old[i]);
          EXPECT_EQ(spectrum.molecules[i], *countMolecules(asked).count);
        }
        // Every value from the least to past the greatest, both doors.
        const int from = old.empty() ? 0 : old.front() - 2, to = old.empty() ? 10 : old.back() + 2;
        for (int x = std::max(from, 0); x <= to; x += std::max(1, (to - from) / 40)) {
          const RadicalSum value(Rational(x, units));
          const bool yes = answer(rangeQuestion(index, thorns, v, value, value)).verdict == Verdict::Yes;
          EXPECT_EQ(yes, decide(spectrumQuestion(spectrumIndex, thorns, v, x)) != 0) << x;
        }
      }
    }
  }
}

TEST(IndexQuestions, ExtremesCarryCheckedExamples) {
  const DegreeIndex index = presetIndex("geometric-arithmetic");
  const ThornSet thorns = ThornSet::fromMask(0x19);
  for (const ExtremesRow& row : indexExtremes(index, thorns, 3, 9)) {
    SCOPED_TRACE(row.vertices);
    const std::vector<RadicalSum> values = distinctValues(known(index, thorns, row.vertices));
    ASSERT_TRUE(row.least && row.greatest);
    EXPECT_EQ(row.least->value, values.front());
    EXPECT_EQ(row.greatest->value, values.back());
    EXPECT_TRUE(answersQuestion(row.least->example, rangeQuestion(index, thorns, row.vertices, values.front(), values.front())));
    EXPECT_TRUE(answersQuestion(row.greatest->example, rangeQuestion(index, thorns, row.vertices, values.back(), values.back())));
    // Listing the least lists every molecule attaining it.
    std::size_t listed = 0;
    const auto source = extremeSource(index, thorns, row.vertices, Extreme::Least);
    while (source->next()) ++listed;
    EXPECT_EQ(listed, row.least->molecules);
  }
}

// The spectrum without counts, from ring parts and thorn parts, and with
// them, from the counting tables: the same values.
TEST(IndexQuestions, SpectraWithAndWithoutCountsAgree) {
  for (const char* word : {"sombor", "abc", "augmented-zagreb"}) {
    const DegreeIndex index = presetIndex(word);
    const IndexSpectrum values = indexSpectrum(index, ThornSet::all(), 12, false);
    const IndexSpectrum counted = indexSpectrum(index, ThornSet::all(), 12, true);
    ASSERT_EQ(values.values.size(), counted.values.size()) << word;
    for (std::size_t i = 0; i < values.values.size(); ++i) {
      EXPECT_EQ(values.values[i], counted.values[i]);
      // The text written quickly is the text of the exact value.
      EXPECT_EQ(values.text(index, i), indexValueText(index, values.value(i)));
    }
  }
}

// A range past every value of its size: the nearest value is that size's
// greatest (or least), named with a molecule and a suggestion that answers yes.
TEST(IndexQuestions, ARangePastEveryValueNamesTheExtreme) {
  struct Beyond {
    const char* word;
    unsigned mask;
    int vertices;
    bool above;  // the range lies above every value
  };
  const Beyond cases[] = {{"sombor", 0xFF, 9, true}, {"zagreb", 0xFF, 9, true}, {"abc", 0x01, 9, false}, {"sombor", 0x01, 10, true}};
  for (const Beyond& c : cases) {
    SCOPED_TRACE(std::string(c.word) + " v = " + std::to_string(c.vertices));
    const DegreeIndex index = presetIndex(c.word);
    const ThornSet thorns = ThornSet::fromMask(c.mask);
    const std::vector<RadicalSum> values = distinctValues(known(index, thorns, c.vertices));
    ASSERT_FALSE(values.empty());
    const RadicalSum extreme = c.above ? values.back() : values.front();
    const RadicalSum past = c.above ? extreme + RadicalSum(1) : extreme - RadicalSum(1);
    const Answer a = answer(c.above ? rangeQuestion(index, thorns, c.vertices, past, past + RadicalSum(3))
                                         : rangeQuestion(index, thorns, c.vertices, past - RadicalSum(3), past));
    ASSERT_EQ(a.verdict, Verdict::No);
    ASSERT_EQ(a.nearest.size(), 1u);
    EXPECT_EQ(a.nearest[0].below, c.above);
    EXPECT_EQ(std::get<RadicalSum>(a.nearest[0].value), extreme);
    EXPECT_EQ(indexValue(index, a.nearest[0].molecule.invariants()), extreme);
    ASSERT_EQ(a.suggestions.size(), 1u);
    EXPECT_EQ(answer(a.suggestions[0].question, {.explain = false}).verdict, Verdict::Yes);
  }
}

ValueCondition exactly(const char* quantity, int value) {
  return {quantityIndex(quantity), {RadicalSum(value), RadicalSum(value)}};
}

// Among many conditions, a no names a set of them none of which can be left
// out; past the most a question takes, it is refused in words.
TEST(IndexQuestions, ManyConditions) {
  const ThornSet methyl = ThornSet::fromMask(0x01);
  IndexQuestion q{9, 9, methyl, {}};
  for (int i = 0; i < 4; ++i) q.conditions.push_back({presetIndex("abc"), {RadicalSum(1), std::nullopt}});
  q.conditions.push_back(exactly("n3", 2));
  for (int i = 0; i < 3; ++i) q.conditions.push_back({presetIndex("sombor"), {std::nullopt, RadicalSum(1000)}});
  q.conditions.push_back(exactly("n4", 2));
  const Answer a = answer(q);
  ASSERT_EQ(a.verdict, Verdict::No);
  ASSERT_FALSE(a.reasons.empty());
  EXPECT_NE(a.reasons[0].find("no molecule has n3 = 2 and n4 = 2 together, whatever the other conditions"), std::string::npos)
      << a.reasons[0];

  while (q.conditions.size() <= kMostConditions) q.conditions.push_back(q.conditions.front());
  EXPECT_THROW(answer(q), InputError);
  EXPECT_THROW(countMolecules(q), InputError);
}

}  // namespace
}  // namespace thornring
