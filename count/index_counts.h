#pragma once
// How many molecules of each size take each value of a degree-based index
// (or each combination of bond counts m11 … m44): the sums of Burnside's
// lemma (count/orbit_count.h) for every value at once, in tables that hold
// only the values that occur. What can be counted this way is bounded by
// how many distinct values the partial rings take; beyond a budget of table
// entries (about two seconds of work) the counting stops with BeyondReach.

#include <cstddef>
#include <map>
#include <optional>
#include <vector>

#include "count/big_count.h"
#include "count/index_letters.h"

namespace thornring {

// The bond counts m12 … m44 as a coding of their own (m11 never occurs):
// counting with these letters counts every combination of bonds apart.
IndexLetters edgeCountLetters(unsigned thornMask);

// Several sums over the bonds at once, each a coordinate of its own: bond
// type t adds weights[t][k] to coordinate k (whole numbers, none negative).
IndexLetters bondSumLetters(const std::array<CodedValue, kEdgeTypes>& weights, int coordinates, unsigned thornMask);

// Table entries a count may make before it is refused (about two seconds).
inline constexpr std::size_t kIndexCountBudget = 25'000'000;

class IndexValueCounts {
 public:
  // Every size 3 … mostVertices (at most 101). Throws BeyondReach past the
  // budget. With `upper`, values with a coordinate above it are dropped as
  // the tables are made: for letters and ring bonds that add nothing
  // negative, those are exactly the partial rings no counted value comes from.
  IndexValueCounts(const IndexLetters& letters, int mostVertices, std::size_t budget = kIndexCountBudget,
                   const std::optional<CodedValue>& upper = std::nullopt);

  int mostVertices() const { return most_; }
  // The number of molecules with `vertices` vertices taking each value that occurs.
  const std::map<CodedValue, BigCount>& at(int vertices) const;

 private:
  int most_;
  std::vector<std::map<CodedValue, BigCount>> counts_;
};

}  // namespace thornring
