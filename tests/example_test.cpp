// Example molecules for yes answers: each family's builder on molecules
// worked out by hand, and the front door's rule that only a molecule passing
// the check becomes an answer's example.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/question.h"
#include "edge/attainable_values.h"
#include "edge/edge_index_example.h"
#include "engine/dispatch.h"
#include "engine/example.h"
#include "engine/verify.h"
#include "molecule/molecule.h"
#include "vertex/vertex_example.h"

namespace thornring {
namespace {

// Thorn sets as masks, bit k-1 for kind k in the window's order.
constexpr unsigned kNone = 0, kMethyl = 1, kEthyl = 2, kPropyl = 4, kIsopropyl = 8, kButyl = 16,
                   kIsobutyl = 32, kSecButyl = 64, kTertButyl = 128, kAll = 255;

// Fills in an edge-index question, where indeks 1 is Zagreb, 2 modified Zagreb and 3 Randic. The
// unit of br depends on indeks: whole numbers for 1, 144ths for 2, hundredths for 3, so 150 under
// indeks 3 asks for 1.50. The values pass through 16 bits, so a row must keep br within 32767.
Question edgeIndex(unsigned thorns, int indeks, int v, int br) {
  Question q;
  q.kind = QuestionKind::EdgeIndex;
  q.thorns = ThornSet::fromMask(thorns);
  q.indeks = static_cast<std::int16_t>(indeks), q.v = static_cast<std::int16_t>(v), q.br = static_cast<std::int16_t>(br);
  return q;
}

// m11, m12, m13, m14, m22, m23, m24, m33, m34, m44.
Question edgeTypes(unsigned thorns, std::array<int, 10> m) {
  Question q;
  q.kind = QuestionKind::EdgeTypes;
  q.thorns = ThornSet::fromMask(thorns);
  // The pointers stand in the order given above the function, so position i of the array lands in
  // the right field. Moving one entry would silently change which bonds each row asks for.
  std::int16_t* fields[] = {&q.m11, &q.m12, &q.m13, &q.m14, &q.m22, &q.m23, &q.m24, &q.m33, &q.m34, &q.m44};
  for (int i = 0; i < 10; ++i) *fields[i] = static_cast<std::int16_t>(m[static_cast<std::size_t>(i)]);
  return q;
}

// Setting xtype marks the four counts as prescribed; without it the numbers alone would not say
// that they are asked for. Size and index values are left as a fresh Question has them.
Question degreeCounts(unsigned thorns, int n1, int n2, int n3, int n4) {
  Question q;
  q.kind = QuestionKind::VertexDegree;
  q.thorns = ThornSet::fromMask(thorns);
  q.xtype = 1;
  q.n1 = static_cast<std::int16_t>(n1), q.n2 = static_cast<std::int16_t>(n2);
  q.n3 = static_cast<std::int16_t>(n3), q.n4 = static_cast<std::int16_t>(n4);
  return q;
}

// Each value travels with a flag, so "not asked" (flag 0, number 0) stays distinct from asking for
// the value 0. The modified index is given in 144ths: three vertices of degree 2 give 3 · 1/4,
// written 108.
Question vertexValues(unsigned thorns, std::optional<int> n, std::optional<int> izg, std::optional<int> imod) {
  Question q;
  q.kind = QuestionKind::VertexDegree;
  q.thorns = ThornSet::fromMask(thorns);
  q.xn = n ? 1 : 0, q.n = static_cast<std::int16_t>(n.value_or(0));
  q.xzg = izg ? 1 : 0, q.izg = static_cast<std::int16_t>(izg.value_or(0));
  q.xmod = imod ? 1 : 0, q.imod = static_cast<std::int16_t>(imod.value_or(0));
  return q;
}

struct Case {
  const char* what;
  Question question;
  // The example's canonical SMILES where only one molecule answers; "" for
  // "any molecule that passes the check"; nullopt for no example at all.
  std::optional<std::string> smiles;
};

// Puts each row through three independent routes: the example finder, the yes/no decision and the
// check of a molecule against the question. They must agree with one another as well as with the
// table.
void expectExamples(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<Molecule> example = findExample(c.question);
    // A mismatch ends the helper here, leaving later rows unchecked, because the lines below read
    // c.smiles on the strength of this equality.
    ASSERT_EQ(example.has_value(), c.smiles.has_value());
    EXPECT_EQ(decide(c.question) != 0, c.smiles.has_value());
    // Past this line the example exists, and by the equality above so does c.smiles, which is why
    // it can be dereferenced.
    if (!example) continue;
    EXPECT_TRUE(answersQuestion(*example, c.question));
    if (!c.smiles->empty()) {
      // Both sides are compared in canonical form, so the ring vertex at which the builder
      // happened to start does not matter.
      EXPECT_EQ(example->canonical().smiles(), *c.smiles);
    }
  }
}

// Each entry is one ring vertex with the kinds of its thorns: {} bears none, {1} a methyl, {1, 1}
// two methyls. Expected strings come from the same SMILES writer as the results, so a row tests
// which molecule was found and not how SMILES is spelled.
std::string canonicalSmiles(std::vector<RingVertex> ring) { return Molecule(std::move(ring)).canonical().smiles(); }

// A bond contributes the product of its end degrees to Zagreb, the product's reciprocal to
// modified Zagreb, and the reciprocal square root to Randic. Randic terms are rounded to
// hundredths bond by bond: methylcyclopropane gives 0.41 + 0.41 + 0.50 + 0.58 = 1.90, whereas
// rounding the exact sum, about 1.894, would give 1.89.
TEST(Example, EdgeIndexValuesOfSmallRings) {
  const std::string cyclopropane = canonicalSmiles({{}, {}, {}});
  const std::string methylcyclopropane = canonicalSmiles({{1}, {}, {}});
  const std::string methylcyclobutane = canonicalSmiles({{1}, {}, {}, {}});
  // The modified Zagreb row for methylcyclopropane in 144ths: two 2-3 bonds give 24 each, the 2-2
  // bond 36 and the 1-3 bond 48, together 132. The chain row has 2 + 4 + 2 = 8, a value that a
  // chain reaches but no ring of four vertices does.
  expectExamples({
      {"Zagreb of cyclopropane", edgeIndex(kNone, 1, 3, 12), cyclopropane},
      {"modified Zagreb of cyclopropane", edgeIndex(kNone, 2, 3, 108), cyclopropane},
      {"Randic of cyclopropane", edgeIndex(kNone, 3, 3, 150), cyclopropane},
      {"methylcyclopropane: 6 + 4 + 6 + 3", edgeIndex(kMethyl, 1, 4, 19), methylcyclopropane},
      {"methylcyclobutane: 6 + 4 + 4 + 6 + 3", edgeIndex(kMethyl, 1, 5, 23), methylcyclobutane},
      {"Randic 1.90 at four vertices", edgeIndex(kMethyl, 3, 4, 190), methylcyclopropane},
      {"modified Zagreb 132/144 at four vertices", edgeIndex(kMethyl, 2, 4, 132), methylcyclopropane},
      {"methylcyclopropane without methyl", edgeIndex(kAll & ~kMethyl, 1, 4, 19), std::nullopt},
      {"a four-carbon chain's Zagreb", edgeIndex(kAll, 1, 4, 8), std::nullopt},
      {"two vertices", edgeIndex(kAll, 1, 2, 4), std::nullopt},
      {"no index chosen", edgeIndex(kAll, 0, 5, 20), std::nullopt},
      {"value 0", edgeIndex(kAll, 1, 5, 0), std::nullopt},
      {"100 vertices, every thorn, Zagreb 600", edgeIndex(kAll, 1, 100, 600), ""},
      {"100 vertices, every thorn, modified Zagreb 22+32/144", edgeIndex(kAll, 2, 100, 22 * 144 + 32), ""},
      {"100 vertices, every thorn, Randic 45.00", edgeIndex(kAll, 3, 100, 4500), ""},
      {"100 vertices, tert-butyl only, Randic 45.00", edgeIndex(kTertButyl, 3, 100, 4500), ""},
      {"100 vertices, above every Zagreb value", edgeIndex(kAll, 1, 100, 1600), std::nullopt},
  });
}

// The builder keeps work between calls, and this must not influence which molecule comes out. The
// first call uses whatever the process has kept so far, the second starts from an emptied cache.
TEST(Example, EdgeIndexExampleIsTheSameWarmAndCold) {
  const std::optional<Molecule> warm = edgeIndexExample(IndexKind::Randic, kAll, 60, 2900);
  clearEdgeIndexExampleCache();
  const std::optional<Molecule> cold = edgeIndexExample(IndexKind::Randic, kAll, 60, 2900);
  // Both must exist before they are dereferenced; two missing examples would otherwise pass for
  // agreement.
  ASSERT_TRUE(warm && cold);
  EXPECT_EQ(*warm, *cold);
  // Equality alone would accept the same wrong molecule twice, so size and value are also read off
  // the molecule itself.
  EXPECT_EQ(cold->invariants().vertices, 60);
  EXPECT_EQ(cold->invariants().randic, 2900);
}

// The kept paths are shared: questions asked at once from several threads
// get the molecules they get one at a time.
TEST(Example, ConcurrentEdgeIndexExamplesAgreeWithSequentialOnes) {
  struct Asked { unsigned thorns; int v, value; };
  std::vector<Asked> asked;
  // Ten thorn sets at three sizes give at most thirty questions. The masks range from one kind
  // (0x01 is methyl, 0x80 tert-butyl) through mixtures (0x12 is ethyl and butyl) to all eight.
  for (unsigned thorns : {0x01u, 0x12u, 0x80u, 0xFFu, 0x48u, 0x05u, 0x30u, 0x81u, 0x0Fu, 0xF0u})
    for (int v : {7, 40, 100}) {
      // Taking the middle entry of the attainable values makes each question one whose answer is
      // yes, so an example is due for all of them.
      const std::vector<int> values = EdgeIndexSpectrum(IndexKind::Zagreb, thorns).values(v);
      if (!values.empty()) asked.push_back({thorns, v, values[values.size() / 2]});
    }
  // Empties what earlier tests kept, so that the sequential run builds its paths itself.
  clearEdgeIndexExampleCache();
  // The concurrent results get their full length in advance: each thread then assigns to elements
  // of its own, and the vector is never resized while threads write to it.
  std::vector<std::optional<Molecule>> sequential, concurrent(asked.size());
  for (const Asked& a : asked) sequential.push_back(edgeIndexExample(IndexKind::Zagreb, a.thorns, a.v, a.value));
  // Without this second clearing the threads would find the paths left by the sequential run and
  // would not have to build shared ones at the same time.
  clearEdgeIndexExampleCache();
  std::vector<std::thread> threads;
  // t is captured by value because the loop goes on changing it while threads start; everything
  // else is shared by reference and outlives the join below.
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      // Thread t takes questions t, t + 4, t + 8 and so on. The stride must equal the number of
      // threads, or questions would be skipped or written by two threads.
      for (std::size_t i = static_cast<std::size_t>(t); i < asked.size(); i += 4)
        concurrent[i] = edgeIndexExample(IndexKind::Zagreb, asked[i].thorns, asked[i].v, asked[i].value);
    });
  // Joining comes before any comparison, since until then the threads may still be writing
  // results.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(concurrent, sequential);
  // Two empty results compare equal, so the agreement above needs this check that there was a
  // molecule at all.
  for (const auto& example : sequential) EXPECT_TRUE(example.has_value());
}

