// The check that turns a plain graph into a molecule of the class: each way
// a graph falls outside the class gets its own message, written hydrogens
// are dropped, every thorn kind is recognised by its shape, and every
// molecule's own graph reads back as the same molecule.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/errors.h"
#include "molecule/from_graph.h"
#include "molecule/thorns.h"
#include "random_molecules.h"

namespace thornring {
namespace {

// Builds small graphs by hand, hands them to moleculeFromGraph and compares either the molecule it
// returns or the full text of the InputError it throws. The helpers build on one another: graphOf
// joins atoms and bonds, carbons fills it with plain carbons, and cyclopropaneWith puts a
// three-membered ring at positions 0 to 2. Graph positions count from 0 while the messages count
// atoms from 1, so position 3 is "atom 4" in an expected text. The last test needs no graph and
// calls branchDescription directly.
PlainAtom carbon() { return {}; }
// The last field, left false here, marks an aromatic atom; the one case that needs it writes its
// PlainAtom out by hand. The symbol matters because the messages quote it, as in "atom 3 (N)".
PlainAtom atom(int atomicNumber, const char* symbol, int charge = 0) { return {atomicNumber, symbol, charge, false}; }
PlainAtom hydrogen() { return atom(1, "H"); }

// Atoms given as a list, bonds as pairs of 0-based positions.
PlainGraph graphOf(std::vector<PlainAtom> atoms, const std::vector<std::pair<int, int>>& singleBonds,
                   std::vector<PlainBond> otherBonds = {}) {
  // The bonds of other kinds go in first and the single ones are appended, so the order within
  // graph.bonds differs from the order of the arguments.
  PlainGraph graph{std::move(atoms), std::move(otherBonds)};
  for (const auto& [a, b] : singleBonds) graph.bonds.push_back({a, b, PlainBondKind::Single});
  return graph;
}

// Nothing checks the pairs against count, so a caller must keep both positions of a bond below it.
PlainGraph carbons(int count, const std::vector<std::pair<int, int>>& bonds) {
  return graphOf(std::vector<PlainAtom>(static_cast<std::size_t>(count), carbon()), bonds);
}

// Cyclopropane, atoms 0 ... 2, with more carbons bonded as given.
PlainGraph cyclopropaneWith(int moreCarbons, std::vector<std::pair<int, int>> bonds) {
  // The ring bonds come after the caller's, so the reader meets the branches before the ring. The
  // first extra carbon is at position 3.
  bonds.insert(bonds.end(), {{0, 1}, {1, 2}, {2, 0}});
  return carbons(3 + moreCarbons, bonds);
}

// The graph of a molecule as a reader would hand it over.
PlainGraph plainGraphOf(const Molecule& molecule) {
  const MoleculeGraph graph = molecule.graph();
  std::vector<std::pair<int, int>> bonds(graph.edges.begin(), graph.edges.end());
  // The number of atoms comes from the adjacency lists, not from the bonds, and the atoms keep
  // their positions.
  return carbons(static_cast<int>(graph.adjacency.size()), bonds);
}

// Only InputError is turned into text; an exception of another type escapes and fails the test. A
// graph that is accepted gives "(accepted)", which no case expects, so a missing refusal shows up
// as a plain mismatch.
std::string messageOf(const PlainGraph& graph) {
  try {
    moleculeFromGraph(graph);
  } catch (const InputError& e) {
    return e.what();
  }
  return "(accepted)";
}

TEST(FromGraph, EachWayOutOfTheClassHasItsMessage) {
  struct Case {
    const char* name;
    PlainGraph graph;
    const char* want;
  };
  // Several cases could draw more than one message, so they also fix which one wins. "Two
  // molecules" has 5 atoms and 4 bonds, the counts of a ringless tree, yet the separate pieces
  // must be reported. "Two rings" has 6 bonds on 5 atoms, and 6 - 5 + 1 = 2. The bond {2, 0} is
  // named "3 and 1", in the order given, not sorted. Of two hydrogens bonded to each other, the
  // first is named, and a nitrogen is reported ahead of the hydrogen it carries.
  const Case cases[] = {
      {"nothing", PlainGraph{}, "there is no atom: give one molecule of carbons"},
      {"a nitrogen", graphOf({carbon(), carbon(), atom(7, "N")}, {{0, 1}, {1, 2}, {2, 0}}),
       "atom 3 (N) is not carbon: every atom must be a carbon"},
      {"a charge", graphOf({carbon(), atom(6, "C", -1), carbon()}, {{0, 1}, {1, 2}, {2, 0}}),
       "atom 2 (C) has charge -1: every atom must be uncharged"},
      {"a positive charge", graphOf({carbon(), carbon(), atom(6, "C", 2)}, {{0, 1}, {1, 2}, {2, 0}}),
       "atom 3 (C) has charge +2: every atom must be uncharged"},
      {"a double bond", graphOf({carbon(), carbon(), carbon()}, {{0, 1}, {1, 2}}, {{2, 0, PlainBondKind::Double}}),
       "the bond between atoms 3 and 1 is a double bond: every bond must be single"},
      {"a triple bond", graphOf({carbon(), carbon(), carbon()}, {{0, 1}, {1, 2}}, {{2, 0, PlainBondKind::Triple}}),
       "the bond between atoms 3 and 1 is a triple bond: every bond must be single"},
      {"an aromatic bond",
       graphOf({carbon(), carbon(), carbon()}, {{0, 1}, {1, 2}}, {{2, 0, PlainBondKind::Aromatic}}),
       "the bond between atoms 3 and 1 is an aromatic bond: every bond must be single"},
      {"a bond of another kind",
       graphOf({carbon(), carbon(), carbon()}, {{0, 1}, {1, 2}}, {{2, 0, PlainBondKind::Other}}),
       "the bond between atoms 3 and 1 is neither single, double, triple nor aromatic: every bond must be single"},
      {"an aromatic atom with single bonds", graphOf({carbon(), {6, "C", 0, true}, carbon()}, {{0, 1}, {1, 2}, {2, 0}}),
       "atom 2 (C) is aromatic: every bond must be single"},
      {"a ring of one atom", carbons(3, {{0, 1}, {1, 2}, {2, 0}, {1, 1}}),
       "atom 2 (C) is bonded to itself, a ring of one atom: a ring needs at least three atoms"},
      {"a ring of two atoms", carbons(3, {{0, 1}, {1, 2}, {2, 1}}),
       "atoms 2 and 3 are bonded twice, a ring of two atoms: a ring needs at least three atoms"},
      {"two molecules", carbons(5, {{0, 1}, {1, 2}, {2, 0}, {3, 4}}),
       "the input holds 2 separate molecules: give one molecule"},
      {"no ring", carbons(4, {{0, 1}, {1, 2}, {2, 3}}), "the molecule has no ring: it must have exactly one ring"},
      {"a single carbon", carbons(1, {}), "the molecule has no ring: it must have exactly one ring"},
      {"two rings", carbons(5, {{0, 1}, {1, 2}, {2, 0}, {2, 3}, {3, 4}, {4, 2}}),
       "the molecule has 2 rings: it must have exactly one ring"},
      {"three branches on a ring atom", cyclopropaneWith(3, {{0, 3}, {0, 4}, {0, 5}}),
       "ring atom 1 (C) carries 3 branches: a ring atom carries at most two"},
      {"a chain of five", cyclopropaneWith(5, {{1, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}}),
       "the branch on ring atom 2 (C) starting at atom 4 is a branch of 5 carbons, a chain: none of the eight "
       "thorn kinds, which have one to four carbons"},
      {"a branched six", cyclopropaneWith(6, {{2, 3}, {3, 4}, {4, 5}, {5, 6}, {4, 7}, {3, 8}}),
       "the branch on ring atom 3 (C) starting at atom 4 is a branch of 6 carbons, branched: none of the eight "
       "thorn kinds, which have one to four carbons"},
      {"a hydrogen on its own", graphOf({carbon(), carbon(), carbon(), hydrogen()}, {{0, 1}, {1, 2}, {2, 0}}),
       "atom 4 (H) is a hydrogen that is not bonded to exactly one carbon; written hydrogens are accepted only on a "
       "carbon"},
      {"hydrogen on hydrogen",
       graphOf({carbon(), carbon(), carbon(), hydrogen(), hydrogen()}, {{0, 1}, {1, 2}, {2, 0}, {3, 4}}),
       "atom 4 (H) is a hydrogen that is not bonded to exactly one carbon; written hydrogens are accepted only on a "
       "carbon"},
      {"only hydrogens dropped leave no carbon",
       graphOf({atom(7, "N"), hydrogen()}, {{0, 1}}), "atom 1 (N) is not carbon: every atom must be a carbon"},
  };
  for (const Case& c : cases) {
    // All cases fail on the same line, so the trace is what tells them apart.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(messageOf(c.graph), c.want);
  }
}

TEST(FromGraph, WrittenHydrogensAreDropped) {
  // Methylcyclopropane with a hydrogen on the methyl and one on a ring carbon.
  const PlainGraph graph = graphOf({carbon(), carbon(), carbon(), carbon(), hydrogen(), hydrogen()},
                                   {{0, 1}, {1, 2}, {2, 0}, {0, 3}, {3, 4}, {5, 1}});
  // The molecule is written as one list of thorn numbers per ring atom, here a methyl, number 1,
  // on the first. The bonds {3, 4} and {5, 1} name the hydrogen second and first, so both
  // directions must be handled.
  EXPECT_TRUE(moleculeFromGraph(graph).sameMoleculeAs(Molecule({{1}, {}, {}})));
}

// Each kind hung by its catalogue tree on a ring atom, its carbons listed in
// reverse so that the reader's order is not the catalogue's.
TEST(FromGraph, EveryThornKindIsRecognisedByItsShape) {
  for (const ThornKind& kind : kThornCatalogue) {
    SCOPED_TRACE(kind.name);
    const int first = 3;
    // Mirrors the catalogue's numbering within the positions after the ring. With four carbons,
    // catalogue carbons 0, 1, 2, 3 land on 6, 5, 4, 3; with one carbon, 0 lands on 3.
    const auto position = [&kind, first](int c) { return first + kind.carbons - 1 - c; };
    std::vector<std::pair<int, int>> bonds;
    for (int c = 0; c < kind.carbons; ++c) {
      const int parent = kind.parent[static_cast<std::size_t>(c)];
      // A negative parent marks the carbon that hangs on the ring, which is bonded to ring
      // position 1. Other parents must go through position() too, or the bond would join the wrong
      // carbons.
      bonds.emplace_back(parent < 0 ? 1 : position(parent), position(c));
    }
    const Molecule read = moleculeFromGraph(cyclopropaneWith(kind.carbons, bonds));
    // The thorn is expected in the second list because it was hung on ring position 1.
    EXPECT_TRUE(read.sameMoleculeAs(Molecule({{}, {kind.number}, {}})));
  }
}

// Two branches are the most a ring atom may carry, so this is the accepted side of the "3
// branches" refusal. Position 2 bears the chain 4-5 and the fork 6-(7, 8), which must be told
// apart although they share a ring atom.
TEST(FromGraph, TwoThornsOnOneRingAtom) {
  // 1-ethyl-1-isopropylcyclobutane.
  const PlainGraph graph = carbons(9, {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {2, 4}, {4, 5}, {2, 6}, {6, 7}, {6, 8}});
  EXPECT_TRUE(moleculeFromGraph(graph).sameMoleculeAs(Molecule({{}, {}, {2, 4}, {}})));
}

TEST(FromGraph, EveryMoleculesGraphReadsBackAsItself) {
  // The fixed seed gives the same sequence of random numbers in each run, so a failing trial can
  // be repeated.
  std::mt19937 random(14);
  for (int trial = 0; trial < 300; ++trial) {
    const Molecule molecule = testing_random::randomMolecule(random, 100);
    // The SMILES names the failing molecule, which the trial number alone would not.
    SCOPED_TRACE(molecule.smiles());
    EXPECT_TRUE(moleculeFromGraph(plainGraphOf(molecule)).sameMoleculeAs(molecule));
  }
}

// A branch of one carbon is a valid thorn and never reaches a refusal message, so its singular
// "carbon" can be checked only by calling the function itself.
TEST(FromGraph, BranchDescriptions) {
  struct Case {
    int carbons;
    bool chain;
    const char* want;
  };
  const Case cases[] = {
      {5, true, "a branch of 5 carbons, a chain"},
      {6, false, "a branch of 6 carbons, branched"},
      {1, true, "a branch of 1 carbon, a chain"},
  };
  for (const Case& c : cases) EXPECT_EQ(branchDescription(c.carbons, c.chain), c.want);
}

}  // namespace
}  // namespace thornring
