#pragma once
// A molecule for an attainable edge-index value, walked back through the same
// dynamic program that finds the attainable values.

#include <optional>

#include "core/index_kind.h"
#include "molecule/molecule.h"

namespace thornring {

// A molecule of the class with v vertices, only thorn kinds of thornMask (bit
// k-1 allows kind k), whose index of `kind` equals `value` in the kind's
// integer unit; nullopt exactly when the value is not attainable. Throws
// InputError for v or value beyond the tables' range and for a mask beyond
// the eight kinds. The paths of the dynamic program are kept for the few
// thorn sets asked last, so a further question about them costs only the walk.
std::optional<Molecule> edgeIndexExample(IndexKind kind, unsigned thornMask, int v, int value);

// Forgets the kept paths, so that the next example is found cold.
void clearEdgeIndexExampleCache();

}  // namespace thornring
