#pragma once
// Molecules for edge-type questions, built along TestA's own trials.

#include <optional>

#include "core/question.h"
#include "molecule/molecule.h"

namespace thornring {

// A molecule whose ten edge-type counts are the question's m11 ... m44 and
// whose thorns are all of allowed kinds. It follows TestA's reductions trial
// by trial; at the first trial TestD accepts it looks for a split of the
// thorns between ring vertices of degree 3 and 4 that TestE accepts, undoes
// the reductions on those thorns, and walks an Euler circuit of the ring's
// edge types for the order of the ring vertices. nullopt when no trial gives
// such a split, in particular whenever TestA says no.
std::optional<Molecule> edgeTypesExample(const Question& question);

}  // namespace thornring
