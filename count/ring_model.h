#pragma once
// A molecule of the class seen as a cyclic word: one letter per ring vertex
// (the vertex with its thorns), read round the ring. Every quantity a
// question prescribes is a sum of what each letter adds on its own and what
// each ring edge adds from the degrees of its two ends. A RingModel lists the
// letters with those contributions as small integer vectors, so that one
// counting, listing and sampling machinery serves every family of questions.

#include <array>
#include <cstdint>
#include <vector>

#include "core/index_kind.h"
#include "molecule/molecule.h"

namespace thornring {

// A vector of the prescribed quantities; unused coordinates stay 0.
inline constexpr int kValueDims = 10;

struct Value {
  std::array<int, kValueDims> x{};

  friend Value operator+(Value a, const Value& b) {
    for (int i = 0; i < kValueDims; ++i) a.x[i] += b.x[i];
    return a;
  }
  friend Value operator-(Value a, const Value& b) {
    for (int i = 0; i < kValueDims; ++i) a.x[i] -= b.x[i];
    return a;
  }
  Value times(int k) const {
    Value out = *this;
    for (int& c : out.x) c *= k;
    return out;
  }
  bool nonNegative() const {
    for (int c : x)
      if (c < 0) return false;
    return true;
  }
  bool divisibleBy(int k) const {
    for (int c : x)
      if (c % k != 0) return false;
    return true;
  }
  // Only for a value divisibleBy(k).
  Value dividedBy(int k) const {
    Value out = *this;
    for (int& c : out.x) c /= k;
    return out;
  }
  friend bool operator==(const Value&, const Value&) = default;
};

// One letter: a ring vertex with its thorns.
struct Decoration {
  RingVertex vertex;
  int state = 0;   // what the ring edges see of it: its degree (0, 1, 2 for 2, 3, 4), or 0
  Value local;     // what it adds with its thorns, its ring edges aside
  int weight = 0;  // its share of the molecule's weight (below); at least 1
};

struct RingModel {
  int states = 1;
  // Increasing in RingVertex order, so that words come out in the order of molecules.
  std::vector<Decoration> decorations;
  // ringEdge[a][b]: what a ring edge between letters of states a and b adds.
  std::array<std::array<Value, 3>, 3> ringEdge{};
  // The weight of a molecule is the sum of its letters' weights; it must be
  // the same linear function of the prescribed totals for every molecule:
  // weight = sum of weightPerUnit[i] * total[i].
  Value weightPerUnit;

  long long weightOf(const Value& total) const;
};

// Bit k-1 set when thorn kind k may occur. The letters are the empty ring
// vertex, one allowed thorn, or two.
std::vector<RingVertex> ringVertices(unsigned thornMask);

// Edge-index questions: coordinates (carbons, index value in the kind's unit);
// the weight is the number of carbons.
RingModel edgeIndexModel(IndexKind kind, unsigned thornMask);

// Edge-type questions: coordinates m11, m12, m13, m14, m22, m23, m24, m33,
// m34, m44; the weight is the number of carbons, which equals the number of
// edges in a graph with one ring.
RingModel edgeTypesModel(unsigned thornMask);
inline constexpr int kEdgeTypeCoordinates = 10;
// Coordinate of m[i][j], i <= j.
int edgeTypeCoordinate(int i, int j);

// Vertex-degree questions: every quantity is a sum over the carbons of a
// number fixed by the carbon's degree, so a letter's contribution is a fixed
// combination of the numbers n1 ... n4 of its carbons of each degree. Each
// functional gives one coordinate: coordinate = sum of f[d-1] * n_d. The
// weight is weightPerUnit applied to the coordinates; it must be positive for
// every letter (throws std::logic_error otherwise).
using DegreeFunctional = std::array<int, 4>;
RingModel vertexAdditiveModel(unsigned thornMask, const std::vector<DegreeFunctional>& functionals,
                              const Value& weightPerUnit);

// What a letter adds to n1 ... n4 (index 0 ... 3): its ring vertex and its thorns' carbons.
std::array<int, 4> degreeCountsOf(const RingVertex& vertex);

}  // namespace thornring
