#include "engine/polytope.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

// cddlib's exact build: its numbers are GMP's rationals.
#define GMPRATIONAL
#include <cddlib/setoper.h>
#include <cddlib/cdd.h>

#include "core/errors.h"
#include "core/limits.h"
#include "core/recent_cache.h"
#include "count/index_counts.h"
#include "engine/dispatch.h"
#include "engine/example.h"
#include "engine/index_values.h"

namespace thornring {

namespace {

using Vector = std::array<Rational, kEdgeTypes>;
using Point = std::vector<long long>;  // a vector in the polytope's own coordinates

constexpr std::size_t at(int t) { return static_cast<std::size_t>(t); }

// The counts the equalities are solved for, first choices first: m11 never
// occurs, and m22 (bonds along bare stretches of ring) is what the other
// bonds leave of the v bonds, so the facets read in the counts that tell
// molecules apart.
constexpr std::array<int, kEdgeTypes> kLeadingOrder = {0, 4, 1, 2, 3, 5, 6, 7, 8, 9};
constexpr std::array<int, kEdgeTypes> kNaturalOrder = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

Rational dot(const Vector& c, const EdgeCounts& m) {
  Rational sum = 0;
  for (int t = 0; t < kEdgeTypes; ++t) sum += c[at(t)] * m[at(t)];
  return sum;
}

// Coprime whole numbers in the direction of `v` (not all zero).
std::vector<BigInt> coprime(const std::vector<Rational>& v) {
  BigInt common = 1;
  for (const Rational& x : v) common = boost::multiprecision::lcm(common, denominator(x));
  std::vector<BigInt> out;
  BigInt divisor = 0;
  for (const Rational& x : v) {
    out.push_back(numerator(x) * (common / denominator(x)));
    divisor = boost::multiprecision::gcd(divisor, boost::multiprecision::abs(out.back()));
  }
  if (divisor == 0) throw std::logic_error("a normal of the polytope is zero");
  for (BigInt& x : out) x /= divisor;
  return out;
}

// ------------------------------------------------------------ exact linear algebra

// The reduced row echelon form of some rows, pivots sought among the columns
// in `order`: the nonzero rows, each with its pivot column.
struct Echelon {
  std::vector<Vector> rows;
  std::vector<int> pivots;
};

Echelon echelon(std::vector<Vector> rows, const std::array<int, kEdgeTypes>& order) {
  Echelon out;
  std::size_t next = 0;
  for (const int column : order) {
    std::size_t found = next;
    while (found < rows.size() && rows[found][at(column)] == 0) ++found;
    if (found == rows.size()) continue;
    std::swap(rows[next], rows[found]);
    const Rational pivot = rows[next][at(column)];
    for (Rational& x : rows[next]) x /= pivot;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      if (r == next || rows[r][at(column)] == 0) continue;
      const Rational factor = rows[r][at(column)];
      for (int t = 0; t < kEdgeTypes; ++t) rows[r][at(t)] -= factor * rows[next][at(t)];
    }
    out.pivots.push_back(column);
    ++next;
  }
  rows.resize(next);
  out.rows = std::move(rows);
  return out;
}

// A basis of the vectors orthogonal to every row.
std::vector<Vector> orthogonal(const std::vector<Vector>& rows) {
  const Echelon e = echelon(rows, kNaturalOrder);
  std::vector<Vector> out;
  for (int free = 0; free < kEdgeTypes; ++free) {
    if (std::find(e.pivots.begin(), e.pivots.end(), free) != e.pivots.end()) continue;
    Vector y{};
    y[at(free)] = 1;
    for (std::size_t i = 0; i < e.pivots.size(); ++i) y[at(e.pivots[i])] = -e.rows[i][at(free)];
    out.push_back(y);
  }
  return out;
}

// The dimension of the affine span of some points.
int affineRank(const std::vector<const Point*>& points) {
  if (points.empty()) return -1;
  std::vector<Vector> differences;
  for (const Point* p : points) {
    Vector d{};
    for (std::size_t j = 0; j < p->size(); ++j) d[j] = (*p)[j] - (*points.front())[j];
    differences.push_back(d);
  }
  return static_cast<int>(echelon(differences, kNaturalOrder).rows.size());
}

// ------------------------------------------------------------ the optimiser

// Σ c_t · m_t for whole c_t, ties broken by the greatest m11, then m12, …:
// a lexicographic order in which exactly one vector is greatest.
class WholeObjective : public IndexObjective {
 public:
  explicit WholeObjective(const std::array<long long, kEdgeTypes>& c) : c_(c) {}
  int compare(const EdgeCounts& a, const EdgeCounts& b) const override {
    long long sum = 0;
    for (int t = 0; t < kEdgeTypes; ++t) sum += c_[at(t)] * (a[at(t)] - b[at(t)]);
    if (sum != 0) return sum > 0 ? 1 : -1;
    for (int t = 0; t < kEdgeTypes; ++t)
      if (a[at(t)] != b[at(t)]) return a[at(t)] > b[at(t)] ? 1 : -1;
    return 0;
  }

