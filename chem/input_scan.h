#pragma once
// A cheap look at a SMILES or a molfile before RDKit reads it. RDKit stops
// at a byte it does not know without a word, takes seconds or gigabytes for
// a very large molecule, recurses once per ring atom (so a ring of ten
// thousand ends the program) and reports a malformed molfile in the words of
// its own internals. Every such input is refused here, in plain words, from
// the text alone.

#include <cstddef>
#include <string>
#include <string_view>

namespace thornring {

// The largest molecule read, hydrogens written as atoms included. Molecules
// of the class have at most a few hundred atoms even with all hydrogens.
inline constexpr std::size_t kMaxReadAtoms = 1000;

// A SMILES as a line of a .smi file holds it: the SMILES, then optionally
// blanks and a name.
struct SmilesLine {
  std::string_view smiles;
  std::string_view name;  // empty when there is none
};

// Splits off the name and checks the SMILES: only characters a SMILES can
// hold, at most kMaxReadAtoms atoms and as many ring-closure marks. Throws
// InputError naming the first character at fault by its position, counted
// in characters from 1.
SmilesLine scanSmiles(std::string_view text);

// Checks the structure RDKit relies on: the counts line (V2000) or the
// COUNTS line (V3000) within kMaxReadAtoms atoms and bonds, as many atom and
// bond lines as announced, numbers where numbers belong, every bond
// between atoms that exist, an "M  END" line; and a single record (a "$$$$"
// line ends one).
// Throws InputError naming the line at fault.
void scanMolfile(std::string_view text);

}  // namespace thornring
