#pragma once
// A molecule the chemist already has, read from a SMILES or an MDL molfile
// by RDKit and checked against the class. Hydrogens (written as atoms or as
// counts) and stereo marks are accepted and ignored.

#include <cstddef>
#include <string>
#include <string_view>

#include "molecule/from_graph.h"
#include "molecule/molecule.h"

namespace thornring {

// Longer texts are refused before RDKit sees them: a molecule with a few
// hundred carbons fits many times over.
inline constexpr std::size_t kMaxSmilesLength = 100'000;
inline constexpr std::size_t kMaxMolfileBytes = std::size_t{16} << 20;
// An SD file holds many molfiles: a list of some hundred thousand molecules.
inline constexpr std::size_t kMaxSdfBytes = std::size_t{256} << 20;

// Each throws InputError with one plain sentence: why the text is refused
// before RDKit reads it (chem/input_scan.h), why RDKit cannot read it, or the
// first way the molecule is not of the class (molecule/from_graph.h).
// A SMILES may be followed by blanks and a name, as in a .smi file; the name
// goes to *name when asked for.
Molecule readSmiles(std::string_view text, std::string* name = nullptr);
Molecule readMolfile(std::string_view text);

// The molecule of a text refused as not of the class (ClassRefusal, from
// readSmiles or readMolfile), drawn as an SVG with the atoms and bonds the
// refusal names highlighted; empty when RDKit cannot draw it or it has more
// than 200 atoms.
std::string refusalDrawingSvg(std::string_view text, bool molfile, const ClassRefusal& refusal, int width, int height);

}  // namespace thornring
