// The command line's polytope of edge-type vectors: text, CSV and JSON, and
// the words it cannot take.
#include <gtest/gtest.h>

#include "cli/ask.h"
#include "expect_answers.h"

namespace thornring::cli {
namespace {

// With tert-butyl alone, 8 vertices: the bare ring of eight, and the ring of
// four with one tert-butyl (three methyls on a quaternary carbon: m14 = 3,
// m34 = 1; two ring bonds at the substituted carbon: m23 = 2, m22 = 2). The
// segment between them: every count but m34 follows from m34 = 0 … 1.
TEST(AskPolytope, ASegmentWorkedOutByHand) {
  expectAnswers({
      {"polytope --vertices 8 --thorns tert-butyl", LineStatus::Answered,
       "# 8 vertices, thorns tert-butyl: 1 dimension, 2 corners, 2 facets\n"
       "equality: m11 = 0\nequality: m22 + 6·m34 = 8\nequality: m12 = 0\nequality: m13 = 0\n"
       "equality: m14 − 3·m34 = 0\nequality: m23 − 2·m34 = 0\nequality: m24 = 0\nequality: m33 = 0\n"
       "equality: m44 = 0\n"
       "facet 1: m34 ≤ 1; corners 1\nfacet 2: −m34 ≤ 0; corners 2\n"
       "corner 1: m14=3 m22=2 m23=2 m34=1 (1 molecule, CC(C)(C)C1CCC1)\n"
       "corner 2: m22=8 (1 molecule, C1CCCCCCC1)"},
      {"polytope --vertices 8 --thorns 8 --format csv", LineStatus::Answered,
       "kind,m11,m12,m13,m14,m22,m23,m24,m33,m34,m44,bound,count,smiles\n"
       "equality,1,0,0,0,0,0,0,0,0,0,0,,\nequality,0,0,0,0,1,0,0,0,6,0,8,,\nequality,0,1,0,0,0,0,0,0,0,0,0,,\n"
       "equality,0,0,1,0,0,0,0,0,0,0,0,,\nequality,0,0,0,1,0,0,0,0,-3,0,0,,\nequality,0,0,0,0,0,1,0,0,-2,0,0,,\n"
       "equality,0,0,0,0,0,0,1,0,0,0,0,,\nequality,0,0,0,0,0,0,0,1,0,0,0,,\nequality,0,0,0,0,0,0,0,0,0,1,0,,\n"
       "facet,0,0,0,0,0,0,0,0,1,0,1,,\nfacet,0,0,0,0,0,0,0,0,-1,0,0,,\n"
       "corner,0,0,0,3,2,2,0,0,1,0,,1,CC(C)(C)C1CCC1\ncorner,0,0,0,0,8,0,0,0,0,0,,1,C1CCCCCCC1"},
  });
}

TEST(AskPolytope, WordsItCannotTake) {
  expectAnswers({
      {"polytope --vertices 2 --thorns all", LineStatus::BadInput, "error: --vertices: 2 is out of range 3 … 101"},
      {"polytope --vertices 102", LineStatus::BadInput, "error: --vertices: 102 is out of range 3 … 101"},
      {"polytope --thorns all", LineStatus::BadInput, "error: --vertices is required"},
      {"polytope --vertices 8 --format xml", LineStatus::BadInput,
       "error: --format: unknown format 'xml' (use text, csv or json)"},
      {"polytope --vertices 8 --thorns gold", LineStatus::BadInput,
       "error: --thorns: unknown thorn kind 'gold' (use methyl, ethyl, propyl, isopropyl, butyl, isobutyl, sec-butyl, "
       "tert-butyl, their numbers 1 … 8, all or none)"},
      {"polytope --vertices 8 --index sombor", LineStatus::BadInput, "error: unknown option '--index' for polytope"},
  });
}

}  // namespace
}  // namespace thornring::cli
