#pragma once
// Every value of a molecule that a question can prescribe, in the window's
// notation and order, each with a caption for people and a key for files;
// with the molecule itself, the other degree-based indices of the index
// table and the distance-based indices after them.

#include <string>
#include <vector>

#include "molecule/degree_index.h"
#include "molecule/molecule.h"

namespace thornring {

struct MoleculeValue {
  std::string key;      // "n1", "modified_m1", "randic_true", "sombor"
  std::string caption;  // "n1", "Modified Zagreb M1 index", "Sombor index"
  std::string text;     // "7", "2+7/144", "4.90", "95.166667 (571/6)"
  // A plain number ("7", "4.893847") rather than text in the window's own
  // notation ("2+7/144", and "4.90", which is a sum of rounded terms) or a
  // decimal with its exact fraction.
  bool number = true;
};

// vertices, n1 … n4, M1, modified M1, m11 … m44, the edge Zagreb, modified
// Zagreb and Randic indices as the window compares them, and the exact
// Randic index to six decimals.
std::vector<MoleculeValue> moleculeValues(const MoleculeInvariants& values);

// The same, then every other named index of the index table that needs no
// parameter (general-randic needs an α), keyed by its word ("sombor") with
// its value as indexValueText writes it, then the distance-based indices
// (molecule/distance_index.h), keyed by their words: "wiener", …, "harary"
// (a fraction, "155/12"), "balaban-j" (six decimals).
std::vector<MoleculeValue> moleculeValues(const Molecule& molecule);

// The same with the row of `first` in front: moved there when the rows hold
// its value, made for it otherwise (an α of the general Randic index, custom
// weights).
std::vector<MoleculeValue> moleculeValues(const Molecule& molecule, const DegreeIndex& first);

// The rows of moleculeValues with their keys and captions and no values:
// the columns of a table yet to be filled.
std::vector<MoleculeValue> moleculeValueRows();
std::vector<MoleculeValue> moleculeValueRows(const DegreeIndex& first);

}  // namespace thornring
