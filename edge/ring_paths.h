#pragma once
// The dynamic program behind the edge-index spectra and their examples: open
// paths of ring vertices with their thorns, carried as sets of the index
// values they reach. A ring is such a path closed by one more ring edge.

#include <array>
#include <cstddef>
#include <vector>

#include "edge/attainable_values.h"
#include "edge/edge_index_weights.h"
#include "molecule/molecule.h"

namespace thornring {

// A ring vertex of one degree together with its thorns: how many vertices it
// brings (itself and its thorns' carbons), the weight of its thorns' edges,
// and one decoration that brings exactly these.
struct VertexChoice {
  int vertices;
  int weight;
  RingVertex decoration;
};

// Choices per degree 2 ... 4. Choices that agree in both numbers are merged,
// keeping the decoration with the lowest thorn kinds.
using ChoicesByDegree = std::array<std::vector<VertexChoice>, 5>;

ChoicesByDegree vertexChoices(const EdgeIndexWeights& weights, unsigned thornMask);

// Open paths of ring vertices that start at a vertex of degree `first`, the
// ring's largest: every ring can be cut open at such a vertex, so every later
// vertex has a degree no larger than the first. Paths of one and two ring
// vertices are kept apart from longer ones because only paths of three or
// more may close into a ring.
class RingPaths {
 public:
  // Length classes: 1, 2, and 3 for three ring vertices or more.
  static constexpr int kLengthClasses = 3;
  static constexpr std::size_t kEntries =
      static_cast<std::size_t>(kLengthClasses * (kEdgeIndexMaxVertices + 1) * 3);

  RingPaths(int first, const ChoicesByDegree& choices, const EdgeIndexWeights& weights);

  int first() const { return first_; }
  // Values of the paths of `length` class, `vertices` vertices in all, whose
  // last ring vertex has degree lastDegree (2 ... first).
  const ValueSet& at(int length, int vertices, int lastDegree) const { return sets_[entry(length, vertices, lastDegree)]; }

  // Where the sets of (length, vertices, lastDegree) are kept, in RingPaths and packed alike.
  static std::size_t entry(int length, int vertices, int lastDegree) {
    return static_cast<std::size_t>(((length < 3 ? length : 3) - 1) * (kEdgeIndexMaxVertices + 1) * 3 +
                                    vertices * 3 + (lastDegree - 2));
  }

  // Every set, trimmed, under the same entries.
  PackedValueSets packed() const;

 private:
  int first_;
  std::vector<ValueSet> sets_;
};

}  // namespace thornring
