/*
 * Finds, for one number of vertices, the pairs of values two indices take together and the exact
 * corners of their convex hull. Both parts work on bond counts, not on molecules: pairs() lists
 * every combination of bonds, codes its two values, sorts and merges equal pairs, while Hull turns
 * a direction in the plane into weights per bond and asks for the bonds greatest in it.
 * indexRegion checks the weights first, then runs either part or both. Hull also builds the
 * example molecules for the listed pairs, so it is constructed even when no hull is asked for.
 */
#include "engine/index/region.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

#include "core/errors.h"
#include "core/exact_work.h"
#include "core/shown_text.h"
#include "count/index_counts.h"
#include "count/index_extremes.h"
#include "count/index_spectrum.h"
#include "count/ring_walks.h"
#include "engine/dispatch.h"
#include "engine/example.h"
#include "engine/index_values.h"
#include "core/limits.h"

namespace thornring {

namespace {

using Weights = std::array<RadicalSum, kEdgeTypes>;

Weights weightsOf(const DegreeIndex& index) {
  Weights out;
  // A bond type without a weight keeps the default zero. indexRegion has already refused a missing
  // weight at types 1 and up, so only type 0 can be left so.
  for (int t = 0; t < kEdgeTypes; ++t)
    if (const auto& w = index.weights[static_cast<std::size_t>(t)]) out[static_cast<std::size_t>(t)] = *w;
  return out;
}

// A direction (α, β) in the plane of the two values.
struct Direction {
  RadicalSum alpha, beta;
};

struct Corner {
  // One combination of bonds taking the pair (a, b); others may take the same pair, so corners are
  // compared by value and not by these counts.
  EdgeCounts edges;
  RadicalSum a, b;
};

class Hull {
 public:
  // Keeps a reference to the request, which must outlive the Hull.
  Hull(const RegionRequest& request)
      : request_(request), letters_(edgeCountLetters(thornMaskOf(request.thorns))), wa_(weightsOf(request.a)),
        wb_(weightsOf(request.b)) {}

  std::vector<RegionPoint> corners() {
    // Least a, ties broken by least b; `most` mirrors it. Both are therefore true corners, even
    // where the hull has a vertical side. Without any molecule there is neither, and the hull is
    // empty.
    const auto least = greatest({{RadicalSum(-1), RadicalSum()}, {RadicalSum(), RadicalSum(-1)}});
    const auto most = greatest({{RadicalSum(1), RadicalSum()}, {RadicalSum(), RadicalSum(1)}});
    if (!least || !most) return {};
    std::vector<Corner> hull = {*least};
    // If the two ends coincide, every molecule takes the same pair and the hull is one point.
    if (least->a != most->a || least->b != most->b) {
      chain(*least, *most, hull);  // the lower side, left to right
      hull.push_back(*most);
      chain(*most, *least, hull);  // the upper side, back
    }
    std::vector<RegionPoint> out;
    // Counting waits until the hull is complete, because counted() needs the neighbours on both
    // sides.
    for (std::size_t i = 0; i < hull.size(); ++i) out.push_back(counted(hull, i));
    return out;
  }

 private:
  // Each direction becomes one level of weights, a later level deciding only ties of the earlier
  // ones. With weights 3 and 5 for a bond, the direction (2, -1) gives it 2·3 - 5 = 1, so summing
  // over the bonds gives αA + βB.
  LinearObjective objective(const std::vector<Direction>& directions) const {
    std::vector<Weights> levels;
    for (const Direction& d : directions) {
      Weights c;
      for (int t = 0; t < kEdgeTypes; ++t)
        c[static_cast<std::size_t>(t)] = d.alpha * wa_[static_cast<std::size_t>(t)] + d.beta * wb_[static_cast<std::size_t>(t)];
      levels.push_back(c);
    }
    return LinearObjective(std::move(levels));
  }

  Corner corner(const EdgeCounts& edges) const {
    return {edges, indexValueOfEdgeTypes(request_.a, edges), indexValueOfEdgeTypes(request_.b, edges)};
  }

  std::optional<Corner> greatest(const std::vector<Direction>& directions) const {
    const auto edges = greatestBonds(letters_, objective(directions), request_.vertices);
    if (!edges) return std::nullopt;
    return corner(*edges);
  }

