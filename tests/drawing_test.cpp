// Drawings a chemist can trust: on a table of crowded molecules (every pair
// of thorn kinds on neighbouring ring atoms, rings of 3 … 80 atoms) the
// coordinates are checked for crossing bonds and for atoms drawn into each
// other.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "chem/drawing_check.h"
#include "chem/rdkit_adapter.h"
#include "cli/ask.h"
#include "engine/count.h"
#include "ask_words.h"

namespace thornring {
namespace {

// Thorn kinds `first` and `second` side by side: either one thorn on every
// ring atom, the two kinds alternating, or two of each kind on a pair of
// neighbouring ring atoms of an otherwise bare ring.
struct Crowded {
  int first, second, ringSize;
  bool pairOnly;
};

std::vector<Crowded> crowdedTable() {
  std::vector<Crowded> table;
  for (int a = 1; a <= 8; ++a)
    for (int b = a; b <= 8; ++b) {
      for (const int size : {3, 4, 5, 6, 8, 12, 20, 30, 50}) table.push_back({a, b, size, false});
      for (const int size : {3, 4, 5, 6, 8, 12, 20, 40, 80}) table.push_back({a, b, size, true});
    }
  return table;
}

Molecule crowdedMolecule(const Crowded& c) {
  std::vector<RingVertex> ring;
  for (int i = 0; i < c.ringSize; ++i)
    if (c.pairOnly)
      ring.push_back(i == 0 ? RingVertex(c.first, c.second) : i == 1 ? RingVertex(c.second, c.first) : RingVertex());
    else
      ring.push_back(RingVertex(i % 2 == 0 ? c.first : c.second));
  return Molecule(ring);
}

TEST(Drawing, CheckerFindsCrossingsAndCloseContacts) {
  // A square drawn as a bow tie: its two diagonals cross.
  const std::vector<PlanePoint> bowTie = {{0, 0}, {1.5, 1.5}, {1.5, 0}, {0, 1.5}};
  EXPECT_EQ(drawingFaults(bowTie, {{0, 1}, {1, 2}, {2, 3}, {3, 0}}).crossings, 1);
  EXPECT_EQ(drawingFaults(bowTie, {{0, 2}, {2, 1}, {1, 3}, {3, 0}}).crossings, 0);
  // Two atoms of different branches a fifth of a bond apart.
  const std::vector<PlanePoint> near = {{0, 0}, {1.5, 0}, {1.5, 0.3}, {3, 0.3}};
  EXPECT_EQ(drawingFaults(near, {{0, 1}, {2, 3}}).closeContacts, 1);
}

TEST(Drawing, CrowdedMoleculesAreDrawnWithoutCrossingsOrCloseContacts) {
  int faulty = 0, drawn = 0;
  for (const Crowded& c : crowdedTable()) {
    const Molecule molecule = crowdedMolecule(c);
    if (molecule.invariants().vertices > 100) continue;
    const MoleculeGraph graph = molecule.graph();
    const DrawingFaults faults = drawingFaults(drawingCoordinates(molecule), graph.edges);
    ++drawn;
    if (faults.total() == 0) continue;
    ++faulty;
    ADD_FAILURE() << "thorns " << c.first << " and " << c.second << (c.pairOnly ? ", two each on a pair" : ", one on every atom")
                  << ", ring of " << c.ringSize << ": " << faults.crossings << " crossings, " << faults.closeContacts
                  << " close contacts";
  }
  std::printf("%d of %d crowded molecules drawn with faults\n", faulty, drawn);
}

// Molecules as the lists give them: uniform samples of 8 … 100 carbons, every
// thorn kind allowed.
TEST(Drawing, SampledMoleculesAreDrawnWithoutCrossingsOrCloseContacts) {
  int faulty = 0, drawn = 0;
  for (int vertices = 8; vertices <= 100; vertices += 4) {
    const Question question = cli::parseQuestion(cli::words("vertex-degree --vertices " + std::to_string(vertices) + " --thorns all"));
    for (const Molecule& molecule : sampleMolecules(question, 10, static_cast<std::uint64_t>(vertices)).molecules) {
      const DrawingFaults faults = drawingFaults(drawingCoordinates(molecule), molecule.graph().edges);
      ++drawn;
      if (faults.total() == 0) continue;
      ++faulty;
      ADD_FAILURE() << canonicalSmiles(molecule) << ": " << faults.crossings << " crossings, " << faults.closeContacts
                    << " close contacts";
    }
  }
  std::printf("%d of %d sampled molecules drawn with faults\n", faulty, drawn);
}

}  // namespace
}  // namespace thornring