// The counts can be followed on 1,1,2-trimethylcyclopropane, whose ring vertices have degrees 4, 3
// and 2. Its ring bonds are one each of 3-4, 2-3 and 2-4; two methyls sit on the degree-4 vertex
// (m14 = 2) and one on the degree-3 vertex (m13 = 1).
TEST(Example, EdgeTypesOfMoleculesWorkedOutByHand) {
  // In the last row the bond ends at degree 4 number 13 + 104 + 11 + 2 · 150 = 428, hence 107 such
  // vertices. In a molecule with one ring, 107 vertices have at most 107 bonds among themselves,
  // so 150 is out of reach.
  expectExamples({
      {"cyclopropane", edgeTypes(kNone, {0, 0, 0, 0, 3, 0, 0, 0, 0, 0}), canonicalSmiles({{}, {}, {}})},
      {"1,2-dimethylcyclopropane", edgeTypes(kMethyl, {0, 0, 2, 0, 0, 2, 0, 1, 0, 0}), canonicalSmiles({{1}, {1}, {}})},
      {"1,1,2-trimethylcyclopropane", edgeTypes(kMethyl, {0, 0, 1, 2, 0, 1, 1, 0, 1, 0}), canonicalSmiles({{1, 1}, {1}, {}})},
      {"ethylcyclopropane", edgeTypes(kEthyl, {0, 1, 0, 0, 1, 3, 0, 0, 0, 0}), canonicalSmiles({{2}, {}, {}})},
      {"propylcyclopropane", edgeTypes(kPropyl, {0, 1, 0, 0, 2, 3, 0, 0, 0, 0}), canonicalSmiles({{3}, {}, {}})},
      {"butylcyclopropane", edgeTypes(kButyl, {0, 1, 0, 0, 3, 3, 0, 0, 0, 0}), canonicalSmiles({{5}, {}, {}})},
      {"isopropylcyclopropane", edgeTypes(kIsopropyl, {0, 0, 2, 0, 1, 2, 0, 1, 0, 0}), canonicalSmiles({{4}, {}, {}})},
      {"sec-butylcyclopropane", edgeTypes(kSecButyl, {0, 1, 1, 0, 1, 3, 0, 1, 0, 0}), canonicalSmiles({{7}, {}, {}})},
      {"isobutylcyclopropane", edgeTypes(kIsobutyl, {0, 0, 2, 0, 1, 4, 0, 0, 0, 0}), canonicalSmiles({{6}, {}, {}})},
      {"tert-butylcyclopropane", edgeTypes(kTertButyl, {0, 0, 0, 3, 1, 2, 0, 0, 1, 0}), canonicalSmiles({{8}, {}, {}})},
      {"ethane has no ring", edgeTypes(kAll, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}), std::nullopt},
      {"1,2-dimethylcyclopropane without methyl", edgeTypes(kAll & ~kMethyl, {0, 0, 2, 0, 0, 2, 0, 1, 0, 0}), std::nullopt},
      {"nothing asked", edgeTypes(kAll, {}), std::nullopt},
      {"large counts, every thorn",
       edgeTypes(kAll, {0, 203, 249, 74, 0, 217, 100, 75, 182, 82}), ""},
      {"large counts, the cut-down thorns' trials reach far",
       edgeTypes(kEthyl | kButyl | kIsobutyl | kSecButyl | kTertButyl,
                 {0, 229, 232, 207, 160, 210, 183, 50, 190, 134}), ""},
      {"more 4-4 edges than degree-4 vertices allow",
       edgeTypes(kAll, {0, 250, 250, 13, 0, 250, 104, 193, 11, 150}), std::nullopt},
  });
}