  // The corners strictly between p and q, counterclockwise: the farthest
  // beyond the edge pq (the one nearest p where several are), then on
  // either side of it. Worked through a stack rather than by recursion, so
  // that no number of corners can deepen the call stack.
  void chain(const Corner& p, const Corner& q, std::vector<Corner>& out) const {
    struct Step {
      Corner from, to;
      bool emit = false;  // lay `from` out as a corner
    };
    std::vector<Step> work = {{p, q}};
    while (!work.empty()) {
      const Step step = std::move(work.back());
      work.pop_back();
      if (step.emit) {
        out.push_back(step.from);
        continue;
      }
      // The outward normal is the edge turned clockwise: from (0, 0) to (4, 0) it is (0, -4),
      // pointing below. The second direction, (-4, 0), settles ties towards `from`, so that a
      // point in the middle of a parallel side is not taken for a corner.
      const RadicalSum dx = step.to.a - step.from.a, dy = step.to.b - step.from.b;
      const Direction outward{dy, dx * Rational(-1)};
      const auto r = greatest({outward, {dx * Rational(-1), dy * Rational(-1)}});
      // Only a point strictly beyond the edge splits it. Accepting an equally far one would lay
      // out points on the edge itself and keep splitting without end.
      if (!r || objective({outward}).compare(r->edges, step.from.edges) <= 0) continue;
      // from … r, then r, then r … to: the last pushed is worked first.
      work.push_back({*r, step.to});
      work.push_back({*r, *r, true});
      work.push_back({step.from, *r});
    }
  }

  // A corner with how many molecules take it: the molecules making a
  // direction inside its corner of the hull greatest take it alone.
  RegionPoint counted(const std::vector<Corner>& hull, std::size_t i) const {
    // The direction must be greatest at this corner alone. On the square (0, 0), (1, 0), (1, 1),
    // (0, 1), the corner (1, 0) gets (1, -1), which scores 1 there and 0, 0 and -1 at the others.
    // A hull of two points uses the difference from the other end; a single point keeps the zero
    // direction, under which all molecules tie and are all counted.
    const Corner& c = hull[i];
    Direction inside{RadicalSum(), RadicalSum()};
    if (hull.size() == 2) {
      const Corner& other = hull[1 - i];
      inside = {c.a - other.a, c.b - other.b};
    } else if (hull.size() > 2) {
      const Corner& before = hull[(i + hull.size() - 1) % hull.size()];
      const Corner& after = hull[(i + 1) % hull.size()];
      // The outward normals of the two edges meeting here, added.
      inside = {(c.b - before.b) + (after.b - c.b), ((c.a - before.a) + (after.a - c.a)) * Rational(-1)};
    }
    const ExtremeValue at = greatestAt(letters_, objective({inside}), request_.vertices);
    // Compares the values of a and b, not the bond counts, since different bonds may take the same
    // corner.
    if (!at.exists || objective({{RadicalSum(1), RadicalSum()}, {RadicalSum(), RadicalSum(1)}}).compare(at.edges, c.edges) != 0)
      throw std::logic_error("a corner of the hull is not where its direction leads");
    return {c.a, c.b, at.molecules, exampleWithBonds(c.edges)};
  }

 public:
  // A molecule with exactly these bonds, from the edge-type procedure's own builder.
  std::optional<Molecule> exampleWithBonds(const EdgeCounts& edges) const {
    // A combination reaching here came from the tables, so a missing example means that the two
    // procedures disagree, which is an internal error and not a refusal.
    const Answer a = answer(edgeTypesQuestion(request_.thorns, edges));
    if (!a.example) throw std::logic_error("bonds of the region have no molecule");
    return a.example;
  }

