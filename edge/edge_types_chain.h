#pragma once
// The bodies of TestA, TestB and TestC, written over the core test they end
// in and the order of their trials. TestA, TestB and TestC hand their trials
// to TestD in ascending order; the example builder hands the very same trials
// to a core test that also builds a molecule, in an order that reaches a
// successful one sooner. `core` takes TestD's arguments and returns 1 or 0;
// `isobutylStep` takes TestC's and returns 1 or 0 (TestC itself, or
// countIsobutylAsEthyl over another core).
// Each trial's verdict depends on that trial alone, so the order changes only
// which successful trial is met first, never whether there is one.

#include <bit>
#include <cstdint>

#include "core/helpers.h"
#include "core/int16.h"
#include "edge/edge_types.h"

namespace thornring::edge_types_chain {

enum class TrialOrder {
  Ascending,  // 0, 1, 2, ..., bound
  // 0, then halves, quarters, eighths of the range (bit-reversed counting):
  // the numbers of cut-down thorns that work lie in a run, which this order
  // meets after a few trials unless the run is short.
  Spread,
};

// Calls trial(v) for every v = 0 ... bound once, in `order`, until it returns
// true; returns whether one did.
template <class Trial>
bool anyTrial(TrialOrder order, std::int16_t bound, Trial&& trial) {
  if (order == TrialOrder::Ascending) {
    for (std::int16_t v = 0; v <= bound; v = add16(v, 1))
      if (trial(v)) return true;
    return false;
  }
  if (bound < 0) return false;
  const unsigned count = static_cast<unsigned>(bound) + 1;
  const int bits = std::bit_width(std::bit_ceil(count) - 1);
  for (unsigned k = 0; k < std::bit_ceil(count); ++k) {
    unsigned reversed = 0;
    for (int b = 0; b < bits; ++b) reversed |= ((k >> b) & 1u) << (bits - 1 - b);
    if (reversed < count && trial(static_cast<std::int16_t>(reversed))) return true;
  }
  return false;
}

// A (2-methyl-propyl)-thorn holds one 2-3 and two 1-3 edges; without its two
// methyl vertices it is an ethyl-thorn with one 1-2 edge. TestC tries every
// number s of such thorns, counting each as an ethyl-thorn.
template <class Core>
std::int16_t countIsobutylAsEthyl(std::int16_t j2, std::int16_t i1, std::int16_t i4,
                                  std::int16_t i6, std::int16_t i8, std::int16_t m11,
                                  std::int16_t m12, std::int16_t m13, std::int16_t m14,
                                  std::int16_t m22, std::int16_t m23, std::int16_t m24,
                                  std::int16_t m33, std::int16_t m34, std::int16_t m44,
                                  std::int16_t r, TrialOrder order, Core&& core) {
  if (i6 == 0) return core(i1, j2, i4, i8, m11, m12, m13, m14, m22, m23, m24, m33, m34, m44, r, 0);
  // Without ethyl-thorns every 1-2 edge would have to come from a cut-down thorn.
  if (j2 != 1 && m12 != 0) return 0;

  // Rounded, not truncated: an odd m13 - 2r allows one trial more, which the
  // core tests then answer with 0.
  const std::int16_t half = roundHalfEven16(sub16(m13, mul16(2, r)) / 2.0);
  const std::int16_t bound = MyMin(half, m23);
  const bool found = anyTrial(order, bound, [&](std::int16_t s) {
    return core(i1, 1, i4, i8, m11, add16(m12, s), sub16(m13, mul16(2, s)), m14, m22, sub16(m23, s),
                m24, m33, m34, m44, r, s) != 0;
  });
  return found ? 1 : 0;
}

// A propyl-thorn is an ethyl-thorn with one 2-2 edge more, a butyl-thorn one
// with two more; TestB takes those 2-2 edges off and counts such thorns as
// ethyl-thorns. m12 counts the ethyl-like thorns, which bounds how many 2-2
// edges they can hold.
template <class IsobutylStep>
std::int16_t countLongChainsAsEthyl(std::int16_t i1, std::int16_t i2, std::int16_t i3,
                                    std::int16_t i4, std::int16_t i5, std::int16_t i6,
                                    std::int16_t i8, std::int16_t m11, std::int16_t m12,
                                    std::int16_t m13, std::int16_t m14, std::int16_t m22,
                                    std::int16_t m23, std::int16_t m24, std::int16_t m33,
                                    std::int16_t m34, std::int16_t m44, std::int16_t r,
                                    IsobutylStep&& isobutylStep) {
  const auto testC = [&](std::int16_t j2, std::int16_t m22Left) {
    return isobutylStep(j2, i1, i4, i6, i8, m11, m12, m13, m14, m22Left, m23, m24, m33, m34, m44, r);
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

// A (1-methyl-propyl)-thorn holds one 1-2, one 1-3 and one 2-3 edge; without
// its CH2 vertex it is an isopropyl-thorn with two 1-3 edges. TestA tries
// every number r of such thorns, counting each as an isopropyl-thorn.
template <class IsobutylStep>
std::int16_t countSecButylAsIsopropyl(std::int16_t i1, std::int16_t i2, std::int16_t i3,
                                      std::int16_t i4, std::int16_t i5, std::int16_t i6,
                                      std::int16_t i7, std::int16_t i8, std::int16_t m11,
                                      std::int16_t m12, std::int16_t m13, std::int16_t m14,
                                      std::int16_t m22, std::int16_t m23, std::int16_t m24,
                                      std::int16_t m33, std::int16_t m34, std::int16_t m44,
                                      TrialOrder order, IsobutylStep&& isobutylStep) {
  if (i7 == 0)
    return countLongChainsAsEthyl(i1, i2, i3, i4, i5, i6, i8, m11, m12, m13, m14, m22, m23, m24,
                                  m33, m34, m44, 0, isobutylStep);

  const std::int16_t bound = MyMin(m13, MyMin(m12, m23));
  // 2: isopropyl-thorns as such are forbidden, so every isopropyl-thorn left
  // must be one of the r cut-down ones.
  const std::int16_t isopropyl = i4 != 0 ? 1 : 2;
  const bool found = anyTrial(order, bound, [&](std::int16_t r) {
    return countLongChainsAsEthyl(i1, i2, i3, isopropyl, i5, i6, i8, m11, sub16(m12, r),
                                  add16(m13, r), m14, m22, sub16(m23, r), m24, m33, m34, m44, r,
                                  isobutylStep) != 0;
  });
  return found ? 1 : 0;
}

}  // namespace thornring::edge_types_chain
