#pragma once
// Where a large ring's carbons go in a drawing. A regular polygon of twenty
// or more vertices bends so little at each corner that its carbons can no
// longer be told apart (and RDKit then writes a "C" on every one of them), so
// such rings are drawn as a crown: a zigzag around a circle, as chemists draw
// macrocycles.

#include <vector>

#include "molecule/molecule.h"

namespace thornring {

// The bond length of RDKit's 2D depictions, in its coordinate units: the ring
// placed here must fit the thorns RDKit places around it.
inline constexpr double kDrawnBondLength = 1.5;

// A regular polygon's corners bend by 360°/k; RDKit labels a carbon whose two
// bonds are within about 18° of a straight line, which the twenty-gon's are.
inline constexpr int kLargestPolygonRing = 19;

struct PlanePoint {
  double x = 0;
  double y = 0;
};

// Positions of the ring vertices 0 ... k-1 on two concentric circles, every
// ring bond kDrawnBondLength long. A vertex that carries thorns lies on the
// outer circle, so that its thorns point away from the ring; the bare ones
// alternate between the circles, so that each of them is a visible corner.
// Empty for rings of up to kLargestPolygonRing vertices, which read well as
// regular polygons.
std::vector<PlanePoint> crownRingLayout(const Molecule& molecule);

}  // namespace thornring
