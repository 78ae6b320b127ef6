#include "chem/drawing_check.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <utility>

namespace thornring {
namespace {

double cross(const PlanePoint& o, const PlanePoint& a, const PlanePoint& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Proper crossing of segments ab and cd (touching at a point counts too);
// a small tolerance keeps round-off from making or missing one.
bool segmentsCross(const PlanePoint& a, const PlanePoint& b, const PlanePoint& c, const PlanePoint& d) {
  constexpr double kTolerance = 1e-9;
  const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
  return ((d1 > kTolerance && d2 < -kTolerance) || (d1 < -kTolerance && d2 > kTolerance)) &&
         ((d3 > kTolerance && d4 < -kTolerance) || (d3 < -kTolerance && d4 > kTolerance));
}

}  // namespace

DrawingFaults drawingFaults(const std::vector<PlanePoint>& atoms, const std::vector<std::pair<int, int>>& bonds,
                            double bondLength) {
  DrawingFaults faults;
  std::set<std::pair<int, int>> bonded;
  for (auto [a, b] : bonds) bonded.insert({std::min(a, b), std::max(a, b)});
  const int n = static_cast<int>(atoms.size());
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) {
      if (bonded.contains({i, j})) continue;
      const double dx = atoms[i].x - atoms[j].x, dy = atoms[i].y - atoms[j].y;
      if (std::hypot(dx, dy) < bondLength / 2) ++faults.closeContacts;
    }
  for (std::size_t p = 0; p < bonds.size(); ++p)
    for (std::size_t q = p + 1; q < bonds.size(); ++q) {
      const auto [a, b] = bonds[p];
      const auto [c, d] = bonds[q];
      if (a == c || a == d || b == c || b == d) continue;
      if (segmentsCross(atoms[a], atoms[b], atoms[c], atoms[d])) ++faults.crossings;
    }
  return faults;
}

namespace {

// The atoms hanging on `child` seen from `pivot`: child and all beyond it.
std::vector<int> branchBeyond(const MoleculeGraph& graph, int pivot, int child) {
  std::vector<int> branch{child}, stack{child};
  std::vector<bool> seen(graph.adjacency.size(), false);
  seen[static_cast<std::size_t>(pivot)] = seen[static_cast<std::size_t>(child)] = true;
  while (!stack.empty()) {
    const int atom = stack.back();
    stack.pop_back();
    for (const int next : graph.adjacency[static_cast<std::size_t>(atom)])
      if (!seen[static_cast<std::size_t>(next)]) {
        seen[static_cast<std::size_t>(next)] = true;
        branch.push_back(next);
        stack.push_back(next);
      }
  }
  return branch;
}

void turn(std::vector<PlanePoint>& atoms, const std::vector<int>& branch, const PlanePoint& pivot, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  for (const int atom : branch) {
    PlanePoint& p = atoms[static_cast<std::size_t>(atom)];
    const double dx = p.x - pivot.x, dy = p.y - pivot.y;
    p = {pivot.x + c * dx - s * dy, pivot.y + s * dx + c * dy};
  }
}

struct Swing {
  int pivot;
  std::vector<int> branch;
};

// Every bond of the thorns, pointing away from the ring, with its branch
// (the ones nearest the ring first), and both thorns of a ring atom together.
std::vector<Swing> swingsOf(const MoleculeGraph& graph, int ringSize) {
  std::vector<Swing> swings;
  std::vector<int> depth(graph.adjacency.size(), -1), queue;
  for (int r = 0; r < ringSize; ++r) {
    depth[static_cast<std::size_t>(r)] = 0;
    queue.push_back(r);
  }
  for (std::size_t at = 0; at < queue.size(); ++at) {
    const int atom = queue[at];
    for (const int next : graph.adjacency[static_cast<std::size_t>(atom)])
      if (depth[static_cast<std::size_t>(next)] < 0) {
        depth[static_cast<std::size_t>(next)] = depth[static_cast<std::size_t>(atom)] + 1;
        queue.push_back(next);
        swings.push_back({atom, branchBeyond(graph, atom, next)});
      }
  }
  // A ring atom's two thorns also swing together, as one.
  for (int r = 0; r < ringSize; ++r) {
    std::vector<int> both;
    for (const Swing& swing : swings)
      if (swing.pivot == r) both.insert(both.end(), swing.branch.begin(), swing.branch.end());
    if (both.size() > 1 && graph.adjacency[static_cast<std::size_t>(r)].size() == 4) swings.push_back({r, both});
  }
  return swings;
}


// The faults a branch takes part in: its atoms near atoms outside it, and
// its bonds (those with an atom in it) crossing bonds not wholly inside it.
// Turning the branch rigidly changes only these.
int branchFaults(const std::vector<PlanePoint>& atoms, const MoleculeGraph& graph,
                        const std::vector<bool>& inBranch, double bondLength) {
  int faults = 0;
  const auto in = [&](int atom) { return inBranch[static_cast<std::size_t>(atom)]; };
  for (std::size_t a = 0; a < atoms.size(); ++a) {
    if (!inBranch[a]) continue;
    for (std::size_t b = 0; b < atoms.size(); ++b) {
      if (inBranch[b]) continue;
      const auto& neighbours = graph.adjacency[a];
      if (std::find(neighbours.begin(), neighbours.end(), static_cast<int>(b)) != neighbours.end()) continue;
      if (std::hypot(atoms[a].x - atoms[b].x, atoms[a].y - atoms[b].y) < bondLength / 2) ++faults;
    }
  }
  const auto& bonds = graph.edges;
  for (std::size_t p = 0; p < bonds.size(); ++p) {
    const auto [a, b] = bonds[p];
    if (!in(a) && !in(b)) continue;
    for (std::size_t q = 0; q < bonds.size(); ++q) {
      const auto [c, d] = bonds[q];
      if (in(c) && in(d)) continue;              // moves with the branch
      if ((in(c) || in(d)) && q <= p) continue;  // counted from the other side
      if (a == c || a == d || b == c || b == d) continue;
      if (segmentsCross(atoms[a], atoms[b], atoms[c], atoms[d])) ++faults;
    }
  }
  return faults;
}

// Greedy passes over the swings in the order given; the faults left.
int repairInOrder(std::vector<PlanePoint>& atoms, const MoleculeGraph& graph, const std::vector<Swing>& swings) {
  constexpr int kPasses = 8, kSteps = 34;
  constexpr double kStep = 5 * std::numbers::pi / 180;
  int faults = drawingFaults(atoms, graph.edges).total();
  for (int pass = 0; pass < kPasses && faults > 0; ++pass) {
    bool moved = false;
    for (const Swing& swing : swings) {
      std::vector<bool> inBranch(atoms.size(), false);
      for (const int atom : swing.branch) inBranch[static_cast<std::size_t>(atom)] = true;
      const int own = branchFaults(atoms, graph, inBranch, kDrawnBondLength);
      // A branch in the clear stays; one in a fault moves to the smallest
      // turn that leaves the fewest.
      if (own == 0) continue;
      const PlanePoint pivot = atoms[static_cast<std::size_t>(swing.pivot)];
      double bestAngle = 0;
      int best = own;
      for (int step = 1; step <= kSteps && best > 0; ++step)
        for (const int side : {1, -1}) {
          std::vector<PlanePoint> tried = atoms;
          turn(tried, swing.branch, pivot, side * step * kStep);
          const int left = branchFaults(tried, graph, inBranch, kDrawnBondLength);
          if (left < best) {
            best = left;
            bestAngle = side * step * kStep;
          }
        }
      if (bestAngle != 0) {
        turn(atoms, swing.branch, pivot, bestAngle);
        faults -= own - best;
        moved = true;
      }
    }
    if (!moved) break;
  }
  return faults;
}

}  // namespace

void repairDrawing(std::vector<PlanePoint>& atoms, const MoleculeGraph& graph, int ringSize) {
  if (drawingFaults(atoms, graph.edges).total() == 0) return;
  // The order of the swings matters in a crowd: outward from the ring first,
  // and if faults are left, inward from the thorns' ends; the better stays.
  std::vector<Swing> swings = swingsOf(graph, ringSize);
  std::vector<PlanePoint> outward = atoms;
  const int leftOutward = repairInOrder(outward, graph, swings);
  if (leftOutward == 0) {
    atoms = std::move(outward);
    return;
  }
  std::reverse(swings.begin(), swings.end());
  const int leftInward = repairInOrder(atoms, graph, swings);
  if (leftOutward <= leftInward) atoms = std::move(outward);
}

}  // namespace thornring
