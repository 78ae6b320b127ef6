#pragma once
// Are given numbers of vertices of degree 1 ... 4 realisable by one ring of at
// least three ring vertices whose ring vertices carry thorns of the allowed kinds?

#include <cstdint>

#include "core/question.h"

namespace thornring {

// i1 ... i8: thorn flags (methyl, ethyl, propyl, isopropyl, butyl,
// (2-methyl-propyl), (1-methyl-propyl), (1,1-dimethyl-ethyl)); a kind is allowed
// exactly when its flag is 1. n1 ... n4: vertices of degree 1 ... 4.
// Returns 1 when such a graph exists, else 0. Throws ArithmeticError only for
// counts far beyond the window's (in the thousands).
std::int16_t JeLiVrhovi(std::int16_t i1, std::int16_t i2, std::int16_t i3, std::int16_t i4,
                        std::int16_t i5, std::int16_t i6, std::int16_t i7, std::int16_t i8,
                        std::int16_t n1, std::int16_t n2, std::int16_t n3, std::int16_t n4);
// The same with the eight flags as one thorn set.
std::int16_t JeLiVrhovi(const ThornSet& thorns, std::int16_t n1, std::int16_t n2, std::int16_t n3,
                        std::int16_t n4);

}  // namespace thornring
