#include <cstdint>
#include <string>

#include "core/helpers.h"
#include "core/int16.h"
#include "edge/edge_types.h"

namespace thornring {

namespace {

bool isEven(Int16 v) { return v % 2 == 0; }

// An allowed thorn kind needs both of its counts non-negative; a forbidden
// one needs both to be zero.
bool fitsFlag(std::int16_t flag, Int16 first, Int16 second) {
  if (flag != 0) return first >= 0 && second >= 0;
  return first == 0 && second == 0;
}

Int16 minOf(Int16 a, Int16 b) { return MyMin(a.value(), b.value()); }
Int16 maxOf(Int16 a, Int16 b) { return MyMax(a.value(), b.value()); }
Int16 floorHalf(Int16 v) { return DC(v.value(), 2); }

[[noreturn, gnu::cold]] void roundsOutside16(double v) {
  throw ArithmeticError(ArithmeticError::Kind::Overflow,
                        "16-bit overflow: " + std::to_string(v) + " rounds outside -32768 ... 32767");
}

// roundHalfEven16(t / 2.0) without floating point: t / 2.0 is exact.
std::int16_t halfRoundedToEven(int t) {
  int nearest = t >> 1;                     // the floor of t / 2
  if ((t & 1) && (nearest & 1)) ++nearest;  // half way: to the even neighbour
  if (nearest < -32768 || nearest > 32767) roundsOutside16(t / 2.0);
  return static_cast<std::int16_t>(nearest);
}

}  // namespace

// In int rather than through floor and fmod: TestD rounds up to four times a call.
// Below -32769 or from 32769 on (and for NaN) the nearest integer cannot fit
// 16 bits; inside, the floor fits an int, and v - floor is exact.
std::int16_t roundHalfEven16(double v) {
  if (!(v >= -32769.0 && v < 32769.0)) roundsOutside16(v);
  int below = static_cast<int>(v);  // truncated toward zero:
  if (below > v) --below;           // one lower for a negative non-integer
  const double fraction = v - below;
  int nearest = below;
  if (fraction > 0.5 || (fraction == 0.5 && below % 2 != 0)) ++nearest;
  if (nearest < -32768 || nearest > 32767) roundsOutside16(v);
  return static_cast<std::int16_t>(nearest);
}

namespace {

// TestC's procedure; TestC below compiles it twice.
[[gnu::always_inline]] inline std::int16_t testCProcedure(
    std::int16_t j2, std::int16_t i1, std::int16_t i4, std::int16_t i6, std::int16_t i8,
    std::int16_t m11, std::int16_t m12, std::int16_t m13, std::int16_t m14, std::int16_t m22,
    std::int16_t m23, std::int16_t m24, std::int16_t m33, std::int16_t m34, std::int16_t m44,
    std::int16_t r) {
  if (i6 == 0)
    return TestD(i1, j2, i4, i8, m11, m12, m13, m14, m22, m23, m24, m33, m34, m44, r, 0);
  // Without ethyl-thorns every 1-2 edge would have to come from a cut-down thorn.
  if (j2 != 1 && m12 != 0) return 0;

  // Rounded, not truncated: an odd m13 - 2r allows one trial more, which the
  // core tests then answer with 0.
  const std::int16_t half = roundHalfEven16(sub16(m13, mul16(2, r)) / 2.0);
  const std::int16_t bound = MyMin(half, m23);
  for (std::int16_t s = 0; s <= bound; s = add16(s, 1)) {
    if (TestD(i1, 1, i4, i8, m11, add16(m12, s), sub16(m13, mul16(2, s)), m14, m22,
              sub16(m23, s), m24, m33, m34, m44, r, s) != 0)
      return 1;
  }
  return 0;
}

// Every count TestC is handed from a question of the window is below 512 (the
// largest is m13 + r <= 500).
bool belowFiveTwelve(std::int16_t v) { return static_cast<std::uint16_t>(v) < 512; }

// For a value below 512, v & 511 is v itself; written out, it tells the
// compiler the range.
std::int16_t knownBelowFiveTwelve(std::int16_t v) { return static_cast<std::int16_t>(v & 511); }

}  // namespace

// A (2-methyl-propyl)-thorn holds one 2-3 and two 1-3 edges; without its two
// methyl vertices it is an ethyl-thorn with one 1-2 edge. TestC tries every
// number s of such thorns, counting each as an ethyl-thorn.
//
// Its loop asks TestD, and through it TestE, TestF and TestG5, some 30,000
// times for the largest questions, so they are all compiled into it (flatten)
// and share this file: a call with sixteen arguments costs as much as the
// checks it makes. And the procedure is compiled twice from the same source:
// once for counts known to be below 512, where the compiler can see that most
// 16-bit checks cannot fire and leaves them out (the others stay), and once
// with every check for any other counts. Both copies answer alike. hot keeps
// the compiler from taking the deep splits for rarely run code and compiling
// them for size (a hardware division by 3 instead of a multiplication).
[[gnu::flatten, gnu::hot]] std::int16_t TestC(
    std::int16_t j2, std::int16_t i1, std::int16_t i4, std::int16_t i6, std::int16_t i8,
    std::int16_t m11, std::int16_t m12, std::int16_t m13, std::int16_t m14, std::int16_t m22,
    std::int16_t m23, std::int16_t m24, std::int16_t m33, std::int16_t m34, std::int16_t m44,
    std::int16_t r) {
  const bool small = belowFiveTwelve(m12) && belowFiveTwelve(m13) && belowFiveTwelve(m14) &&
                     belowFiveTwelve(m22) && belowFiveTwelve(m23) && belowFiveTwelve(m24) &&
                     belowFiveTwelve(m33) && belowFiveTwelve(m34) && belowFiveTwelve(m44) &&
                     belowFiveTwelve(r);
  if (small) {
    const auto k = knownBelowFiveTwelve;
    return testCProcedure(j2, i1, i4, i6, i8, m11, k(m12), k(m13), k(m14), k(m22), k(m23),
                          k(m24), k(m33), k(m34), k(m44), k(r));
  }
  return testCProcedure(j2, i1, i4, i6, i8, m11, m12, m13, m14, m22, m23, m24, m33, m34, m44, r);
}

// In a graph with one ring every degree-1 vertex ends a thorn, and the thorns
// hang on degree-3 ring vertices (one each) and degree-4 ring vertices (two
// each), so n1 = n3 + 2 n4. TestD checks that, then tries a few particular
// splits of the thorns between degree-3 and degree-4 ring vertices before
// leaving the question to the bounds of TestG5.
std::int16_t TestD(std::int16_t j1, std::int16_t j2, std::int16_t j3, std::int16_t j4,
                   std::int16_t m11, std::int16_t m12, std::int16_t m13, std::int16_t m14,
                   std::int16_t m22, std::int16_t m23, std::int16_t m24, std::int16_t m33,
                   std::int16_t m34, std::int16_t m44, std::int16_t r, std::int16_t s) {
  if (m12 < s) return 0;
  if (m11 != 0) return 0;  // an edge between two degree-1 vertices is a whole molecule
  // Each degree-3 vertex ends three edges, each degree-4 vertex four.
  const Int16 degree3Ends = Int16(m13) + m23 + 2 * Int16(m33) + m34;
  if (degree3Ends % 3 != 0) return 0;
  const Int16 degree4Ends = Int16(m14) + m24 + m34 + 2 * Int16(m44);
  if (degree4Ends % 4 != 0) return 0;
  const Int16 n1 = Int16(m12) + m13 + m14;
  const Int16 n3 = degree3Ends / 3;
  const Int16 n4 = degree4Ends / 4;
  if (n1 != n3 + 2 * n4) return 0;

  // Twice the y that leaves no 3-4 ring edge when u = m23 (A) or u = m12 - m24 (B).
  const Int16 A = Int16(m34) - n3 + m13 + m23;
  const Int16 B = Int16(m34) - n3 + m13 + m12 - m24;
  const auto split = [&](Int16 x, Int16 y, Int16 z, Int16 u) {
    return TestE(j1, j2, j3, j4, 0, m12, m13, m14, m22, m23, m24, m33, m34, m44, n3.value(), r,
                 s, x.value(), y.value(), z.value(), u.value()) != 0;
  };
  const Int16 uOfB = Int16(m12) - m24;

  if (isEven(A) && split(m33, A / 2, m44, m23)) return 1;
  if (j1 == 1) {
    if (isEven(A) && split(m33, A / 2, 0, m23)) return 1;
    if (isEven(B) && split(0, B / 2, m44, uOfB)) return 1;
    if (isEven(B) && split(Int16(r) - B / 2, B / 2, m44, uOfB)) return 1;
  } else {
    // Halves of whole numbers are exact, so they are rounded in int; z's
    // third is not, and keeps its floating-point sum.
    const double halfA = A.value() / 2.0;
    const std::int16_t z = roundHalfEven16(m14 / 3.0 - n3.value() + m13 - halfA + m23);
    if (split(m33, halfRoundedToEven(A.value()), z, m23)) return 1;
    if (isEven(A) && Int16(m14) % 3 == 0 &&
        split(halfRoundedToEven(int{m13} - B.value()), halfRoundedToEven(B.value()), m44, uOfB))
      return 1;
  }
  return TestG5(j1, j2, j3, j4, 0, m12, m13, m14, m22, m23, m24, m33, m34, m44, n3.value(), r, s);
}

std::int16_t TestE(std::int16_t j1, std::int16_t j2, std::int16_t j3, std::int16_t j4,
                   std::int16_t /*m11*/, std::int16_t m12, std::int16_t m13, std::int16_t m14,
                   std::int16_t m22, std::int16_t m23, std::int16_t m24, std::int16_t m33,
                   std::int16_t m34, std::int16_t m44, std::int16_t n3, std::int16_t r,
                   std::int16_t s, std::int16_t x, std::int16_t y, std::int16_t z,
                   std::int16_t u) {
  // Methyl-thorns on degree-3 (P) and degree-4 (Q) ring vertices,
  // (1,1-dimethyl-ethyl)-thorns on degree-3 ring vertices (w).
  const Int16 P = Int16(m13) - 2 * Int16(x) - 2 * Int16(y);
  const Int16 Q = Int16(m14) - 3 * Int16(n3) + 3 * Int16(m13) - 3 * Int16(y) + 3 * Int16(u) -
                  3 * Int16(z);
  const Int16 w = Int16(n3) - m13 + y - u;
  const Int16 ethylOnDegree4 = Int16(m12) - u;

  if (!fitsFlag(j1, P, Q)) return 0;
  if (!fitsFlag(j2, u, ethylOnDegree4)) return 0;
  if (!fitsFlag(j3, x, y)) return 0;
  if (!fitsFlag(j4, w, z)) return 0;
  // Every cut-down (1-methyl-propyl)-thorn is one of the isopropyl-thorns; with
  // flag 2 they are all of them.
  const Int16 isopropyls = Int16(x) + y;
  if (j3 != 2 ? isopropyls < r : isopropyls != r) return 0;
  if (m12 < s) return 0;
  return TestF(m22, sub16(m23, u), (Int16(m24) - ethylOnDegree4).value(), sub16(m33, x),
               (Int16(m34) - y - w).value(), sub16(m44, z));
}

std::int16_t TestF(std::int16_t x22, std::int16_t x23, std::int16_t x24, std::int16_t x33,
                   std::int16_t x34, std::int16_t x44) {
  if (x22 < 0 || x23 < 0 || x24 < 0 || x33 < 0 || x34 < 0 || x44 < 0) return 0;
  // Walking round the ring, the edges at degree-2 vertices pair up with the
  // edges at the others, so these sums must be even.
  if (!isEven(Int16(x23) + x34)) return 0;
  if (!isEven(Int16(x24) + x34)) return 0;
  if (Int16(x22) + x23 + x24 + x33 + x34 + x44 < 3) return 0;  // a ring has three edges at least
  if (Int16(x23) + x24 <= 0 && x22 != 0) {
    // Only 2-2 edges can close a ring of degree-2 vertices.
    if (x23 != 0 || x24 != 0 || x33 != 0 || x34 != 0 || x44 != 0) return 0;
  }
  if (Int16(MyMin(x23, x24)) + x34 >= 2) return 1;
  if (x23 == 0 && x33 == 0 && x34 == 0) return 1;  // no degree-3 ring vertex
  if (x24 == 0 && x34 == 0 && x44 == 0) return 1;  // no degree-4 ring vertex
  return 0;
}

// The last resort after TestD's particular splits: a list of necessary
// conditions, then a lower bound lo and an upper bound hi for one remaining
// count of the split; there is a graph exactly when lo <= hi.
std::int16_t TestG5(std::int16_t j1, std::int16_t j2, std::int16_t j3, std::int16_t j4,
                    std::int16_t /*m11*/, std::int16_t m12, std::int16_t m13, std::int16_t m14,
                    std::int16_t m22, std::int16_t m23, std::int16_t m24, std::int16_t m33,
                    std::int16_t m34, std::int16_t m44, std::int16_t n3, std::int16_t r,
                    std::int16_t /*s*/) {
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
  // Any one of these rules the graph out. They are plain comparisons that
  // cannot fail (t6 is a third of a 16-bit value, so -t6 fits), so the first
  // that holds decides.
  const bool impossible =
      (t2 % 3 != 0 && noMethyl) ||
      (m13 % 2 != 0 && noMethyl) ||
      (t9 > t8 && noMethyl) ||
      (r > t9) ||
      (m12 != 0 && noEthyl) ||
      (t1 != -t6 && noMethyl && noTertButyl) ||
      (r > 0 && noIsopropyl) ||
      (t9 != 0 && noMethyl && noIsopropyl) ||
      (t9 != r && noMethyl && onlyCutIsopropyls) ||
      (t11 > t13) ||
      (t14 > t1) ||
      (t14 > t7 && noMethyl) ||
      (t13 < 0 && noEthyl) ||
      (t11 > 0 && noEthyl) ||
      (t1 > t7 && noMethyl && noTertButyl);
  if (impossible) return 0;

  if (noIsopropyl) lo = maxOf(lo, 0);
  if (noMethyl) {
    lo = maxOf(lo, t15);
    lo = maxOf(lo, t10);
    lo = maxOf(lo, -t7);
  }
  if (noEthyl) lo = maxOf(lo, -t1);

  if (noIsopropyl) hi = minOf(hi, 0);
  if (onlyCutIsopropyls) hi = minOf(hi, r);
  if (noTertButyl) hi = minOf(hi, t17);
  if (noEthyl && noTertButyl) hi = minOf(hi, -t1);
  if (noMethyl) hi = minOf(hi, t16);

  return lo <= hi ? 1 : 0;
}

}  // namespace thornring
