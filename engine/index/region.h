#pragma once
// The region two indices reach together: for one size, the pairs (value of
// the first, value of the second) that molecules take, with how many
// molecules take each, and the exact convex hull of those pairs with a
// molecule and the number of molecules at each corner.
//
// The hull is found from its support: the molecule making a·A + b·B
// greatest is a least and greatest value of a combined index, which the
// extremes' tables find at every size up to 101; a corner is sought beyond
// each edge until none lies beyond any. Coefficients stay exact throughout.

#include <optional>
#include <string>
#include <vector>

#include "core/question.h"
#include "count/big_count.h"
#include "molecule/degree_index.h"
#include "molecule/molecule.h"

namespace thornring {

struct RegionPoint {
  RadicalSum a, b;
  std::optional<BigCount> molecules;  // when counted
  std::optional<Molecule> example;    // a molecule taking both values, checked
};

struct RegionRequest {
  DegreeIndex a, b;
  ThornSet thorns;
  int vertices = 0;
  bool points = true;   // every pair
  bool counts = false;  // with the number of molecules of each
  bool hull = false;    // the corners of the convex hull
  bool examples = false;  // a molecule for each pair
};

struct IndexRegion {
  std::vector<RegionPoint> points;  // by a, then b
  std::string pointsRefusal;        // when the pairs are beyond reach, why
  // Counterclockwise from the least a (the least b among those), each
  // corner with a molecule and how many molecules take it.
  std::vector<RegionPoint> hull;
};

// Pairs with more molecules than this are not each given a molecule.
inline constexpr std::size_t kMostRegionExamples = 20'000;
// Regions of more bond combinations than this are not listed pair by pair
// (about two seconds of sorting and writing them).
inline constexpr std::size_t kMostRegionBonds = 100'000;

IndexRegion indexRegion(const RegionRequest& request);

}  // namespace thornring
