#pragma once
// A molecule of the class in the forms chemists' software reads: RDKit's
// canonical SMILES, a 2D drawing and an MDL molfile. Each function builds the
// molecule from its own carbon graph (all carbons, single bonds, hydrogens
// implied), so they need nothing but the graph. They keep no state and may be
// called from any thread.

#include <string>
#include <utility>
#include <vector>

#include "chem/ring_layout.h"
#include "molecule/molecule.h"

namespace thornring {

// RDKit's canonical SMILES: two descriptions of the same molecule give the
// same text.
std::string canonicalSmiles(const Molecule& molecule);

// A skeletal drawing, width × height pixels, as an SVG document.
std::string drawingSvg(const Molecule& molecule, int width, int height);

// The drawing's 2D coordinates of the skeleton's atoms, in the order of
// Molecule::graph(), in RDKit's units (bonds kDrawnBondLength long).
std::vector<PlanePoint> drawingCoordinates(const Molecule& molecule);

// An MDL molfile (V2000) with the drawing's 2D coordinates.
std::string molfile(const Molecule& molecule);

// One SD file record, written by RDKit's SD writer: the molfile with the
// drawing's coordinates, `name` and `comment` on the header's first and third
// lines, and each field as a data item, in the order given.
using SdfFields = std::vector<std::pair<std::string, std::string>>;
std::string sdfRecord(const Molecule& molecule, const std::string& name, const std::string& comment,
                      const SdfFields& fields);

}  // namespace thornring
