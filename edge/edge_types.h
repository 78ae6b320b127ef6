#pragma once
// Edge-type questions: the ten numbers mij of edges joining a vertex of
// degree i to one of degree j.

#include <cstdint>

namespace thornring {

std::int16_t TestA(std::int16_t i1, std::int16_t i2, std::int16_t i3, std::int16_t i4,
                   std::int16_t i5, std::int16_t i6, std::int16_t i7, std::int16_t i8,
                   std::int16_t m11, std::int16_t m12, std::int16_t m13, std::int16_t m14,
                   std::int16_t m22, std::int16_t m23, std::int16_t m24, std::int16_t m33,
                   std::int16_t m34, std::int16_t m44);

}  // namespace thornring
