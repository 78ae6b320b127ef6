// Several conditions on one molecule at once: a joint question with the
// conditions of a question of the window answers as that question does, in all
// three families; and joint counts and lists equal the enumeration's.
#include <gtest/gtest.h>

#include <random>

#include "engine/count.h"
#include "engine/dispatch.h"
#include "engine/family_form.h"
#include "engine/index/questions.h"
#include "engine/molecule_question.h"
#include "count_cases.h"
#include "molecule_enumeration.h"
#include "random_molecules.h"

namespace thornring {
namespace {

// The window's question as the joint engine itself answers it: a condition
// every molecule meets keeps it from being handed to the window's procedure.
IndexQuestion jointEngineForm(const Question& q) {
  IndexQuestion joint = jointForm(q);
  joint.conditions.push_back({quantityIndex("vertices"), {RadicalSum(0), std::nullopt}});
  return joint;
}

// Questions of each family: those of random molecules (yes), and the same
// with one value moved by one (often no).
std::vector<Question> windowQuestions() {
  std::mt19937 random(21);
  std::vector<Question> out;
  for (int trial = 0; trial < 40; ++trial) {
    const Molecule molecule = testing_random::randomMolecule(random, 14);
    for (const QuestionKind kind : {QuestionKind::VertexDegree, QuestionKind::EdgeTypes, QuestionKind::EdgeIndex}) {
      Question q = questionAbout(molecule, kind, static_cast<IndexKind>(1 + trial % 3));
      out.push_back(q);
      switch (kind) {
        case QuestionKind::VertexDegree: q.izg = static_cast<std::int16_t>(q.izg + 2); break;
        case QuestionKind::EdgeTypes: ++q.m23; break;
        case QuestionKind::EdgeIndex: ++q.br; break;
      }
      out.push_back(q);
      // Vertex degrees with fewer prescribed: only the counts, or vertices and modified M1.
      if (kind == QuestionKind::VertexDegree) {
        Question counts = questionAbout(molecule, kind);
        counts.xn = counts.xzg = counts.xmod = 0;
        out.push_back(counts);
        Question some = questionAbout(molecule, kind);
        some.xtype = some.xzg = 0;
        out.push_back(some);
      }
    }
  }
  return out;
}

TEST(JointQuestions, AnswerAsTheWindowsQuestionsDo) {
  for (const Question& q : windowQuestions()) {
    const IndexQuestion joint = jointEngineForm(q);
    const bool yes = decide(q) != 0;
    const Answer a = answer(joint, {.explain = false});
    ASSERT_NE(a.verdict, Verdict::Undecided);
    EXPECT_EQ(a.verdict == Verdict::Yes, yes);
    if (a.example) {
      EXPECT_TRUE(answersQuestion(*a.example, q));
    }
    const CountResult plain = countMolecules(q), ours = countMolecules(joint);
    if (plain.count && ours.count) {
      EXPECT_EQ(*ours.count, *plain.count);
    }
  }
}

// A table of mixed conditions, against every molecule enumerated.
TEST(JointQuestions, CountsAndListsEqualTheEnumeration) {
  constexpr int kMost = 12;
  const ThornSet thorns = ThornSet::fromMask(0x8B);
  std::vector<Molecule> all;
  testing_oracle::forEachMolecule(thorns, kMost, [&](const Molecule& m) { all.push_back(m); });
  std::sort(all.begin(), all.end(), [](const Molecule& a, const Molecule& b) {
    return a.invariants().vertices != b.invariants().vertices ? a.invariants().vertices < b.invariants().vertices : a < b;
  });
  const auto range = [](const char* quantity, std::optional<Rational> low, std::optional<Rational> high) {
    ValueRange r;
    if (low) r.low = RadicalSum(*low);
    if (high) r.high = RadicalSum(*high);
    return ValueCondition{quantityIndex(quantity), r};
  };
  const auto index = [](const char* word, std::optional<Rational> low, std::optional<Rational> high) {
    ValueRange r;
    if (low) r.low = RadicalSum(*low);
    if (high) r.high = RadicalSum(*high);
    return ValueCondition{presetIndex(word), r};
  };
  const std::vector<IndexQuestion> questions = {
      {10, 12, thorns, {range("n4", 1, std::nullopt), index("sombor", std::nullopt, Rational(45))}},
      {12, 12, thorns, {range("n1", 2, 4), range("m22", 3, std::nullopt), index("abc", Rational(8), Rational(17, 2))}},
      {9, 11, thorns, {range("zagreb-m1", Rational(40), Rational(50)), index("randic-exact", Rational(4), std::nullopt)}},
      {11, 11, thorns, {range("modified-zagreb-m1", std::nullopt, Rational(3)), range("m14", 1, 1), index("harmonic", Rational(5), Rational(11, 2))}},
      {12, 12, thorns, {range("n3", 7, 7)}},
      {3, 12, thorns, {range("m13", 1, 2), index("geometric-arithmetic", Rational(9), std::nullopt), index("sombor", Rational(30), Rational(40))}},
      // Sums with rational weights only, counted by their own values: some
      // bond counts bounded, the other bonds free.
      {3, 12, thorns, {range("m22", 3, 3), range("m23", 2, 2), range("m13", 1, 1)}},
      {3, 12, thorns, {range("m22", std::nullopt, 2), range("m34", 1, std::nullopt)}},
      {3, 12, thorns, {range("n1", 2, 2), range("zagreb-m1", Rational(40), Rational(50))}},
      {5, 12, thorns, {range("modified-zagreb-m1", Rational(2), Rational(3)), index("harmonic", Rational(4), Rational(5))}},
      {8, 12, thorns, {index("zagreb", std::nullopt, Rational(50)), range("n4", 1, 2), range("n2", std::nullopt, 4)}},
      {3, 12, thorns, {range("m24", 0, 0), range("m44", 1, std::nullopt), index("forgotten", std::nullopt, Rational(200))}},
  };
  for (const IndexQuestion& q : questions) {
    SCOPED_TRACE(q.conditions.size());
    std::vector<Molecule> expected;
    for (const Molecule& m : all)
      if (answersQuestion(m, q)) expected.push_back(m);
    const CountResult count = countMolecules(q);
    ASSERT_TRUE(count.count) << count.refusal;
    EXPECT_EQ(*count.count, expected.size());
    const Answer a = answer(q);
    EXPECT_EQ(a.verdict == Verdict::Yes, !expected.empty());
    for (const Suggestion& s : a.suggestions) EXPECT_EQ(answer(s.question, {.explain = false}).verdict, Verdict::Yes);
    std::vector<Molecule> listed;
    const auto source = moleculeSource(q);
    while (auto m = source->next()) listed.push_back(*m);
    EXPECT_EQ(listed, expected);
  }
}

}  // namespace
}  // namespace thornring
