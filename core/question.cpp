/*
 * Reaches the eight thorn flags by number through a table of member pointers, and packs them into
 * a bit mask and back.
 */
#include "core/question.h"

#include <cassert>

namespace thornring {

namespace {
constexpr std::array<std::int16_t ThornSet::*, kThornKinds> kFlags = {
    &ThornSet::i1, &ThornSet::i2, &ThornSet::i3, &ThornSet::i4,
    &ThornSet::i5, &ThornSet::i6, &ThornSet::i7, &ThornSet::i8};
}

std::int16_t& ThornSet::flag(int kind) {
  assert(kind >= 1 && kind <= kThornKinds);
  return this->*kFlags[kind - 1];
}

std::int16_t ThornSet::flag(int kind) const {
  assert(kind >= 1 && kind <= kThornKinds);
  return this->*kFlags[kind - 1];
}

unsigned ThornSet::mask() const {
  // Flags i1 and i3 alone give 1 + 4 = 5; flags other than 0 or 1 do not survive the round trip.
  unsigned out = 0;
  for (int kind = 1; kind <= kThornKinds; ++kind)
    if (flag(kind) == 1) out |= 1u << (kind - 1);
  return out;
}

ThornSet ThornSet::fromMask(unsigned mask) {
  ThornSet set;
  for (int kind = 1; kind <= kThornKinds; ++kind)
    set.flag(kind) = (mask >> (kind - 1)) & 1u ? 1 : 0;
  return set;
}

}  // namespace thornring
