// Joint questions of the window's three shapes are the window's questions:
// which joint questions are, what they amount to, and that they then answer,
// count and list exactly as the window's procedure does.
#include <gtest/gtest.h>

#include <random>

#include "engine/count.h"
#include "engine/dispatch.h"
#include "engine/family_form.h"
#include "engine/index/questions.h"
#include "engine/molecule_question.h"
#include "core/errors.h"

namespace thornring {
namespace {

// A condition is a range of values, so an exact value is the range whose two ends coincide.
ValueCondition exact(const char* quantity, const Rational& value) {
  return {quantityIndex(quantity), {RadicalSum(value), RadicalSum(value)}};
}

ValueCondition between(const char* quantity, int low, int high) {
  return {quantityIndex(quantity), {RadicalSum(low), RadicalSum(high)}};
}

// The first two arguments bound the number of vertices; equal bounds fix the size. Without a last
// argument all thorns are allowed.
IndexQuestion joint(int fewest, int most, std::vector<ValueCondition> conditions, ThornSet thorns = ThornSet::all()) {
  return {fewest, most, thorns, std::move(conditions)};
}

// Sets a flag for each part that is given and leaves the others as in a fresh Question, so that
// whole questions can be compared with ==. The modified index is in 144ths, as the window's field
// holds it.
Question vertexDegrees(std::array<int, 4> n, std::optional<int> vertices = {}, std::optional<int> m1 = {},
                       std::optional<int> modified144 = {}) {
  Question q;
  q.kind = QuestionKind::VertexDegree;
  q.thorns = ThornSet::all();
  if (n != std::array<int, 4>{-1, -1, -1, -1}) {
    q.xtype = 1;
    std::tie(q.n1, q.n2, q.n3, q.n4) = std::tuple<std::int16_t, std::int16_t, std::int16_t, std::int16_t>(n[0], n[1], n[2], n[3]);
  }
  // The comma joins both assignments under the one if, here and in the next two lines.
  if (vertices) q.xn = 1, q.n = static_cast<std::int16_t>(*vertices);
  if (m1) q.xzg = 1, q.izg = static_cast<std::int16_t>(*m1);
  if (modified144) q.xmod = 1, q.imod = static_cast<std::int16_t>(*modified144);
  return q;
}

// Stands for "no degree counts asked" in vertexDegrees; four zeros would instead prescribe counts
// of zero.
constexpr std::array<int, 4> kNoCounts = {-1, -1, -1, -1};

TEST(FamilyForm, RecognisesTheWindowsShapesAndWhatTheConditionsImply) {
  std::vector<ValueCondition> tenBonds;
  // These are the bonds of methylcyclopentane: three 2-2, two 2-3 and one 1-3. The seven zeros are
  // conditions too, as the row with nine of the ten shows: leaving out m44 = 0 means there is no
  // window form.
  for (const char* word : {"m11", "m12", "m13", "m14", "m22", "m23", "m24", "m33", "m34", "m44"})
    tenBonds.push_back(exact(word, std::string_view(word) == "m22" ? 3 : std::string_view(word) == "m23" ? 2 : std::string_view(word) == "m13" ? 1 : 0));
  Question bonds;
  bonds.kind = QuestionKind::EdgeTypes;
  bonds.thorns = ThornSet::all();
  bonds.m22 = 3, bonds.m23 = 2, bonds.m13 = 1;
  Question zagreb;
  zagreb.kind = QuestionKind::EdgeIndex;
  zagreb.thorns = ThornSet::all();
  zagreb.indeks = 1, zagreb.v = 10, zagreb.br = 46;
  Question randic = zagreb;
  randic.indeks = 3, randic.br = 490;

  struct Case {
    const char* what;
    IndexQuestion asked;
    std::optional<Question> form;
  };
  // Missing counts follow from n1 = n3 + 2·n4 and from the size. With n1 = 4, n3 = 2 and nine
  // vertices, n4 is 1 and n2 is 9 - 4 - 2 - 1 = 2. For n1 = 3 and n3 = 2, n4 would be one half.
  // Degrees average 2, so M1 is at least 4v: 222 keeps v within 55, but 600 allows up to 150
  // vertices, beyond the range asked.
  const std::vector<Case> cases = {
      {"n4 from n1 and n3, the size from the counts", joint(3, 101, {exact("n1", 2), exact("n2", 4), exact("n3", 2)}),
       vertexDegrees({2, 4, 2, 0})},
      {"n2 and n4 from the size", joint(9, 9, {exact("n1", 4), exact("n3", 2)}), vertexDegrees({4, 2, 2, 1}, 9)},
      {"n1 from n3 and n4", joint(3, 101, {exact("n2", 3), exact("n3", 1), exact("n4", 1)}), vertexDegrees({3, 3, 1, 1})},
      {"counts adding up beyond the range", joint(3, 7, {exact("n1", 2), exact("n2", 4), exact("n3", 2)}), std::nullopt},
      {"n4 not a whole number", joint(3, 101, {exact("n1", 3), exact("n2", 4), exact("n3", 2)}), std::nullopt},
      {"M1 and modified M1, every size they allow in range",
       joint(3, 101, {exact("zagreb-m1", 222), exact("modified-zagreb-m1", Rational(14 * 144 + 14, 144))}),
       vertexDegrees(kNoCounts, {}, 222, 14 * 144 + 14)},
      {"M1 allowing sizes past 101", joint(3, 101, {exact("zagreb-m1", 600)}), std::nullopt},
      {"M1 at one size", joint(40, 40, {exact("zagreb-m1", 600)}), vertexDegrees(kNoCounts, 40, 600)},
      {"a range is no window's question", joint(3, 101, {between("n1", 2, 3), exact("n2", 4)}), std::nullopt},
      {"a negative count", joint(3, 101, {exact("n1", -2), exact("n2", 4), exact("n3", 2)}), std::nullopt},
      {"ten bond counts", joint(3, 101, tenBonds), bonds},
      {"nine bond counts", joint(3, 101, std::vector<ValueCondition>(tenBonds.begin(), tenBonds.end() - 1)), std::nullopt},
      {"bond counts and a degree count", joint(3, 101, [&] {
         // Works on a copy, since other rows use the ten conditions as they are. One degree-3
         // vertex does agree with these bonds, so the row has no form because of its mixed shape
         // and not because of a contradiction.
         auto c = tenBonds;
         c.push_back(exact("n3", 1));
         return c;
       }()),
       std::nullopt},
      {"the window's Zagreb at one size", joint(10, 10, {{presetIndex("zagreb"), {RadicalSum(46), RadicalSum(46)}}}), zagreb},
      {"the window's Randic", joint(10, 10, {{presetIndex("randic"), {RadicalSum(Rational(49, 10)), RadicalSum(Rational(49, 10))}}}),
       randic},
      {"a Randic value between hundredths",
       joint(10, 10, {{presetIndex("randic"), {RadicalSum(Rational(4905, 1000)), RadicalSum(Rational(4905, 1000))}}}),
       std::nullopt},
      {"the exact Randic index", joint(10, 10, {{presetIndex("randic-exact"), {RadicalSum(5), RadicalSum(5)}}}), std::nullopt},
      {"Zagreb over several sizes", joint(10, 12, {{presetIndex("zagreb"), {RadicalSum(46), RadicalSum(46)}}}), std::nullopt},
      {"no condition", joint(3, 101, {}), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Compares optionals, so a form found where none is due fails just as a wrong form does.
    EXPECT_EQ(familyForm(c.asked), c.form);
  }
}

// Asked jointly, the window's questions of vertex degrees and edge types
// answer, count and list as the window's own procedure does, reasons and
// suggestions included (an edge index keeps the joint engine's reasons,
// with their nearest values; its verdict is checked in joint_questions_test).
TEST(FamilyForm, JointQuestionsOfTheWindowsShapesAnswerAsTheWindowDoes) {
  const ThornSet methyl = ThornSet::fromMask(1);
  // The third question adds up to nine vertices but has n1 = 4 where n3 + 2·n4 is 3. It is
  // therefore a no and brings reasons into the comparison, while the first can be met with two
  // methyls.
  const std::vector<IndexQuestion> questions = {
      joint(3, 101, {exact("n1", 2), exact("n2", 4), exact("n3", 2)}, methyl),
      joint(3, 101, {exact("zagreb-m1", 222), exact("modified-zagreb-m1", Rational(14 * 144 + 14, 144))}),
      joint(9, 9, {exact("n1", 4), exact("n2", 3), exact("n3", 1), exact("n4", 1)}, methyl),
      joint(3, 101, [] {
        std::vector<ValueCondition> c;
        for (const char* word : {"m11", "m12", "m13", "m14", "m22", "m23", "m24", "m33", "m34", "m44"})
          c.push_back(exact(word, std::string_view(word) == "m22" ? 3 : std::string_view(word) == "m23" ? 2 : std::string_view(word) == "m13" ? 1 : 0));
        return c;
      }(), methyl),
  };
  for (std::size_t i = 0; i < questions.size(); ++i) {
    SCOPED_TRACE(i);
    const IndexQuestion& q = questions[i];
    const std::optional<Question> form = familyForm(q);
    // The comparison needs a window form to exist; without one there is nothing to dereference
    // below.
    ASSERT_TRUE(form);
    const Answer family = answer(*form);
    const Answer ours = answer(q);
    EXPECT_EQ(ours.verdict == Verdict::Yes, family.exists());
    EXPECT_EQ(ours.reasons, family.reasons);
    // Equal lengths must be settled first, because the loop indexes both lists by the same number.
    ASSERT_EQ(ours.suggestions.size(), family.suggestions.size());
    for (std::size_t i = 0; i < ours.suggestions.size(); ++i) {
      EXPECT_EQ(ours.suggestions[i].label, family.suggestions[i].label);
      // The two sides hold suggestions as different types, so the joint one is reduced to its
      // window form before comparing.
      EXPECT_EQ(familyForm(ours.suggestions[i].question), family.suggestions[i].form);
    }
    if (ours.example) {
      EXPECT_TRUE(answersQuestion(*ours.example, q));
    }
    const CountResult count = countMolecules(q), familyCount = countMolecules(*form);
    // Counting may be refused instead of giving a number; the refusal's text is then shown with
    // the failure.
    ASSERT_TRUE(count.count) << count.refusal;
    EXPECT_EQ(count.count, familyCount.count);
    std::size_t listed = 0;
    // Draws molecules until the source returns none. Each must answer the joint question, and
    // their number must equal the count, which ties listing and counting together.
    for (auto source = moleculeSource(q); auto m = source->next(); ++listed) EXPECT_TRUE(answersQuestion(*m, q));
    EXPECT_EQ(BigCount(listed), *count.count);
  }
}

// Going to the joint form and back must lose nothing. The values are chosen within what familyForm
// accepts: M1 = 200 without a size allows at most 50 vertices, and 600 is asked at a fixed size.
TEST(FamilyForm, TheWindowsQuestionsComeBackFromTheirJointForm) {
  const std::vector<Question> questions = {vertexDegrees({2, 4, 2, 0}), vertexDegrees({4, 2, 2, 1}, 9),
                                           vertexDegrees(kNoCounts, 40, 600), vertexDegrees(kNoCounts, {}, 200, 8 * 144)};
  for (const Question& q : questions) EXPECT_EQ(familyForm(jointForm(q)), q);
}

// A random question of the window's lists, of each kind in turn.
Question randomWindowQuestion(std::mt19937& random, int i) {
  // Both ends are included. Drawing is done in int and narrowed afterwards, as the fields hold 16
  // bits.
  const auto pick = [&random](int low, int high) {
    return static_cast<std::int16_t>(std::uniform_int_distribution<int>(low, high)(random));
  };
  Question q;
  q.thorns = ThornSet::fromMask(static_cast<unsigned>(pick(0, 255)));
  // Taking the kind from i gives each of the three kinds every third question, a thousand each in
  // the 3000 below.
  switch (i % 3) {
    case 0:
      q.kind = QuestionKind::EdgeIndex;
      q.indeks = pick(1, 3);
      // Sizes include 0, 1 and 2, too few for a ring, and 101, so questions with hopeless sizes
      // are covered as well.
      q.v = pick(0, 101);
      // The range follows the unit of the index: whole numbers up to 1600, 144ths up to 50, or
      // hundredths up to 71.99.
      q.br = q.indeks == 1 ? pick(0, 1600) : q.indeks == 2 ? pick(0, 50 * 144) : pick(0, 7199);
      break;
    case 1:
      q.kind = QuestionKind::EdgeTypes;
      q.m12 = pick(0, 6), q.m13 = pick(0, 4), q.m22 = pick(0, 12), q.m23 = pick(0, 8), q.m33 = pick(0, 3);
      q.m14 = pick(0, 2), q.m24 = pick(0, 4), q.m34 = pick(0, 2), q.m44 = pick(0, 2);
      break;
    default:
      q.kind = QuestionKind::VertexDegree;
      // Each part is drawn independently, so a question may prescribe everything, a few parts or
      // nothing at all; contradictory parts are possible too.
      if (pick(0, 1)) q.xtype = 1, q.n1 = pick(0, 12), q.n2 = pick(0, 30), q.n3 = pick(0, 8), q.n4 = pick(0, 4);
      if (pick(0, 1)) q.xn = 1, q.n = pick(0, 101);
      if (pick(0, 1)) q.xzg = 1, q.izg = pick(0, 1600);
      if (pick(0, 2) == 0) q.xmod = 1, q.imod = pick(0, 30 * 144);
      break;
  }
  return q;
}

// Asked as the one question, every window question answers exactly as its
// own procedure does (verdict, example, reasons, suggestions, count), and
// its conditions alone lead back to it.
TEST(FamilyForm, RandomWindowQuestionsAskedJointlyAnswerAsTheirFamily) {
  // The fixed seed repeats the same questions on each run with the same standard library, so the
  // traced i is enough to find a failing one again.
  std::mt19937 random(29);
  for (int i = 0; i < 3000; ++i) {
    const Question q = randomWindowQuestion(random, i);
    SCOPED_TRACE(i);
    const IndexQuestion joint = jointForm(q);
    IndexQuestion conditionsOnly = joint;
    // jointForm can carry the window question along in form. Clearing it makes familyForm work
    // from the conditions alone.
    conditionsOnly.form.reset();
    // Having no form here is allowed, for instance when M1 without a size admits too many
    // vertices. What is required is that a form, once found, is the original question.
    if (const std::optional<Question> derived = familyForm(conditionsOnly)) {
      EXPECT_EQ(*derived, q);
    }
    // Questions overflowing 16 bits have no answer either way.
    std::optional<Answer> family;
    try {
      // Reasons and counts are asked for in the first 300 rounds, a hundred of each kind. The
      // joint call below must use the same options, or the two answers would differ by what was
      // requested.
      family = answer(q, {.explain = i < 300, .count = i < 300});
    } catch (const ArithmeticError&) {
      // An overflow in the family's procedure must show up on the joint route too; after that
      // there are no answers left to compare.
      EXPECT_THROW(answer(joint), ArithmeticError);
      continue;
    }
    const Answer ours = answer(joint, {.explain = i < 300, .count = i < 300});
    EXPECT_EQ(ours.verdict, family->verdict);
    // Demands the very same molecule, which is stricter than the earlier test, where any molecule
    // passing the check will do.
    EXPECT_EQ(ours.example, family->example);
    if (ours.example) {
      EXPECT_TRUE(answersQuestion(*ours.example, joint));
    }
    EXPECT_EQ(ours.reasons, family->reasons);
    ASSERT_EQ(ours.suggestions.size(), family->suggestions.size());
    for (std::size_t k = 0; k < ours.suggestions.size(); ++k) EXPECT_EQ(ours.suggestions[k].form, family->suggestions[k].form);
    if (i < 300) {
      ASSERT_TRUE(ours.count && family->count);
      EXPECT_EQ(ours.count->count, family->count->count);
      // A refused count must be refused in the same words on both routes, not merely be missing on
      // both.
      EXPECT_EQ(ours.count->refusal, family->count->refusal);
    }
  }
}

}  // namespace
}  // namespace thornring

namespace thornring {
namespace {

// An edge index's no names the nearest attainable values at its size, each
// with a molecule whose own bonds give that value; asked as the one question too.
TEST(FamilyForm, AnEdgeIndexNoNamesItsNearestValuesWithAMoleculeEach) {
  struct Case {
    int indeks, v, br;
    unsigned thorns;
    std::optional<Rational> below, above;
  };
  // The first row, five vertices with methyls: methylcyclobutane gives 23 and
  // 1,2-dimethylcyclopropane gives 9 + 6 + 6 + 3 + 3 = 27, with nothing between. In the third,
  // 132/144 is methylcyclopropane and 1 is the bare four-ring, 4 · 36/144. Two vertices form no
  // ring, so the last row has no neighbours.
  const Case cases[] = {
      {1, 5, 24, 0x1, Rational(23), Rational(27)},
      {3, 10, 489, 0x1, Rational(481, 100), Rational(490, 100)},
      {2, 4, 133, 0x1, Rational(132, 144), Rational(1)},
      {1, 2, 12, 0xFF, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    Question q;
    q.kind = QuestionKind::EdgeIndex;
    q.indeks = static_cast<std::int16_t>(c.indeks), q.v = static_cast<std::int16_t>(c.v), q.br = static_cast<std::int16_t>(c.br);
    q.thorns = ThornSet::fromMask(c.thorns);
    SCOPED_TRACE(c.br);
    // The window question and its joint form must name the same neighbours, so both answers pass
    // through identical checks.
    for (const Answer& a : {answer(q), answer(jointForm(q))}) {
      ASSERT_EQ(a.verdict, Verdict::No);
      std::optional<Rational> below, above;
      for (const NearestValue& n : a.nearest) {
        // An edge index has values of the RadicalSum kind; std::get throws if the variant holds
        // another, which fails the test.
        const RadicalSum& value = std::get<RadicalSum>(n.value);
        (n.below ? below : above) = value.rational();
        EXPECT_EQ(n.molecule.invariants().vertices, c.v);
        // Recomputes the index from the bonds of the molecule offered, so a correct value paired
        // with the wrong molecule is caught.
        EXPECT_EQ(indexValue(std::get<DegreeIndex>(n.index), n.molecule.invariants()), value);
      }
      // Both start out empty, so these comparisons also catch a neighbour that is missing and one
      // that is named where none exists.
      EXPECT_EQ(below, c.below);
      EXPECT_EQ(above, c.above);
    }
  }
}

}  // namespace
}  // namespace thornring
