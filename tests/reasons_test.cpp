// Why a question answers no: the first condition it fails, in words, and the
// nearby questions that answer yes.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <random>
#include <string>

#include "core/index_kind.h"
#include "engine/dispatch.h"
#include "engine/reasons.h"
#include "vertex/degree_counts.h"

namespace thornring {
namespace {

// Thorn kinds by number: 1 methyl ... 8 (1,1-dimethyl-ethyl).
ThornSet thorns(std::initializer_list<int> kinds) {
  // Flags start from the default-constructed set, so an empty list gives what the tests here use
  // as "no thorn kind allowed". Kinds add up: thorns({4, 8}) allows both, and naming a kind twice
  // sets the same flag again.
  ThornSet set;
  for (int kind : kinds) set.flag(kind) = 1;
  return set;
}

// Zero defaults let a row name just the bonds it has, as in {.m13 = 2, .m22 = 3, .m23 = 2}.
// Designated initializers must follow declaration order, so reordering these fields stops such
// rows from compiling.
struct EdgeCounts {
  std::int16_t m11 = 0, m12 = 0, m13 = 0, m14 = 0, m22 = 0, m23 = 0, m24 = 0, m33 = 0, m34 = 0,
               m44 = 0;
};

// Builds a question on bond counts by the degrees of their two ends: m23 counts bonds between a
// vertex of degree 2 and one of degree 3. Fields of the other question kinds keep their defaults.
// Leaving out the second argument asks about bare rings.
Question edgeTypes(EdgeCounts c, ThornSet allowed = {}) {
  Question q;
  q.kind = QuestionKind::EdgeTypes;
  q.thorns = allowed;
  q.m11 = c.m11, q.m12 = c.m12, q.m13 = c.m13, q.m14 = c.m14, q.m22 = c.m22;
  q.m23 = c.m23, q.m24 = c.m24, q.m33 = c.m33, q.m34 = c.m34, q.m44 = c.m44;
  return q;
}

// An empty optional means the quantity is not prescribed, which is different from prescribing 0.
// The counts n1 to n4 come as one array because a single flag, xtype, covers the four of them.
struct Prescribed {
  std::optional<std::array<std::int16_t, 4>> counts = std::nullopt;
  std::optional<std::int16_t> n = std::nullopt, izg = std::nullopt, imod = std::nullopt;
};

// Turns each optional into a flag and value pair in the Question. A quantity left empty keeps its
// flag at the default, so the value beside it does not count as prescribed.
Question vertexDegree(Prescribed p, ThornSet allowed = {}) {
  Question q;
  q.kind = QuestionKind::VertexDegree;
  q.thorns = allowed;
  // The commas keep the five assignments one statement under the if. With a semicolon among them
  // the rest would run unconditionally and read an empty optional. The same holds for the three
  // lines below.
  if (p.counts) q.xtype = 1, q.n1 = (*p.counts)[0], q.n2 = (*p.counts)[1], q.n3 = (*p.counts)[2], q.n4 = (*p.counts)[3];
  if (p.n) q.xn = 1, q.n = *p.n;
  if (p.izg) q.xzg = 1, q.izg = *p.izg;
  if (p.imod) q.xmod = 1, q.imod = *p.imod;
  return q;
}

// The value is a whole number in the unit of the chosen index: hundredths for Randic (489 is
// 4.89), 144ths for modified Zagreb (133 is 0+133/144), and the plain value for Zagreb.
Question edgeIndex(IndexKind kind, std::int16_t v, std::int16_t value, ThornSet allowed = {}) {
  Question q;
  q.kind = QuestionKind::EdgeIndex;
  q.thorns = allowed;
  q.indeks = static_cast<std::int16_t>(indexNumber(kind));
  q.v = v;
  q.br = value;
  return q;
}

// Compares whole questions rather than labels, so a suggestion with the right count but another
// thorn set is no match. The expected question must therefore be built with the same thorns as the
// one offered.
bool offers(const WhyNot& why, const Question& q) {
  return std::any_of(why.suggestions.begin(), why.suggestions.end(),
                     [&](const SuggestedQuestion& s) { return s.question == q; });
}

// The newline after each reason keeps a searched phrase from matching across the end of one reason
// and the start of the next. Tests use this when a sentence may stand at any position, not just
// first.
std::string allReasons(const WhyNot& why) {
  std::string text;
  for (const std::string& reason : why.reasons) text += reason + "\n";
  return text;
}

// Asks each suggested question again through decide, where a nonzero result is a yes. An empty
// list passes without checking anything, so a test that needs a suggestion has to check for one
// itself.
void expectEverySuggestionAnswersYes(const WhyNot& why) {
  for (const SuggestedQuestion& s : why.suggestions) {
    SCOPED_TRACE(s.label);
    EXPECT_FALSE(s.label.empty());
    EXPECT_NE(decide(s.question), 0);
  }
}

// A no question whose first reason we can state.
struct Case {
  const char* what;
  Question question;
  // Matched as a substring, so a row may quote just the telling part of a long sentence. The
  // numbers in it belong to the row's question and have to change together with it.
  const char* firstReason;  // a part of reasons[0]
};

// An ASSERT here returns from this function, so a row that turns out to be a yes, or has no
// reasons, also stops the rows after it. The EXPECT checks let the loop go on.
void checkTable(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(decide(c.question), 0) << "every row is a no";
    const WhyNot why = whyNot(c.question);
    // Has to stay an ASSERT: front() on an empty vector is undefined behaviour.
    ASSERT_FALSE(why.reasons.empty());
    // Looks at the first reason alone, which also pins the order in which the conditions are tried
    // when a question fails several of them.
    EXPECT_NE(why.reasons.front().find(c.firstReason), std::string::npos) << why.reasons.front();
    expectEverySuggestionAnswersYes(why);
  }
}

// ---------------------------------------------------------------- edge types

std::vector<Case> edgeTypeCases() {
  // Rows are built so that the quoted condition is the first to fail. The degree-4 row also has n2
  // = (6 + 1)/2 = 7/2, so it holds only while n4 is tested before n2. The last row passes the
  // counting conditions: n1 = 2, n2 = 2/2 = 1, n3 = (2 + 2 + 2)/3 = 2, and there are three bonds
  // besides those to leaves. But an isopropyl takes one of the two degree-3 vertices for itself,
  // which leaves two vertices for the ring.
  return {
      {"a bond between two leaves", edgeTypes({.m11 = 1, .m22 = 3}, thorns({1})), "m11 must be 0"},
      {"1,2-dimethylcyclohexane without its 3-3 bond", edgeTypes({.m13 = 2, .m22 = 3, .m23 = 2}, thorns({1})),
       "n3 = (m13 + m23 + 2·m33 + m34)/3 must be a whole number, since every vertex of degree 3 ends "
       "three bonds: here it is 4/3"},
      {"a degree-4 end left over", edgeTypes({.m22 = 3, .m24 = 1}, thorns({1})),
       "n4 = (m14 + m24 + m34 + 2·m44)/4 must be a whole number, since every vertex of degree 4 ends "
       "four bonds: here it is 1/4"},
      {"a degree-2 end left over", edgeTypes({.m22 = 3, .m23 = 1, .m33 = 1}, thorns({1})),
       "n2 = (m12 + 2·m22 + m23 + m24)/2 must be a whole number, since every vertex of degree 2 ends "
       "two bonds: here it is 7/2"},
      {"three leaves on one degree-3 vertex", edgeTypes({.m13 = 3, .m22 = 3}, thorns({1})),
       "n1 must equal n3 + 2·n4, since one ring has as many bonds as atoms: here n1 = m12 + m13 + m14 "
       "= 3 and n3 + 2·n4 = 1"},
      {"the window's start", edgeTypes({}), "(m22 + m23 + m24 + m33 + m34 + m44 >= 3): here 0"},
      {"two ring bonds", edgeTypes({.m22 = 2}), "a ring of at least three vertices needs at least three bonds"},
      {"methylcyclobutane without methyl", edgeTypes({.m13 = 1, .m22 = 2, .m23 = 2}),
       "m13 > 0 needs a thorn with a bond between vertices of degree 1 and 3 (Methyl-thorn, "
       "Isopropyl-thorn, (2-methyl-propyl)-thorn or (1-methyl-propyl)-thorn), and none of them is allowed"},
      {"ethylcyclopentane with methyl only", edgeTypes({.m12 = 1, .m22 = 3, .m23 = 3}, thorns({1})),
       "m12 > 0 needs a thorn with a bond between vertices of degree 1 and 2 (Ethyl-thorn, "
       "Propyl-thorn, Butyl-thorn or (1-methyl-propyl)-thorn)"},
      {"tert-butylcyclopentane with isopropyl only", edgeTypes({.m14 = 3, .m22 = 3, .m23 = 2, .m34 = 1}, thorns({4})),
       "m14 > 0 needs a thorn with a bond between vertices of degree 1 and 4 (Methyl-thorn or "
       "(1,1-dimethyl-ethyl)-thorn)"},
      {"an isopropyl on a ring of two", edgeTypes({.m13 = 2, .m23 = 2, .m33 = 1}, thorns({4})),
       "no split of the thorns between ring vertices of degree 3 and 4 fits these counts"},
  };
}

TEST(WhyNotEdgeTypes, FirstFailingConditionInWords) { checkTable(edgeTypeCases()); }

TEST(WhyNotEdgeTypes, IssueExampleHintsAtTheMissing33Bond) {
  // m22 = 3, m23 = 2, m13 = 2 with methyl: 1,2-dimethylcyclohexane lacks its 3-3 bond.
  const Question asked = edgeTypes({.m13 = 2, .m22 = 3, .m23 = 2}, thorns({1}));
  const WhyNot why = whyNot(asked);
  // The added bond makes n3 whole: (2 + 2 + 2)/3 = 2 instead of 4/3, and n1 = 2 then equals n3.
  const Question withBond = edgeTypes({.m13 = 2, .m22 = 3, .m23 = 2, .m33 = 1}, thorns({1}));
  EXPECT_TRUE(offers(why, withBond));
  const auto it = std::find_if(why.suggestions.begin(), why.suggestions.end(),
                               [&](const SuggestedQuestion& s) { return s.question == withBond; });
  // Guards the dereference below, since the EXPECT above does not stop the test when the
  // suggestion is absent.
  ASSERT_NE(it, why.suggestions.end());
  // The label names the changed count with its new value, not the counts that stay as asked.
  EXPECT_EQ(it->label, "m33 = 1");
  // Methylcyclopentane is one edge away too.
  EXPECT_TRUE(offers(why, edgeTypes({.m13 = 1, .m22 = 3, .m23 = 2}, thorns({1}))));
}

TEST(WhyNotEdgeTypes, TradesOnlyWhenNoSingleChangeAnswersYes) {
  // Methylcyclopropane with its methyl's 1-3 bond counted as a 3-3 bond: no
  // single count changed by one helps, trading that edge back does.
  const Question asked = edgeTypes({.m22 = 1, .m23 = 2, .m33 = 1}, thorns({1}));
  ASSERT_EQ(decide(asked), 0);
  const WhyNot why = whyNot(asked);
  // Asked, n3 = (2 + 2)/3 is not whole. Moving the edge from m33 to m13 gives n3 = (1 + 2)/3 = 1,
  // n1 = 1 and n2 = (2 + 2)/2 = 2, and three ring bonds remain.
  EXPECT_TRUE(offers(why, edgeTypes({.m13 = 1, .m22 = 1, .m23 = 2}, thorns({1}))));
  // Without this check an empty list would pass the loop below, which looks for " and " to tell
  // that a label names two changed counts.
  ASSERT_FALSE(why.suggestions.empty());
  for (const SuggestedQuestion& s : why.suggestions) EXPECT_NE(s.label.find(" and "), std::string::npos) << s.label;
  EXPECT_LE(static_cast<int>(why.suggestions.size()), kMaxEdgeTypeSuggestions);
}

TEST(WhyNotEdgeTypes, SingleThornKindsThatWouldAnswerYes) {
  const WhyNot why = whyNot(edgeTypes({.m13 = 1, .m22 = 2, .m23 = 2}));
  EXPECT_NE(allReasons(why).find("allowing Methyl-thorn as well would make it yes"), std::string::npos)
      << allReasons(why);
  // The bond counts stay as asked and the thorn set alone changes, so this suggestion answers a
  // different need from those that alter a count.
  EXPECT_TRUE(offers(why, edgeTypes({.m13 = 1, .m22 = 2, .m23 = 2}, thorns({1}))));
}

// The conditions are necessary: none of them fails for a vector the engines answer yes.
TEST(WhyNotEdgeTypes, NoConditionFailsForAYes) {
  // A fixed seed and plain remainders instead of a standard distribution make the questions the
  // same with every standard library, since the output of mt19937 is specified and that of the
  // distributions is not.
  std::mt19937 random(20240601);
  int yes = 0;
  // Stops at 300 yes answers or after 400000 tries, whichever comes first. The check after the
  // loop fails if the tries run out, so the test cannot pass by meeting too few yes answers.
  for (int i = 0; i < 400000 && yes < 300; ++i) {
    Question q;
    q.thorns = ThornSet::fromMask(random() % 256);
    // Counts are drawn from 0 to spread - 1, thus at most 5, and a third of the draws is forced to
    // 0 on top of that. The field list leaves out m11, because a bond between two leaves is a no
    // in any case.
    const int spread = 1 + static_cast<int>(random() % 6);
    for (auto field : {&Question::m12, &Question::m13, &Question::m14, &Question::m22, &Question::m23,
                       &Question::m24, &Question::m33, &Question::m34, &Question::m44})
      q.*field = static_cast<std::int16_t>(random() % 3 == 0 ? 0 : random() % spread);
    if (decide(q) == 0) continue;
    ++yes;
    // The message after << is evaluated only when the check fails, and then the optional holds a
    // value, so dereferencing it here is valid.
    EXPECT_EQ(failedEdgeTypeCondition(q), std::nullopt) << *failedEdgeTypeCondition(q);
  }
  EXPECT_GE(yes, 300);
}

// ---------------------------------------------------------------- vertex degrees

std::vector<Case> vertexDegreeCases() {
  using C = std::array<std::int16_t, 4>;
  // The rows prescribe counts first, then n, M1 and modified M1 alone or combined. Modified M1 is
  // given in 144ths: counts 1, 2, 1, 0 yield 144 + 2·36 + 16 = 232, or 1+88/144, so 231 is just
  // off. In the butyl row the single thorn uses one leaf and three degree-2 vertices, four of the
  // six, and two remain for the ring. In the propyl row two leaves mean two thorns with two
  // degree-2 vertices each, four where n2 is 3.
  return {
      {"counts that add up to 4, five vertices asked", vertexDegree({.counts = C{1, 2, 1, 0}, .n = 5}, thorns({1})),
       "n1 … n4 must add up to the number of vertices: 1 + 2 + 1 + 0 = 4, not 5"},
      {"wrong M1 for the counts", vertexDegree({.counts = C{1, 2, 1, 0}, .izg = 10}, thorns({1})),
       "Zagreb M1 of these counts is n1 + 4·n2 + 9·n3 + 16·n4 = 18, not 10"},
      {"wrong modified M1 for the counts", vertexDegree({.counts = C{1, 2, 1, 0}, .imod = 231}, thorns({1})),
       "modified Zagreb M1 of these counts is (144·n1 + 36·n2 + 16·n3 + 9·n4)/144 = 1+88/144, not 1+87/144"},
      {"a tree's counts", vertexDegree({.counts = C{2, 5, 0, 0}}, thorns({1})),
       "n1 must equal n3 + 2·n4, since one ring has as many bonds as atoms: here n1 = 2 and n3 + 2·n4 = 0"},
      {"a ring of two", vertexDegree({.counts = C{1, 1, 1, 0}}, thorns({1})),
       "a ring needs at least three ring vertices (n2 + n3 + n4 >= 3): here n2 + n3 + n4 = 2"},
      {"no thorn kind", vertexDegree({.counts = C{1, 3, 1, 0}}),
       "with no thorn kind allowed every skeleton is a bare ring, so n1, n3 and n4 must be 0"},
      {"isopropyl only, one leaf", vertexDegree({.counts = C{1, 3, 1, 0}}, thorns({4})),
       "every thorn ends in two vertices of degree 1, so n1 must be even: here n1 = 1"},
      {"tert-butyl only, four leaves", vertexDegree({.counts = C{4, 2, 0, 2}}, thorns({8})),
       "every thorn ends in three vertices of degree 1, so n1 must be a multiple of 3: here n1 = 4"},
      {"isopropyl and tert-butyl, one leaf", vertexDegree({.counts = C{1, 3, 1, 0}}, thorns({4, 8})),
       "every thorn ends in two or three vertices of degree 1, so n1 cannot be 1"},
      {"isopropyl only, no degree-3 vertex", vertexDegree({.counts = C{6, 2, 0, 3}}, thorns({4})),
       "every thorn holds a vertex of degree 3 of its own besides its two vertices of degree 1, so n3 "
       "must be at least n1/2 = 3: here n3 = 0"},
      {"tert-butyl only, too few degree-4 vertices", vertexDegree({.counts = C{6, 3, 4, 1}}, thorns({8})),
       "every thorn holds a vertex of degree 4 of its own besides its three vertices of degree 1, so n4 "
       "must be at least n1/3 = 2: here n4 = 1"},
      {"propyl only, too few degree-2 vertices", vertexDegree({.counts = C{2, 3, 2, 0}}, thorns({3})),
       "the thorns alone hold at least 4 vertices of degree 2 (a chain thorn holds at least 2), but n2 = 3"},
      {"butyl only, a ring of two left", vertexDegree({.counts = C{1, 4, 1, 0}}, thorns({5})),
       "at most 2 vertices are left for the ring once the thorns have theirs, and a ring needs at least three"},
      {"fewer than three vertices", vertexDegree({.n = 2}), "a ring needs at least three vertices: here n = 2"},
      {"odd M1", vertexDegree({.izg = 15}, thorns({1})), "Zagreb M1 of a one-ring skeleton is even"},
      {"M1 below the three-ring's", vertexDegree({.izg = 10}, thorns({1})), "at least 12, that of the three-ring: here it is 10"},
      {"M1 too small for ten vertices", vertexDegree({.n = 10, .izg = 38}),
       "Zagreb M1 = 4·n + 2·n3 + 6·n4 for one ring, so with n = 10 it is at least 40: here it is 38"},
      {"M1 too large for five vertices", vertexDegree({.n = 5, .izg = 32}, thorns({1})), "it is at most 30: here it is 32"},
      {"modified M1 below the three-ring's", vertexDegree({.imod = 107}, ThornSet::all()),
       "modified Zagreb M1 of a one-ring skeleton is at least 0+108/144"},
      {"modified M1 too small for the vertices", vertexDegree({.n = 4, .imod = 143}, thorns({1})),
       "so with n = 4 it is at least 1+0/144: here it is 0+143/144"},
      {"modified M1 too large for the vertices", vertexDegree({.n = 4, .imod = 400}, thorns({1})),
       "it is at most 2+108/144: here it is 2+112/144"},
      {"modified M1 below nine times M1", vertexDegree({.izg = 18, .imod = 161}, thorns({1})),
       "so with M1 = 18 it is at least 1+18/144"},
      {"no whole counts", vertexDegree({.n = 4, .izg = 18, .imod = 231}, thorns({1})),
       "no whole numbers n1 … n4 with n1 = n3 + 2·n4 give n = 4, Zagreb M1 = 18 and modified Zagreb M1 = 1+87/144"},
      {"M1 14: only a ring of two", vertexDegree({.izg = 14}, thorns({1})),
       "a ring needs at least three ring vertices (n2 + n3 + n4 >= 3), and the counts that give Zagreb M1 = 14 "
       "have fewer: n1 … n4 = 1, 1, 1, 0"},
      {"one fitting set of counts, no thorns", vertexDegree({.n = 4, .izg = 18}),
       "the only counts that give n = 4 and Zagreb M1 = 18 with at least three ring vertices are n1 … n4 = 1, 2, 1, 0, and "
       "with no thorn kind allowed"},
      {"several fitting sets, tert-butyl only", vertexDegree({.izg = 58}, thorns({8})),
       "sets of counts n1 … n4 that give Zagreb M1 = 58 with at least three ring vertices can be built; for n1 … n4 = "},
  };
}

TEST(WhyNotVertexDegree, FirstFailingConditionInWords) { checkTable(vertexDegreeCases()); }

TEST(WhyNotVertexDegree, NearestValuesOfEachPrescribedQuantity) {
  // Methylcyclobutane's counts with five vertices asked: n2 = 3 or n = 4 would do.
  const WhyNot why = whyNot(vertexDegree({.counts = std::array<std::int16_t, 4>{1, 2, 1, 0}, .n = 5}, thorns({1})));
  // One prescribed quantity moves while the other stays: here n2 rises so that 1 + 3 + 1 + 0 = 5,
  // and in the next check n drops to the sum 4.
  EXPECT_TRUE(offers(why, vertexDegree({.counts = std::array<std::int16_t, 4>{1, 3, 1, 0}, .n = 5}, thorns({1}))));
  EXPECT_TRUE(offers(why, vertexDegree({.counts = std::array<std::int16_t, 4>{1, 2, 1, 0}, .n = 4}, thorns({1}))));
  // Odd M1: the even neighbours that are attained.
  const WhyNot odd = whyNot(vertexDegree({.izg = 15}, thorns({1})));
  // M1 is 4 per vertex of a bare ring, so 12 is the three-ring and 16 the four-ring. The even
  // value 14, closer to 15 than 12 is, would need counts 1, 1, 1, 0 and hence a ring of two.
  EXPECT_TRUE(offers(odd, vertexDegree({.izg = 12}, thorns({1}))));
  EXPECT_TRUE(offers(odd, vertexDegree({.izg = 16}, thorns({1}))));
  const auto labelled = [&](const char* label) {
    return std::any_of(odd.suggestions.begin(), odd.suggestions.end(),
                       [&](const SuggestedQuestion& s) { return s.label == label; });
  };
  EXPECT_TRUE(labelled("Zagreb M1 = 12"));
  EXPECT_TRUE(labelled("Zagreb M1 = 16"));
}

TEST(WhyNotVertexDegree, SingleThornKindsThatWouldAnswerYes) {
  const WhyNot why = whyNot(vertexDegree({.counts = std::array<std::int16_t, 4>{1, 3, 1, 0}}));
  // Counts 1, 3, 1, 0 fit a four-ring with a methyl, or a three-ring with an ethyl that supplies
  // one of the degree-2 vertices itself. A propyl would take two of them and leave a ring of two.
  EXPECT_NE(allReasons(why).find("allowing Methyl-thorn or Ethyl-thorn as well would make it yes"), std::string::npos)
      << allReasons(why);
  EXPECT_TRUE(offers(why, vertexDegree({.counts = std::array<std::int16_t, 4>{1, 3, 1, 0}}, thorns({2}))));
}

// The count conditions decide exactly what the degree-count test decides.
TEST(WhyNotVertexDegree, CountConditionsAgreeWithTheDegreeCountTest) {
  // Runs through the 256 thorn sets with 10·10·10·5 = 5000 count vectors each, including vectors
  // whose counts do not balance, so agreement is checked on both yes and no.
  for (unsigned mask = 0; mask < 256; ++mask) {
    const ThornSet t = ThornSet::fromMask(mask);
    for (int n1 = 0; n1 <= 9; ++n1)
      for (int n2 = 0; n2 <= 9; ++n2)
        for (int n3 = 0; n3 <= 9; ++n3)
          for (int n4 = 0; n4 <= 4; ++n4) {
            // The explanation converts to false when it is empty, which means no count condition
            // failed. The negation therefore gives "buildable", to be compared with a nonzero
            // JeLiVrhovi.
            const bool buildable = !whyCountsCannotBeBuilt(t, n1, n2, n3, n4);
            const bool engine = JeLiVrhovi(t.i1, t.i2, t.i3, t.i4, t.i5, t.i6, t.i7, t.i8, n1, n2, n3, n4) != 0;
            // An ASSERT, so that the first disagreement ends the test with its mask and counts
            // instead of being reported for a long run of vectors.
            ASSERT_EQ(buildable, engine) << "mask " << mask << " counts " << n1 << "," << n2 << "," << n3 << "," << n4;
          }
  }
}

// The relation bounds are necessary: for a question that answers yes the
// explanation names no failing condition.
TEST(WhyNotVertexDegree, NoConditionFailsForAYes) {
  int yes = 0;
  for (unsigned mask : {0u, 1u, 4u, 128u, 18u, 255u})
    for (std::int16_t n = 0; n <= 14; ++n)
      for (std::int16_t izg = 0; izg <= 80; izg += 2)
        for (const Question& q : {vertexDegree({.n = n, .izg = izg}, ThornSet::fromMask(mask)),
                                  vertexDegree({.n = n, .izg = izg, .imod = static_cast<std::int16_t>(36 * n + 2 * izg)},
                                               ThornSet::fromMask(mask))}) {
          if (decide(q) == 0) continue;
          ++yes;
          // whyNot is called here on a question that answers yes, which the front door does not
          // do. With no condition failing, its first reason is expected to be the general
          // sentence. rfind from position 0 can match only at the start, so this is a prefix test.
          EXPECT_EQ(whyNot(q).reasons.front().rfind("no skeleton of one ring", 0), 0u) << n << " " << izg;
        }
  // Keeps the loops from passing with hardly any question having reached the check above.
  EXPECT_GE(yes, 100);
}

// ---------------------------------------------------------------- edge index

std::vector<Case> edgeIndexCases() {
  // The neighbours can be worked out by hand. A bare ring of v vertices has Zagreb 4·v, hence 20
  // for five vertices. For modified Zagreb with four vertices, the four-ring gives 4·1/4 = 1, and
  // methylcyclopropane gives 1/4 + 1/6 + 1/6 + 1/3 = 132/144, so 133/144 lies between them. The
  // rows also cover a value with neighbours on one side only, where the sentence must say that the
  // other side has none.
  return {
      {"Randic 4.89 for ten carbons", edgeIndex(IndexKind::Randic, 10, 489, thorns({1})),
       "with 10 vertices and Methyl-thorn allowed, the attainable Randic values nearest to 4.89 are 4.81 "
       "below and 4.90 above"},
      {"two vertices", edgeIndex(IndexKind::Zagreb, 2, 12), "a ring needs at least three vertices, and 2 vertices are asked"},
      {"Zagreb below every ring", edgeIndex(IndexKind::Zagreb, 5, 13),
       "the nearest attainable Zagreb value is 20, above 13; none lies below"},
      {"Zagreb above every ring", edgeIndex(IndexKind::Zagreb, 100, 1600, ThornSet::all()),
       "with 100 vertices and every thorn kind allowed, the nearest attainable Zagreb value is 798, below 1600; "
       "none lies above up to 1600"},
      {"modified Zagreb between", edgeIndex(IndexKind::ModifiedZagreb, 4, 133, thorns({1})),
       "the attainable modified Zagreb values nearest to 0+133/144 are 0+132/144 below and 1+0/144 above"},
  };
}

TEST(WhyNotEdgeIndex, NearestValuesInWords) { checkTable(edgeIndexCases()); }

TEST(WhyNotEdgeIndex, IssueExampleOffersRandic490) {
  const WhyNot why = whyNot(edgeIndex(IndexKind::Randic, 10, 489, thorns({1})));
  EXPECT_TRUE(offers(why, edgeIndex(IndexKind::Randic, 10, 490, thorns({1}))));
  EXPECT_TRUE(offers(why, edgeIndex(IndexKind::Randic, 10, 481, thorns({1}))));
  // The position matters: the upper neighbour is expected second, so a suggestion inserted ahead
  // of it breaks this line. at() throws when there are fewer than two, where [] would be
  // undefined.
  EXPECT_EQ(why.suggestions.at(1).label, "Randic 4.90");
  EXPECT_NE(allReasons(why).find("Randic 4.89 is attained only with 11 vertices"), std::string::npos) << allReasons(why);
  // Here the value stays at 4.89 and the number of vertices moves from 10 to 11, the reverse of
  // the two suggestions checked first.
  EXPECT_TRUE(offers(why, edgeIndex(IndexKind::Randic, 11, 489, thorns({1}))));
}

TEST(WhyNotEdgeIndex, VerticesAtWhichTheValueIsAttained) {
  // A separate type from Case, because this reason may stand anywhere in the explanation while
  // Case pins the first one.
  struct Row { Question q; const char* reason; };
  // Without thorns Zagreb is 4·v, so 16 needs four vertices and 13, no multiple of 4, fits none.
  // With methyl allowed, 24 is still reached by the bare six-ring, 6·4, but not with five
  // vertices.
  const Row rows[] = {
      {edgeIndex(IndexKind::Zagreb, 3, 16), "Zagreb 16 is attained only with 4 vertices"},
      {edgeIndex(IndexKind::Zagreb, 5, 13), "Zagreb 13 is attained with no number of vertices from 3 to 100"},
      {edgeIndex(IndexKind::Zagreb, 5, 24, thorns({1})), "Zagreb 24 is attained only with 6 vertices"},
      {edgeIndex(IndexKind::Zagreb, 5, 31, thorns({1})), "Zagreb 31 is attained with 6 vertices at the fewest and 7 at the most"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.reason);
    ASSERT_EQ(decide(row.q), 0);
    const WhyNot why = whyNot(row.q);
    EXPECT_NE(allReasons(why).find(row.reason), std::string::npos) << allReasons(why);
    expectEverySuggestionAnswersYes(why);
  }
}

TEST(WhyNotEdgeIndex, SingleThornKindsThatWouldAnswerYes) {
  // Five vertices, Zagreb 24: ethylcyclopropane, not reachable with methyl alone.
  const WhyNot why = whyNot(edgeIndex(IndexKind::Zagreb, 5, 24, thorns({1})));
  // Ethylcyclopropane reaches 24 as 4 + 6 + 6 around the ring, 6 for the bond to the ethyl and 2
  // for the bond to its leaf.
  EXPECT_NE(allReasons(why).find("allowing Ethyl-thorn as well would make it yes"), std::string::npos) << allReasons(why);
  // The suggested kind is added to those already allowed, so the offered set is methyl and ethyl,
  // not ethyl alone.
  EXPECT_TRUE(offers(why, edgeIndex(IndexKind::Zagreb, 5, 24, thorns({1, 2}))));
  const WhyNot none = whyNot(edgeIndex(IndexKind::Zagreb, 5, 13));
  EXPECT_NE(allReasons(none).find("allowing one more thorn kind alone does not make it yes"), std::string::npos);
}

TEST(WhyNotEdgeIndex, NoIndexChosen) {
  // The index number is left at its default, which names no index, and v and the value are not set
  // either.
  Question q;
  q.kind = QuestionKind::EdgeIndex;
  const WhyNot why = whyNot(q);
  // Exactly one reason: with no index chosen there are no nearest values or vertex numbers to
  // report. The ASSERT also guards front() below.
  ASSERT_EQ(why.reasons.size(), 1u);
  EXPECT_EQ(why.reasons.front(), "no index is chosen: Zagreb, modified Zagreb or Randic");
  EXPECT_TRUE(why.suggestions.empty());
}

// ---------------------------------------------------------------- the front door

TEST(AnswerReasons, FilledForANoOnly) {
  const Answer no = answer(edgeTypes({.m13 = 2, .m22 = 3, .m23 = 2}, thorns({1})));
  EXPECT_FALSE(no.exists());
  EXPECT_FALSE(no.reasons.empty());
  EXPECT_FALSE(no.suggestions.empty());
  // The same question with the 3-3 bond added, so the two halves of the test differ in m33 alone
  // and the lists must be empty once the answer is yes.
  const Answer yes = answer(edgeTypes({.m13 = 2, .m22 = 3, .m23 = 2, .m33 = 1}, thorns({1})));
  EXPECT_TRUE(yes.exists());
  EXPECT_TRUE(yes.reasons.empty());
  EXPECT_TRUE(yes.suggestions.empty());
}

TEST(AnswerReasons, EverySuggestionOfEveryTableAnswersYes) {
  // Joins the three tables, so a row added to one of them is also checked through answer() without
  // a change here.
  std::vector<Case> all = edgeTypeCases();
  for (auto table : {vertexDegreeCases(), edgeIndexCases()}) all.insert(all.end(), table.begin(), table.end());
  int suggestions = 0;
  for (const Case& c : all) {
    SCOPED_TRACE(c.what);
    const Answer a = answer(c.question);
    // answer() must pass on the reasons of whyNot unchanged and in the same order, which also
    // requires two runs on one question to give the same text.
    EXPECT_EQ(a.reasons, whyNot(c.question).reasons);
    for (const Suggestion& s : a.suggestions) {
      ++suggestions;
      // Asks the suggestion through answer() rather than decide(), as a caller would. The form is
      // dereferenced without a test, so suggestions for these questions have to carry one.
      EXPECT_TRUE(answer(*s.form).exists()) << s.label;
    }
  }
  // A lower bound over the joined tables, since the inner loop checks nothing for a row without
  // suggestions.
  EXPECT_GE(suggestions, 40);
}

}  // namespace
}  // namespace thornring
