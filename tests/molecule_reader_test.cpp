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

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "chem/molecule_reader.h"
#include "chem/rdkit_adapter.h"
#include "core/errors.h"
#include "random_molecules.h"

namespace thornring {
namespace {

// Turns a refusal into text that a table of cases can compare, with "(accepted)" standing for a
// SMILES that was read. Only InputError is caught: an exception of another type escapes and fails
// the test, so an RDKit error cannot pass for a refusal in words.
std::string smilesMessage(const std::string& smiles) {
  try {
    readSmiles(smiles);
  } catch (const InputError& e) {
    return e.what();
  }
  return "(accepted)";
}

// The same for molfiles, with the same "(accepted)", so that accepted and refused texts can stand
// in one table.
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
  // SmilesToMol returns a molecule the caller owns. Its hydrogens are implicit until addHs makes
  // atoms of them, and only then do they get lines of their own in the molfile.
  std::unique_ptr<RDKit::RWMol> mol(RDKit::SmilesToMol(smiles));
  if (withHydrogens) RDKit::MolOps::addHs(*mol);
  // With kekulize, the bonds of an aromatic ring are written as alternating single and double
  // bonds; without it they keep the aromatic bond type. The reader has a message for each.
  return RDKit::MolToMolBlock(*mol, true, -1, kekulize);
}

// The messages are compared word for word, so changing a message in the reader means changing it
// here. Atoms are numbered from 1 in the order in which the SMILES writes them.
TEST(MoleculeReader, EachWayOutOfTheClassHasItsMessage) {
  struct Case {
    const char* smiles;
    const char* want;
  };
  // Some inputs could be refused for more than one reason, and the wanted message fixes which
  // comes first: two separate rings are reported as two molecules, not as two rings. In C1CC2CCC12
  // there are 6 atoms and 7 bonds, and 7 - 6 + 1 gives the 2 rings of the message.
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
      {"C1CC(", "RDKit cannot read 'C1CC(' as a SMILES: syntax error"},
      {"C1CC", "RDKit cannot read 'C1CC' as a SMILES: unclosed ring"},
      {"Xx1CC1", "RDKit cannot read 'Xx1CC1' as a SMILES: syntax error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.smiles);
    EXPECT_EQ(smilesMessage(c.smiles), c.want);
  }
  // One character over the limit. The text also has far more than 1000 atoms, so this shows that
  // the length is judged before the atoms are counted.
  EXPECT_EQ(smilesMessage(std::string(kMaxSmilesLength + 1, 'C')), "the SMILES is longer than 100000 characters");
}

// A refusal names the atoms and bonds at fault, and the drawing of the
// refused molecule shows them highlighted.
TEST(MoleculeReader, ARefusalNamesItsAtomsAndBondsAndDrawsThem) {
  using Bonds = std::vector<std::pair<int, int>>;
  // Atoms are counted from 0 here, as RDKit counts them, while the messages count from 1: the
  // oxygen of COC1CC1 is atom 1 here and would be atom 2 in a message.
  struct Case {
    const char* smiles;
    std::vector<int> atoms;
    Bonds bonds;
  };
  // For the two joined rings, the bond between them, 3 to 4, is named as well, but the methyl at
  // atom 0 is not. For the long branch, the bond to ring atom 5 is named while that atom itself is
  // left out.
  const Case cases[] = {
      {"c1ccccc1", {0, 1}, {{0, 1}}},                                     // benzene: an aromatic bond
      {"COC1CC1", {1}, {}},                                               // an ether's oxygen
      {"C1CC2CCC1C2", {0, 1, 2, 3, 4, 5, 6}, {{0, 1}, {0, 5}, {1, 2}, {2, 3}, {2, 6}, {3, 4}, {4, 5}, {5, 6}}},  // bicyclic
      {"CC1CC1C1CC1", {1, 2, 3, 4, 5, 6}, {{1, 2}, {1, 3}, {2, 3}, {3, 4}, {4, 5}, {4, 6}, {5, 6}}},  // two rings joined
      {"CCCCCC1CC1", {4, 3, 2, 1, 0}, {{5, 4}, {4, 3}, {3, 2}, {2, 1}, {1, 0}}},  // a long branch
      {"C1(C)(C)(C)CC1", {0}, {}},                                        // three branches on one ring atom
      {"CCCCC", {}, {}},                                                  // no ring: nothing to point at
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.smiles);
    try {
      readSmiles(c.smiles);
      // Reached only when no refusal was thrown; without this line an accepted molecule would pass
      // the case unnoticed.
      ADD_FAILURE() << "read";
    } catch (const ClassRefusal& refusal) {
      std::vector<int> atoms = refusal.atoms();
      Bonds bonds = refusal.bonds();
      // Neither the direction of a bond nor the order of the lists is part of what is tested. Each
      // bond is turned to have its smaller atom first and the lists are sorted, on both sides,
      // before they are compared.
      for (auto& [a, b] : bonds)
        if (a > b) std::swap(a, b);
      Bonds wanted = c.bonds;
      for (auto& [a, b] : wanted)
        if (a > b) std::swap(a, b);
      std::ranges::sort(atoms);
      std::ranges::sort(bonds);
      std::ranges::sort(wanted);
      std::vector<int> wantedAtoms = c.atoms;
      std::ranges::sort(wantedAtoms);
      EXPECT_EQ(atoms, wantedAtoms);
      EXPECT_EQ(bonds, wanted);
      // The drawing is made from the same SMILES that was refused, so the atom indices in the
      // refusal point at the same atoms. For the chain without a ring nothing is named, and the
      // highlight colour must then be absent.
      const std::string svg = refusalDrawingSvg(c.smiles, false, refusal, 400, 300);
      ASSERT_NE(svg.find("<svg"), std::string::npos);
      // RDKit fills highlighted atoms and bonds in its highlight colour.
      EXPECT_EQ(svg.find("#FF7F7F") != std::string::npos, !c.atoms.empty()) << svg.substr(0, 200);
    }
  }
}

