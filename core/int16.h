#pragma once
// Checked 16-bit signed arithmetic. The decision procedures compute in 16 bits,
// and an operation whose exact result leaves -32768 ... 32767 (or a division
// by zero) must end the question instead of wrapping round silently.

#include <compare>
#include <cstdint>

#include "core/errors.h"

namespace thornring {

// Narrows an exact value to 16 bits; throws ArithmeticError(Overflow) when it does not fit.
std::int16_t narrow16(long long value);

std::int16_t add16(std::int16_t x, std::int16_t y);
std::int16_t sub16(std::int16_t x, std::int16_t y);
std::int16_t mul16(std::int16_t x, std::int16_t y);
// Truncating division, as the 16-bit machine divides: 0 as divisor and
// -32768 / -1 fail.
std::int16_t div16(std::int16_t x, std::int16_t y);
// Remainder of the truncating division, with the same two failures.
std::int16_t rem16(std::int16_t x, std::int16_t y);

// A 16-bit integer whose every operation is checked. It lets the procedures
// read like their formulas: `Int16 s = a * 3 + b;` fails where 16 bits would.
class Int16 {
 public:
  constexpr Int16() = default;
  constexpr Int16(std::int16_t value) : value_(value) {}  // NOLINT: implicit on purpose

  constexpr std::int16_t value() const { return value_; }
  friend constexpr auto operator<=>(Int16, Int16) = default;

  friend Int16 operator+(Int16 x, Int16 y) { return add16(x.value_, y.value_); }
  friend Int16 operator-(Int16 x, Int16 y) { return sub16(x.value_, y.value_); }
  friend Int16 operator*(Int16 x, Int16 y) { return mul16(x.value_, y.value_); }
  friend Int16 operator/(Int16 x, Int16 y) { return div16(x.value_, y.value_); }
  friend Int16 operator%(Int16 x, Int16 y) { return rem16(x.value_, y.value_); }
  Int16 operator-() const { return sub16(0, value_); }
  Int16& operator+=(Int16 y) { return *this = *this + y; }
  Int16& operator-=(Int16 y) { return *this = *this - y; }

 private:
  std::int16_t value_ = 0;
};

}  // namespace thornring
