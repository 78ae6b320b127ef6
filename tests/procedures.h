#pragma once
// The decision procedures called with a ThornSet: the one place in the tests
// that unpacks i1 ... i8 into their argument lists.

#include <array>
#include <cstdint>

#include "core/question.h"
#include "edge/edge_index.h"
#include "edge/edge_types.h"
#include "tests/reference/edge_index_literal.h"
#include "vertex/degree_counts.h"
#include "vertex/vertex_search.h"

namespace thornring::testing_procedures {

inline std::int16_t i16(int value) { return static_cast<std::int16_t>(value); }

inline std::int16_t askJeLiIndeks(int indeks, int v, int br, const ThornSet& t) {
  return JeLiIndeks(i16(indeks), i16(v), i16(br), t.i1, t.i2, t.i3, t.i4, t.i5, t.i6, t.i7, t.i8);
}

inline std::int16_t askLiteralJeLiIndeks(int indeks, int v, int br, const ThornSet& t) {
  return reference::literalJeLiIndeks(i16(indeks), i16(v), i16(br), t.i1, t.i2, t.i3, t.i4, t.i5,
                                      t.i6, t.i7, t.i8);
}

// m11, m12, m13, m14, m22, m23, m24, m33, m34, m44.
inline std::int16_t askTestA(const ThornSet& t, const std::array<int, 10>& m) {
  return TestA(t.i1, t.i2, t.i3, t.i4, t.i5, t.i6, t.i7, t.i8, i16(m[0]), i16(m[1]), i16(m[2]),
               i16(m[3]), i16(m[4]), i16(m[5]), i16(m[6]), i16(m[7]), i16(m[8]), i16(m[9]));
}

inline std::int16_t askJeLiVrhovi(const ThornSet& t, int n1, int n2, int n3, int n4) {
  return JeLiVrhovi(t.i1, t.i2, t.i3, t.i4, t.i5, t.i6, t.i7, t.i8, i16(n1), i16(n2), i16(n3), i16(n4));
}

// Flags xtype, xn, xzg, xmod; counts n1 ... n4; n, izg, imod.
inline std::int16_t askGlavnaVrhovi(const ThornSet& t, const std::array<int, 4>& flags,
                                    const std::array<int, 4>& counts, int n, int izg, int imod) {
  return GlavnaVrhovi(t.i1, t.i2, t.i3, t.i4, t.i5, t.i6, t.i7, t.i8, i16(flags[0]), i16(flags[1]),
                      i16(flags[2]), i16(flags[3]), i16(counts[0]), i16(counts[1]), i16(counts[2]),
                      i16(counts[3]), i16(n), i16(izg), i16(imod));
}

}  // namespace thornring::testing_procedures
