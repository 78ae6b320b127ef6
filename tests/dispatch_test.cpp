#include <gtest/gtest.h>

#include "engine/dispatch.h"
#include "core/errors.h"

namespace thornring {
namespace {

TEST(Dispatch, AnswerTexts) {
  EXPECT_EQ(answerText(1), "Yes, there is.");
  EXPECT_EQ(answerText(-1), "Yes, there is.");  // any non-zero verdict is a yes
  EXPECT_EQ(answerText(0), "No, there is not");
}

TEST(Dispatch, EdgeIndexKindAsksTheEdgeIndexSearch) {
  Question q;
  q.kind = QuestionKind::EdgeIndex;
  q.indeks = 1;
  q.v = 4;
  q.br = 19;  // methyl on a three-ring: 6 + 4 + 6 + 3
  EXPECT_EQ(decide(q), 0);
  q.thorns.i1 = 1;
  EXPECT_EQ(decide(q), 1);
}

// Each kind reaches its own procedure: the same thorn set gives different
// verdicts depending on which group of fields the kind selects.
TEST(Dispatch, EachKindAsksItsOwnProcedure) {
  Question q;
  q.thorns.i1 = 1;
  q.m13 = 1, q.m23 = 2, q.m22 = 2;  // methylcyclobutane's edge types
  q.n1 = 1, q.n2 = 3, q.n3 = 1;      // and its degree counts
  q.indeks = 1, q.v = 5, q.br = 23;  // and its Zagreb index
  struct Case { QuestionKind kind; std::int16_t xtype; int want; };
  const Case cases[] = {
      {QuestionKind::EdgeTypes, 0, 1},
      {QuestionKind::EdgeIndex, 0, 1},
      {QuestionKind::VertexDegree, 1, 1},
  };
  for (const auto& c : cases) {
    q.kind = c.kind;
    q.xtype = c.xtype;
    EXPECT_EQ(decide(q), c.want) << static_cast<int>(c.kind);
  }
  // Spoil one group at a time: its own kind now answers no, while another
  // kind, reading other fields, still answers yes.
  struct Spoil {
    const char* what;
    void (*spoil)(Question&);
    QuestionKind affected, unaffected;
  };
  const Spoil spoils[] = {
      {"no 2-2 edge", [](Question& s) { s.m22 = 0; }, QuestionKind::EdgeTypes, QuestionKind::EdgeIndex},
      {"Zagreb 24", [](Question& s) { s.br = 24; }, QuestionKind::EdgeIndex, QuestionKind::VertexDegree},
      {"two ring vertices", [](Question& s) { s.n2 = 1; }, QuestionKind::VertexDegree, QuestionKind::EdgeTypes},
  };
  for (const auto& c : spoils) {
    SCOPED_TRACE(c.what);
    Question spoiled = q;
    c.spoil(spoiled);
    spoiled.kind = c.affected;
    EXPECT_EQ(decide(spoiled), 0);
    spoiled.kind = c.unaffected;
    EXPECT_EQ(decide(spoiled), 1);
  }
}

TEST(Dispatch, StartUpQuestionIsNo) {
  EXPECT_EQ(answerText(decide(Question{})), "No, there is not");  // edge types, all zero
}

TEST(Dispatch, EdgeIndexWithNoIndexChosenIsNo) {
  Question q;
  q.kind = QuestionKind::EdgeIndex;  // indeks, v and br all 0
  EXPECT_EQ(answerText(decide(q)), "No, there is not");
}

TEST(Dispatch, ComposesFixedPointValues) {
  EXPECT_EQ(composeModified144(3, 5), 437);
  EXPECT_EQ(composeModified144(100, 143), 14543);
  EXPECT_EQ(composeModified144(50, 143), 7343);
  EXPECT_EQ(composeRandic100(2, 37), 237);
  EXPECT_EQ(composeRandic100(71, 99), 7199);
  EXPECT_THROW(composeModified144(228, 0), ArithmeticError);  // 32832 needs more than 16 bits
  EXPECT_THROW(composeRandic100(327, 68), ArithmeticError);
}

TEST(ThornSet, FlagsInTheWindowsOrder) {
  ThornSet set = ThornSet::fromMask(0b1000'0101);
  EXPECT_EQ(set, (ThornSet{1, 0, 1, 0, 0, 0, 0, 1}));
  set.flag(5) = 1;
  EXPECT_EQ(set.i5, 1);
  EXPECT_EQ(ThornSet::all().flag(8), 1);
  EXPECT_EQ(ThornSet::none().flag(1), 0);
}

}  // namespace
}  // namespace thornring
