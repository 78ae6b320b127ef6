#pragma once
// Every value of a molecule that a question can prescribe, in the window's
// notation and order, each with a caption for people and a key for files;
// with the molecule itself, its distance-based indices after them.

#include <string>
#include <string_view>
#include <vector>

#include "molecule/molecule.h"

namespace thornring {

struct MoleculeValue {
  std::string_view key;      // "n1", "modified_m1", "randic_true"
  std::string_view caption;  // "n1", "Modified Zagreb M1 index"
  std::string text;          // "7", "2+7/144", "4.90"
  // A plain number ("7", "4.893847") rather than text in the window's own
  // notation ("2+7/144", and "4.90", which is a sum of rounded terms).
  bool number = true;
};

// vertices, n1 … n4, M1, modified M1, m11 … m44, the edge Zagreb, modified
// Zagreb and Randic indices as the window compares them, and the exact
// Randic index to six decimals.
std::vector<MoleculeValue> moleculeValues(const MoleculeInvariants& values);

// The same, then the distance-based indices (molecule/distance_index.h),
// keyed by their words: "wiener", …, "harary" (a fraction, "155/12"),
// "balaban-j" (six decimals).
std::vector<MoleculeValue> moleculeValues(const Molecule& molecule);

// The rows of moleculeValues(const Molecule&) with their keys and captions
// and no values: the columns of a table yet to be filled.
std::vector<MoleculeValue> moleculeValueRows();

}  // namespace thornring
