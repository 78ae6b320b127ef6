#include "core/helpers.h"

#include "core/int16.h"

namespace thornring {

std::int16_t DC(std::int16_t x, std::int16_t y) {
  const std::int16_t quotient = div16(x, y);
  if (rem16(x, y) == 0) return quotient;
  // Truncation went toward zero; the floor lies one lower exactly when the
  // real quotient is negative, i.e. when the signs differ.
  return (x < 0) != (y < 0) ? sub16(quotient, 1) : quotient;
}

std::int16_t GC(std::int16_t x, std::int16_t y) {
  const std::int16_t quotient = div16(x, y);
  if (rem16(x, y) == 0) return quotient;
  return add16(DC(x, y), 1);
}

std::int16_t MyMin(std::int16_t x, std::int16_t y) { return x < y ? x : y; }
std::int16_t MyMax(std::int16_t x, std::int16_t y) { return x > y ? x : y; }

}  // namespace thornring
