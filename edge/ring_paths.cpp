/*
 * Works out by dynamic programming which index values open paths of ring vertices can take, with
 * one set per length class, vertex total and last degree. vertexChoices lists the distinct vertex
 * and weight pairs that a ring vertex can bring, and the RingPaths constructor starts paths from
 * them and extends these one ring vertex at a time. The edge that would close the ring is not
 * included in the values.
 */
#include "edge/ring_paths.h"

#include <algorithm>

namespace thornring {

ChoicesByDegree vertexChoices(const EdgeIndexWeights& weights, unsigned thornMask) {
  const auto& x = weights.x;
  const auto& c = kThornCarbons;
  // Kind k is bit k - 1, so mask 0b101 allows kinds 1 and 3.
  const auto allowed = [thornMask](int kind) { return ((thornMask >> (kind - 1)) & 1u) != 0; };
  ChoicesByDegree choices;
  choices[2].push_back({1, 0, RingVertex()});
  for (int t = 1; t < kSlotKinds; ++t) {
    if (!allowed(t)) continue;
    choices[3].push_back({1 + c[t], x[3][t], RingVertex(t)});
    // Starting at u = t lists each unordered pair of thorns once.
    for (int u = t; u < kSlotKinds; ++u)
      if (allowed(u)) choices[4].push_back({1 + c[t] + c[u], x[4][t] + x[4][u], RingVertex(t, u)});
  }
  const auto numbersLess = [](const VertexChoice& a, const VertexChoice& b) {
    return a.vertices != b.vertices ? a.vertices < b.vertices : a.weight < b.weight;
  };
  const auto sameNumbers = [](const VertexChoice& a, const VertexChoice& b) {
    return a.vertices == b.vertices && a.weight == b.weight;
  };
  for (auto& list : choices) {
    // unique drops only adjacent equals, hence the sort; its stability keeps the first-listed
    // decoration of each group.
    std::stable_sort(list.begin(), list.end(), numbersLess);
    list.erase(std::unique(list.begin(), list.end(), sameNumbers), list.end());
  }
  return choices;
}

RingPaths::RingPaths(int first, const ChoicesByDegree& choices, const EdgeIndexWeights& weights)
    : first_(first), sets_(kEntries) {
  const auto& w = weights.w;
  const auto set = [this](int length, int vertices, int last) -> ValueSet& {
    return sets_[entry(length, vertices, last)];
  };
  for (const VertexChoice& start : choices[first]) set(1, start.vertices, first).insert(start.weight);

  // Each step adds at least one vertex, so paths of n vertices are complete
  // before they are extended.
  for (int n = 1; n <= kEdgeIndexMaxVertices; ++n)
    for (int length = 1; length <= kLengthClasses; ++length)
      for (int last = 2; last <= first; ++last) {
        const ValueSet& from = set(length, n, last);
        if (from.empty()) continue;
        for (int next = 2; next <= first; ++next)
          for (const VertexChoice& choice : choices[next]) {
            // With n = 5 and a choice of 3 vertices the values go to total 8. The total always
            // grows, so the target is never the set being read, even when class 3 extends into
            // class 3.
            const int vertices = n + choice.vertices;
            if (vertices > kEdgeIndexMaxVertices) continue;
            set(length + 1, vertices, next).addShifted(from, choice.weight + w[last][next]);
          }
      }
}

PackedValueSets RingPaths::packed() const {
  PackedValueSets out(sets_.size());
  for (std::size_t i = 0; i < sets_.size(); ++i) out.assign(i, sets_[i]);
  out.shrinkToFit();
  return out;
}

}  // namespace thornring
