#include "core/int16.h"

#include <limits>
#include <string>

namespace thornring {

namespace {

[[noreturn]] void overflow(long long exact) {
  throw ArithmeticError(ArithmeticError::Kind::Overflow,
                        "16-bit overflow: " + std::to_string(exact) +
                            " is outside -32768 ... 32767");
}

void checkDivisor(std::int16_t x, std::int16_t y) {
  if (y == 0)
    throw ArithmeticError(ArithmeticError::Kind::DivisionByZero,
                          "division by zero: " + std::to_string(x) + " / 0");
  if (x == std::numeric_limits<std::int16_t>::min() && y == -1) overflow(32768);
}

}  // namespace

std::int16_t narrow16(long long value) {
  if (value < std::numeric_limits<std::int16_t>::min() ||
      value > std::numeric_limits<std::int16_t>::max())
    overflow(value);
  return static_cast<std::int16_t>(value);
}

// Exact results of 16-bit operands fit easily in int, so range-checking the
// exact value is the whole check.
std::int16_t add16(std::int16_t x, std::int16_t y) { return narrow16(int{x} + int{y}); }
std::int16_t sub16(std::int16_t x, std::int16_t y) { return narrow16(int{x} - int{y}); }
std::int16_t mul16(std::int16_t x, std::int16_t y) { return narrow16(int{x} * int{y}); }

std::int16_t div16(std::int16_t x, std::int16_t y) {
  checkDivisor(x, y);
  return static_cast<std::int16_t>(x / y);
}

std::int16_t rem16(std::int16_t x, std::int16_t y) {
  checkDivisor(x, y);
  return static_cast<std::int16_t>(x % y);
}

}  // namespace thornring
