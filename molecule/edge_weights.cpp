/*
 * Turns the degrees at the two ends of an edge into its integer weight for an index, or into its
 * unrounded Randic weight.
 */
#include "molecule/edge_weights.h"

#include <cmath>

namespace thornring {

namespace {

// Row i - 1, column j - 1: degrees 2 and 3 give 100/√6 = 40.8, kept as 41.
constexpr int kRandicHundredths[4][4] = {
    {100, 71, 58, 50}, {71, 50, 41, 35}, {58, 41, 33, 29}, {50, 35, 29, 25}};

bool isDegree(int d) { return d >= 1 && d <= 4; }

}  // namespace

int edgeIndexWeight(IndexKind kind, int i, int j) {
  if (!isDegree(i) || !isDegree(j)) return 0;
  switch (kind) {
    case IndexKind::Zagreb: return i * j;
    case IndexKind::ModifiedZagreb: return 144 / (i * j);
    case IndexKind::Randic: return kRandicHundredths[i - 1][j - 1];
  }
  return 0;
}

double trueRandicWeight(int i, int j) { return 1.0 / std::sqrt(static_cast<double>(i * j)); }

}  // namespace thornring
