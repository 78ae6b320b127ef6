#pragma once
// What makes a skeletal drawing misleading: bonds that cross, and atoms that
// are not bonded yet lie so close that they read as one (two tert-butyls on
// neighbouring ring atoms drawn into each other look like a fused ring).

#include <utility>
#include <vector>

#include "chem/ring_layout.h"

namespace thornring {

struct DrawingFaults {
  int crossings = 0;      // pairs of bonds without a common atom whose lines cross
  int closeContacts = 0;  // pairs of atoms, not bonded, nearer than half a bond length

  int total() const { return crossings + closeContacts; }
};

DrawingFaults drawingFaults(const std::vector<PlanePoint>& atoms, const std::vector<std::pair<int, int>>& bonds,
                            double bondLength = kDrawnBondLength);

// Turns the thorns of a drawing until no fault is left, or none of the turns
// tried removes one more: each branch (every bond pointing away from the
// ring, with all that hangs on it) swings about its inner atom by up to 90°
// either way, the smallest turn that leaves the fewest faults winning. Bond
// lengths stay as they are; the ring (atoms 0 … ringSize-1) does not move.
void repairDrawing(std::vector<PlanePoint>& atoms, const MoleculeGraph& graph, int ringSize);

}  // namespace thornring