 private:
  std::array<long long, kEdgeTypes> c_;
};

// The molecule making Σ c_t · m_t greatest, from the extremes' tables.
class Optimiser {
 public:
  Optimiser(const ThornSet& thorns, int vertices)
      : letters_(edgeCountLetters(thornMaskOf(thorns))), vertices_(vertices) {}

  // A corner: its counts and the direction that leads to it alone.
  struct Optimum {
    EdgeCounts edges{};
    std::vector<BigInt> direction;
  };

  // The greatest Σ c_t · m_t over the molecules, ties broken by the greatest
  // m11, then m12, …: a corner of the polytope. None when no molecule has
  // the size.
  std::optional<Optimum> greatest(const std::vector<BigInt>& c) const {
    const std::optional<EdgeCounts> edges = greatestBonds(letters_, *objective(c), vertices_);
    if (!edges) return std::nullopt;
    return Optimum{*edges, c};
  }

  // The molecules having the corner's counts: those its direction makes greatest.
  BigCount molecules(const Optimum& corner) const {
    const ExtremeValue best = greatestAt(letters_, *objective(corner.direction), vertices_);
    if (!best.exists || best.edges != corner.edges) throw std::logic_error("a corner is not where its direction leads");
    return best.molecules;
  }

 private:
  // Ten products with differences of counts of at most 202 stay within 53 bits.
  static constexpr long long kLargestWhole = 1LL << 40;

  // Whole-number sums where the coefficients allow (every normal met so
  // far), exact sums of fractions beyond.
  static std::unique_ptr<IndexObjective> objective(const std::vector<BigInt>& c) {
    const bool small = std::all_of(c.begin(), c.end(), [](const BigInt& x) { return boost::multiprecision::abs(x) <= kLargestWhole; });
    if (small) {
      std::array<long long, kEdgeTypes> whole{};
      for (int t = 0; t < kEdgeTypes; ++t) whole[at(t)] = c[at(t)].convert_to<long long>();
      return std::make_unique<WholeObjective>(whole);
    }
    std::vector<std::array<RadicalSum, kEdgeTypes>> levels(1);
    for (int t = 0; t < kEdgeTypes; ++t) levels[0][at(t)] = RadicalSum(Rational(c[at(t)]));
    for (int t = 0; t < kEdgeTypes; ++t) {
      std::array<RadicalSum, kEdgeTypes> unit{};
      unit[at(t)] = RadicalSum(1);
      levels.push_back(unit);
    }
    return std::make_unique<LinearObjective>(std::move(levels));
  }