// Hydrogens written as atoms, deuterium included, must not be taken for branches or for atoms
// other than carbon. Isotope labels on carbon and stereo marks leave the molecule unchanged too.
TEST(MoleculeReader, HydrogensAndStereoMarksAreIgnored) {
  struct Case {
    const char* smiles;
    Molecule want;
  };
  // Each inner list is one ring atom with the thorns it carries, by number. In CC(C)CC1CCC1CCC the
  // first ring atom carries thorn 6 and the last one thorn 3. The ring closure makes the two
  // neighbours, so the word is {6}, {3}, {}, {}.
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
    // Checked first so that a refusal is shown with its message and ends the test here, instead of
    // being thrown out of the next line.
    ASSERT_EQ(smilesMessage(c.smiles), "(accepted)");
    // The reader may start at any ring atom and go round either way, so the test asks for the same
    // molecule and not for the same word.
    EXPECT_TRUE(readSmiles(c.smiles).sameMoleculeAs(c.want));
  }
}

// Covers the V2000 and V3000 forms, hydrogens with and without atom lines, and the refusals a
// molfile shares with a SMILES.
TEST(MoleculeReader, Molfiles) {
  const Molecule methylcyclopropane({{1}, {}, {}});
  EXPECT_TRUE(readMolfile(rdkitMolfile("CC1CC1")).sameMoleculeAs(methylcyclopropane));
  EXPECT_TRUE(readMolfile(rdkitMolfile("CC1CC1", true)).sameMoleculeAs(methylcyclopropane));
  {
    // This one is written as V3000 directly, since the helper above writes RDKit's default form.
    // The stereo marks of the SMILES must be ignored here as well.
    std::unique_ptr<RDKit::RWMol> mol(RDKit::SmilesToMol("C[C@H]1CC[C@@H](C)CC1"));
    EXPECT_TRUE(readMolfile(RDKit::MolToV3KMolBlock(*mol)).sameMoleculeAs(Molecule({{1}, {}, {}, {1}, {}, {}})));
  }

  struct Case {
    const char* name;
    std::string text;
    std::string want;
  };
  // Two molecules can come in two ways, each with its own message: as unconnected parts of one
  // record, or as several records separated by "$$$$" lines.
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
  // Three header lines come before the counts line, so a text of a single line ends before it can
  // announce any atoms.
  EXPECT_EQ(molfileMessage("not a molfile\n"), "the molfile ends before its counts line (line 4)");
  // One record closed by its "$$$$" is one molecule.
  EXPECT_EQ(molfileMessage(rdkitMolfile("C1CC1") + "$$$$\n"), "(accepted)");
}