 private:
  const RegionRequest& request_;
  IndexLetters letters_;
  Weights wa_, wb_;
};

// Every pair with the bonds of one molecule taking it and, when counted, how many do.
struct Pair {
  EdgeCounts edges;
  BigCount molecules = 0;
};

EdgeCounts bondsOf(const CodedValue& coded) {
  // Coordinate t - 1 of the code holds the count of bond type t, and type 0 stays zero: a code
  // starting 2, 0, 3 gives m[1] = 2, m[2] = 0, m[3] = 3.
  EdgeCounts m{};
  for (int t = 1; t < kEdgeTypes; ++t) m[static_cast<std::size_t>(t)] = static_cast<int>(coded[static_cast<std::size_t>(t - 1)]);
  return m;
}

// Fills `bonds` in step with the result: bonds[i] is one combination taking the i-th pair, which
// indexRegion relies on to build examples.
std::vector<RegionPoint> pairs(const RegionRequest& request, std::vector<EdgeCounts>& bonds) {
  const IndexLetters letters = edgeCountLetters(thornMaskOf(request.thorns));
  const IndexCoding ca = codingOf(request.a), cb = codingOf(request.b);
  struct Entry {
    double a, b;
    CodedValue ca, cb;
    EdgeCounts edges;
    BigCount molecules;
  };
  std::vector<Entry> entries;
  const auto add = [&](const EdgeCounts& m, BigCount count) {
    const CodedValue x = codedValue(ca, m), y = codedValue(cb, m);
    entries.push_back({ca.approximateValue(x), cb.approximateValue(y), x, y, m, std::move(count)});
  };
  if (request.counts) {
    const IndexValueCounts counts(letters, request.vertices);
    for (const auto& [coded, count] : counts.at(request.vertices)) add(bondsOf(coded), count);
  } else {
    const std::vector<CodedValue> found = attainableIndexValues(letters, request.vertices, kIndexSpectrumBudget, false);
    // The throw is caught in indexRegion, which turns it into a refusal of the pairs.
    if (found.size() > kMostRegionBonds) throw BeyondReach(kBeyondWorkBudget);
    for (const CodedValue& coded : found) add(bondsOf(coded), 0);
  }
  // By a, then b: floating point where it tells them apart, exactly where not.
  const auto order = [](double x, double y, const IndexCoding& coding, const CodedValue& cx, const CodedValue& cy) {
    // The margin is relative: 100 and 100.00000001 differ by 1e-8, within 2e-7, so the exact
    // comparison decides. Equal values must compare as equal here, or their duplicates would not
    // end up side by side for the merge below.
    if (std::abs(x - y) > 1e-9 * (std::abs(x) + std::abs(y))) return x < y ? -1 : 1;
    return coding.compare(cx, cy);
  };
  std::sort(entries.begin(), entries.end(), [&](const Entry& x, const Entry& y) {
    const int first = order(x.a, y.a, ca, x.ca, y.ca);
    return first != 0 ? first < 0 : order(x.b, y.b, cb, x.cb, y.cb) < 0;
  });
  std::vector<RegionPoint> out;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    // Different bonds can take the same pair. Sorting made them neighbours, so looking one entry
    // back is enough: combinations with 3 and 5 molecules become one point with 8, keeping the
    // first one's bonds.
    if (!out.empty() && e.ca == entries[i - 1].ca && e.cb == entries[i - 1].cb) {
      if (request.counts) *out.back().molecules += e.molecules;
      continue;
    }
    RegionPoint point{ca.decoded(e.ca), cb.decoded(e.cb), std::nullopt, std::nullopt};
    if (request.counts) point.molecules = e.molecules;
    out.push_back(std::move(point));
    bonds.push_back(e.edges);
  }
  return out;
}

}  // namespace

IndexRegion indexRegion(const RegionRequest& request) {
  for (const DegreeIndex* index : {&request.a, &request.b})
    for (int t = 1; t < kEdgeTypes; ++t)
      if (!index->weights[static_cast<std::size_t>(t)])
        throw InputError(index->name + " has no weight for a bond the class has");
  ExactWorkScope allowance;
  IndexRegion out;
  // A size outside the tables gives an empty region with no refusal text.
  if (request.vertices < limits::kFewestVertices || request.vertices > limits::kMostTabledVertices) return out;
  Hull hull(request);
  if (request.points) {
    try {
      std::vector<EdgeCounts> bonds;
      out.points = pairs(request, bonds);
      // The limit applies to merged pairs, so it can only be tested once they are all found. The
      // refusal drops the points but leaves the hull below unaffected.
      if (request.examples && out.points.size() > kMostRegionExamples) {
        out.pointsRefusal = "There are " + groupedThousands(std::to_string(out.points.size())) + " pairs of values with " +
                            std::to_string(request.vertices) + " vertices, more than " +
                            groupedThousands(std::to_string(kMostRegionExamples)) +
                            " to give each a molecule; ask for the hull, or fewer vertices.";
        out.points.clear();
      } else if (request.examples) {
        for (std::size_t i = 0; i < bonds.size(); ++i) out.points[i].example = hull.exampleWithBonds(bonds[i]);
      }
    } catch (const BeyondReach&) {
      // Building examples may also throw, after the points were stored, so they are cleared to
      // keep a refusal from coming with a partial list.
      out.points.clear();
      out.pointsRefusal = "Every pair of values with " + std::to_string(request.vertices) +
                          " vertices would take more than about two seconds to find here, so none is given "
                          "(the hull is exact at every size).";
    }
  }
  if (request.hull) out.hull = hull.corners();
  return out;
}

}  // namespace thornring
