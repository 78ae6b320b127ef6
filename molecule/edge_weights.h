#pragma once
// What one edge adds to each edge index, from the degrees i and j (1 ... 4)
// of its two ends, in the index's integer unit.

#include "core/index_kind.h"

namespace thornring {

// Zagreb: i·j. Modified Zagreb: 144/(i·j), a whole number for every pair of
// degrees up to 4. Randic: 100/sqrt(i·j) rounded to whole hundredths, fixed in
// a table so that no square root is taken and every platform sums the same
// integers. Degrees outside 1 ... 4 weigh 0.
int edgeIndexWeight(IndexKind kind, int i, int j);

// The two vertex indices: what one vertex of degree d (1 ... 4) adds to Zagreb
// M1 (d²) and to modified Zagreb M1 (1/d², in 144ths, whole for every degree).
enum class VertexIndexKind { ZagrebM1, ModifiedM1 };

constexpr int vertexIndexWeight(VertexIndexKind kind, int d) {
  if (d < 1 || d > 4) return 0;
  return kind == VertexIndexKind::ZagrebM1 ? d * d : 144 / (d * d);
}

// The Randic weight itself, 1/sqrt(i·j), unrounded.
double trueRandicWeight(int i, int j);

}  // namespace thornring
