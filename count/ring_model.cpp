/*
 * Builds the ring models whose letters are ring vertices with their thorns. A letter carries what
 * it adds to the totals by itself, and ringEdge adds what depends on two neighbouring letters'
 * states. The two edge models share a three-state skeleton, while the additive model needs one
 * state. In each of them the letter weights of a closed word add up to weightOf its totals, which
 * the counting by first letter relies on.
 */
#include "count/ring_model.h"

#include <algorithm>
#include <stdexcept>

#include "molecule/edge_weights.h"
#include "molecule/thorns.h"

namespace thornring {

long long RingModel::weightOf(const Value& total) const {
  long long sum = 0;
  for (int i = 0; i < kValueDims; ++i) sum += static_cast<long long>(weightPerUnit.x[i]) * total.x[i];
  return sum;
}

// Bit kind - 1 of the mask allows that kind. Mask 5 allows kinds 1 and 3 and gives six vertices:
// one bare, two with one thorn, and the pairs 1-1, 3-1 and 3-3.
std::vector<RingVertex> ringVertices(unsigned thornMask) {
  std::vector<int> kinds;
  for (int kind = 1; kind <= kThornKinds; ++kind)
    if ((thornMask >> (kind - 1)) & 1u) kinds.push_back(kind);
  std::vector<RingVertex> out = {RingVertex()};
  for (std::size_t a = 0; a < kinds.size(); ++a) {
    out.emplace_back(kinds[a]);
    // b stops at a, so that each unordered pair appears once.
    for (std::size_t b = 0; b <= a; ++b) out.emplace_back(kinds[a], kinds[b]);
  }
  std::sort(out.begin(), out.end());
  return out;
}

namespace {

// Ring vertices have degree 2 to 4, giving states 0 to 2.
int degreeState(const RingVertex& vertex) { return vertex.degree() - 2; }

int carbonsOf(const RingVertex& vertex) {
  int carbons = 1;
  for (int slot = 0; slot < 2; ++slot)
    if (vertex.thorn(slot) != 0) carbons += thornKind(vertex.thorn(slot)).carbons;
  return carbons;
}

// Calls add(i, j) for the end degrees of every edge inside the letter's thorns
// and between them and the ring vertex.
template <class Add>
void forEachThornEdge(const RingVertex& vertex, Add add) {
  // The vertex's degree is passed along because the edge joining thorn to ring depends on it. Ends
  // go out smaller first, as edgeTypeCoordinate requires.
  for (int slot = 0; slot < 2; ++slot) {
    if (vertex.thorn(slot) == 0) continue;
    for (const auto& [a, b] : thornEdgeDegrees(thornKind(vertex.thorn(slot)), vertex.degree()))
      add(std::min(a, b), std::max(a, b));
  }
}

// Leaves local, ringEdge and weightPerUnit for the caller to fill.
RingModel degreeStateModel(unsigned thornMask) {
  RingModel model;
  model.states = 3;
  for (const RingVertex& vertex : ringVertices(thornMask)) {
    Decoration letter;
    letter.vertex = vertex;
    letter.state = degreeState(vertex);
    letter.weight = carbonsOf(vertex);
    model.decorations.push_back(letter);
  }
  return model;
}

}  // namespace

RingModel edgeIndexModel(IndexKind kind, unsigned thornMask) {
  RingModel model = degreeStateModel(thornMask);
  for (Decoration& letter : model.decorations) {
    letter.local.x[0] = letter.weight;
    forEachThornEdge(letter.vertex, [&](int i, int j) { letter.local.x[1] += edgeIndexWeight(kind, i, j); });
  }
  // a + 2 turns a state back into a degree. Ring edges add nothing to coordinate 0, since the
  // letters already count all carbons.
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 3; ++b) model.ringEdge[a][b].x[1] = edgeIndexWeight(kind, a + 2, b + 2);
  model.weightPerUnit.x[0] = 1;
  return model;
}

int edgeTypeCoordinate(int i, int j) {
  // m11, m12, m13, m14, m22, m23, m24, m33, m34, m44
  static constexpr int kFirstOfRow[5] = {0, 0, 4, 7, 9};
  // Row i starts at the coordinate of (i, i): (2, 3) gives 4 + 1 = 5, which is m23. Needs 1 <= i
  // <= j <= 4.
  return kFirstOfRow[i] + (j - i);
}

RingModel edgeTypesModel(unsigned thornMask) {
  RingModel model = degreeStateModel(thornMask);
  for (Decoration& letter : model.decorations)
    forEachThornEdge(letter.vertex, [&](int i, int j) { ++letter.local.x[edgeTypeCoordinate(i, j)]; });
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 3; ++b)
      model.ringEdge[a][b].x[edgeTypeCoordinate(std::min(a, b) + 2, std::max(a, b) + 2)] = 1;
  // Weight here is the number of edges, yet letters weigh their carbons: a graph with one ring has
  // as many edges as vertices, so the two agree over a closed word.
  for (int i = 0; i < kEdgeTypeCoordinates; ++i) model.weightPerUnit.x[i] = 1;
  return model;
}

// Entry d - 1 counts the vertices of degree d, the ring vertex and its thorns together.
std::array<int, 4> degreeCountsOf(const RingVertex& vertex) {
  std::array<int, 4> n{};
  ++n[static_cast<std::size_t>(vertex.degree() - 1)];
  for (int slot = 0; slot < 2; ++slot) {
    if (vertex.thorn(slot) == 0) continue;
    const DegreeCounts thorn = thornDegreeCounts(thornKind(vertex.thorn(slot)));
    for (std::size_t d = 0; d < 4; ++d) n[d] += thorn[d];
  }
  return n;
}

RingModel vertexAdditiveModel(unsigned thornMask, const std::vector<DegreeFunctional>& functionals,
                              const Value& weightPerUnit) {
  if (functionals.size() > static_cast<std::size_t>(kValueDims))
    throw std::logic_error("more functionals than value coordinates");
  RingModel model;
  // Degree counts belong to vertices alone, so neighbours need no telling apart.
  model.states = 1;
  model.weightPerUnit = weightPerUnit;
  for (const RingVertex& vertex : ringVertices(thornMask)) {
    Decoration letter;
    letter.vertex = vertex;
    const std::array<int, 4> n = degreeCountsOf(vertex);
    for (std::size_t f = 0; f < functionals.size(); ++f)
      for (std::size_t d = 0; d < 4; ++d) letter.local.x[f] += functionals[f][d] * n[d];
    letter.weight = static_cast<int>(model.weightOf(letter.local));
    // A letter of weight 0 could lengthen a word without changing its weight, leaving ring sizes
    // unbounded.
    if (letter.weight <= 0) throw std::logic_error("a letter without weight");
    model.decorations.push_back(letter);
  }
  return model;
}

}  // namespace thornring