// What RDKit would stop at without a word, take seconds or gigabytes for,
// or crash on is refused from the text first, in words; every case finishes.
TEST(MoleculeReader, OutsideInputIsRefusedBeforeRdkitReadsIt) {
  // This ring has 12,001 atoms, the branched one 30,001 and the joined rings 30,000. Each is well
  // over the limit of 1000, so all three must get the same message.
  const std::string ring12000 = "C1" + std::string(12000, 'C') + "1";
  std::string branched15000 = "C1";
  for (int i = 0; i < 15000; ++i) branched15000 += "C(C)";
  branched15000 += "1";
  std::string rings10000;
  for (int i = 0; i < 10000; ++i) rings10000 += "C1CC1";
  std::string closures;
  // Each C12 is one atom with two ring-closure marks: 600 atoms, which is under the atom limit,
  // but 1200 marks. The limit on marks is therefore the one that refuses it.
  for (int i = 0; i < 600; ++i) closures += "C12";
  const std::string tooManyAtoms =
      "the SMILES has more than 1000 atoms: molecules are read up to 1000 atoms, and those of the class have a few "
      "hundred at most";
  struct Case {
    const char* what;
    std::string smiles;
    std::string want;
  };
  // Positions count from 1, and the two bytes of é are quoted together as one character. Its
  // literal is split in two because the C that follows would otherwise be read as a further hex
  // digit of the escape. The text with a NUL is given its length, 8, since it would otherwise end
  // at the NUL. The long unreadable SMILES has only 503 atoms, so it passes the limits and reaches
  // RDKit's parser.
  const Case cases[] = {
      {"a ring of 12,000", ring12000, tooManyAtoms},
      {"15,000 methyls", branched15000, tooManyAtoms},
      {"10,000 rings", rings10000, tooManyAtoms},
      {"1,200 ring closures", closures,
       "the SMILES has more than 1000 ring-closure marks: molecules are read up to 1000 atoms, and those of the class "
       "have a few hundred at most"},
      {"a letter RDKit stops at", "C\xC3\xA9" "C1CC1",
       "character 2 ('\xC3\xA9') cannot be part of a SMILES (a name may follow the SMILES after a blank)"},
      {"the same at the end", "C1CC1\xC3\xA9",
       "character 6 ('\xC3\xA9') cannot be part of a SMILES (a name may follow the SMILES after a blank)"},
      {"a control character", "C1CC1\x01",
       "character 6 ('\\x01') cannot be part of a SMILES (a name may follow the SMILES after a blank)"},
      {"a NUL", std::string("C1CC1\0CC", 8),
       "character 6 ('\\x00') cannot be part of a SMILES (a name may follow the SMILES after a blank)"},
      {"two lines", "C1CC1\nCC", "the input holds a line break: give one molecule on one line"},
      {"a long unreadable SMILES is quoted only in part", "C1CC(" + std::string(500, 'C'),
       "RDKit cannot read 'C1CC(CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC\xE2\x80\xA6' as a SMILES: "
       "extra open parentheses"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(smilesMessage(c.smiles), c.want);
  }
}

// The usual .smi line: the SMILES, blanks, then a name, which is kept.
TEST(MoleculeReader, ANameAfterTheSmilesIsKept) {
  struct Case {
    const char* line;
    const char* name;
  };
  // A blank or a tab ends the SMILES. Blanks around the name are dropped, while those inside it
  // are kept, as is the comma.
  const Case cases[] = {
      {"C1CC1 cyclopropane", "cyclopropane"},
      {"C1CC1\tcyclopropane, the smallest ring", "cyclopropane, the smallest ring"},
      {"  CC1CC1   methylcyclopropane  ", "methylcyclopropane"},
      {"C1CC1", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Starting from a value that no case wants shows that a line without a name sets the name to
    // empty and does not leave it as it was.
    std::string name = "(unset)";
    readSmiles(c.line, &name);
    EXPECT_EQ(name, c.name);
  }
}

// A molfile's mistakes named by their line, never in RDKit's internal words;
// an oversized one refused from its counts before RDKit allocates a thing.
TEST(MoleculeReader, MalformedMolfilesAreRefusedInWords) {
  // The file has 13 lines: three of header, the counts line, four atoms, four bonds and the line M
  // END. Counted from 0, the counts line is at index 3, the atoms start at 4 and the bonds at 8.
  const std::string good = rdkitMolfile("CC1CC1");  // 4 atoms, 4 bonds
  // Splits the good molfile afresh on each call, so a case can change its own copy. The loop
  // relies on the text ending with a newline, as RDKit writes it.
  auto lines = [&good] {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < good.size()) {
      const auto end = good.find('\n', at);
      out.push_back(good.substr(at, end - at));
      at = end + 1;
    }
    return out;
  };
  auto joined = [](const std::vector<std::string>& parts) {
    std::string text;
    for (const auto& part : parts) text += part + "\n";
    return text;
  };
  auto withLine = [&](std::size_t index, const std::string& line) {
    auto parts = lines();
    parts[index] = line;
    return joined(parts);
  };
  // Only the announced counts vary. The body is the same triangle of three atoms and three bonds
  // each time, so "3 3" is the one pair that agrees with it.
  auto v3000 = [](const std::string& counts) {
    return "\n  test\n\n  0  0  0     0  0            999 V3000\nM  V30 BEGIN CTAB\nM  V30 COUNTS " + counts +
           " 0 0 0\nM  V30 BEGIN ATOM\nM  V30 1 C 0 0 0 0\nM  V30 2 C 1 0 0 0\nM  V30 3 C 0 1 0 0\nM  V30 END "
           "ATOM\nM  V30 BEGIN BOND\nM  V30 1 1 1 2\nM  V30 2 1 2 3\nM  V30 3 1 3 1\nM  V30 END BOND\nM  V30 END "
           "CTAB\nM  END\n";
  };
  auto titled = [&](const std::string& title) {
    auto parts = lines();
    parts[0] = title;
    return joined(parts);
  };
  struct Case {
    const char* what;
    std::string text;
    std::string want;
  };
  const Case cases[] = {
      {"a bond to an atom that is not there", withLine(8, "  1  7  1  0"),
       "line 9 of the molfile (bond 1) joins atom 7, which the molfile does not have"},
      {"a bond of an atom to itself", withLine(8, "  2  2  1  0"), "line 9 of the molfile (bond 1) joins atom 2 to itself"},
      {"letters for a bond type", withLine(8, "  1  2  x  0"),
       "line 9 of the molfile (bond 1) does not begin with two atom numbers and a bond type"},
      {"letters for a coordinate", withLine(4, "   xx.xxxx    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0"),
       "line 5 of the molfile (atom 1) does not hold three coordinates"},
      {"letters for the counts", withLine(3, "  a  4  0  0  0  0  0  0  0  0999 V2000"),
       "line 4 of the molfile (the counts line) does not begin with the numbers of atoms and bonds"},
      {"fewer lines than announced", withLine(3, "  9  4  0  0  0  0  0  0  0  0999 V2000"),
       "the molfile ends at line 13, before the 9 atoms and 4 bonds its counts line announces"},
      {"V3000 with a hundred million atoms", v3000("100000000 10"),
       "the molfile announces 100000000 atoms: molecules are read up to 1000 atoms and bonds, and those of the class "
       "have a few hundred at most"},
      {"V3000 with a billion atoms", v3000("1000000000000 10"),
       "the molfile announces 1000000000000 atoms: molecules are read up to 1000 atoms and bonds, and those of the "
       "class have a few hundred at most"},
      {"V3000 with 2^32 bonds", v3000("10 4294967296"),
       "the molfile announces 4294967296 bonds: molecules are read up to 1000 atoms and bonds, and those of the class "
       "have a few hundred at most"},
      {"V3000 counting more than it holds", v3000("10 3"), "the molfile announces 10 atoms and 3 bonds but describes 3 atoms and 3 bonds"},
      {"no line M  END", good.substr(0, good.find("M  END")), "the molfile has no line 'M  END' after its atoms and bonds"},
      {"a title that starts like a record's end", titled("$$$$ cyclopropane"), "(accepted)"},
      {"a title of its own", titled("methylcyclopropane"), "(accepted)"},
      {"V3000 that is fine", v3000("3 3"), "(accepted)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(molfileMessage(c.text), c.want);
  }
}

// A molecule's canonical SMILES and molfile read back as the same molecule.
TEST(MoleculeReader, EveryMoleculeReadsBackAsItself) {
  // A fixed seed gives the same molecules in each run, so a failure can be repeated; the trace
  // names the molecule.
  std::mt19937 random(141);
  for (int trial = 0; trial < 60; ++trial) {
    const Molecule molecule = testing_random::randomMolecule(random, 100);
    SCOPED_TRACE(molecule.smiles());
    // Two writers are tested against the reader: the canonical SMILES and the one the molecule
    // writes from its own ring word.
    EXPECT_TRUE(readSmiles(canonicalSmiles(molecule)).sameMoleculeAs(molecule));
    EXPECT_TRUE(readSmiles(molecule.smiles()).sameMoleculeAs(molecule));
    // Molfiles are tried for every sixth molecule only, 10 of the 60.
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
    // RDKit gets the molecule as text and counts everything anew, so the values compared below do
    // not come from the same computation.
    std::unique_ptr<RDKit::RWMol> mol(RDKit::SmilesToMol(canonicalSmiles(molecule)));
    ASSERT_TRUE(mol);
    EXPECT_NEAR(RDKit::Descriptors::calcChi1v(*mol), inv.randicTrue, 1e-9);
    EXPECT_NEAR(RDKit::Descriptors::calcChi1n(*mol), inv.randicTrue, 1e-9);
    // The index is the degree itself, so there are five places for 0 to 4. Place 0 stays zero,
    // since each atom of a ring or of a branch has a neighbour.
    std::array<int, 5> degrees{};
    int m1 = 0;
    for (const RDKit::Atom* atom : mol->atoms()) {
      ++degrees[atom->getDegree()];
      // M1 is the sum of the squared degrees over the atoms. Hydrogens are implicit and add
      // nothing to a degree.
      m1 += static_cast<int>(atom->getDegree() * atom->getDegree());
    }
    EXPECT_EQ(degrees, inv.n);
    EXPECT_EQ(m1, inv.zagrebM1);
    EXPECT_EQ(static_cast<int>(mol->getNumAtoms()), inv.vertices);
  }
}

// One molecule worked out by hand: it has 7 bonds between degrees 2 and 2, 2 between 2 and 3, and
// 1 between 1 and 3.
TEST(MoleculeReader, MethylcyclononaneValues) {
  const MoleculeInvariants inv = readSmiles("CC1CCCCCCCC1").invariants();
  // Each bond's weight is rounded to hundredths before adding: 7 times 50, 2 times 41 and once 58
  // make 490.
  EXPECT_EQ(inv.randic, 490);
  // Unrounded, the same bonds give 3.5 + 0.8165 + 0.5774 = 4.8938, so the two Randic values must
  // not be exchanged.
  EXPECT_NEAR(inv.randicTrue, 4.8938, 1e-4);
  // Eight atoms of degree 2, one of degree 3 and one of degree 1 give 32 + 9 + 1 = 42.
  EXPECT_EQ(inv.zagrebM1, 42);
  // Here the products of the degrees at the ends of each bond add up to the value: 7 times 4, 2
  // times 6 and once 3 make 43.
  EXPECT_EQ(inv.edgeZagreb, 43);
}

}  // namespace
}  // namespace thornring
