#pragma once
// A molecule read from elsewhere (a SMILES, a molfile) as a plain list of
// atoms and bonds, checked against the class and turned into a Molecule.
// The check says precisely why a molecule is not of the class, so that a
// chemist can see what to change.

#include <string>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "molecule/molecule.h"

namespace thornring {

struct PlainAtom {
  int atomicNumber = 6;
  std::string symbol = "C";  // as the reader spells it, for messages
  int charge = 0;
  bool aromatic = false;  // written as an aromatic atom ("c")
};

enum class PlainBondKind { Single, Double, Triple, Aromatic, Other };

struct PlainBond {
  int from = 0, to = 0;  // atom positions, 0-based
  PlainBondKind kind = PlainBondKind::Single;
};

struct PlainGraph {
  std::vector<PlainAtom> atoms;
  std::vector<PlainBond> bonds;
};

// Why a graph is not of the class, with the atoms and bonds the message is
// about (0-based positions in the reader's order), so that a drawing can
// show them; both empty where no atom is to blame (no ring at all).
class ClassRefusal : public InputError {
 public:
  ClassRefusal(const std::string& message, std::vector<int> atoms, std::vector<std::pair<int, int>> bonds)
      : InputError(message), atoms_(std::move(atoms)), bonds_(std::move(bonds)) {}

  const std::vector<int>& atoms() const { return atoms_; }
  const std::vector<std::pair<int, int>>& bonds() const { return bonds_; }

 private:
  std::vector<int> atoms_;
  std::vector<std::pair<int, int>> bonds_;
};

// The molecule of the class the graph is, or ClassRefusal with the first way
// it is not, atoms counted from 1 in the reader's order: an atom other than
// carbon, a charge, an aromatic atom, a bond that is not single, more than one molecule, no
// ring or more than one, a ring of fewer than three atoms, a ring atom with
// more than two branches, a branch that is none of the thorn kinds.
// Hydrogen atoms bonded to one other atom are dropped first, so written
// hydrogens change nothing.
Molecule moleculeFromGraph(const PlainGraph& graph);

// A branch that is not a thorn, in words: "a branch of 5 carbons, a chain",
// "a branch of 6 carbons, branched". A chain has no carbon with two or more
// carbons hanging on it.
std::string branchDescription(int carbons, bool chain);

}  // namespace thornring
