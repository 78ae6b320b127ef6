// The polytope of edge-type vectors against every molecule written down one
// by one (tests/molecule_enumeration.h) and qhull's hull of their vectors;
// its best corners against the extremes' tables of a table of indices.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <vector>

#include "core/errors.h"
#include "count/index_extremes.h"
#include "engine/polytope.h"
#include "molecule_enumeration.h"

// qhull's header defines short macros of its own: last.
#include <libqhull_r/qhull_ra.h>

namespace thornring {
namespace {

using Vector = std::array<int, kEdgeTypes>;

// Flattens the table of edge counts, indexed by the two end degrees, into ten coordinates in the
// order of kEdgeTypeDegrees, the same order the polytope uses for its corners.
Vector edgeTypesOf(const Molecule& molecule) {
  const MoleculeInvariants inv = molecule.invariants();
  Vector m{};
  for (int t = 0; t < kEdgeTypes; ++t) {
    const auto [i, j] = kEdgeTypeDegrees[static_cast<std::size_t>(t)];
    m[static_cast<std::size_t>(t)] = inv.m[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
  }
  return m;
}

// Every vector with how many molecules of exactly `vertices` vertices have it.
std::map<Vector, int> enumeratedVectors(const ThornSet& thorns, int vertices) {
  std::map<Vector, int> out;
  testing_oracle::forEachMolecule(thorns, vertices, [&](const Molecule& m) {
    // The size is tested here so that no molecule of another size enters the map. The counts are
    // later compared with the polytope's own, so each molecule has to be visited once.
    if (m.invariants().vertices == vertices) ++out[edgeTypesOf(m)];
  });
  return out;
}

// The rank of some rows, by elimination in fractions.
int rank(std::vector<std::vector<Rational>> rows) {
  // r is both the number of pivots found and the place of the next pivot row. Once it reaches the
  // number of rows the search range is empty and the remaining columns are skipped; with no rows
  // at all the rank is 0. The rows are taken by value because elimination overwrites them.
  int r = 0;
  const std::size_t columns = rows.empty() ? 0 : rows.front().size();
  for (std::size_t c = 0; c < columns; ++c) {
    auto pivot = std::find_if(rows.begin() + r, rows.end(), [c](const auto& row) { return row[c] != 0; });
    if (pivot == rows.end()) continue;
    std::swap(*pivot, rows[static_cast<std::size_t>(r)]);
    // Clearing below the pivot is enough to count the rank. Fractions keep the tests against zero
    // exact, which rounding would spoil.
    for (std::size_t k = static_cast<std::size_t>(r) + 1; k < rows.size(); ++k) {
      const Rational f = rows[k][c] / rows[static_cast<std::size_t>(r)][c];
      for (std::size_t j = c; j < columns; ++j) rows[k][j] -= f * rows[static_cast<std::size_t>(r)][j];
    }
    ++r;
  }
  return r;
}

// Columns in which the points are as spread as in all ten: qhull's coordinates.
std::vector<int> spanningColumns(const std::vector<Vector>& points) {
  // Columns are tried from left to right and kept only if they raise the rank. One that is
  // constant, or that follows from those already chosen, is dropped. The result has as many
  // columns as the points have dimensions, which qhull needs, since it cannot build its first
  // simplex from flat input.
  std::vector<int> chosen;
  int reached = 0;
  for (int c = 0; c < kEdgeTypes; ++c) {
    std::vector<int> trial = chosen;
    trial.push_back(c);
    std::vector<std::vector<Rational>> rows;
    for (const Vector& p : points) {
      std::vector<Rational> row;
      // Subtracting the first point turns positions into directions, so the rank measures the
      // spread of the points and not their distance from the origin.
      for (const int t : trial) row.emplace_back(p[static_cast<std::size_t>(t)] - points.front()[static_cast<std::size_t>(t)]);
      rows.push_back(row);
    }
    if (const int r = rank(rows); r > reached) {
      reached = r;
      chosen = trial;
    }
  }
  return chosen;
}

// A vector orthogonal to every row (the rows spanning all but one direction).
std::vector<Rational> normalOf(std::vector<std::vector<Rational>> rows, std::size_t columns) {
  // pivots[i] is the pivot column of row i, which is how the solution below is read off the
  // reduced rows.
  std::vector<std::size_t> pivots;
  std::size_t r = 0;
  for (std::size_t c = 0; c < columns && r < rows.size(); ++c) {
    auto pivot = std::find_if(rows.begin() + static_cast<long>(r), rows.end(), [c](const auto& row) { return row[c] != 0; });
    if (pivot == rows.end()) continue;
    std::swap(*pivot, rows[r]);
    // A copy is needed: the division changes rows[r][c] itself, and a reference would then divide
    // the later entries by 1. The factor f below is copied for the same reason.
    const Rational lead = rows[r][c];
    for (Rational& x : rows[r]) x /= lead;
    // Unlike in rank, the rows above the pivot are cleared too, so that each pivot column is left
    // with a single 1.
    for (std::size_t k = 0; k < rows.size(); ++k)
      if (k != r && rows[k][c] != 0) {
        const Rational f = rows[k][c];
        for (std::size_t j = 0; j < columns; ++j) rows[k][j] -= f * rows[r][j];
      }
    pivots.push_back(c);
    ++r;
  }
  std::vector<Rational> normal(columns);
  for (std::size_t c = 0; c < columns; ++c) {
    if (std::find(pivots.begin(), pivots.end(), c) != pivots.end()) continue;
    // The first column without a pivot is set to 1 and the pivot entries follow from it. For the
    // single row (1, 2) the normal is (−2, 1), and 1·(−2) + 2·1 = 0. With one direction missing
    // there is just one such column, so the normal is fixed up to scale.
    normal[c] = 1;
    for (std::size_t i = 0; i < pivots.size(); ++i) normal[pivots[i]] = -rows[i][c];
    break;
  }
  return normal;
}

// The hull as qhull finds it, made exact: each facet's hyperplane through
// qhull's vertices of it, in fractions; the points of the facet are every
// point on that hyperplane, and a corner is a point where facets of full
// rank meet. (qhull's own vertices of merged facets may lie inside them.)
struct ExactHull {
  // Both members hold positions in the list of points. Since a facet is the set of all points on
  // it, two qhull facets on the same hyperplane fall together into one entry.
  std::set<std::size_t> corners;
  std::set<std::set<std::size_t>> facets;  // the points on each
};

ExactHull qhullOf(const std::vector<Vector>& points, const std::vector<int>& columns) {
  const std::size_t dim = columns.size();
  const auto coordinate = [&](std::size_t i, std::size_t j) { return points[i][static_cast<std::size_t>(columns[j])]; };
  // qhull expects one flat array, point after point, with dim numbers each.
  std::vector<coordT> coordinates;
  for (std::size_t i = 0; i < points.size(); ++i)
    for (std::size_t j = 0; j < dim; ++j) coordinates.push_back(coordinate(i, j));
  qhT qhull;
  qhT* qh = &qhull;
  // The state structure lives on the stack and has to be cleared before qh_new_qhull may use it.
  qh_zero(qh, stderr);
  char options[] = "qhull";
  // False tells qhull that the coordinates were not allocated for it, so it leaves the vector's
  // memory alone. The options string is a local array because the function takes a non-const char
  // pointer.
  const int status = qh_new_qhull(qh, static_cast<int>(dim), static_cast<int>(points.size()), coordinates.data(), False,
                                  options, nullptr, stderr);
  // The point numbers are copied out here because the facets and vertices belong to qhull and are
  // gone after the calls that free it below. The loop macros rely on the names qh, facet, vertex
  // and vertexp being in scope.
  std::vector<std::vector<std::size_t>> qhullFacets;
  if (status == 0) {
    facetT* facet;
    vertexT *vertex, **vertexp;
    FORALLfacets {
      qhullFacets.emplace_back();
      FOREACHvertex_(facet->vertices) qhullFacets.back().push_back(static_cast<std::size_t>(qh_pointid(qh, vertex->point)));
    }
  }
  // Freed in two steps: the long memory blocks first, then the short ones along with qhull's
  // memory manager.
  qh_freeqhull(qh, !qh_ALL);
  int curlong = 0, totlong = 0;
  qh_memfreeshort(qh, &curlong, &totlong);
  // ASSERT cannot be used in a function that returns a value. After a failure the facet list is
  // empty, so the function still returns, with a hull that has no corners or facets.
  EXPECT_EQ(status, 0) << "qhull failed";

  ExactHull out;
  std::vector<std::vector<std::vector<Rational>>> normalsAt(points.size());
  for (const std::vector<std::size_t>& on : qhullFacets) {
    std::vector<std::vector<Rational>> differences;
    for (const std::size_t i : on) {
      differences.emplace_back();
      // The first row is the difference of a vertex with itself, all zeros, and does no harm to
      // the rank or the normal.
      for (std::size_t j = 0; j < dim; ++j) differences.back().emplace_back(coordinate(i, j) - coordinate(on.front(), j));
    }
    std::vector<Rational> normal = normalOf(differences, dim);
    const auto side = [&](std::size_t i) {
      Rational sum = 0;
      for (std::size_t j = 0; j < dim; ++j) sum += normal[j] * coordinate(i, j);
      return sum;
    };
    const Rational bound = side(on.front());
    std::set<std::size_t> every;
    // The normal's sign is arbitrary, so the other points may lie on either side of the
    // hyperplane, but not on both.
    int above = 0, below = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const Rational s = side(i);
      if (s == bound) every.insert(i);
      above += s > bound;
      below += s < bound;
    }
    EXPECT_TRUE(above == 0 || below == 0) << "a qhull facet with points on both sides";
    // normalOf gives the one right direction only if the facet's vertices span dim − 1 dimensions,
    // which is confirmed here.
    EXPECT_EQ(rank(differences), static_cast<int>(dim) - 1);
    for (const std::size_t i : every) normalsAt[i].push_back(normal);
    out.facets.insert(every);
  }
  // A point inside the hull lies on no facet and has rank 0, and one inside a facet has rank 1.
  // Only where the normals span all dim directions is the point pinned down as a corner. Repeated
  // normals from merged facets do not raise the rank.
  for (std::size_t i = 0; i < points.size(); ++i)
    if (rank(normalsAt[i]) == static_cast<int>(dim)) out.corners.insert(i);
  return out;
}

// The left side of a relation at a vector, to be compared with its bound. It is summed in 64-bit
// integers, which relies on the coefficients being whole numbers.
long long sideOf(const EdgeRelation& r, const Vector& m) {
  long long sum = 0;
  for (int t = 0; t < kEdgeTypes; ++t) sum += r.coefficients[static_cast<std::size_t>(t)].convert_to<long long>() * m[static_cast<std::size_t>(t)];
  return sum;
}

ThornSet thornsOf(std::initializer_list<int> kinds) {
  ThornSet thorns;
  for (const int k : kinds) thorns.flag(k) = 1;
  return thorns;
}

TEST(EdgePolytope, EqualsTheHullOfEveryMoleculesVectors) {
  struct Case {
    std::initializer_list<int> kinds;
    int vertices;
  };
  const Case cases[] = {
      {{1}, 8},           {{1}, 13},          {{1, 2}, 9},     {{2, 8}, 12},        {{4, 5, 6}, 11},
      {{1, 2, 3, 4}, 12}, {{1, 2, 3, 4, 5, 6, 7, 8}, 10},     {{1, 2, 3, 4, 5, 6, 7, 8}, 14},
  };
  for (const Case& c : cases) {
    const ThornSet thorns = thornsOf(c.kinds);
    SCOPED_TRACE("thorns " + std::to_string(thorns.mask()) + ", " + std::to_string(c.vertices) + " vertices");
    const std::map<Vector, int> molecules = enumeratedVectors(thorns, c.vertices);
    std::vector<Vector> points;
    // The map's keys are distinct, so each vector appears once however many molecules share it,
    // and a position in points identifies it.
    for (const auto& [m, count] : molecules) points.push_back(m);
    const std::vector<int> columns = spanningColumns(points);
    const auto polytope = edgePolytope(c.vertices, thorns);
    ASSERT_EQ(polytope->dimension, static_cast<int>(columns.size()));
    // Each independent equality takes away one of the ten dimensions, so the two numbers must add
    // up to ten.
    EXPECT_EQ(static_cast<int>(polytope->equalities.size()), kEdgeTypes - polytope->dimension);

    // Every molecule meets every equality and lies on the inner side of every facet.
    for (const Vector& m : points) {
      for (const EdgeRelation& e : polytope->equalities) EXPECT_EQ(sideOf(e, m), e.bound);
      for (const EdgeRelation& f : polytope->facets) EXPECT_LE(sideOf(f, m), f.bound);
    }
    // qhull's corners and facets (each as the corners on it) are ours.
    const ExactHull hull = qhullOf(points, columns);
    // Entry k belongs to corner k of the polytope. The facets name their corners by that number,
    // and this list translates them into positions among the points, which the qhull result uses.
    std::vector<std::size_t> placeOf;  // of each corner among the points
    for (const PolytopeCorner& corner : polytope->corners) {
      const auto place = std::find(points.begin(), points.end(), corner.edges);
      // The check has to stop the test, since the end iterator would give a position outside the
      // points.
      ASSERT_NE(place, points.end());
      placeOf.push_back(static_cast<std::size_t>(place - points.begin()));
      EXPECT_EQ(corner.molecules, molecules.at(corner.edges));
      EXPECT_EQ(edgeTypesOf(corner.example), corner.edges);
      // No bit may remain outside the allowed mask: the example must be built from the permitted
      // thorns alone.
      EXPECT_EQ(corner.example.invariants().thornMask & ~thorns.mask(), 0u);
    }
    EXPECT_EQ(std::set<std::size_t>(placeOf.begin(), placeOf.end()), hull.corners);
    std::set<std::set<std::size_t>> facets;
    for (const EdgeRelation& f : polytope->facets) {
      std::set<std::size_t> on, cornersOn;
      for (std::size_t i = 0; i < points.size(); ++i)
        if (sideOf(f, points[i]) == f.bound) on.insert(i);
      for (const std::size_t k : f.corners) cornersOn.insert(placeOf[k]);
      // The corners a facet lists must be exactly the hull corners that satisfy its relation with
      // equality, so a corner left out fails as well as one too many.
      std::set<std::size_t> want;
      std::set_intersection(on.begin(), on.end(), hull.corners.begin(), hull.corners.end(), std::inserter(want, want.end()));
      EXPECT_EQ(cornersOn, want);
      facets.insert(on);
    }
    // A set drops duplicates, so equal sizes show that no two of the polytope's facets hold the
    // same points.
    EXPECT_EQ(facets.size(), polytope->facets.size());
    EXPECT_EQ(facets, hull.facets);
  }
}

TEST(EdgePolytope, SizesWithOneMoleculeOrNone) {
  // No thorns: the bare ring alone, every count but m22 = v zero.
  const auto ring = edgePolytope(9, ThornSet::none());
  EXPECT_EQ(ring->dimension, 0);
  ASSERT_EQ(ring->corners.size(), 1u);
  EXPECT_EQ(ring->corners[0].edges, (Vector{0, 0, 0, 0, 9, 0, 0, 0, 0, 0}));
  EXPECT_EQ(ring->corners[0].molecules, 1);
  // A single point in ten coordinates needs ten equalities to fix it, and has no facets.
  EXPECT_EQ(ring->equalities.size(), 10u);
  EXPECT_TRUE(ring->facets.empty());
  // tert-butyl alone at 8 vertices: the bare ring, and a ring of four with
  // one tert-butyl (m14 = 3, m22 = 2, m23 = 2, m34 = 1): a segment.
  const auto segment = edgePolytope(8, thornsOf({8}));
  EXPECT_EQ(segment->dimension, 1);
  ASSERT_EQ(segment->corners.size(), 2u);
  EXPECT_EQ(segment->corners[0].edges, (Vector{0, 0, 0, 3, 2, 2, 0, 0, 1, 0}));
  EXPECT_EQ(segment->corners[1].edges, (Vector{0, 0, 0, 0, 8, 0, 0, 0, 0, 0}));
  // The facets of a segment are its two end points, and its one dimension leaves 10 − 1 = 9
  // equalities.
  EXPECT_EQ(segment->facets.size(), 2u);
  EXPECT_EQ(segment->equalities.size(), 9u);
  // Only the sizes the tables reach.
  for (const int v : {2, 102, -1})
    EXPECT_THROW(edgePolytope(v, ThornSet::all()), InputError) << v;
}

TEST(EdgePolytope, BestCornerIsTheExtremeOfEveryIndex) {
  // These indices are sums over edges of a weight per edge type, hence linear in the vector, and a
  // linear function on a polytope takes its least and greatest values at corners. The list mixes
  // rational and irrational weights, and the custom one adds zero, negative and fractional
  // weights.
  const DegreeIndex indices[] = {presetIndex("zagreb"), presetIndex("sombor"), presetIndex("abc"), presetIndex("harmonic"),
                                 presetIndex("randic-exact"), presetIndex("augmented-zagreb"),
                                 customIndex("--weights", "0,-1,3/2,0,1,-2,5,1/3,0,7")};
  struct Case {
    std::initializer_list<int> kinds;
    int vertices;
  };
  const Case cases[] = {{{1, 2, 3, 4, 5, 6, 7, 8}, 100}, {{1, 8}, 61}, {{2, 3, 5}, 37}, {{4, 6, 7}, 23}};
  for (const Case& c : cases) {
    const ThornSet thorns = thornsOf(c.kinds);
    // The polytope depends on the size and the thorns but not on the index, so one serves all the
    // indices.
    const auto polytope = edgePolytope(c.vertices, thorns);
    for (const DegreeIndex& index : indices) {
      SCOPED_TRACE(index.word + ", thorns " + std::to_string(thorns.mask()) + ", " + std::to_string(c.vertices) + " vertices");
      const IndexLetters letters = indexLetters(index, thorns.mask());
      const IndexExtremes extremes(letters, c.vertices);
      for (const Extreme extreme : {Extreme::Least, Extreme::Greatest}) {
        const ExtremeValue& want = extremes.at(extreme, c.vertices);
        // Without an existing extreme there would be no value to decode below, so the test stops
        // here.
        ASSERT_TRUE(want.exists);
        const BestCorners best = bestCorners(*polytope, index, extreme);
        // The tables hold the value in the coding of the index's letters, so it has to be decoded
        // before it can be compared with the value at the corners.
        EXPECT_EQ(best.value, letters.coding.decoded(want.value));
        ASSERT_FALSE(best.corners.empty());
      }
    }
  }
}

}  // namespace
}  // namespace thornring
