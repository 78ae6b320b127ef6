/*
 * Settles by bounds alone, without trying splits, whether the thorns can be shared between
 * degree-3 and degree-4 ring vertices. In TestE's terms, lo and hi enclose y, after x, z and u are
 * eliminated from the conditions of TestE and TestF. A forbidden thorn kind turns inequalities
 * into equations, which narrows the range.
 */
#include "core/helpers.h"
#include "core/int16.h"
#include "edge/edge_types.h"

namespace thornring {

namespace {

Int16 minOf(Int16 a, Int16 b) { return MyMin(a.value(), b.value()); }
Int16 maxOf(Int16 a, Int16 b) { return MyMax(a.value(), b.value()); }
Int16 floorHalf(Int16 v) { return DC(v.value(), 2); }

}  // namespace

// The last resort after TestD's particular splits: a list of necessary
// conditions, then a lower bound lo and an upper bound hi for one remaining
// count of the split; there is a graph exactly when lo <= hi.
std::int16_t TestG5(std::int16_t j1, std::int16_t j2, std::int16_t j3, std::int16_t j4,
                    std::int16_t /*m11*/, std::int16_t m12, std::int16_t m13, std::int16_t m14,
                    std::int16_t m22, std::int16_t m23, std::int16_t m24, std::int16_t m33,
                    std::int16_t m34, std::int16_t m44, std::int16_t n3, std::int16_t r,
                    std::int16_t /*s*/) {
  // After a split, the 2-4 and 3-4 ring edges number K + 2(u - y). TestF needs that sum even, so
  // no choice of u and y can make up for an odd K.
  const Int16 K = Int16(m24) - m12 + m34 - n3 + m13;
  if (K % 2 != 0) return 0;
  // Ring vertices of degree 2 can only close a ring by themselves.
  if (Int16(m23) + m24 - m12 <= 0 && m22 > 0) return 0;

  const Int16 t1 = Int16(n3) - m13;
  const Int16 t2 = Int16(m14) - 3 * Int16(n3) + 3 * Int16(m13);
  const Int16 t3 = Int16(m22) + m23 + m24 + m33 + m34 + m44 - m12 - n3 + m13 - 3;
  const Int16 t4 = Int16(m23) + m34 - n3 + m13 - 2;
  const Int16 t5 = Int16(m34) - n3 + m13;
  const Int16 t6 = DC(t2.value(), 3);
  const Int16 t7 = Int16(m44) - t6;
  const Int16 t8 = t3 - t6;
  const Int16 t9 = DC(m13, 2);
  const Int16 t10 = t9 - m33;
  // u lies between t11 and t13: fewer than m12 - m24 would leave a negative number of 2-4 ring
  // edges.
  const Int16 t11 = maxOf(Int16(m12) - m24, 0);
  const Int16 t12 = maxOf(-t3, -t5);
  const Int16 t13 = minOf(m12, m23);
  const Int16 t14 = maxOf(maxOf(GC((2 - K).value(), 2), -t6), Int16(r) - t3);
  const Int16 t15 = t11 - t7;
  const Int16 t16 = t7 - t12;
  const Int16 t17 = t13 - t1;

  Int16 lo = maxOf(maxOf(0, Int16(r) - m33), t11 - t1);
  Int16 hi = minOf(floorHalf(t4), t9);
  hi = minOf(hi, t13 - t14);
  hi = minOf(hi, floorHalf(t13 - t12));
  hi = minOf(hi, t1 - t12);

  const bool noMethyl = j1 == 0, noEthyl = j2 == 0, noIsopropyl = j3 == 0, noTertButyl = j4 == 0;
  const bool onlyCutIsopropyls = j3 == 2;
  const bool impossible[] = {
      t2 % 3 != 0 && noMethyl,
      m13 % 2 != 0 && noMethyl,
      t9 > t8 && noMethyl,
      r > t9,
      m12 != 0 && noEthyl,
      t1 != -t6 && noMethyl && noTertButyl,
      r > 0 && noIsopropyl,
      t9 != 0 && noMethyl && noIsopropyl,
      t9 != r && noMethyl && onlyCutIsopropyls,
      t11 > t13,
      t14 > t1,
      t14 > t7 && noMethyl,
      t13 < 0 && noEthyl,
      t11 > 0 && noEthyl,
      t1 > t7 && noMethyl && noTertButyl,
  };
  for (const bool condition : impossible)
    if (condition) return 0;

  if (noIsopropyl) lo = maxOf(lo, 0);
  // With P and Q zero, x + y = t9 and z = t6 + u - y, so z <= m44 means u - y <= t7.
  if (noMethyl) {
    lo = maxOf(lo, t15);
    lo = maxOf(lo, t10);
    lo = maxOf(lo, -t7);
  }
  if (noEthyl) lo = maxOf(lo, -t1);

  if (noIsopropyl) hi = minOf(hi, 0);
  if (onlyCutIsopropyls) hi = minOf(hi, r);
  // With w = 0, u = t1 + y must not exceed t13. For n3 = 5, m13 = 4, m12 = 3 and m23 = 2, t1 is 1
  // and t13 is 2, so y is at most 1.
  if (noTertButyl) hi = minOf(hi, t17);
  if (noEthyl && noTertButyl) hi = minOf(hi, -t1);
  if (noMethyl) hi = minOf(hi, t16);

  return lo <= hi ? 1 : 0;
}

}  // namespace thornring
