// Judging a molecule against a question from its own graph.

#include <gtest/gtest.h>

#include "engine/verify.h"

namespace thornring {
namespace {

// One methyl on a ring of four gives ring degrees 3, 2, 2, 2. The two ring edges at the branched
// vertex join degrees 2 and 3, the other two join 2 and 2, and the methyl edge joins 1 and 3.
Question methylcyclobutaneEdgeTypes() {
  Question q;
  q.kind = QuestionKind::EdgeTypes;
  q.thorns.i1 = 1;
  q.m13 = 1, q.m22 = 2, q.m23 = 2;
  return q;
}

TEST(Verify, EachFamilyReadsItsOwnValues) {
  // Each inner list holds the thorns of one ring vertex, so the first of the four carries kind 1,
  // the methyl that thorns.i1 allows.
  const Molecule methylcyclobutane({{1}, {}, {}, {}});
  struct Case { const char* what; Question q; bool want; };
  Question edgeIndex;
  edgeIndex.kind = QuestionKind::EdgeIndex;
  edgeIndex.thorns.i1 = 1;
  edgeIndex.indeks = 1, edgeIndex.v = 5, edgeIndex.br = 23;  // 6 + 4 + 4 + 6 + 3
  Question vertex;
  vertex.kind = QuestionKind::VertexDegree;
  vertex.thorns.i1 = 1;
  vertex.xtype = 1, vertex.n1 = 1, vertex.n2 = 3, vertex.n3 = 1;
  // The question comes in by value, so each case changes its own copy and the base question stays
  // as it was for the next one.
  const auto with = [](Question q, auto change) { change(q); return q; };
  // The modified index sums 144 / (i·j) over the edges, 168 here. Randic sums 100 / √(i·j), each
  // edge rounded first: 41, 50 and 58. With xtype = 0 the impossible n1 = 9 has no effect on the
  // verdict.
  const Case cases[] = {
      {"edge types", methylcyclobutaneEdgeTypes(), true},
      {"one mij off", with(methylcyclobutaneEdgeTypes(), [](Question& q) { q.m22 = 3; }), false},
      {"methyl forbidden", with(methylcyclobutaneEdgeTypes(), [](Question& q) { q.thorns.i1 = 0; }), false},
      {"a flag of 2 is not an allowance", with(methylcyclobutaneEdgeTypes(), [](Question& q) { q.thorns.i1 = 2; }), false},
      {"Zagreb 23 at 5 vertices", edgeIndex, true},
      {"Zagreb 23 at 6 vertices", with(edgeIndex, [](Question& q) { q.v = 6; }), false},
      {"modified Zagreb", with(edgeIndex, [](Question& q) { q.indeks = 2, q.br = 2 * 24 + 2 * 36 + 48; }), true},
      {"Randic", with(edgeIndex, [](Question& q) { q.indeks = 3, q.br = 2 * 41 + 2 * 50 + 58; }), true},
      {"no index chosen", with(edgeIndex, [](Question& q) { q.indeks = 0; }), false},
      {"degree counts", vertex, true},
      {"counts not prescribed", with(vertex, [](Question& q) { q.xtype = 0, q.n1 = 9; }), true},
      {"M1 prescribed", with(vertex, [](Question& q) { q.xzg = 1, q.izg = 1 + 12 + 9; }), true},
      {"wrong M1", with(vertex, [](Question& q) { q.xzg = 1, q.izg = 24; }), false},
      {"vertices and modified M1", with(vertex, [](Question& q) { q.xn = 1, q.n = 5, q.xmod = 1, q.imod = 144 + 108 + 16; }), true},
      {"wrong number of vertices", with(vertex, [](Question& q) { q.xn = 1, q.n = 6; }), false},
  };
  for (const Case& c : cases) EXPECT_EQ(answersQuestion(methylcyclobutane, c.q), c.want) << c.what;
}

}  // namespace
}  // namespace thornring
