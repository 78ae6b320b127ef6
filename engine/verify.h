#pragma once
// Whether a molecule answers a question, judged from the molecule's own
// explicit graph and nothing the engines computed. Every molecule the
// program shows passes through here first.

#include "core/question.h"
#include "molecule/molecule.h"

namespace thornring {

// True when the molecule uses only allowed thorn kinds (flag 1) and has every
// value the question prescribes: for an edge-index question the number of
// vertices and the index; for edge types all ten mij; for vertex degrees
// each quantity whose prescribed-flag is 1.
bool answersQuestion(const Molecule& molecule, const Question& question);

// The same, from invariants already computed.
bool answersQuestion(const MoleculeInvariants& invariants, const Question& question);

}  // namespace thornring
