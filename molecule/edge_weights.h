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

// The Randic weight itself, 1/sqrt(i·j), unrounded.
double trueRandicWeight(int i, int j);

}  // namespace thornring
