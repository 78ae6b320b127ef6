// Joint questions of the window's three shapes are the window's questions:
// which joint questions are, what they amount to, and that they then answer,
// count and list exactly as the window's procedure does.
#include <gtest/gtest.h>

#include "engine/count.h"
#include "engine/dispatch.h"
#include "engine/family_form.h"
#include "engine/index_questions.h"
#include "engine/molecule_question.h"

namespace thornring {
namespace {

ValueCondition exact(const char* quantity, const Rational& value) {
  return {quantityIndex(quantity), {RadicalSum(value), RadicalSum(value)}};
}

ValueCondition between(const char* quantity, int low, int high) {
  return {quantityIndex(quantity), {RadicalSum(low), RadicalSum(high)}};
}

IndexQuestion joint(int fewest, int most, std::vector<ValueCondition> conditions, ThornSet thorns = ThornSet::all()) {
  return {fewest, most, thorns, std::move(conditions)};
}

Question vertexDegrees(std::array<int, 4> n, std::optional<int> vertices = {}, std::optional<int> m1 = {},
                       std::optional<int> modified144 = {}) {
  Question q;
  q.kind = QuestionKind::VertexDegree;
  q.thorns = ThornSet::all();
  if (n != std::array<int, 4>{-1, -1, -1, -1}) {
    q.xtype = 1;
    std::tie(q.n1, q.n2, q.n3, q.n4) = std::tuple<std::int16_t, std::int16_t, std::int16_t, std::int16_t>(n[0], n[1], n[2], n[3]);
  }
  if (vertices) q.xn = 1, q.n = static_cast<std::int16_t>(*vertices);
  if (m1) q.xzg = 1, q.izg = static_cast<std::int16_t>(*m1);
  if (modified144) q.xmod = 1, q.imod = static_cast<std::int16_t>(*modified144);
  return q;
}

constexpr std::array<int, 4> kNoCounts = {-1, -1, -1, -1};

TEST(FamilyForm, RecognisesTheWindowsShapesAndWhatTheConditionsImply) {
  std::vector<ValueCondition> tenBonds;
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
    EXPECT_EQ(familyForm(c.asked), c.form);
  }
}

// Asked jointly, the window's questions of vertex degrees and edge types
// answer, count and list as the window's own procedure does, reasons and
// suggestions included (an edge index keeps the joint engine's reasons,
// with their nearest values; its verdict is checked in joint_questions_test).
TEST(FamilyForm, JointQuestionsOfTheWindowsShapesAnswerAsTheWindowDoes) {
  const ThornSet methyl = ThornSet::fromMask(1);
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
    ASSERT_TRUE(form);
    const Answer family = answer(*form);
    const IndexAnswer ours = answer(q);
    EXPECT_EQ(ours.verdict == IndexAnswer::Verdict::Yes, family.exists);
    EXPECT_EQ(ours.reasons, family.reasons);
    ASSERT_EQ(ours.suggestions.size(), family.suggestions.size());
    for (std::size_t i = 0; i < ours.suggestions.size(); ++i) {
      EXPECT_EQ(ours.suggestions[i].label, family.suggestions[i].label);
      EXPECT_EQ(familyForm(ours.suggestions[i].question), family.suggestions[i].question);
    }
    if (ours.example) {
      EXPECT_TRUE(answersQuestion(*ours.example, q));
    }
    const CountResult count = countMolecules(q), familyCount = countMolecules(*form);
    ASSERT_TRUE(count.count) << count.refusal;
    EXPECT_EQ(count.count, familyCount.count);
    std::size_t listed = 0;
    for (auto source = moleculeSource(q); auto m = source->next(); ++listed) EXPECT_TRUE(answersQuestion(*m, q));
    EXPECT_EQ(BigCount(listed), *count.count);
  }
}

TEST(FamilyForm, TheWindowsQuestionsComeBackFromTheirJointForm) {
  const std::vector<Question> questions = {vertexDegrees({2, 4, 2, 0}), vertexDegrees({4, 2, 2, 1}, 9),
                                           vertexDegrees(kNoCounts, 40, 600), vertexDegrees(kNoCounts, {}, 200, 8 * 144)};
  for (const Question& q : questions) EXPECT_EQ(familyForm(jointForm(q)), q);
}

}  // namespace
}  // namespace thornring
