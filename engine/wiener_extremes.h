#pragma once
// The least and greatest Wiener index among the molecules of one size, at
// any size, proved by a branch-and-bound rather than by measuring every
// molecule. A molecule is a ring of k decorations of s_i = 1 + e_i carbons,
// v = Σ s_i, and
//   W = W(C_k) + (v − k)·⌊k²/4⌋ + Σ_i f_v(T_i) + Σ_{i<j} e_i·e_j·d_C(i, j)
// with f_v(T) = W_T + D_T·(v − s_T) (the Wiener index inside T and the
// distances of its carbons to the ring carbon). Only the masses e_i couple
// positions, so at each mass the best decorations are chosen alone, and the
// search runs over the words of masses round the ring; every word whose
// bound could still reach the extreme is followed, so every extremal word is
// found and the molecules on them are counted exactly (Burnside's lemma over
// each word's symmetries).

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/question.h"
#include "count/big_count.h"
#include "molecule/molecule.h"

namespace thornring {

// A size whose search for the extremes would pass its budget of words of
// masses (a few seconds): refused rather than searched on.
class WienerSearchTooLong : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct WienerExtreme {
  long long value = 0;
  BigCount molecules;  // how many molecules take it
  Molecule example;    // the first of them in canonical order, checked from its own graph
};

struct WienerExtremes {
  std::optional<WienerExtreme> least, greatest;  // none when no molecule has this many vertices
};

// 3 <= vertices <= 101. Throws WienerSearchTooLong past the budget.
WienerExtremes wienerExtremes(const ThornSet& thorns, int vertices);
// The same, the words of masses it follows spent from `nodesLeft` (a budget
// shared by the sizes of one question); throws WienerSearchTooLong past it.
WienerExtremes wienerExtremes(const ThornSet& thorns, int vertices, long long& nodesLeft);

struct WienerExtremeList {
  std::vector<Molecule> molecules;  // in canonical order, each checked from its own graph
  std::string refusal;              // set, and no molecules, when there are more than asked for
};

// Every molecule taking the least (else the greatest) Wiener index at one
// size, when there are at most `most` of them. Throws WienerSearchTooLong past the budget.
WienerExtremeList wienerExtremeMolecules(const ThornSet& thorns, int vertices, bool least, std::size_t most);

}  // namespace thornring
