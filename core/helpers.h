#pragma once
// Floor and ceiling of a quotient, minimum and maximum, on 16-bit integers.
// DC and GC fail (ArithmeticError) on a zero divisor and on -32768 / -1.

#include <cstdint>

namespace thornring {

std::int16_t DC(std::int16_t x, std::int16_t y);  // floor of x / y
std::int16_t GC(std::int16_t x, std::int16_t y);  // ceiling of x / y
std::int16_t MyMin(std::int16_t x, std::int16_t y);
std::int16_t MyMax(std::int16_t x, std::int16_t y);

}  // namespace thornring
