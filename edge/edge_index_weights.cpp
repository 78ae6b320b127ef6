#include "edge/edge_index_weights.h"

namespace thornring {

namespace {

// 100 / sqrt(i·j) rounded to whole hundredths, fixed so that no square root
// is taken at run time and every platform sums the same integers.
constexpr int kRandicHundredths[4][4] = {
    {100, 71, 58, 50}, {71, 50, 41, 35}, {58, 41, 33, 29}, {50, 35, 29, 25}};

int edgeWeight(int indeks, int i, int j) {
  switch (indeks) {
    case 1: return i * j;
    case 2: return 144 / (i * j);
    case 3: return kRandicHundredths[i - 1][j - 1];
    default: return 0;
  }
}

}  // namespace

EdgeIndexWeights edgeIndexWeights(int indeks) {
  EdgeIndexWeights t;
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) t.w[i][j] = edgeWeight(indeks, i, j);

  const auto& w = t.w;
  for (int k = 3; k <= 4; ++k) {
    auto& x = t.x[k];
    x[1] = w[1][k];                                       // methyl
    x[2] = w[2][k] + w[1][2];                             // ethyl
    x[3] = w[2][k] + w[2][2] + w[1][2];                   // propyl
    x[4] = w[3][k] + 2 * w[1][3];                         // isopropyl
    x[5] = w[2][k] + 2 * w[2][2] + w[1][2];               // butyl
    x[6] = w[2][k] + w[2][3] + 2 * w[1][3];               // (2-methyl-propyl)
    x[7] = w[3][k] + w[1][3] + w[2][3] + w[1][2];         // (1-methyl-propyl)
    x[8] = w[4][k] + 3 * w[1][4];                         // (1,1-dimethyl-ethyl)
  }
  return t;
}

std::array<bool, kSlotKinds> allowedSlotKinds(std::int16_t i1, std::int16_t i2, std::int16_t i3,
                                              std::int16_t i4, std::int16_t i5, std::int16_t i6,
                                              std::int16_t i7, std::int16_t i8) {
  return {true, i1 == 1, i2 == 1, i3 == 1, i4 == 1, i5 == 1, i6 == 1, i7 == 1, i8 == 1};
}

}  // namespace thornring
