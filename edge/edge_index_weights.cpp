/*
 * Builds the weight tables for one index kind: edge weights first, since each thorn's weight is
 * then summed from them.
 */
#include "edge/edge_index_weights.h"

#include "molecule/edge_weights.h"

namespace thornring {

EdgeIndexWeights edgeIndexWeights(IndexKind kind) {
  // The sums below rely on both arrays starting at zero; x[k][0] is left that way for the empty
  // slot.
  EdgeIndexWeights t;
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) t.w[i][j] = edgeIndexWeight(kind, i, j);

  // Thorns hang on ring vertices of degree 3 (one thorn) or 4 (two).
  for (int host = 3; host <= 4; ++host)
    for (const ThornKind& thorn : kThornCatalogue)
      for (const auto& [a, b] : thornEdgeDegrees(thorn, host))
        t.x[host][static_cast<std::size_t>(thorn.number)] += t.w[a][b];
  return t;
}

std::array<bool, kSlotKinds> allowedSlotKinds(std::int16_t i1, std::int16_t i2, std::int16_t i3,
                                              std::int16_t i4, std::int16_t i5, std::int16_t i6,
                                              std::int16_t i7, std::int16_t i8) {
  // Only 1 allows a kind; a flag of 2 counts as forbidden.
  return {true, i1 == 1, i2 == 1, i3 == 1, i4 == 1, i5 == 1, i6 == 1, i7 == 1, i8 == 1};
}

}  // namespace thornring