// With a single ring there are as many bonds as vertices, which forces n1 = n3 + 2·n4; the last
// row breaks this. Other rows satisfy it and fail on the thorns: 84 butyls need 252 vertices of
// degree 2 where 250 are given, and tert-butyls bring end carbons in threes, so n1 = 4 cannot be
// met.
TEST(Example, DegreeCountsUnderEachThornSet) {
  struct CountsCase { unsigned thorns; int n1, n2, n3, n4; bool want; };
  const CountsCase cases[] = {
      {kNone, 0, 3, 0, 0, true},          {kNone, 0, 2, 0, 0, false},
      {kNone, 1, 3, 1, 0, false},         {kMethyl, 1, 2, 1, 0, true},
      {kMethyl, 1, 1, 1, 0, false},       {kEthyl, 1, 3, 1, 0, true},
      {kEthyl, 1, 2, 1, 0, false},        {kPropyl, 1, 4, 1, 0, true},
      {kButyl, 1, 5, 1, 0, true},         {kButyl, 1, 4, 1, 0, false},
      {kIsopropyl, 2, 2, 2, 0, true},     {kIsopropyl, 1, 3, 1, 0, false},
      {kIsobutyl, 2, 3, 2, 0, true},      {kIsobutyl, 2, 2, 2, 0, false},
      {kSecButyl, 2, 3, 2, 0, true},      {kTertButyl, 3, 2, 1, 1, true},
      {kTertButyl, 6, 2, 0, 3, true},     {kTertButyl, 4, 2, 0, 2, false},
      {kEthyl | kIsopropyl, 3, 2, 3, 0, true},
      {kEthyl, 250, 250, 250, 0, true},   {kEthyl, 250, 249, 250, 0, false},
      {kButyl, 83, 250, 83, 0, true},     {kButyl, 84, 250, 84, 0, false},
      {kAll, 2, 5, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "thorns " << c.thorns << " counts " << c.n1 << "," << c.n2 << ","
                                    << c.n3 << "," << c.n4);
    // Calls the builder for degree counts directly, without the dispatch that findExample goes
    // through.
    const auto example = moleculeWithDegreeCounts(ThornSet::fromMask(c.thorns), c.n1, c.n2, c.n3, c.n4);
    ASSERT_EQ(example.has_value(), c.want);
    if (example) {
      // The same counts are restated as a question, so the molecule is judged by the general check
      // and not by the builder that made it.
      EXPECT_TRUE(answersQuestion(*example, degreeCounts(c.thorns, c.n1, c.n2, c.n3, c.n4)));
    }
  }
}

