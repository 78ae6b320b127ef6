/*
 * Decides whether an index value is attainable without building a graph: the eight thorn flags
 * become a mask, and the spectrum for that mask and index kind is asked about (v, br).
 */
#include "edge/edge_index.h"

#include <string>

#include "core/errors.h"
#include "core/index_kind.h"
#include "edge/attainable_values.h"

namespace thornring {

// Tests upper bounds only, so JeLiIndeks handles v below 3 and br of 0 or less itself.
void requireEdgeIndexTableRange(int v, int br) {
  if (v > kEdgeIndexMaxVertices)
    throw InputError("number of vertices " + std::to_string(v) + " is out of range 0 ... " +
                     std::to_string(kEdgeIndexMaxVertices));
  if (br > kEdgeIndexMaxValue)
    throw InputError("index value " + std::to_string(br) + " is out of range 0 ... " +
                     std::to_string(kEdgeIndexMaxValue));
}

std::int16_t JeLiIndeks(std::int16_t indeks, std::int16_t v, std::int16_t br, std::int16_t i1,
                        std::int16_t i2, std::int16_t i3, std::int16_t i4, std::int16_t i5,
                        std::int16_t i6, std::int16_t i7, std::int16_t i8) {
  // Comes before the range test: v = 2 with br = 9000 gives 0, while v = 3 with that br throws.
  if (v < 3) return 0;
  requireEdgeIndexTableRange(v, br);
  if (br <= 0) return 0;  // every ring has edges, and every edge weighs something
  const auto kind = indexKindOf(indeks);
  if (!kind) return 0;  // no index chosen: no weights, nothing attainable
  const unsigned thorns = allowedThornMask(i1, i2, i3, i4, i5, i6, i7, i8);
  return edgeIndexSpectrum(*kind, thorns)->attainable(v, br) ? 1 : 0;
}

}  // namespace thornring
