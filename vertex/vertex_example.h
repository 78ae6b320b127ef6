#pragma once
// Molecules for vertex-degree questions, built from the degree counts they
// realise.

#include <optional>

#include "core/question.h"
#include "molecule/molecule.h"

namespace thornring {

// A molecule with exactly n1 ... n4 vertices of degree 1 ... 4 whose thorns
// are all of allowed kinds (flag 1); nullopt when there is none.
std::optional<Molecule> moleculeWithDegreeCounts(const ThornSet& thorns, int n1, int n2, int n3, int n4);

// A molecule answering a vertex-degree question, built from the first
// candidate counts of GlavnaVrhovi's search that JeLiVrhovi accepts; nullopt
// when there is none. Throws ArithmeticError where GlavnaVrhovi does.
std::optional<Molecule> vertexDegreeExample(const Question& question);

}  // namespace thornring
