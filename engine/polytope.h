#pragma once
// The polytope of edge-type vectors: the convex hull of the vectors
// (m11, …, m44) of the molecules of one size and thorn set. Every
// degree-based index is linear in these ten counts, so its least and its
// greatest value at that size are taken at corners of this polytope, and its
// facets are the sharp linear inequalities between the counts.
//
// The hull is built from its support, the extremes' tables being an exact
// linear optimiser over the molecules: first the equalities every molecule
// meets (the affine hull), then facets of the corners found so far, each
// confirmed by optimising along its normal or broken by a corner beyond it,
// until every facet is confirmed. Ties are broken by m11, m12, … in turn, so
// that every optimum is one corner and its count is that of its vector.
// All arithmetic is exact (whole numbers and fractions).

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/question.h"
#include "count/big_count.h"
#include "count/index_extremes.h"
#include "count/index_letters.h"
#include "molecule/degree_index.h"
#include "molecule/molecule.h"

namespace thornring {

// Σ coefficients[t] · m_t ≤ bound for a facet, = bound for an equality, the
// counts in the order m11 … m44; coprime whole coefficients. A facet's
// coefficients are zero on the counts the equalities determine (their
// leading counts), which makes each facet's inequality one of a kind.
struct EdgeRelation {
  std::array<BigInt, kEdgeTypes> coefficients{};
  BigInt bound = 0;
  std::vector<std::size_t> corners;  // a facet's: the corners on it, places in EdgePolytope::corners
};

struct PolytopeCorner {
  EdgeCounts edges{};
  BigCount molecules = 0;  // how many molecules have exactly these counts
  Molecule example;        // one of them, checked against the counts from its own graph
};

struct EdgePolytope {
  int vertices = 0;
  ThornSet thorns;
  int dimension = -1;  // of the affine hull; -1 when no molecule has this many vertices
  std::vector<EdgeRelation> equalities;
  std::vector<PolytopeCorner> corners;  // in decreasing order of (m11, …, m44)
  std::vector<EdgeRelation> facets;     // in decreasing order of their coefficients
};

// The polytope at 3 … 101 vertices for the allowed thorn kinds (flag 1),
// computed once and kept for the few sizes and thorn sets asked last.
// Throws InputError for another number of vertices.
std::shared_ptr<const EdgePolytope> edgePolytope(int vertices, const ThornSet& thorns);

// The least or greatest value of a degree-based index over the corners, and
// the corners taking it: the index's extreme over every molecule of the size.
// Throws InputError when the index has no weight for a bond some corner has.
struct BestCorners {
  RadicalSum value;
  std::vector<std::size_t> corners;
};
BestCorners bestCorners(const EdgePolytope& polytope, const DegreeIndex& index, Extreme extreme);

// "m13 + 2·m14 − m23 ≤ 12" for a facet, "m11 = 0" for an equality.
std::string relationText(const EdgeRelation& relation, bool equality);

// The counts that are not zero: "m13=2 m22=5 m23=2" ("none" for none).
std::string edgeCountsText(const EdgeCounts& edges);

// Empties the kept polytopes, so that the next one is computed afresh.
void clearEdgePolytopes();

}  // namespace thornring
