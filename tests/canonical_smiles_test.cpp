// The canonical SMILES written without RDKit against RDKit's own: the same
// text for every molecule of the class up to fourteen carbons, for random
// molecules up to a hundred carbons, for rings whose decorations repeat
// (where ties between atoms alike are broken), and for any numbering of a
// molecule's ring.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "chem/rdkit_adapter.h"
#include "molecule/canonical_smiles.h"
#include "molecule_enumeration.h"
#include "random_molecules.h"

namespace thornring {
namespace {

void expectRdkitText(const Molecule& molecule) {
  ASSERT_EQ(rdkitStyleCanonicalSmiles(molecule), canonicalSmiles(molecule)) << molecule.smiles();
}

TEST(CanonicalSmiles, EveryMoleculeUpToFourteenCarbonsIsRdkits) {
  struct Case {
    ThornSet thorns;
    int carbons;
  };
  for (const Case& c : {Case{ThornSet::all(), 14}, Case{ThornSet::fromMask(0b1), 22}, Case{ThornSet::fromMask(0b10101010), 16}})
    testing_oracle::forEachMolecule(c.thorns, c.carbons, expectRdkitText);
}

TEST(CanonicalSmiles, RandomMoleculesUpToAHundredCarbonsAreRdkits) {
  std::mt19937 random(20240611);
  for (int i = 0; i < 20000; ++i) expectRdkitText(testing_random::randomMolecule(random, 20 + i % 81));
}

// Ring words read from every vertex, both ways round: the same molecule
// numbered otherwise has the same text.
TEST(CanonicalSmiles, AnyNumberingOfTheRingGivesTheSameText) {
  std::mt19937 random(7);
  for (int i = 0; i < 200; ++i) {
    const Molecule m = testing_random::randomMolecule(random, 40);
    const std::string text = canonicalSmiles(m);
    std::vector<RingVertex> ring = m.ring();
    for (int turn = 0; turn < 2 * m.ringSize(); ++turn) {
      if (turn == m.ringSize()) std::reverse(ring.begin(), ring.end());
      std::rotate(ring.begin(), ring.begin() + 1, ring.end());
      ASSERT_EQ(rdkitStyleCanonicalSmiles(Molecule(ring)), text) << m.smiles();
    }
  }
}

// Decorations repeated round the ring leave many atoms alike, so the text
// rests on how ties are broken.
TEST(CanonicalSmiles, RingsOfRepeatedDecorationsAreRdkits) {
  const std::vector<std::vector<RingVertex>> patterns = {
      {RingVertex()}, {RingVertex(1)}, {RingVertex(1, 1)}, {RingVertex(8), RingVertex()},
      {RingVertex(4, 2), RingVertex(), RingVertex(1)}, {RingVertex(7), RingVertex(7, 6)}, {RingVertex(5, 3)}};
  for (const auto& pattern : patterns)
    for (int repeats = 1; repeats <= 24; ++repeats) {
      std::vector<RingVertex> ring;
      for (int r = 0; r < repeats; ++r) ring.insert(ring.end(), pattern.begin(), pattern.end());
      if (ring.size() >= 3) expectRdkitText(Molecule(ring));
    }
}

}  // namespace
}  // namespace thornring
