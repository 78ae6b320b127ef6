#include "core/helpers.h"
#include "core/int16.h"
#include "edge/edge_types.h"

namespace thornring {

// A (1-methyl-propyl)-thorn holds one 1-2, one 1-3 and one 2-3 edge; without
// its CH2 vertex it is an isopropyl-thorn with two 1-3 edges. TestA tries
// every number r of such thorns, counting each as an isopropyl-thorn.
std::int16_t TestA(std::int16_t i1, std::int16_t i2, std::int16_t i3, std::int16_t i4,
                   std::int16_t i5, std::int16_t i6, std::int16_t i7, std::int16_t i8,
                   std::int16_t m11, std::int16_t m12, std::int16_t m13, std::int16_t m14,
                   std::int16_t m22, std::int16_t m23, std::int16_t m24, std::int16_t m33,
                   std::int16_t m34, std::int16_t m44) {
  if (i7 == 0)
    return TestB(i1, i2, i3, i4, i5, i6, i8, m11, m12, m13, m14, m22, m23, m24, m33, m34, m44, 0);

  const std::int16_t bound = MyMin(m13, MyMin(m12, m23));
  // 2: isopropyl-thorns as such are forbidden, so every isopropyl-thorn left
  // must be one of the r cut-down ones.
  const std::int16_t isopropyl = i4 != 0 ? 1 : 2;
  for (std::int16_t r = 0; r <= bound; r = add16(r, 1)) {
    if (TestB(i1, i2, i3, isopropyl, i5, i6, i8, m11, sub16(m12, r), add16(m13, r), m14, m22,
              sub16(m23, r), m24, m33, m34, m44, r) != 0)
      return 1;
  }
  return 0;
}

// A propyl-thorn is an ethyl-thorn with one 2-2 edge more, a butyl-thorn one
// with two more; TestB takes those 2-2 edges off and counts such thorns as
// ethyl-thorns. m12 counts the ethyl-like thorns, which bounds how many 2-2
// edges they can hold.
std::int16_t TestB(std::int16_t i1, std::int16_t i2, std::int16_t i3, std::int16_t i4,
                   std::int16_t i5, std::int16_t i6, std::int16_t i8, std::int16_t m11,
                   std::int16_t m12, std::int16_t m13, std::int16_t m14, std::int16_t m22,
                   std::int16_t m23, std::int16_t m24, std::int16_t m33, std::int16_t m34,
                   std::int16_t m44, std::int16_t r) {
  const auto testC = [&](std::int16_t j2, std::int16_t m22Left) {
    return TestC(j2, i1, i4, i6, i8, m11, m12, m13, m14, m22Left, m23, m24, m33, m34, m44, r);
  };
  const std::int16_t twiceM12 = mul16(2, m12);

  if (i3 == 0 && i5 == 0) return testC(i2, m22);
  if (i2 == 0 && i3 == 1 && i5 == 0) {
    if (m22 < m12) return 0;
    return testC(1, sub16(m22, m12));
  }
  if (i2 == 1 && i3 == 1 && i5 == 0) {
    if (m12 >= m22 && testC(1, 0) != 0) return 1;
    return testC(1, m22);
  }
  if (i2 == 0 && i3 == 0 && i5 == 1) {
    if (m22 < twiceM12) return 0;
    return testC(1, sub16(m22, twiceM12));
  }
  if (i2 == 1 && i3 == 0 && i5 == 1) {
    if (m22 <= twiceM12 && rem16(m22, 2) == 0 && testC(1, 0) != 0) return 1;
    return testC(1, m22);
  }
  if (i2 == 0 && i3 == 1 && i5 == 1) {
    if (m12 > m22) return 0;
    if (m22 <= twiceM12 && testC(1, 0) != 0) return 1;
    return testC(1, sub16(m22, m12));
  }
  if (i2 == 1 && i3 == 1 && i5 == 1) {
    if (m22 <= twiceM12 && testC(1, 0) != 0) return 1;
    return testC(1, m22);
  }
  return 0;  // flags other than 0 and 1
}

}  // namespace thornring
