#pragma once
// The question a given molecule answers, in each family, as the window
// poses it: every value the family asks about taken from the molecule, and
// exactly the thorn kinds it uses allowed. Its answer is yes by construction.

#include "core/index_kind.h"
#include "core/question.h"
#include "molecule/molecule.h"

namespace thornring {

// For VertexDegree all four quantities are prescribed (n1 ... n4, vertices,
// M1, modified M1); for EdgeTypes the ten mij; for EdgeIndex the vertices and
// the value of `index` (ignored by the other families). Throws InputError
// naming the value when it lies beyond what the window's lists offer.
Question questionAbout(const Molecule& molecule, QuestionKind kind, IndexKind index = IndexKind::Zagreb);

// The same from the molecule's invariants.
Question questionAbout(const MoleculeInvariants& invariants, QuestionKind kind,
                       IndexKind index = IndexKind::Zagreb);

}  // namespace thornring
