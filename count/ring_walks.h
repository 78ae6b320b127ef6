#pragma once
// The three ways of finishing a word that every count, list and sample is
// built from. A "rest" is what the letters still to come (and their ring
// edges) must add up to exactly.

#include <stdexcept>

#include "count/big_count.h"
#include "count/ring_model.h"

namespace thornring {

// Thrown when finishing the tables would take more work than the budget
// allows, or numbers larger than the tables hold; the question is then
// beyond what is counted exactly. what() is the sentence a user reads.
class BeyondReach : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The sentences of BeyondReach.
inline constexpr const char* kBeyondWorkBudget =
    "This question is too large to count exactly here (more than about two seconds of work), "
    "so no number is given.";
inline constexpr const char* kBeyond192Bits =
    "This question's count passes 2^192, more than the counting tables hold, so no number is given.";
inline constexpr const char* kBeyondKeys =
    "This question's values span more combinations than the counting tables can index, so no number is given.";

class RingWalks {
 public:
  virtual ~RingWalks() = default;

  // Closing a ring: words u1 ... ur (r >= 0) after a letter of state `last`
  // such that the edges last-u1, u1-u2, ..., ur-first and the letters add
  // up to `rest` (with r = 0 the one edge last-first).
  virtual BigCount closing(int last, int first, const Value& rest) const = 0;

  // Half of a mirror-symmetric ring that ends on the mirror line across an
  // edge: letters u1 ... ur (r >= 0) after `last`, each standing for two
  // vertices (its own and its mirror image), so that every letter and every
  // edge between them counts twice, and then the edge from the last letter
  // to its own mirror image, counted once.
  virtual BigCount mirrorEnd(int last, const Value& rest) const = 0;

  // The same, but ending on the mirror line at a vertex: doubled letters
  // u1 ... ur (r >= 0), then one letter z on the line, counted once, joined
  // to ur (or to `last`) by an edge that counts twice.
  virtual BigCount singleEnd(int last, const Value& rest) const = 0;
};

}  // namespace thornring