// M1 sums the squared degrees and modified M1 their reciprocals. Methylcyclopropane has degrees 3,
// 2, 2, 1: M1 is 9 + 4 + 4 + 1 = 18, and the modified sum is 16 + 36 + 36 + 144 = 232 in 144ths.
// The last two rows give the same counts to different thorn sets and get different molecules.
TEST(Example, VertexQuestionsWithAndWithoutCounts) {
  expectExamples({
      {"nothing prescribed", vertexValues(kNone, {}, {}, {}), canonicalSmiles({{}, {}, {}})},
      {"six vertices only", vertexValues(kNone, 6, {}, {}), canonicalSmiles({{}, {}, {}, {}, {}, {}})},
      {"two vertices", vertexValues(kAll, 2, {}, {}), std::nullopt},
      {"M1 12", vertexValues(kNone, {}, 12, {}), canonicalSmiles({{}, {}, {}})},
      {"M1 14, methyl", vertexValues(kMethyl, {}, 14, {}), std::nullopt},
      {"M1 50, methyl (from the threshold on)", vertexValues(kMethyl, {}, 50, {}), ""},
      {"M1 1600, tert-butyl only", vertexValues(kTertButyl, {}, 1600, {}), ""},
      {"modified M1 108", vertexValues(kNone, {}, {}, 108), canonicalSmiles({{}, {}, {}})},
      {"modified M1 107", vertexValues(kNone, {}, {}, 107), std::nullopt},
      {"all three, methylcyclopropane", vertexValues(kMethyl, 4, 18, 232), canonicalSmiles({{1}, {}, {}})},
      {"all three, one 144th off", vertexValues(kMethyl, 4, 18, 231), std::nullopt},
      {"counts of methylcyclobutane", degreeCounts(kMethyl, 1, 3, 1, 0), canonicalSmiles({{1}, {}, {}, {}})},
      {"counts, ethyl only", degreeCounts(kEthyl, 1, 3, 1, 0), canonicalSmiles({{2}, {}, {}})},
  });
}

