/*
 * Derives a thorn's degrees, edges, SMILES and shape from its parent array in the catalogue.
 * thornCarbonDegrees counts the bonds at each carbon, and the degree counts, edge pairs and shape
 * all build on it, while the SMILES follows the tree by recursion.
 */
#include "molecule/thorns.h"

#include <stdexcept>

#include "core/errors.h"

namespace thornring {

const ThornKind& thornKind(int number) {
  if (number < 1 || number > kThornKinds)
    throw InputError("thorn kind " + std::to_string(number) + " is out of range 1 … 8");
  // Kinds are numbered from 1, positions in the catalogue from 0.
  return kThornCatalogue[static_cast<std::size_t>(number - 1)];
}

std::vector<int> thornCarbonDegrees(const ThornKind& kind) {
  std::vector<int> degree(static_cast<std::size_t>(kind.carbons), 0);
  for (int c = 0; c < kind.carbons; ++c) {
    ++degree[static_cast<std::size_t>(c)];  // the bond to its parent, or to the ring vertex
    const int parent = kind.parent[static_cast<std::size_t>(c)];
    if (parent >= 0) ++degree[static_cast<std::size_t>(parent)];
  }
  return degree;
}

DegreeCounts thornDegreeCounts(const ThornKind& kind) {
  DegreeCounts counts{};
  // Degree d is counted at position d - 1: parents -1, 0, 1, 1 give degrees 2, 3, 1, 1 and so
  // counts 2, 1, 1, 0.
  for (int d : thornCarbonDegrees(kind)) ++counts.at(static_cast<std::size_t>(d - 1));
  return counts;
}

std::vector<std::pair<int, int>> thornEdgeDegrees(const ThornKind& kind, int hostDegree) {
  const std::vector<int> degree = thornCarbonDegrees(kind);
  std::vector<std::pair<int, int>> edges;
  for (int c = 0; c < kind.carbons; ++c) {
    const int parent = kind.parent[static_cast<std::size_t>(c)];
    const int parentDegree = parent < 0 ? hostDegree : degree[static_cast<std::size_t>(parent)];
    edges.emplace_back(parentDegree, degree[static_cast<std::size_t>(c)]);
  }
  return edges;
}

namespace {

// Writes carbon c and everything hanging on it; all children but the last
// go into parentheses, the last continues the chain.
void writeBranch(const ThornKind& kind, int c, std::string& out) {
  out += 'C';
  std::vector<int> children;
  // Parents come before their children, so the search can start after c and the recursion ends.
  for (int d = c + 1; d < kind.carbons; ++d)
    if (kind.parent[static_cast<std::size_t>(d)] == c) children.push_back(d);
  for (std::size_t i = 0; i < children.size(); ++i) {
    const bool last = i + 1 == children.size();
    if (!last) out += '(';
    writeBranch(kind, children[i], out);
    if (!last) out += ')';
  }
}

}  // namespace

std::string thornSmiles(const ThornKind& kind) {
  std::string out;
  writeBranch(kind, 0, out);
  return out;
}

ThornShape thornShape(const ThornKind& kind) {
  const DegreeCounts counts = thornDegreeCounts(kind);
  // Degree 4 is tested first, then degree 3; what is left has no branching, and only the carbon
  // count tells a methyl from a chain.
  if (counts[3] > 0) return ThornShape::Tert;
  if (counts[2] > 0) return ThornShape::Branched;
  return kind.carbons == 1 ? ThornShape::Methyl : ThornShape::Chain;
}

}  // namespace thornring
