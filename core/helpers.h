#pragma once
// Floor and ceiling of a quotient, minimum and maximum, on 16-bit integers.
// DC and GC fail (ArithmeticError) on a zero divisor and on -32768 / -1.
// Inline, like the checked arithmetic they are made of: the searches call
// them in their innermost loops.

#include <cstdint>

#include "core/int16.h"

namespace thornring {

// Floor of x / y.
constexpr std::int16_t DC(std::int16_t x, std::int16_t y) {
  const std::int16_t quotient = div16(x, y);
  if (rem16(x, y) == 0) return quotient;
  // Truncation went toward zero; the floor lies one lower exactly when the
  // real quotient is negative, i.e. when the signs differ.
  return (x < 0) != (y < 0) ? sub16(quotient, 1) : quotient;
}

// Ceiling of x / y.
constexpr std::int16_t GC(std::int16_t x, std::int16_t y) {
  const std::int16_t quotient = div16(x, y);
  if (rem16(x, y) == 0) return quotient;
  return add16(DC(x, y), 1);
}

constexpr std::int16_t MyMin(std::int16_t x, std::int16_t y) { return x < y ? x : y; }
constexpr std::int16_t MyMax(std::int16_t x, std::int16_t y) { return x > y ? x : y; }

}  // namespace thornring
