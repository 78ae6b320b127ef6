#pragma once
// Checked 16-bit signed arithmetic. The decision procedures compute in 16 bits,
// and an operation whose exact result leaves -32768 ... 32767 (or a division
// by zero) must end the question instead of wrapping round silently.
//
// Everything here is inline: the searches do millions of these operations per
// question, and a call apiece would cost more than the arithmetic. Only the
// failures, which end a question, are out of line.

#include <compare>
#include <cstdint>

#include "core/errors.h"

namespace thornring {

namespace int16_failure {
// Throw ArithmeticError: Overflow naming the exact result, or DivisionByZero
// naming the dividend.
[[noreturn, gnu::cold]] void overflow(long long exact);
[[noreturn, gnu::cold]] void divisionByZero(std::int16_t dividend);
}  // namespace int16_failure

// Narrows an exact value to 16 bits; throws ArithmeticError(Overflow) when it does not fit.
constexpr std::int16_t narrow16(long long value) {
  if (value < INT16_MIN || value > INT16_MAX) [[unlikely]]
    int16_failure::overflow(value);
  return static_cast<std::int16_t>(value);
}

// The compiler's overflow builtins compute in 16 bits and report exactly when
// the exact result does not fit: one machine operation and one jump. Only the
// failure computes the exact result again, in int, for its message.
constexpr std::int16_t add16(std::int16_t x, std::int16_t y) {
  std::int16_t sum;
  if (__builtin_add_overflow(x, y, &sum)) [[unlikely]]
    int16_failure::overflow(int{x} + int{y});
  return sum;
}

constexpr std::int16_t sub16(std::int16_t x, std::int16_t y) {
  std::int16_t difference;
  if (__builtin_sub_overflow(x, y, &difference)) [[unlikely]]
    int16_failure::overflow(int{x} - int{y});
  return difference;
}

constexpr std::int16_t mul16(std::int16_t x, std::int16_t y) {
  std::int16_t product;
  if (__builtin_mul_overflow(x, y, &product)) [[unlikely]]
    int16_failure::overflow(int{x} * int{y});
  return product;
}

// The two divisions the 16-bit machine refuses: by 0, and -32768 / -1 (32768).
constexpr void checkDivisor16(std::int16_t x, std::int16_t y) {
  if (y == 0) [[unlikely]]
    int16_failure::divisionByZero(x);
  if (x == INT16_MIN && y == -1) [[unlikely]]
    int16_failure::overflow(32768);
}

// Truncating division, as the 16-bit machine divides: 0 as divisor and
// -32768 / -1 fail.
constexpr std::int16_t div16(std::int16_t x, std::int16_t y) {
  checkDivisor16(x, y);
  return static_cast<std::int16_t>(x / y);
}

// Remainder of the truncating division, with the same two failures.
constexpr std::int16_t rem16(std::int16_t x, std::int16_t y) {
  checkDivisor16(x, y);
  return static_cast<std::int16_t>(x % y);
}

// A 16-bit integer whose every operation is checked. It lets the procedures
// read like their formulas: `Int16 s = a * 3 + b;` fails where 16 bits would.
class Int16 {
 public:
  constexpr Int16() = default;
  constexpr Int16(std::int16_t value) : value_(value) {}  // NOLINT: implicit on purpose

  constexpr std::int16_t value() const { return value_; }
  friend constexpr auto operator<=>(Int16, Int16) = default;

  friend constexpr Int16 operator+(Int16 x, Int16 y) { return add16(x.value_, y.value_); }
  friend constexpr Int16 operator-(Int16 x, Int16 y) { return sub16(x.value_, y.value_); }
  friend constexpr Int16 operator*(Int16 x, Int16 y) { return mul16(x.value_, y.value_); }
  friend constexpr Int16 operator/(Int16 x, Int16 y) { return div16(x.value_, y.value_); }
  friend constexpr Int16 operator%(Int16 x, Int16 y) { return rem16(x.value_, y.value_); }
  friend constexpr Int16 operator-(Int16 x) { return sub16(0, x.value_); }
  constexpr Int16& operator+=(Int16 y) { return *this = *this + y; }
  constexpr Int16& operator-=(Int16 y) { return *this = *this - y; }

 private:
  std::int16_t value_ = 0;
};

}  // namespace thornring
