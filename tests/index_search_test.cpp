// Searching one size's molecules for a value of an index: in a range, and
// the nearest below and above a value, against every molecule enumerated.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "count/index_search.h"
#include "molecule_enumeration.h"

namespace thornring {
namespace {

// Checks the molecule search against exact enumeration, first with one index and then with
// conditions on three at once. The enumerated values are sorted and made distinct, so the
// neighbours of a probe and the contents of a range can be read straight from the list. The
// search's answer must agree on whether a molecule exists, and a found molecule's value is
// recomputed from its edge types. Random choices come from fixed seeds, so a failure repeats.
std::vector<RadicalSum> sortedValues(const DegreeIndex& index, unsigned mask, int vertices) {
  std::vector<RadicalSum> values;
  testing_oracle::forEachMolecule(ThornSet::fromMask(mask), vertices, [&](const Molecule& m) {
    const MoleculeInvariants inv = m.invariants();
    if (inv.vertices == vertices) values.push_back(indexValue(index, inv));
  });
  std::sort(values.begin(), values.end(), [](const RadicalSum& a, const RadicalSum& b) { return compare(a, b) < 0; });
  values.erase(std::unique(values.begin(), values.end()), values.end());
  return values;
}

// Probes at every value, halfway between neighbours and beyond both ends.
std::vector<RadicalSum> probes(const std::vector<RadicalSum>& values) {
  std::vector<RadicalSum> out = values;
  // Values {1, 3} give the probes 1, 3, 2, 0, 4. Writing i + 1 < size() instead of subtracting
  // from the unsigned size keeps the loop bound right for an empty list, though front() and back()
  // below still need at least one value.
  for (std::size_t i = 0; i + 1 < values.size(); ++i) out.push_back((values[i] + values[i + 1]) * Rational(1, 2));
  out.push_back(values.front() - RadicalSum(1));
  out.push_back(values.back() + RadicalSum(1));
  return out;
}

TEST(IndexSearch, AgreesWithTheEnumeration) {
  struct Case {
    const char* word;
    unsigned mask;
    int vertices;
  };
  const Case cases[] = {{"sombor", 0xFF, 9}, {"abc", 0x13, 10}, {"zagreb", 0x01, 10}, {"harmonic", 0x88, 10},
                        {"geometric-arithmetic", 0x07, 9}, {"randic", 0xFF, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.word) + " v = " + std::to_string(c.vertices));
    const DegreeIndex index = presetIndex(c.word);
    const IndexLetters letters = indexLetters(index, c.mask);
    const IndexFinishes finishes(letters, c.vertices);
    // Every search both with the table of finishes and without it.
    for (const int tabled : {-1, 4}) {
    SCOPED_TRACE(tabled);
    // The pass with -1 also gets a limit of 0, and the other pass gets 4 with a limit of a
    // million. The expected results are the same for both, so the table may change how a search
    // runs but not whether it finds a molecule.
    const IndexCompletions completions(letters, tabled, tabled < 0 ? 0 : 1000000);
    const std::vector<RadicalSum> values = sortedValues(index, c.mask, c.vertices);
    // probes() reads the first and last value, so an empty list has to stop the test here.
    ASSERT_FALSE(values.empty());
    const std::vector<RadicalSum> points = probes(values);
    // Seeded anew in each pass, and drawn from once per probe, so both passes try the same ranges.
    std::mt19937 random(5);
    for (std::size_t i = 0; i < points.size(); ++i) {
      const RadicalSum& x = points[i];
      const IndexBound at(x);
      // Below and above: the enumeration's neighbours.
      const auto below = std::find_if(values.rbegin(), values.rend(), [&](const RadicalSum& y) { return compare(y, x) < 0; });
      const auto above = std::find_if(values.begin(), values.end(), [&](const RadicalSum& y) { return compare(y, x) > 0; });
      // Both directions pass the probe as the low bound and leave the high one open; the goal
      // alone says which side to search.
      const IndexFind down = searchMolecule({{&finishes, at, std::nullopt}}, &completions, c.vertices, SearchGoal::BelowFirst);
      const IndexFind up = searchMolecule({{&finishes, at, std::nullopt}}, &completions, c.vertices, SearchGoal::AboveFirst);
      // The probes beyond the ends test the failing case: one below the least value nothing lies
      // below, so the search must not report Found.
      ASSERT_EQ(down.status == IndexFind::Status::Found, below != values.rend());
      ASSERT_EQ(up.status == IndexFind::Status::Found, above != values.end());
      if (below != values.rend()) {
        EXPECT_EQ(indexValueOfEdgeTypes(index, down.edges), *below);
      }
      if (above != values.end()) {
        EXPECT_EQ(indexValueOfEdgeTypes(index, up.edges), *above);
      }
      // A range from here to another probe.
      const RadicalSum& y = points[random() % points.size()];
      // Orders the two ends. The draw may pick x again, giving a range of a single point: at a
      // value it must be found, halfway between neighbours it must not.
      const RadicalSum& low = compare(x, y) <= 0 ? x : y;
      const RadicalSum& high = compare(x, y) <= 0 ? y : x;
      const bool any = std::any_of(values.begin(), values.end(),
                                   [&](const RadicalSum& v) { return compare(v, low) >= 0 && compare(v, high) <= 0; });
      const IndexFind hit =
          searchMolecule({{&finishes, IndexBound(low), IndexBound(high)}}, &completions, c.vertices, SearchGoal::MeetAll);
      ASSERT_EQ(hit.status == IndexFind::Status::Found, any);
      if (!any) continue;
      // The word and the edge types describe the same hit, so totals taken from the word must give
      // the asked size and the same coded value as the edges.
      const IndexTotals totals = wordTotals(letters, hit.word);
      EXPECT_EQ(totals.carbons, c.vertices);
      EXPECT_EQ(totals.value, codedValue(letters.coding, hit.edges));
      EXPECT_GE(compare(indexValueOfEdgeTypes(index, hit.edges), low), 0);
      EXPECT_LE(compare(indexValueOfEdgeTypes(index, hit.edges), high), 0);
    }
    }
  }
}

// Several conditions at once: every molecule the enumeration finds meeting
// all of them, or none, as the search says.
TEST(IndexSearch, SeveralConditionsAtOnce) {
  constexpr unsigned kMask = 0x17;
  constexpr int kVertices = 10;
  const DegreeIndex sombor = presetIndex("sombor"), abc = presetIndex("abc"), m1 = presetIndex("first-zagreb");
  const IndexLetters sLetters = indexLetters(sombor, kMask), aLetters = indexLetters(abc, kMask), mLetters = indexLetters(m1, kMask);
  const IndexFinishes s(sLetters, kVertices), a(aLetters, kVertices), m(mLetters, kVertices);
  // The completions are built from the sombor letters alone, yet serve searches that also bound
  // the other two indices.
  const IndexCompletions completions(sLetters, 4, 1000000);
  std::vector<std::array<RadicalSum, 3>> molecules;
  testing_oracle::forEachMolecule(ThornSet::fromMask(kMask), kVertices, [&](const Molecule& molecule) {
    const MoleculeInvariants inv = molecule.invariants();
    // The order sombor, abc, first-zagreb is shared with the conditions and with fits, which match
    // them by position.
    if (inv.vertices == kVertices) molecules.push_back({indexValue(sombor, inv), indexValue(abc, inv), indexValue(m1, inv)});
  });
  std::mt19937 random(11);
  for (int trial = 0; trial < 200; ++trial) {
    // Ends taken from molecules' values, nudged, some left open.
    const auto pick = [&](int which, bool up) -> std::optional<IndexBound> {
      // One end in four is left open on average.
      if (random() % 4 == 0) return std::nullopt;
      RadicalSum x = molecules[random() % molecules.size()][static_cast<std::size_t>(which)];
      // A nudged low end moves down and a nudged high end up, so the molecule that supplied the
      // value stays within that end.
      if (random() % 2) x += RadicalSum(Rational(up ? 1 : -1, 1000));
      return IndexBound(x);
    };
    // The two ends come from separate draws, so low may exceed high; then no molecule fits and the
    // search must find none. Braced lists evaluate left to right, which keeps the sequence of
    // draws fixed.
    const std::vector<IndexCondition> conditions = {
        {&s, pick(0, false), pick(0, true)}, {&a, pick(1, false), pick(1, true)}, {&m, pick(2, false), pick(2, true)}};
    const auto fits = [&](const std::array<RadicalSum, 3>& values) {
      for (std::size_t k = 0; k < 3; ++k) {
        if (conditions[k].low && compare(values[k], conditions[k].low->exact) < 0) return false;
        if (conditions[k].high && compare(values[k], conditions[k].high->exact) > 0) return false;
      }
      return true;
    };
    const bool any = std::any_of(molecules.begin(), molecules.end(), fits);
    const IndexFind found = searchMolecule(conditions, &completions, kVertices, SearchGoal::MeetAll);
    ASSERT_EQ(found.status == IndexFind::Status::Found, any);
    if (any) {
      // Several molecules may fit, so the one found is tested against the conditions rather than
      // compared with a particular molecule.
      EXPECT_TRUE(fits({indexValueOfEdgeTypes(sombor, found.edges), indexValueOfEdgeTypes(abc, found.edges),
                        indexValueOfEdgeTypes(m1, found.edges)}));
    }
  }
}

}  // namespace
}  // namespace thornring
