#pragma once
// Questions on the distance-based indices (molecule/distance_index.h), alone
// or joined with any other condition. Unlike a degree-based index, such an
// index is not fixed by a molecule's bond counts: where the decorations sit
// round the ring matters. So a size is decided by measuring every molecule
// of that size, as far as that stays within a few seconds of work (the
// reach). Beyond it an example is searched for by moving carbons about the
// ring: a yes is proved by the molecule found, a no only where bounds that
// hold for every molecule of the size rule the range out; anything else is
// refused in words naming the reach.
//
// The front door (engine/index/questions.h) sends here every question with
// a distance condition; the functions below are its distance-based halves.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "count/big_count.h"
#include "count/index_extremes.h"
#include "engine/index/questions.h"

namespace thornring {

// Molecules of one size measured one by one, at most: a few seconds (about
// three for the Wiener index at 20 vertices, every thorn kind).
inline constexpr std::uint64_t kMostMeasuredAtOneSize = 1'000'000;

// The largest size up to which every size's molecules are all measured.
int distanceReach(const ThornSet& thorns);

// Bounds every molecule of `vertices` vertices keeps (3 <= vertices): not
// sharp, but proved for any one-ring graph of that size with degrees <= 4.
struct DistanceBounds {
  SquareRootSum least, greatest;
  std::string why;  // the bounds' formulas in words
};
DistanceBounds distanceBounds(const DistanceIndex& index, int vertices);

Answer distanceAnswer(const IndexQuestion& question, bool explain);
bool meetsDistanceConditions(const Molecule& molecule, const IndexQuestion& question);
CountResult distanceCount(const IndexQuestion& question);
std::unique_ptr<MoleculeSource> distanceSource(const IndexQuestion& question);
std::unique_ptr<MoleculeSource> distanceSampleSource(const IndexQuestion& question, std::uint64_t seed);

struct DistanceExtremeEnd {
  SquareRootSum value;
  BigCount molecules;  // how many attain it
  Molecule example;    // the first of them in canonical order, checked
};

struct DistanceExtremesRow {
  int vertices = 0;
  std::optional<DistanceExtremeEnd> least, greatest;  // none when no molecule has this many vertices
  std::string refusal;                                // set for a size beyond reach
};

// The least and greatest value at each size fewest … most (3 … 101).
std::vector<DistanceExtremesRow> distanceExtremes(const DistanceIndex& index, const ThornSet& thorns, int fewest,
                                                  int most);

// Every molecule attaining the least or greatest value at one size, in canonical order.
std::unique_ptr<MoleculeSource> distanceExtremeSource(const DistanceIndex& index, const ThornSet& thorns, int vertices,
                                                      Extreme extreme);

struct DistanceSpectrum {
  std::vector<SquareRootSum> values;  // increasing
  std::vector<BigCount> molecules;    // with each value
  std::string refusal;                // when set, values is empty and this says why
};

// Every value the index takes at `vertices` vertices, with how many molecules take each.
DistanceSpectrum distanceSpectrum(const DistanceIndex& index, const ThornSet& thorns, int vertices);

// One of the two indices of a region: degree-based (its values sums of
// square roots) or distance-based.
struct RegionAxis {
  std::optional<DegreeIndex> degree;
  const DistanceIndex* distance = nullptr;

  std::string name() const;
};

struct DistanceRegionPoint {
  SquareRootSum a, b;
  BigCount molecules;
  Molecule example;  // the first in canonical order taking both values, checked
};

struct DistanceRegion {
  std::vector<DistanceRegionPoint> points;  // by a, then b
  std::vector<DistanceRegionPoint> hull;    // corners counterclockwise from the least a (least b among those)
  std::string refusal;
};

// The pairs two indices take together at one size, at least one of them
// distance-based, with the exact convex hull of those pairs.
DistanceRegion distanceRegion(const RegionAxis& a, const RegionAxis& b, const ThornSet& thorns, int vertices);

}  // namespace thornring
