/*
 * Turns a ring of decorated vertices into an explicit carbon graph and reads the molecule's values
 * off it. invariants() first builds graph(), takes each vertex's degree from its neighbour list,
 * then sums over vertices and edges. canonical() and smiles() work from the ring's decorations
 * directly. The ring is the only state kept, so graph and values are rebuilt at each call.
 */
#include "molecule/molecule.h"

#include <algorithm>

#include "core/errors.h"
#include "core/index_kind.h"
#include "molecule/edge_weights.h"
#include "molecule/thorns.h"

namespace thornring {

RingVertex::RingVertex(int firstThorn, int secondThorn) {
  // Checked before the narrowing to eight bits below, where 256 would wrap to 0 and pass as an
  // empty slot.
  for (int kind : {firstThorn, secondThorn})
    if (kind < 0 || kind > kThornKinds)
      throw InputError("thorn kind " + std::to_string(kind) + " is out of range 0 … 8");
  // Larger kind first: (0, 3) and (3, 0) are both stored as 3, 0, which the defaulted comparison
  // relies on.
  thorns_ = {static_cast<std::uint8_t>(std::max(firstThorn, secondThorn)),
             static_cast<std::uint8_t>(std::min(firstThorn, secondThorn))};
}

Molecule::Molecule(std::vector<RingVertex> ring) : ring_(std::move(ring)) {
  // The argument has been moved from by now, so the size is read from ring_. With two vertices
  // graph() would join the same pair twice.
  if (ring_.size() < 3)
    throw InputError("a ring needs at least three vertices, not " + std::to_string(ring_.size()));
}

MoleculeGraph Molecule::graph() const {
  MoleculeGraph g;
  const int k = ringSize();
  g.adjacency.resize(static_cast<std::size_t>(k));
  const auto connect = [&g](int a, int b) {
    g.adjacency[static_cast<std::size_t>(a)].push_back(b);
    g.adjacency[static_cast<std::size_t>(b)].push_back(a);
    g.edges.emplace_back(std::min(a, b), std::max(a, b));
  };
  // The modulo closes the ring: for k = 3 the edges are 0-1, 1-2 and 2-0, the last stored as (0,
  // 2).
  for (int i = 0; i < k; ++i) connect(i, (i + 1) % k);
  for (int i = 0; i < k; ++i)
    for (int slot = 0; slot < 2; ++slot) {
      const int number = ring_[static_cast<std::size_t>(i)].thorn(slot);
      if (number == 0) continue;
      const ThornKind& kind = thornKind(number);
      // Taken before the resize, so it is the position of the thorn's carbon 0, and parent
      // positions within the thorn are offsets from it. An isopropyl as the first thorn of a
      // three-ring, on vertex 1, gets first = 3 and the edges 1-3, 3-4 and 3-5.
      const int first = static_cast<int>(g.adjacency.size());
      g.adjacency.resize(g.adjacency.size() + static_cast<std::size_t>(kind.carbons));
      for (int c = 0; c < kind.carbons; ++c) {
        const int parent = kind.parent[static_cast<std::size_t>(c)];
        connect(parent < 0 ? i : first + parent, first + c);
      }
    }
  return g;
}

MoleculeInvariants Molecule::invariants() const {
  const MoleculeGraph g = graph();
  MoleculeInvariants inv;
  std::vector<int> degree;
  for (const auto& neighbours : g.adjacency) degree.push_back(static_cast<int>(neighbours.size()));
  inv.vertices = static_cast<int>(degree.size());
  for (int d : degree) {
    // Keeps the indexing of n and m below within their five entries.
    if (d < 1 || d > 4) throw std::logic_error("a carbon of degree " + std::to_string(d));
    ++inv.n[static_cast<std::size_t>(d)];
    inv.zagrebM1 += vertexIndexWeight(VertexIndexKind::ZagrebM1, d);
    inv.modifiedM1 += vertexIndexWeight(VertexIndexKind::ModifiedM1, d);
  }
  for (const auto& [a, b] : g.edges) {
    // Ordering the two degrees fills only the entries with i <= j, which are the ones the loop for
    // the exact sum reads.
    const int i = std::min(degree[static_cast<std::size_t>(a)], degree[static_cast<std::size_t>(b)]);
    const int j = std::max(degree[static_cast<std::size_t>(a)], degree[static_cast<std::size_t>(b)]);
    ++inv.m[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    inv.edgeZagreb += edgeIndexWeight(IndexKind::Zagreb, i, j);
    inv.modifiedZagreb += edgeIndexWeight(IndexKind::ModifiedZagreb, i, j);
    inv.randic += edgeIndexWeight(IndexKind::Randic, i, j);
  }
  // Summed per edge type in a fixed order, so that the same molecule drawn
  // another way round gives the very same double.
  for (int i = 1; i <= 4; ++i)
    for (int j = i; j <= 4; ++j)
      inv.randicTrue += inv.m[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] * trueRandicWeight(i, j);
  // Kind 1 sets bit 0 and kind 8 bit 7; a kind that occurs several times sets its bit once.
  for (const RingVertex& v : ring_)
    for (int slot = 0; slot < 2; ++slot)
      if (v.thorn(slot) != 0) inv.thornMask |= 1u << (v.thorn(slot) - 1);
  return inv;
}

Molecule Molecule::canonical() const {
  const std::size_t k = ring_.size();
  std::vector<RingVertex> best = ring_, candidate(k);
  for (int direction : {1, -1})
    for (std::size_t start = 0; start < k; ++start) {
      for (std::size_t i = 0; i < k; ++i) {
        // Adding k before subtracting i keeps the unsigned value from wrapping: k = 4, start = 1,
        // i = 3 gives (1 + 4 - 3) % 4 = 2.
        const std::size_t at = direction == 1 ? (start + i) % k : (start + k - i) % k;
        candidate[i] = ring_[at];
      }
      if (candidate < best) best = candidate;
    }
  return Molecule(std::move(best));
}

std::string Molecule::smiles() const {
  std::string out;
  const int k = ringSize();
  for (int i = 0; i < k; ++i) {
    out += 'C';
    // The ring digit must follow its atom before any branch: a three-ring with a methyl on vertex
    // 0 reads C1(C)CC1.
    if (i == 0 || i == k - 1) out += '1';  // the bond that closes the ring
    const RingVertex& v = ring_[static_cast<std::size_t>(i)];
    for (int slot = 0; slot < 2; ++slot)
      if (v.thorn(slot) != 0) out += "(" + thornSmiles(thornKind(v.thorn(slot))) + ")";
  }
  return out;
}

}  // namespace thornring
