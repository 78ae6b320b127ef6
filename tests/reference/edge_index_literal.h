#pragma once
// The edge-index search one question at a time, over partial rings held in a
// byte reach table: seeds of three ring vertices, extension from most
// vertices left to fewest, then closing the ring. Slow but plain, it is the
// reference the spectrum engine is checked and measured against.

#include <cstdint>

namespace thornring::reference {

std::int16_t literalJeLiIndeks(std::int16_t indeks, std::int16_t v, std::int16_t br,
                               std::int16_t i1, std::int16_t i2, std::int16_t i3, std::int16_t i4,
                               std::int16_t i5, std::int16_t i6, std::int16_t i7, std::int16_t i8);

}  // namespace thornring::reference
