#pragma once
// RDKit's canonical SMILES of a molecule of the class, written without
// RDKit, for lists of many molecules (RDKit's writer is most of a list's
// time). It ranks the carbons as RDKit's canonical ranking does (partitions
// refined by degree and the classes of the neighbours, ties broken one atom
// at a time, in the same order) and writes them in RDKit's depth-first
// order (lowest rank first; at a ring atom the branches off the ring before
// the ring; the one ring closed with the digit 1). Every carbon has its
// hydrogens implied and every bond is single, so the text is "C", "(", ")"
// and "1". chem/rdkit_adapter.h's canonicalSmiles gives the same text from
// RDKit itself; the tests compare the two over many thousands of molecules.

#include <string>

#include "molecule/molecule.h"

namespace thornring {

std::string rdkitStyleCanonicalSmiles(const Molecule& molecule);

}  // namespace thornring
