// The region two indices reach together: every pair with its count, and the
// convex hull's corners with their molecules and counts, against every
// molecule enumerated (the hull computed here by a monotone chain in exact
// arithmetic).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/index/questions.h"
#include "engine/index/region.h"
#include "molecule_enumeration.h"

namespace thornring {
namespace {

// Enumerates one size's molecules, reduces them to sorted distinct value pairs with counts, and
// builds a reference convex hull from those pairs. The sort by before matters twice: it brings
// equal pairs together for merging, and hullOf relies on the same order. The engine's region is
// then compared position by position, so its pairs and corners must come in the reference's order.
struct Point {
  RadicalSum a, b;
  BigCount molecules = 0;
};

bool before(const Point& x, const Point& y) {
  const int first = compare(x.a, y.a);
  return first != 0 ? first < 0 : compare(x.b, y.b) < 0;
}

// The sign of the turn o → p → q: positive counterclockwise.
int turn(const Point& o, const Point& p, const Point& q) {
  // Compares the two products of the cross product: o = (0, 0), p = (1, 0), q = (0, 1) compares 1
  // with 0, a left turn. Equal products mean the three points lie on one line.
  return compare((p.a - o.a) * (q.b - o.b), (p.b - o.b) * (q.a - o.a));
}

// Andrew's monotone chain: corners counterclockwise from the least (a, b).
std::vector<Point> hullOf(std::vector<Point> points) {
  if (points.size() < 3) return points;
  std::vector<Point> hull(2 * points.size());
  std::size_t k = 0;
  // Needs points sorted by before, without duplicates. Popping on a zero turn too drops points
  // inside an edge, leaving strict corners.
  for (std::size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && turn(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  // The bound k + 1 keeps the lower chain's last point from being popped. Since i drops before the
  // body runs, the walk back starts at the last point but one.
  for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && turn(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  // The first point was pushed again at the end. For sombor against itself the points lie on one
  // line and two ends remain.
  hull.resize(k - 1);
  return hull;
}

TEST(IndexRegion, PairsAndHullEqualTheEnumeration) {
  struct Case {
    const char* a;
    const char* b;
    unsigned mask;
    int vertices;
  };
  const Case cases[] = {{"randic-exact", "abc", 0xFF, 9},        {"sombor", "harmonic", 0x13, 12},
                        {"first-zagreb", "forgotten", 0x81, 14},   {"geometric-arithmetic", "sum-connectivity", 0x07, 11},
                        {"zagreb", "modified-zagreb", 0x00, 8},    {"sombor", "sombor", 0x03, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b + " v = " + std::to_string(c.vertices));
    const DegreeIndex a = presetIndex(c.a), b = presetIndex(c.b);
    std::vector<Point> molecules;
    testing_oracle::forEachMolecule(ThornSet::fromMask(c.mask), c.vertices, [&](const Molecule& m) {
      const MoleculeInvariants inv = m.invariants();
      if (inv.vertices == c.vertices) molecules.push_back({indexValue(a, inv), indexValue(b, inv), 1});
    });
    std::sort(molecules.begin(), molecules.end(), before);
    std::vector<Point> distinct;
    for (const Point& p : molecules) {
      // Equal pairs are neighbours after the sort, so comparing with the last one kept is enough.
      if (!distinct.empty() && distinct.back().a == p.a && distinct.back().b == p.b) ++distinct.back().molecules;
      else distinct.push_back(p);
    }
    const IndexRegion region =
        indexRegion({a, b, ThornSet::fromMask(c.mask), c.vertices, true, true, true, false});
    ASSERT_EQ(region.points.size(), distinct.size());
    for (std::size_t i = 0; i < distinct.size(); ++i) {
      EXPECT_EQ(region.points[i].a, distinct[i].a);
      EXPECT_EQ(region.points[i].b, distinct[i].b);
      EXPECT_EQ(*region.points[i].molecules, distinct[i].molecules);
    }
    const std::vector<Point> corners = hullOf(distinct);
    ASSERT_EQ(region.hull.size(), corners.size());
    for (std::size_t i = 0; i < corners.size(); ++i) {
      EXPECT_EQ(region.hull[i].a, corners[i].a);
      EXPECT_EQ(region.hull[i].b, corners[i].b);
      EXPECT_EQ(*region.hull[i].molecules, corners[i].molecules);
      ASSERT_TRUE(region.hull[i].example);
      const MoleculeInvariants inv = region.hull[i].example->invariants();
      EXPECT_EQ(indexValue(a, inv), corners[i].a);
      EXPECT_EQ(indexValue(b, inv), corners[i].b);
    }
  }
}

}  // namespace
}  // namespace thornring