  IndexLetters letters_;
  int vertices_;
};

// ------------------------------------------------------------ facets by cddlib

// normal · x <= bound, in the polytope's own coordinates.
struct Facet {
  std::vector<BigInt> normal;
  BigInt bound;
};

BigInt bigOf(const mpz_t value) {
  std::string digits(mpz_sizeinbase(value, 10) + 2, '\0');
  mpz_get_str(digits.data(), 10, value);
  digits.resize(digits.find('\0'));
  return BigInt(digits);
}

Rational rationalOf(const mpq_t value) { return Rational(bigOf(mpq_numref(value)), bigOf(mpq_denref(value))); }

// cddlib keeps global constants and is not known to be reentrant: one caller at a time.
std::mutex& cddLock() {
  static std::mutex lock;
  return lock;
}

// The facets of the convex hull of full-dimensional points, by cddlib's
// double description method in exact rationals.
std::vector<Facet> hullFacets(const std::vector<Point>& points, int dimension) {
  std::lock_guard guard(cddLock());
  static std::once_flag started;
  std::call_once(started, [] { dd_set_global_constants(); });
  const auto freeMatrix = [](dd_MatrixPtr m) { dd_FreeMatrix(m); };
  std::unique_ptr<dd_matrixdata, decltype(freeMatrix)> generators(
      dd_CreateMatrix(static_cast<dd_rowrange>(points.size()), dimension + 1), freeMatrix);
  generators->representation = dd_Generator;
  generators->numbtype = dd_Rational;
  for (std::size_t i = 0; i < points.size(); ++i) {
    dd_set_si(generators->matrix[i][0], 1);
    for (int j = 0; j < dimension; ++j) dd_set_si(generators->matrix[i][j + 1], static_cast<long>(points[i][at(j)]));
  }
  dd_ErrorType error = dd_NoError;
  const auto freePolyhedron = [](dd_PolyhedraPtr p) { dd_FreePolyhedra(p); };
  std::unique_ptr<dd_polyhedradata, decltype(freePolyhedron)> polyhedron(dd_DDMatrix2Poly2(generators.get(), dd_MinIndex, &error),
                                                                         freePolyhedron);
  // Corners in the order found: measured several times quicker than cddlib's
  // default lexicographic order on these very degenerate polytopes.
  if (error != dd_NoError || !polyhedron) throw std::runtime_error("cddlib could not convert the corners to facets");
  std::unique_ptr<dd_matrixdata, decltype(freeMatrix)> inequalities(dd_CopyInequalities(polyhedron.get()), freeMatrix);
  std::vector<Facet> out;
  for (dd_rowrange r = 0; r < inequalities->rowsize; ++r) {
    if (set_member(r + 1, inequalities->linset)) throw std::logic_error("corners that should span the space do not");
    // b + a · x >= 0, that is (-a) · x <= b.
    std::vector<Rational> row = {rationalOf(inequalities->matrix[r][0])};
    bool zero = true;
    for (int j = 0; j < dimension; ++j) {
      row.push_back(-rationalOf(inequalities->matrix[r][j + 1]));
      zero = zero && row.back() == 0;
    }
    if (zero) continue;  // 1 >= 0
    std::vector<BigInt> whole = coprime(row);
    out.push_back({std::vector<BigInt>(whole.begin() + 1, whole.end()), whole.front()});
  }
  return out;
}

BigInt normalDot(const std::vector<BigInt>& normal, const Point& p) {
  BigInt sum = 0;
  for (std::size_t j = 0; j < normal.size(); ++j) sum += normal[j] * p[j];
  return sum;
}

// ------------------------------------------------------------ the polytope

class Builder {
 public:
  Builder(int vertices, const ThornSet& thorns) : optimiser_(thorns, vertices) {
    out_.vertices = vertices;
    out_.thorns = thorns;
  }

  EdgePolytope build() {
    const std::optional<Optimiser::Optimum> first = optimiser_.greatest(std::vector<BigInt>(kEdgeTypes, 0));
    if (!first) return std::move(out_);
    corners_ = {*first};
    const std::vector<Vector> normals = affineHull();
    equalities(normals);
    if (out_.dimension > 0) facets();
    finish();
    return std::move(out_);
  }

 private:
  // Directions along which every molecule has the same value are the
  // equalities; along any other some molecule beyond the corners found so
  // far is one more affinely independent corner. Returns the equalities' normals.
  std::vector<Vector> affineHull() {
    const EdgeCounts origin = corners_.front().edges;
    std::vector<Vector> spans, constant;
    while (true) {
      std::vector<Vector> rows = spans;
      rows.insert(rows.end(), constant.begin(), constant.end());
      const std::vector<Vector> open = orthogonal(rows);
      if (open.empty()) break;
      bool grew = false;
      for (const int sign : {1, -1}) {
        Vector c = open.front();
        for (Rational& x : c) x *= sign;
        const std::optional<Optimiser::Optimum> o = optimiser_.greatest(coprime(std::vector<Rational>(c.begin(), c.end())));
        if (dot(c, o->edges) <= dot(c, origin)) continue;
        Vector d;
        for (int t = 0; t < kEdgeTypes; ++t) d[at(t)] = o->edges[at(t)] - origin[at(t)];
        spans.push_back(d);
        corners_.push_back(*o);
        grew = true;
        break;
      }
      if (!grew) constant.push_back(open.front());
    }
    out_.dimension = static_cast<int>(spans.size());
    return constant;
  }

  void equalities(const std::vector<Vector>& normals) {
    const Echelon e = echelon(normals, kLeadingOrder);
    for (const Vector& row : e.rows) {
      const std::vector<BigInt> whole = coprime(std::vector<Rational>(row.begin(), row.end()));
      EdgeRelation equality;
      std::copy(whole.begin(), whole.end(), equality.coefficients.begin());
      for (int t = 0; t < kEdgeTypes; ++t) equality.bound += whole[at(t)] * corners_.front().edges[at(t)];
      out_.equalities.push_back(std::move(equality));
    }
    for (int t = 0; t < kEdgeTypes; ++t)
      if (std::find(e.pivots.begin(), e.pivots.end(), t) == e.pivots.end()) free_.push_back(t);
    if (static_cast<int>(free_.size()) != out_.dimension) throw std::logic_error("the equalities do not fit the corners");
  }