// The yes or no is passed in and stands whatever the candidate is like. A yes whose candidate is
// missing or fails the check loses the example and gains one reason; a no drops even a fitting
// candidate and gives no reason.
TEST(Example, AnswerKeepsOnlyAMoleculeThatPassesTheCheck) {
  const Question q = edgeIndex(kMethyl, 1, 5, 23);
  const Molecule right({{1}, {}, {}, {}});
  // Methylcyclopropane fails on both points asked: it has four vertices instead of five, and its
  // Zagreb value is 19, not 23.
  const Molecule wrong({{1}, {}, {}});
  struct AnswerCase { const char* what; bool exists; std::optional<Molecule> candidate; bool example; bool reason; };
  const AnswerCase cases[] = {
      {"yes with the right molecule", true, right, true, false},
      {"yes with a wrong molecule", true, wrong, false, true},
      {"yes without a molecule", true, std::nullopt, false, true},
      {"no, even with a right molecule", false, right, false, false},
      {"no without a molecule", false, std::nullopt, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Answer a = answerWithExample(q, c.exists, c.candidate);
    EXPECT_EQ(a.exists(), c.exists);
    EXPECT_EQ(a.example.has_value(), c.example);
    if (c.example) {
      EXPECT_EQ(*a.example, right);
    }
    EXPECT_EQ(a.reasons, c.reason ? std::vector<std::string>{std::string(kNoVerifiedExampleReason)}
                                  : std::vector<std::string>{});
  }
}

// Takes the whole route through answer(), with two neighbouring values at the same size and
// thorns: 23 belongs to methylcyclobutane, while 24 is reached by no molecule of five vertices
// with methyls.
TEST(Example, TheFrontDoorAnswersWithAnExample) {
  const Answer yes = answer(edgeIndex(kMethyl, 1, 5, 23));
  EXPECT_TRUE(yes.exists());
  ASSERT_TRUE(yes.example.has_value());
  EXPECT_EQ(yes.example->canonical().smiles(), canonicalSmiles({{1}, {}, {}, {}}));
  EXPECT_TRUE(yes.reasons.empty());
  const Answer no = answer(edgeIndex(kMethyl, 1, 5, 24));
  EXPECT_FALSE(no.exists());
  EXPECT_FALSE(no.example.has_value());
}

}  // namespace
}  // namespace thornring
