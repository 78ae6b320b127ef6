#pragma once
// Every value a degree-based index takes at one size, without counting.
//
// A molecule's value depends on its bonds only, and those split in two
// parts that do not depend on each other: the ring's own bonds, fixed by how
// many ring atoms have degree 2, 3 and 4 and how many ring bonds join each
// pair of degrees; and the thorns' bonds, fixed by which thorns hang on ring
// atoms of degree 3 and which on those of degree 4, in any order. A cyclic
// order of ring degrees with given bond counts exists exactly when the
// counts add up at each degree and join the degrees present into one piece
// (an Euler circuit). So the values are the sums of a ring part and two
// thorn parts, each part a small set: far fewer than the ring words.

#include <cstddef>
#include <vector>

#include "count/index_letters.h"

namespace thornring {

// Work a spectrum may do before it is refused (about two seconds).
inline constexpr std::size_t kIndexSpectrumBudget = 40'000'000;

// The values with `vertices` vertices, increasing (or in no particular order
// when not `sorted`: for codings that are no real number, such as the bond
// counts'). Throws BeyondReach past the budget.
std::vector<CodedValue> attainableIndexValues(const IndexLetters& letters, int vertices,
                                              std::size_t budget = kIndexSpectrumBudget, bool sorted = true);

}  // namespace thornring