  Point coordinates(const EdgeCounts& edges) const {
    Point p;
    for (const int t : free_) p.push_back(edges[at(t)]);
    return p;
  }

  // A facet of the corners found so far; confirmed once no molecule lies beyond it.
  struct Face {
    Facet facet;
    bool confirmed = false;
  };

  // Facets of the corners found so far, each confirmed or broken by a corner
  // beyond it, until all are confirmed.
  void facets() {
    std::vector<Point> points;
    for (const Optimiser::Optimum& c : corners_) points.push_back(coordinates(c.edges));
    std::vector<Face> faces;
    for (Facet& f : hullFacets(points, out_.dimension)) faces.push_back({std::move(f)});
    while (true) {
      std::vector<Optimiser::Optimum> beyond;
      for (Face& face : faces) {
        if (face.confirmed) continue;
        std::vector<BigInt> c(kEdgeTypes, 0);
        for (std::size_t j = 0; j < free_.size(); ++j) c[at(free_[j])] = face.facet.normal[j];
        const std::optional<Optimiser::Optimum> o = optimiser_.greatest(c);
        const BigInt reach = normalDot(face.facet.normal, coordinates(o->edges));
        if (reach < face.facet.bound) throw std::logic_error("a corner lies beyond a facet of corners");
        face.confirmed = reach == face.facet.bound;
        const bool known = std::any_of(beyond.begin(), beyond.end(), [&](const auto& b) { return b.edges == o->edges; });
        if (!face.confirmed && !known) beyond.push_back(*o);
      }
      if (beyond.empty()) break;
      for (const Optimiser::Optimum& o : beyond) add(o, points, faces);
    }
    for (Face& face : faces) hull_.push_back(std::move(face.facet));
  }

  // One corner more. The facets it lies beyond go; the new facets all pass
  // through it and through a ridge those leave open, whose points lie on a
  // facet that went and on one kept: they are the facets of the hull of the
  // corner and those points that pass through the corner and keep every
  // point on their inner side. (A hull of the few points near the corner,
  // not of them all.)
  void add(const Optimiser::Optimum& corner, std::vector<Point>& points, std::vector<Face>& faces) {
    const Point p = coordinates(corner.edges);
    std::vector<Face> kept, gone;
    for (Face& face : faces) (normalDot(face.facet.normal, p) > face.facet.bound ? gone : kept).push_back(std::move(face));
    if (gone.empty()) {
      faces = std::move(kept);
      return;  // an earlier corner of the same round already covers it
    }
    // The ridges left open lie where a facet that went meets one kept.
    const auto on = [](const std::vector<Face>& some, const Point& q) {
      return std::any_of(some.begin(), some.end(), [&](const Face& f) { return normalDot(f.facet.normal, q) == f.facet.bound; });
    };
    std::vector<Point> near = {p};
    for (const Point& q : points)
      if (on(gone, q) && on(kept, q)) near.push_back(q);
    points.push_back(p);
    corners_.push_back(corner);
    for (Facet& f : hullFacets(near, out_.dimension)) {
      if (normalDot(f.normal, p) != f.bound) continue;
      if (std::any_of(points.begin(), points.end(), [&](const Point& q) { return normalDot(f.normal, q) > f.bound; })) continue;
      if (std::any_of(kept.begin(), kept.end(), [&](const Face& k) { return k.facet.normal == f.normal && k.facet.bound == f.bound; }))
        continue;
      kept.push_back({std::move(f)});
    }
    faces = std::move(kept);
  }

