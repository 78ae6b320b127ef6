// Questions on the distance-based indices against a plain computation: every
// molecule of a size written down independently (molecule_enumeration.h),
// each measured from its own graph, then filtered, counted and sorted by
// hand. The measurement itself is checked against Floyd–Warshall in
// distance_index_test.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/errors.h"
#include "engine/distance_questions.h"
#include "count/question_count.h"
#include "engine/index/questions.h"
#include "engine/wiener_extremes.h"
#include "molecule/thorns.h"
#include "molecule_enumeration.h"

namespace thornring {
namespace {

using testing_oracle::everyMolecule;

// Looks the index up by its word and throws when there is none, so a misspelt word ends the test
// at once instead of dereferencing null. The result refers to what findDistanceIndex points at;
// range() stores that address in the conditions it builds.
const DistanceIndex& index(std::string_view word) {
  const DistanceIndex* found = findDistanceIndex(word);
  if (!found) throw std::logic_error("no index " + std::string(word));
  return *found;
}

// Molecules of exactly this many vertices: whatever everyMolecule lists at another size is
// filtered out. The sort matters as much as the filter, because the tests take the front of this
// list as the expected example and compare whole lists with it element by element.
std::vector<Molecule> ofSize(const ThornSet& thorns, int vertices) {
  std::vector<Molecule> out;
  for (const Molecule& m : everyMolecule(thorns, vertices))
    if (m.invariants().vertices == vertices) out.push_back(m);
  std::sort(out.begin(), out.end());
  return out;
}

// Thorn kinds are numbered from 1, so kinds({2, 4}) starts from a default ThornSet and sets flags
// 2 and 4. An empty list leaves the default set as it is.
ThornSet kinds(std::initializer_list<int> numbers) {
  ThornSet thorns;
  for (const int k : numbers) thorns.flag(k) = 1;
  return thorns;
}

struct ThornCase {
  const char* name;
  ThornSet thorns;
  int most;  // sizes 3 … most
};

const ThornCase kThornCases[] = {
    {"none", ThornSet::none(), 9},
    {"methyl", kinds({1}), 11},
    {"ethyl and isopropyl", kinds({2, 4}), 11},
    {"all", ThornSet::all(), 10},
};

// The values at one size, sorted, with their counts, worked out from the oracle's molecules.
std::vector<std::pair<SquareRootSum, BigCount>> oracleSpectrum(const DistanceIndex& index, const std::vector<Molecule>& molecules) {
  std::vector<SquareRootSum> values;
  for (const Molecule& m : molecules) values.push_back(index.value(distanceValues(m)));
  // The order comes from the double approximations, while the merging below uses exact equality of
  // neighbours. Equal values are therefore counted together only because the sort puts them side
  // by side.
  std::sort(values.begin(), values.end(), [](const auto& a, const auto& b) { return a.approximate() < b.approximate(); });
  std::vector<std::pair<SquareRootSum, BigCount>> out;
  for (const SquareRootSum& v : values) {
    // A value equal to the last one raises its count, any other starts a new entry with count 1:
    // sorted values 10, 12, 12 become (10, 1), (12, 2).
    if (!out.empty() && out.back().first == v) out.back().second += 1;
    else out.push_back({v, 1});
  }
  return out;
}

TEST(DistanceQuestions, SpectraAndExtremesMatchEveryMolecule) {
  for (const ThornCase& c : kThornCases)
    for (int v = 3; v <= c.most; ++v) {
      // Worked out once per size and shared by all the indices, since the molecules do not depend
      // on what is measured on them.
      const std::vector<Molecule> molecules = ofSize(c.thorns, v);
      for (const DistanceIndex& idx : distanceIndices()) {
        SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(v) + " vertices, " + std::string(idx.word));
        const auto expected = oracleSpectrum(idx, molecules);
        const DistanceSpectrum spectrum = distanceSpectrum(idx, c.thorns, v);
        ASSERT_TRUE(spectrum.refusal.empty());
        // values and molecules are parallel lists, entry i of one belonging to entry i of the
        // other. The sizes are asserted first so that the loop can index both sides by i.
        ASSERT_EQ(spectrum.values.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
          EXPECT_EQ(spectrum.values[i], expected[i].first);
          EXPECT_EQ(spectrum.molecules[i], expected[i].second);
        }
        // Asking for sizes v to v must give a single row, and a size without molecules still has
        // its row, with no least value in it.
        const std::vector<DistanceExtremesRow> rows = distanceExtremes(idx, c.thorns, v, v);
        ASSERT_EQ(rows.size(), 1u);
        ASSERT_EQ(rows[0].least.has_value(), !molecules.empty());
        // expected is empty too in this case, so front() and back() below would have nothing to
        // read.
        if (molecules.empty()) continue;
        EXPECT_EQ(rows[0].least->value, expected.front().first);
        EXPECT_EQ(rows[0].least->molecules, expected.front().second);
        EXPECT_EQ(rows[0].greatest->value, expected.back().first);
        EXPECT_EQ(rows[0].greatest->molecules, expected.back().second);
        // The example is the first molecule taking the value.
        const auto first = [&](const SquareRootSum& value) {
          // The search result is dereferenced without a check against end(). That holds because
          // the value passed in comes from expected, which was built from these same molecules
          // with the same index. As molecules is sorted, the first hit is the first in canonical
          // order.
          return *std::find_if(molecules.begin(), molecules.end(),
                               [&](const Molecule& m) { return idx.value(distanceValues(m)) == value; });
        };
        EXPECT_EQ(rows[0].least->example, first(expected.front().first));
        EXPECT_EQ(rows[0].greatest->example, first(expected.back().first));
      }
    }
}

// Past the oracle's sizes: the molecules a spectrum counts are as many as
// Burnside's count of the size (count/), each measured once.
TEST(DistanceQuestions, SpectraCountEveryMoleculeOfTheirSize) {
  // The sizes lie above those the oracle is used for with the same thorns: 40 against 9 for none,
  // 22 against 11 for kind 1, 19 against 11 for kinds 2 and 4, 15 against 10 for all.
  const std::pair<ThornSet, int> cases[] = {{ThornSet::none(), 40}, {kinds({1}), 22}, {kinds({2, 4}), 19}, {ThornSet::all(), 15}};
  for (const auto& [thorns, vertices] : cases) {
    SCOPED_TRACE(vertices);
    // This local question hides the oracle function of the same name for the rest of the loop
    // body.
    Question everyMolecule;
    everyMolecule.kind = QuestionKind::VertexDegree;
    everyMolecule.thorns = thorns;
    everyMolecule.xn = 1;
    everyMolecule.n = static_cast<std::int16_t>(vertices);
    const CountResult expected = countRings(everyMolecule);
    ASSERT_TRUE(expected.count);
    // An index only divides the molecules of a size among its values, so the counts must add up to
    // the same total whichever index is used. A molecule skipped or measured twice changes the
    // sum, even though the values themselves cannot be checked at these sizes.
    for (const char* word : {"wiener", "balaban-j"}) {
      const DistanceSpectrum spectrum = distanceSpectrum(index(word), thorns, vertices);
      ASSERT_TRUE(spectrum.refusal.empty()) << spectrum.refusal;
      BigCount total = 0;
      for (const BigCount& n : spectrum.molecules) total += n;
      EXPECT_EQ(total, *expected.count) << word;
    }
  }
}

TEST(DistanceQuestions, ExtremeListsHoldEveryExtremalMolecule) {
  const ThornSet thorns = kinds({1, 2});
  for (const char* word : {"wiener", "mostar", "balaban-j"}) {
    const DistanceIndex& idx = index(word);
    const std::vector<Molecule> molecules = ofSize(thorns, 10);
    const auto spectrum = oracleSpectrum(idx, molecules);
    for (const Extreme extreme : {Extreme::Least, Extreme::Greatest}) {
      const SquareRootSum value = extreme == Extreme::Least ? spectrum.front().first : spectrum.back().first;
      std::vector<Molecule> expected;
      for (const Molecule& m : molecules)
        if (idx.value(distanceValues(m)) == value) expected.push_back(m);
      std::vector<Molecule> listed;
      // The source is read until next() comes back empty. Comparing the vectors then checks more
      // than membership: a repeated molecule, a missing one or a different order each make them
      // unequal.
      const auto source = distanceExtremeSource(idx, thorns, 10, extreme);
      while (const auto m = source->next()) listed.push_back(*m);
      EXPECT_EQ(listed, expected) << word;
    }
  }
}

// ------------------------------------------------------------------ questions

DistanceCondition range(std::string_view word, std::optional<Rational> low, std::optional<Rational> high) {
  // Builds a condition on one distance index. A bound given as nullopt leaves that side open, and
  // the bounds that are given belong to the range, so equal low and high ask for a single value.
  DistanceCondition c{&index(word), {}, {}};
  if (low) c.low = SquareRootSum(*low);
  if (high) c.high = SquareRootSum(*high);
  return c;
}

struct QuestionCase {
  const char* name;
  IndexQuestion question;
};

// In each question the two sizes come first, then the thorns, then the conditions on indices read
// from the molecule's invariants, and last the conditions on distance indices. All conditions of
// both lists must hold together.
std::vector<QuestionCase> questionCases() {
  IndexQuestion wienerOnly{8, 8, kinds({1}), {}, {range("wiener", 70, 80)}};
  IndexQuestion wienerSeveralSizes{3, 10, ThornSet::all(), {}, {range("wiener", 100, 110)}};
  // No molecule can answer this one. With 9 vertices and 9 bonds, 9 of the 36 pairs are at
  // distance 1 and the other 27 at 2 or more, so the Wiener index is at least 9 + 54 = 63, far
  // above 20. It takes the empty path through answer, count and list.
  IndexQuestion none{9, 9, ThornSet::all(), {}, {range("wiener", 1, 20)}};
  IndexQuestion jAndRandic{9, 10, kinds({1, 2}), {{presetIndex("randic-exact"), {RadicalSum(Rational(4)), std::nullopt}}},
                           {range("balaban-j", Rational(2), Rational(5, 2))}};
  // n4 is pinned to exactly 1 by equal bounds, while the Mostar range has only a lower end.
  IndexQuestion mostarAndN4{7, 10, ThornSet::all(), {{quantityIndex("n4"), {RadicalSum(1), RadicalSum(1)}}},
                            {range("mostar", 20, std::nullopt)}};
  IndexQuestion wienerAndSzeged{10, 10, kinds({1, 4}), {}, {range("wiener", 120, 140), range("szeged", std::nullopt, 200)}};
  // Fractional bounds, from 22.5 to 24, for an index whose values need not be whole numbers.
  IndexQuestion harary{9, 9, kinds({3}), {}, {range("harary", Rational(45, 2), Rational(24))}};
  IndexQuestion eccentric{11, 11, kinds({1}), {}, {range("eccentric-connectivity", 90, 90)}};
  return {{"wiener", wienerOnly},        {"wiener, sizes 3 … 10", wienerSeveralSizes},
          {"wiener below all", none},     {"J with Randic", jAndRandic},
          {"Mostar with n4", mostarAndN4}, {"Wiener with Szeged", wienerAndSzeged},
          {"Harary", harary},             {"eccentric connectivity", eccentric}};
}

// The molecules answering, worked out by hand, in canonical order.
std::vector<Molecule> oracleAnswers(const IndexQuestion& q) {
  std::vector<Molecule> out;
  // Sizes rise in the outer loop and ofSize sorts within each, which gives the order the engine's
  // lists are compared in: by size, then canonical.
  for (int v = q.fewestVertices; v <= q.mostVertices; ++v)
    for (const Molecule& m : ofSize(q.thorns, v)) {
      // The distances are measured once per molecule and then serve all its distance conditions.
      const DistanceValues values = distanceValues(m);
      const MoleculeInvariants inv = m.invariants();
      bool meets = true;
      for (const DistanceCondition& c : q.distanceConditions) {
        const double x = c.index->value(values).approximate();
        // A missing bound passes. The comparison is made on doubles, so 1e-12 of slack keeps a
        // value that equals a bound from being dropped through rounding, as could happen with sums
        // of fractions or roots.
        meets = meets && (!c.low || x >= c.low->approximate() - 1e-12) && (!c.high || x <= c.high->approximate() + 1e-12);
      }
      for (const ValueCondition& c : q.conditions) {
        const double x = indexValue(c.index, inv).approximate();
        meets = meets && (!c.range.low || x >= c.range.low->approximate() - 1e-12) &&
                (!c.range.high || x <= c.range.high->approximate() + 1e-12);
      }
      if (meets) out.push_back(m);
    }
  return out;
}

TEST(DistanceQuestions, AnswersCountsAndListsMatchEveryMolecule) {
  for (const QuestionCase& c : questionCases()) {
    SCOPED_TRACE(c.name);
    const std::vector<Molecule> expected = oracleAnswers(c.question);
    const Answer a = answer(c.question);
    // Undecided must be ruled out first: the next check only tells yes from not yes, and an
    // undecided answer would otherwise pass for a no whenever nothing is expected.
    ASSERT_NE(a.verdict, Verdict::Undecided) << a.undecided;
    EXPECT_EQ(a.verdict == Verdict::Yes, !expected.empty());
    if (a.example) {
      // The engine's own check of a molecule against a question has to agree with the example its
      // answer gives.
      EXPECT_TRUE(answersQuestion(*a.example, c.question));
      EXPECT_EQ(*a.example, expected.front());  // the first, by size and then canonical order
    }
    const CountResult count = countMolecules(c.question);
    ASSERT_TRUE(count.count) << count.refusal;
    EXPECT_EQ(*count.count, BigCount(expected.size()));
    std::vector<Molecule> listed;
    const auto source = moleculeSource(c.question);
    while (const auto m = source->next()) listed.push_back(*m);
    EXPECT_EQ(listed, expected);
    // Asked after the source has been read to its end, so that a list that was refused is not
    // taken for one that is complete.
    EXPECT_TRUE(source->refusal().empty());
    if (!expected.empty()) {
      // Samples are drawn only where some molecule answers. The loop checks that each draw belongs
      // to the answers, not how evenly they are spread; where fewer than twenty molecules answer,
      // draws have to repeat.
      const auto draws = sampleSource(c.question, 7);
      for (int i = 0; i < 20; ++i) {
        const auto m = draws->next();
        ASSERT_TRUE(m);
        EXPECT_TRUE(std::find(expected.begin(), expected.end(), *m) != expected.end());
      }
    }
  }
}

// A no names the nearest values on each side among the molecules of the
// sizes asked, and suggests questions that answer yes.
TEST(DistanceQuestions, NoNamesTheNearestValues) {
  struct Case {
    const char* word;
    ThornSet thorns;
    int vertices;
    Rational low, high;
  };
  // At 8 vertices the Wiener index is at least 8² − 2·8 = 48, so the range 1 to 10 has a neighbour
  // above and none below. The cases thus cover a missing neighbour on one side as well.
  const Case cases[] = {
      {"wiener", kinds({1}), 9, 85, 86},  // between two attained values, if any gap
      {"wiener", kinds({1, 2}), 8, 1, 10},       // below every value
      {"balaban-j", kinds({1}), 9, Rational(1), Rational(3, 2)},
      {"mostar", ThornSet::all(), 8, 1000, 2000},  // above every value
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    const DistanceIndex& idx = index(c.word);
    const IndexQuestion q{c.vertices, c.vertices, c.thorns, {}, {range(c.word, c.low, c.high)}};
    // The largest attained value under the range and the smallest over it, found by exact
    // comparison. If the attained values were 80, 84 and 90, the range 85 to 86 would leave below
    // at 84 and above at 90. A side without values stays empty.
    std::optional<SquareRootSum> below, above;
    bool inside = false;
    for (const Molecule& m : ofSize(c.thorns, c.vertices)) {
      const SquareRootSum x = idx.value(distanceValues(m));
      if (compare(x, SquareRootSum(c.low)) < 0) {
        if (!below || compare(x, *below) > 0) below = x;
      } else if (compare(x, SquareRootSum(c.high)) > 0) {
        if (!above || compare(x, *above) < 0) above = x;
      } else {
        inside = true;
      }
    }
    const Answer a = answer(q);
    // The ranges are written without knowing whether some molecule falls inside. If one does, the
    // right answer is yes and there are no nearest values to check.
    if (inside) {
      EXPECT_EQ(a.verdict, Verdict::Yes);
      continue;
    }
    ASSERT_EQ(a.verdict, Verdict::No);
    EXPECT_FALSE(a.reasons.empty());
    std::optional<SquareRootSum> shownBelow, shownAbove;
    for (const NearestValue& n : a.nearest) {
      // Each neighbour comes with a molecule, and measuring that molecule again must give exactly
      // the value shown. std::get throws if the value is held as another type than SquareRootSum.
      EXPECT_EQ(idx.value(distanceValues(n.molecule)), std::get<SquareRootSum>(n.value));
      (n.below ? shownBelow : shownAbove) = std::get<SquareRootSum>(n.value);
    }
    // Comparing optionals also demands that a side with no attained value is shown with none.
    EXPECT_EQ(shownBelow, below);
    EXPECT_EQ(shownAbove, above);
    // The two booleans add up to 0, 1 or 2: one suggestion for each side that has an attained
    // value.
    EXPECT_EQ(a.suggestions.size(), static_cast<std::size_t>(below.has_value() + above.has_value()));
    for (const Suggestion& s : a.suggestions) EXPECT_EQ(answer(s.question, {.explain = false}).verdict, Verdict::Yes);
  }
}

// ------------------------------------------------------------------ beyond the reach

TEST(DistanceQuestions, BeyondTheReachAYesCarriesItsMolecule) {
  struct Case {
    const char* word;
    int vertices;
    Rational low, high;
  };
  const Case cases[] = {
      {"wiener", 60, 20000, 20010},
      {"szeged", 40, 9000, 9100},
      {"mostar", 50, 1000, 1010},
      {"balaban-j", 100, Rational(3), Rational(4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    // These sizes start at 40, and the next test asserts that the reach for all thorns is below
    // 40, so each question here lies beyond it.
    const IndexQuestion q{c.vertices, c.vertices, ThornSet::all(), {}, {range(c.word, c.low, c.high)}};
    const Answer a = answer(q);
    ASSERT_EQ(a.verdict, Verdict::Yes) << a.undecided;
    ASSERT_TRUE(a.example);
    EXPECT_EQ(a.example->invariants().vertices, c.vertices);
    // With no oracle list at these sizes, the example is its own proof: its size is checked, its
    // value is measured afresh and both ends of the range are compared exactly.
    const SquareRootSum value = index(c.word).value(distanceValues(*a.example));
    EXPECT_GE(compare(value, SquareRootSum(c.low)), 0);
    EXPECT_LE(compare(value, SquareRootSum(c.high)), 0);
  }
}

TEST(DistanceQuestions, BeyondTheReachANoNeedsBoundsElseItIsRefused) {
  const ThornSet all = ThornSet::all();
  const int reach = distanceReach(all);
  // The two assertions guard the sizes written out below. Should the reach grow to 40 or more, the
  // questions at 40 and at 50 to 60 vertices would no longer all lie beyond it and the test would
  // check something else.
  ASSERT_GE(reach, 12);
  ASSERT_LT(reach, 40);
  // Below v² − 2v: proved impossible without measuring.
  const IndexQuestion below{50, 60, all, {}, {range("wiener", 0, 2000)}};
  // The bound grows with v and is already 2500 − 100 = 2400 at 50 vertices, above the 2000 asked
  // for, so one argument covers all sizes from 50 to 60. The count of the same question is then a
  // definite 0, not a refusal.
  const Answer no = answer(below);
  EXPECT_EQ(no.verdict, Verdict::No);
  ASSERT_FALSE(no.reasons.empty());
  EXPECT_NE(no.reasons.back().find("v² − 2v"), std::string::npos) << no.reasons.back();
  EXPECT_EQ(countMolecules(below).count, BigCount(0));
  // Within the bounds but not found: refused in words naming the reach.
  const IndexQuestion tight{40, 40, all, {}, {range("mostar", 1, 1)}};
  const Answer open = answer(tight);
  // A search may still find a molecule here, so yes is accepted. A no is not, since nothing within
  // the bounds proves one.
  if (open.verdict != Verdict::Yes) {
    EXPECT_EQ(open.verdict, Verdict::Undecided);
    EXPECT_NE(open.undecided.find("up to " + std::to_string(reach) + " vertices"), std::string::npos) << open.undecided;
  }
  // Only the larger of the two sizes is beyond the reach, and that is enough to refuse the whole
  // count: a total for part of the sizes would be a wrong answer.
  const CountResult count = countMolecules(IndexQuestion{reach, reach + 1, all, {}, {range("wiener", 0, std::nullopt)}});
  EXPECT_FALSE(count.count);
  EXPECT_NE(count.refusal.find("ask about at most " + std::to_string(reach) + " vertices"), std::string::npos) << count.refusal;
  // Here too the size keeps its row, which carries the refusal in place of the values.
  const auto rows = distanceExtremes(index("szeged"), all, reach + 1, reach + 1);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_FALSE(rows[0].least);
  EXPECT_NE(rows[0].refusal.find("up to " + std::to_string(reach) + " vertices"), std::string::npos) << rows[0].refusal;
}

// The least and greatest Wiener index come from a search over the masses
// round the ring at every size: against every molecule measured, well past
// the oracle's sizes (values, how many take them, the first of them, and the
// whole list of them).
TEST(DistanceQuestions, WienerExtremesMatchEveryMoleculeMeasured) {
  const std::pair<ThornSet, int> cases[] = {
      {ThornSet::none(), 30}, {kinds({1}), 24}, {kinds({1, 5}), 20}, {kinds({2, 4}), 19}, {kinds({8}), 28}, {ThornSet::all(), 16}};
  for (const auto& [thorns, most] : cases)
    for (int v = 3; v <= most; ++v) {
      SCOPED_TRACE(std::to_string(v) + " vertices, thorns " + std::to_string(thorns.mask()));
      const DistanceSpectrum spectrum = distanceSpectrum(index("wiener"), thorns, v);
      const WienerExtremes ends = wienerExtremes(thorns, v);
      // Some thorn sets and sizes may have no molecule. Both sides must then agree that there is
      // none, and the size is skipped before front() and back() are read.
      ASSERT_EQ(ends.least.has_value(), !spectrum.values.empty());
      if (spectrum.values.empty()) continue;
      for (const bool least : {true, false}) {
        const WienerExtreme& end = least ? *ends.least : *ends.greatest;
        const SquareRootSum& value = least ? spectrum.values.front() : spectrum.values.back();
        const BigCount& molecules = least ? spectrum.molecules.front() : spectrum.molecules.back();
        // The search gives a whole number, which is wrapped as a rational and then as a root sum
        // so that the comparison with the spectrum is exact.
        EXPECT_EQ(SquareRootSum(Rational(end.value)), value);
        EXPECT_EQ(end.molecules, molecules);
        std::vector<Molecule> measured;
        const auto source = distanceExtremeSource(index("wiener"), thorns, v, least ? Extreme::Least : Extreme::Greatest);
        while (const auto m = source->next()) measured.push_back(*m);
        ASSERT_FALSE(measured.empty());
        EXPECT_EQ(end.example, measured.front());
        // The full list from the search must match the extreme source in order as well as in
        // content.
        EXPECT_EQ(wienerExtremeMolecules(thorns, v, least, 10'000).molecules, measured);
      }
    }
}

// Every one of the 256 thorn sets, at the sizes where measuring is quick.
TEST(DistanceQuestions, WienerExtremesMatchEveryMoleculeForEveryThornSet) {
  for (unsigned mask = 0; mask < 256; ++mask) {
    ThornSet thorns;
    // Bit kind − 1 of the mask switches thorn kind `kind` on, so mask 5, binary 101, gives kinds 1
    // and 3, and mask 0 gives bare rings.
    for (int kind = 1; kind <= kThornKinds; ++kind) thorns.flag(kind) = (mask >> (kind - 1)) & 1u;
    for (int v = 3; v <= 12; ++v) {
      const DistanceSpectrum spectrum = distanceSpectrum(index("wiener"), thorns, v);
      const WienerExtremes ends = wienerExtremes(thorns, v);
      ASSERT_EQ(ends.least.has_value(), !spectrum.values.empty()) << mask << " " << v;
      // Least and greatest exist together, so the presence of least also covers reading greatest
      // below.
      if (!ends.least) continue;
      EXPECT_EQ(SquareRootSum(Rational(ends.least->value)), spectrum.values.front()) << mask << " " << v;
      EXPECT_EQ(ends.least->molecules, spectrum.molecules.front()) << mask << " " << v;
      EXPECT_EQ(SquareRootSum(Rational(ends.greatest->value)), spectrum.values.back()) << mask << " " << v;
      EXPECT_EQ(ends.greatest->molecules, spectrum.molecules.back()) << mask << " " << v;
    }
  }
}

// Beyond the reach a Wiener range below the proved least value is a proved
// no, and one holding it is answered by an extremal molecule.
TEST(DistanceQuestions, BeyondTheReachTheWienerExtremesDecide) {
  const ThornSet all = ThornSet::all();
  const int v = distanceReach(all) + 30;
  const WienerExtremes ends = wienerExtremes(all, v);
  ASSERT_TRUE(ends.least);
  const long long least = ends.least->value;
  // Without this the general bound alone could give the no, and the test would say nothing about
  // the Wiener extremes.
  ASSERT_GT(least - 50, v * v - 2 * v);  // the general bounds leave the range below open
  // The fifty values just under the proved least one, ending right next to it: an extreme that is
  // off by one shows up here or in the single-value question that follows.
  const IndexQuestion below{v, v, all, {}, {range("wiener", least - 50, least - 1)}};
  const Answer no = answer(below);
  EXPECT_EQ(no.verdict, Verdict::No) << no.undecided;
  ASSERT_FALSE(no.reasons.empty());
  EXPECT_NE(no.reasons.front().find("least and greatest Wiener index"), std::string::npos) << no.reasons.front();
  const IndexQuestion at{v, v, all, {}, {range("wiener", least, least)}};
  const Answer yes = answer(at, {.explain = false});
  ASSERT_EQ(yes.verdict, Verdict::Yes) << yes.undecided;
  EXPECT_EQ(distanceValuesOfGraph(*yes.example).wiener, least);
}

// Every molecule of a size keeps the bounds a no beyond the reach rests on.
TEST(DistanceQuestions, BoundsHoldForEveryMolecule) {
  for (int v = 3; v <= 11; ++v)
    for (const Molecule& m : ofSize(kinds({1, 3, 8}), v))
      for (const DistanceIndex& idx : distanceIndices()) {
        // The bounds depend on the index and the size but not on the thorns, so they must hold
        // whichever thorns are allowed. A bound drawn too tight would turn a question that has an
        // answer into a proved no.
        const DistanceBounds bounds = distanceBounds(idx, v);
        const SquareRootSum value = idx.value(distanceValues(m));
        EXPECT_LE(compare(bounds.least, value), 0) << idx.word << " " << m.smiles();
        EXPECT_GE(compare(bounds.greatest, value), 0) << idx.word << " " << m.smiles();
      }
}

// ------------------------------------------------------------------ regions

TEST(DistanceQuestions, RegionPairsAndHullMatchEveryMolecule) {
  // An axis is either a preset index, given first, or a pointer to a distance index, with the
  // other member left empty. The pairs below cover one of each as well as two distance indices.
  RegionAxis wiener{std::nullopt, &index("wiener")}, randic{presetIndex("randic-exact"), nullptr},
      szeged{std::nullopt, &index("szeged")}, j{std::nullopt, &index("balaban-j")};
  const std::pair<RegionAxis, RegionAxis> pairs[] = {{wiener, randic}, {wiener, szeged}, {j, wiener}};
  const ThornSet thorns = kinds({1, 2, 8});
  for (const auto& [a, b] : pairs) {
    SCOPED_TRACE(a.name() + " and " + b.name());
    const DistanceRegion region = distanceRegion(a, b, thorns, 10);
    ASSERT_TRUE(region.refusal.empty()) << region.refusal;
    // An axis without a distance index is taken to be Randic, the only such axis in the pairs.
    // Another preset index would need a branch of its own.
    const auto valueOf = [](const RegionAxis& axis, const Molecule& m) {
      if (axis.distance) return axis.distance->value(distanceValues(m));
      // Randic: Σ over bonds 1/√(di·dj), from the molecule's own bonds.
      SquareRootSum sum;
      const MoleculeInvariants inv = m.invariants();
      // Reading only i ≤ k takes each pair of degrees once. A bond adds 1/√(ik) = √(ik)/(ik),
      // which is the form add() takes: three bonds between degrees 2 and 3 add 3/6·√6 ≈ 1.225.
      for (int i = 1; i <= 4; ++i)
        for (int k = i; k <= 4; ++k)
          if (inv.m[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)] != 0)
            sum.add(Rational(inv.m[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)], i * k), i * k);
      return sum;
    };
    // Points are keyed by the doubles of their two values, while the exact values are kept aside
    // for the hull.
    std::map<std::pair<double, double>, BigCount> expected;
    std::vector<std::pair<SquareRootSum, SquareRootSum>> points;
    for (const Molecule& m : ofSize(thorns, 10)) {
      const SquareRootSum x = valueOf(a, m), y = valueOf(b, m);
      expected[{x.approximate(), y.approximate()}] += 1;
      points.emplace_back(x, y);
    }
    // The sizes have to be compared before the loop, because operator[] inserts a zero count for a
    // key that is missing and would enlarge the map.
    ASSERT_EQ(region.points.size(), expected.size());
    for (const DistanceRegionPoint& p : region.points) {
      EXPECT_EQ(p.molecules, (expected[{p.a.approximate(), p.b.approximate()}]));
      EXPECT_EQ(valueOf(a, p.example), p.a);
      EXPECT_EQ(valueOf(b, p.example), p.b);
    }
    // Every point on or inside the hull, the hull turning left at each corner.
    const auto& hull = region.hull;
    ASSERT_GE(hull.size(), 3u);
    for (std::size_t i = 0; i < hull.size(); ++i) {
      const auto& p = hull[i];
      // The remainder leads from the last corner back to the first, so the closing edge is tested
      // too. For p = (0, 0) and q = (2, 0), the point (1, 1) gives 2 against 0 and passes, while
      // (1, −1) gives −2 against 0 and fails. Zero means a point on the edge's line.
      const auto& q = hull[(i + 1) % hull.size()];
      for (const auto& [x, y] : points)
        EXPECT_GE(compare((q.a - p.a) * (y - p.b), (q.b - p.b) * (x - p.a)), 0);
    }
  }
}

// ------------------------------------------------------------------ exact values

TEST(SquareRootSums, CompareAndMultiplyExactly) {
  // root(k, c) stands for c·√k, with c = 1 unless given.
  const auto root = [](long long k, Rational c = 1) {
    SquareRootSum s;
    s.add(c, k);
    return s;
  };
  // √2·√8 = √16 must collapse to the plain number 4, and √6·√10 = √60 must come out as 2√15, so
  // equality depends on square factors being taken out of the root.
  EXPECT_EQ(root(2) * root(8), SquareRootSum(4));
  EXPECT_EQ(root(6) * root(10), root(15, 2));
  EXPECT_EQ(compare(root(2) + root(3), root(10)), -1);  // 3.146… < 3.162…
  EXPECT_EQ(compare(root(8), root(2, 2)), 0);
  // √(10^16 + 1) − 10^8 ≈ 5·10^-9: beyond double beside numbers of 10^8.
  EXPECT_EQ(compare(root(10'000'000'000'000'001LL), SquareRootSum(100'000'000)), 1);
  // The same distance on the other side. Doubles near 10^8 are about 1.5·10^-8 apart, so both
  // roots would round to 10^8 itself and compare as equal.
  EXPECT_EQ(compare(root(9'999'999'999'999'999LL), SquareRootSum(100'000'000)), -1);
}

}  // namespace
}  // namespace thornring
