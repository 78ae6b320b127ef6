#pragma once
// Edge-index questions: is there a graph of the class with exactly v vertices
// whose Zagreb (indeks 1), modified Zagreb (2, in 1/144) or Randic (3, in
// hundredths of the fixed per-edge table) index equals br?

#include <cstdint>
#include "core/limits.h"

namespace thornring {

// Largest v and br an edge-index question may ask (the window asks at most
// 100 and 7343); larger arguments are refused with an InputError.
inline constexpr int kEdgeIndexMaxVertices = limits::kMostTabledVertices;
inline constexpr int kEdgeIndexMaxValue = 7500;

// Throws InputError when v or br lies beyond those bounds.
void requireEdgeIndexTableRange(int v, int br);

// 1 when such a graph exists, else 0; v < 3, br <= 0 and an indeks other
// than 1, 2 or 3 give 0. Answered from the cached spectrum of (indeks, thorns).
std::int16_t JeLiIndeks(std::int16_t indeks, std::int16_t v, std::int16_t br, std::int16_t i1,
                        std::int16_t i2, std::int16_t i3, std::int16_t i4, std::int16_t i5,
                        std::int16_t i6, std::int16_t i7, std::int16_t i8);

}  // namespace thornring
