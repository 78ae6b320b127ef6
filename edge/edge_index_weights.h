#pragma once
// Edge weights of the three indices and the weights and sizes of the thorns.
// Each index is a sum over all edges of an integer weight that depends only
// on the degrees of the edge's two end vertices.

#include <array>
#include <cstdint>

#include "core/index_kind.h"
#include "molecule/thorns.h"

namespace thornring {

// Thorn kinds 1 ... 8 in the window's order; kind 0 is an empty thorn slot.
inline constexpr int kSlotKinds = kThornKinds + 1;

// Carbons of each thorn kind, from the catalogue; 0 for the empty slot.
inline constexpr std::array<int, kSlotKinds> kThornCarbons = [] {
  std::array<int, kSlotKinds> carbons{};
  for (const ThornKind& kind : kThornCatalogue) carbons[static_cast<std::size_t>(kind.number)] = kind.carbons;
  return carbons;
}();

struct EdgeIndexWeights {
  // w[i][j]: weight of an edge between degrees i and j (1 ... 4; index 0 unused).
  std::array<std::array<int, 5>, 5> w{};
  // x[k][t]: weight of all edges of a thorn of kind t hanging on a ring
  // vertex of degree k, its bond to the ring included. x[k][0] = 0.
  std::array<std::array<int, kSlotKinds>, 5> x{};
};

// Weights in the kind's integer unit, the thorns' summed over their trees.
EdgeIndexWeights edgeIndexWeights(IndexKind kind);

// allowed[t]: kind 0 always, kind t >= 1 exactly when its flag equals 1.
std::array<bool, kSlotKinds> allowedSlotKinds(std::int16_t i1, std::int16_t i2, std::int16_t i3,
                                              std::int16_t i4, std::int16_t i5, std::int16_t i6,
                                              std::int16_t i7, std::int16_t i8);

}  // namespace thornring
