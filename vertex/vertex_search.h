#pragma once
// Vertex-degree questions: any combination of the counts n1 ... n4, the
// number of vertices n, Zagreb M1 (izg) and modified Zagreb M1 (imod, in 1/144).

#include <cstdint>
#include <functional>

#include "core/question.h"

namespace thornring {

// The x-flags say which quantities are prescribed (1) or free (0).
std::int16_t GlavnaVrhovi(std::int16_t i1, std::int16_t i2, std::int16_t i3, std::int16_t i4,
                          std::int16_t i5, std::int16_t i6, std::int16_t i7, std::int16_t i8,
                          std::int16_t xtype, std::int16_t xn, std::int16_t xzg,
                          std::int16_t xmod, std::int16_t n1, std::int16_t n2,
                          std::int16_t n3, std::int16_t n4, std::int16_t n, std::int16_t izg,
                          std::int16_t imod);

// Numbers of vertices of degree 1 ... 4.
struct CandidateCounts {
  std::int16_t n1, n2, n3, n4;
};

// The candidate degree counts for a vertex-degree question, handed to
// `accept` in the order GlavnaVrhovi tries them, until it returns true;
// returns whether one did. Where GlavnaVrhovi answers without a candidate it
// offers one: nothing prescribed, a three-ring's counts; the number of
// vertices alone, a bare ring's; M1 alone, the whole search, whatever its
// size. Throws ArithmeticError where GlavnaVrhovi does.
bool forEachCandidateCounts(const Question& question,
                            const std::function<bool(const CandidateCounts&)>& accept);

}  // namespace thornring
