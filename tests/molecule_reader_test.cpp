// Reading a molecule from a SMILES or a molfile: each way out of the class
// has its message, hydrogens and stereo marks are ignored, every molecule's
// canonical SMILES and molfile read back as itself, and the true Randic
// index agrees with RDKit's first-order connectivity index.

#include <gtest/gtest.h>

#include <GraphMol/Descriptors/ConnectivityDescriptors.h>
#include <GraphMol/FileParsers/FileParsers.h>
#include <GraphMol/MolOps.h>
#include <GraphMol/RWMol.h>
#include <GraphMol/SmilesParse/SmilesParse.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "chem/molecule_reader.h"
#include "chem/rdkit_adapter.h"
#include "core/errors.h"
#include "random_molecules.h"

namespace thornring {
namespace {

std::string smilesMessage(const std::string& smiles) {
  try {
    readSmiles(smiles);
  } catch (const InputError& e) {
    return e.what();
  }
  return "(accepted)";
}

std::string molfileMessage(const std::string& text) {
  try {
    readMolfile(text);
  } catch (const InputError& e) {
    return e.what();
  }
  return "(accepted)";
}

// RDKit's own molfile of a SMILES: with its hydrogens as atoms, or aromatic
// bonds left aromatic, as asked.
std::string rdkitMolfile(const std::string& smiles, bool withHydrogens = false, bool kekulize = true) {
  std::unique_ptr<RDKit::RWMol> mol(RDKit::SmilesToMol(smiles));
  if (withHydrogens) RDKit::MolOps::addHs(*mol);
  return RDKit::MolToMolBlock(*mol, true, -1, kekulize);
}

TEST(MoleculeReader, EachWayOutOfTheClassHasItsMessage) {
  struct Case {
    const char* smiles;
    const char* want;
  };
  const Case cases[] = {
      {"NC1CC1", "atom 1 (N) is not carbon: every atom must be a carbon"},
      {"C1CC1O", "atom 4 (O) is not carbon: every atom must be a carbon"},
      {"*C1CC1", "atom 1 (*) is not carbon: every atom must be a carbon"},
      {"C[C+]1CC1", "atom 2 (C) has charge +1: every atom must be uncharged"},
      {"C=C1CC1", "the bond between atoms 1 and 2 is a double bond: every bond must be single"},
      {"C1=CC=CC=C1", "the bond between atoms 1 and 2 is a double bond: every bond must be single"},
      {"C#CC1CCC1", "the bond between atoms 1 and 2 is a triple bond: every bond must be single"},
      {"c1ccccc1", "the bond between atoms 1 and 2 is an aromatic bond: every bond must be single"},
      {"C1CCc1", "atom 4 (C) is aromatic: every bond must be single"},
      {"CCCC", "the molecule has no ring: it must have exactly one ring"},
      {"C1CC2CCC12", "the molecule has 2 rings: it must have exactly one ring"},
      {"C1C1", "ring closure 1 bonds atoms 1 and 2 a second time, a ring of two atoms: a ring needs at least three atoms"},
      {"C11", "ring closure 1 bonds atom 1 to itself, a ring of one atom: a ring needs at least three atoms"},
      {"CC1(C)(C)CC1", "ring atom 2 (C) carries 3 branches: a ring atom carries at most two"},
      {"CCCCCC1CCC1",
       "the branch on ring atom 6 (C) starting at atom 5 is a branch of 5 carbons, a chain: none of the eight thorn "
       "kinds, which have one to four carbons"},
      {"C1CCC1C(C)(C)CC",
       "the branch on ring atom 4 (C) starting at atom 5 is a branch of 5 carbons, branched: none of the eight thorn "
       "kinds, which have one to four carbons"},
      {"CC.C1CC1", "the input holds 2 separate molecules: give one molecule"},
      {"C1CC1.C1CC1", "the input holds 2 separate molecules: give one molecule"},
      {"", "the SMILES is empty: give one molecule"},
      {"  ", "the SMILES is empty: give one molecule"},
      {"C1CC(", "RDKit cannot read 'C1CC(' as a SMILES: syntax error while parsing: C1CC("},
      {"C1CC", "RDKit cannot read 'C1CC' as a SMILES: unclosed ring"},
      {"Xx1CC1", "RDKit cannot read 'Xx1CC1' as a SMILES: syntax error while parsing: Xx1CC1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.smiles);
    EXPECT_EQ(smilesMessage(c.smiles), c.want);
  }
  EXPECT_EQ(smilesMessage(std::string(kMaxSmilesLength + 1, 'C')), "the SMILES is longer than 100000 characters");
}

TEST(MoleculeReader, HydrogensAndStereoMarksAreIgnored) {
  struct Case {
    const char* smiles;
    Molecule want;
  };
  const Case cases[] = {
      {"CC1CC1", Molecule({{1}, {}, {}})},
      {"[CH3]C1CC1", Molecule({{1}, {}, {}})},
      {"[H]C1CC1", Molecule({{}, {}, {}})},
      {"[2H]C([2H])([2H])C1CC1", Molecule({{1}, {}, {}})},
      {"[H][C@@]1(C)CC[C@H](C)CC1", Molecule({{1}, {}, {}, {1}, {}, {}})},
      {"C[C@H]1CC[C@@H](C)CC1", Molecule({{1}, {}, {}, {1}, {}, {}})},
      {"C/C1CC1", Molecule({{1}, {}, {}})},
      {"[13CH3]C1CC1", Molecule({{1}, {}, {}})},
      {"  C1CCC1  ", Molecule({{}, {}, {}, {}})},
      {"C1CC1 cyclopropane", Molecule({{}, {}, {}})},
      {"C1CCCCC1C(C)(C)C", Molecule({{8}, {}, {}, {}, {}, {}})},
      {"CCC(C)C1CCCC1", Molecule({{7}, {}, {}, {}, {}})},
      {"CC(C)CC1CCC1CCC", Molecule({{6}, {3}, {}, {}})},
      {"CCCCC1(CC)CC1", Molecule({{5, 2}, {}, {}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.smiles);
    ASSERT_EQ(smilesMessage(c.smiles), "(accepted)");
    EXPECT_TRUE(readSmiles(c.smiles).sameMoleculeAs(c.want));
  }
}

TEST(MoleculeReader, Molfiles) {
  const Molecule methylcyclopropane({{1}, {}, {}});
  EXPECT_TRUE(readMolfile(rdkitMolfile("CC1CC1")).sameMoleculeAs(methylcyclopropane));
  EXPECT_TRUE(readMolfile(rdkitMolfile("CC1CC1", true)).sameMoleculeAs(methylcyclopropane));
  {
    std::unique_ptr<RDKit::RWMol> mol(RDKit::SmilesToMol("C[C@H]1CC[C@@H](C)CC1"));
    EXPECT_TRUE(readMolfile(RDKit::MolToV3KMolBlock(*mol)).sameMoleculeAs(Molecule({{1}, {}, {}, {1}, {}, {}})));
  }

  struct Case {
    const char* name;
    std::string text;
    std::string want;
  };
  const Case cases[] = {
      {"Kekulé benzene", rdkitMolfile("c1ccccc1"),
       "the bond between atoms 1 and 2 is a double bond: every bond must be single"},
      {"aromatic benzene", rdkitMolfile("c1ccccc1", false, false),
       "the bond between atoms 1 and 2 is an aromatic bond: every bond must be single"},
      {"a charge", rdkitMolfile("C[C-]1CC1"), "atom 2 (C) has charge -1: every atom must be uncharged"},
      {"an oxygen with its hydrogens", rdkitMolfile("OC1CC1", true), "atom 1 (O) is not carbon: every atom must be a carbon"},
      {"two molecules in one record", rdkitMolfile("CC.C1CC1"), "the input holds 2 separate molecules: give one molecule"},
      {"two records", rdkitMolfile("C1CC1") + "$$$$\n" + rdkitMolfile("C1CCC1") + "$$$$\n",
       "the file holds more than one molecule record: give one molecule"},
      {"empty", "", "the molfile is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(molfileMessage(c.text), c.want);
  }
  EXPECT_TRUE(molfileMessage("not a molfile\n").starts_with("RDKit cannot read the molfile"));
  // One record closed by its "$$$$" is one molecule.
  EXPECT_EQ(molfileMessage(rdkitMolfile("C1CC1") + "$$$$\n"), "(accepted)");
}

// A molecule's canonical SMILES and molfile read back as the same molecule.
TEST(MoleculeReader, EveryMoleculeReadsBackAsItself) {
  std::mt19937 random(141);
  for (int trial = 0; trial < 60; ++trial) {
    const Molecule molecule = testing_random::randomMolecule(random, 100);
    SCOPED_TRACE(molecule.smiles());
    EXPECT_TRUE(readSmiles(canonicalSmiles(molecule)).sameMoleculeAs(molecule));
    EXPECT_TRUE(readSmiles(molecule.smiles()).sameMoleculeAs(molecule));
    if (trial % 6 == 0) {
      EXPECT_TRUE(readMolfile(molfile(molecule)).sameMoleculeAs(molecule));
    }
  }
}

// RDKit's chi1 indices weigh each bond by 1/sqrt(δi·δj); for a saturated
// carbon both its valence and its simple δ are the carbon's degree, so both
// are the true Randic index. RDKit's own atom degrees give n1 ... n4.
TEST(MoleculeReader, TrueRandicAgreesWithRdkitsConnectivityIndex) {
  std::mt19937 random(1401);
  for (int trial = 0; trial < 80; ++trial) {
    const Molecule molecule = testing_random::randomMolecule(random, 100);
    SCOPED_TRACE(molecule.smiles());
    const MoleculeInvariants inv = molecule.invariants();
    std::unique_ptr<RDKit::RWMol> mol(RDKit::SmilesToMol(canonicalSmiles(molecule)));
    ASSERT_TRUE(mol);
    EXPECT_NEAR(RDKit::Descriptors::calcChi1v(*mol), inv.randicTrue, 1e-9);
    EXPECT_NEAR(RDKit::Descriptors::calcChi1n(*mol), inv.randicTrue, 1e-9);
    std::array<int, 5> degrees{};
    int m1 = 0;
    for (const RDKit::Atom* atom : mol->atoms()) {
      ++degrees[atom->getDegree()];
      m1 += static_cast<int>(atom->getDegree() * atom->getDegree());
    }
    EXPECT_EQ(degrees, inv.n);
    EXPECT_EQ(m1, inv.zagrebM1);
    EXPECT_EQ(static_cast<int>(mol->getNumAtoms()), inv.vertices);
  }
}

TEST(MoleculeReader, MethylcyclononaneValues) {
  const MoleculeInvariants inv = readSmiles("CC1CCCCCCCC1").invariants();
  EXPECT_EQ(inv.randic, 490);
  EXPECT_NEAR(inv.randicTrue, 4.8938, 1e-4);
  EXPECT_EQ(inv.zagrebM1, 42);
  EXPECT_EQ(inv.edgeZagreb, 43);
}

}  // namespace
}  // namespace thornring