  // Counts, molecules, and the corners on each facet, checked for what they must be.
  void finish() {
    std::sort(corners_.begin(), corners_.end(), [](const auto& a, const auto& b) { return a.edges > b.edges; });
    std::vector<Point> points;
    for (const Optimiser::Optimum& c : corners_) {
      std::optional<Molecule> example = answer(edgeTypesQuestion(out_.thorns, c.edges)).example;
      if (!example) throw std::logic_error("a corner of the polytope has no molecule");
      out_.corners.push_back({c.edges, optimiser_.molecules(c), std::move(*example)});
      points.push_back(coordinates(c.edges));
    }
    std::sort(hull_.begin(), hull_.end(), [](const Facet& a, const Facet& b) {
      return std::tie(a.normal, a.bound) > std::tie(b.normal, b.bound);
    });
    std::vector<std::vector<std::size_t>> facetsAt(points.size());
    for (const Facet& f : hull_) {
      EdgeRelation facet;
      for (std::size_t j = 0; j < free_.size(); ++j) facet.coefficients[at(free_[j])] = f.normal[j];
      facet.bound = f.bound;
      std::vector<const Point*> on;
      for (std::size_t i = 0; i < points.size(); ++i)
        if (normalDot(f.normal, points[i]) == f.bound) {
          facet.corners.push_back(i);
          facetsAt[i].push_back(out_.facets.size());
          on.push_back(&points[i]);
        }
      if (affineRank(on) != out_.dimension - 1) throw std::logic_error("a facet of the polytope is not one");
      out_.facets.push_back(std::move(facet));
    }
    // A corner is one where the facets through it meet in a single point.
    for (std::size_t i = 0; i < points.size() && out_.dimension > 0; ++i) {
      std::vector<Vector> normals;
      for (const std::size_t f : facetsAt[i]) {
        Vector n{};
        for (std::size_t j = 0; j < free_.size(); ++j) n[j] = Rational(hull_[f].normal[j]);
        normals.push_back(n);
      }
      if (facetsAt[i].empty() || static_cast<int>(echelon(normals, kNaturalOrder).rows.size()) != out_.dimension)
        throw std::logic_error("a corner of the polytope is not one");
    }
  }

  Optimiser optimiser_;
  EdgePolytope out_;
  std::vector<Optimiser::Optimum> corners_;
  std::vector<int> free_;  // the counts the facets are written in
  std::vector<Facet> hull_;
};

// Polytopes of a few sizes and thorn sets (the plot window asks one size after another).
constexpr std::size_t kKeptPolytopes = 16;

RecentCache<std::pair<int, unsigned>, const EdgePolytope>& polytopeCache() {
  static RecentCache<std::pair<int, unsigned>, const EdgePolytope> cache(kKeptPolytopes);
  return cache;
}

}  // namespace

std::shared_ptr<const EdgePolytope> edgePolytope(int vertices, const ThornSet& thorns) {
  if (vertices < limits::kFewestVertices || vertices > limits::kMostTabledVertices)
    throw InputError("the number of vertices " + std::to_string(vertices) + " is out of range " +
                     std::to_string(limits::kFewestVertices) + " … " + std::to_string(limits::kMostTabledVertices));
  const unsigned mask = thornMaskOf(thorns);
  return polytopeCache().get({vertices, mask}, [&] {
    return std::make_shared<const EdgePolytope>(Builder(vertices, ThornSet::fromMask(mask)).build());
  });
}

BestCorners bestCorners(const EdgePolytope& polytope, const DegreeIndex& index, Extreme extreme) {
  BestCorners best;
  for (std::size_t i = 0; i < polytope.corners.size(); ++i) {
    const EdgeCounts& edges = polytope.corners[i].edges;
    for (int t = 0; t < kEdgeTypes; ++t)
      if (edges[at(t)] != 0 && !index.weights[at(t)])
        throw InputError(index.name + " has no weight for a bond the class has");
    const RadicalSum value = indexValueOfEdgeTypes(index, edges);
    const int sign = best.corners.empty() ? 0 : compare(value, best.value);
    if (best.corners.empty() || (extreme == Extreme::Least ? sign < 0 : sign > 0)) {
      best.value = value;
      best.corners = {i};
    } else if (sign == 0) {
      best.corners.push_back(i);
    }
  }
  return best;
}

namespace {

std::string countName(int t) {
  const auto [i, j] = kEdgeTypeDegrees[at(t)];
  return "m" + std::to_string(i) + std::to_string(j);
}

}  // namespace

std::string relationText(const EdgeRelation& relation, bool equality) {
  std::string text;
  for (int t = 0; t < kEdgeTypes; ++t) {
    const BigInt& c = relation.coefficients[at(t)];
    if (c == 0) continue;
    const BigInt size = boost::multiprecision::abs(c);
    if (text.empty()) text = c < 0 ? "−" : "";
    else text += c < 0 ? " − " : " + ";
    text += (size == 1 ? std::string() : size.str() + "·") + countName(t);
  }
  if (text.empty()) text = "0";
  return text + (equality ? " = " : " ≤ ") + relation.bound.str();
}

std::string edgeCountsText(const EdgeCounts& edges) {
  std::string text;
  for (int t = 0; t < kEdgeTypes; ++t)
    if (edges[at(t)] != 0) text += (text.empty() ? "" : " ") + countName(t) + "=" + std::to_string(edges[at(t)]);
  return text.empty() ? "none" : text;
}

void clearEdgePolytopes() { polytopeCache().clear(); }

}  // namespace thornring
