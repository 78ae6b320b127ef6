#pragma once
// A list of molecules in the formats chemists' and graph theorists' tools
// read: a SMILES file, a CSV table of every value, an SD file and nauty's
// graph6. The command line and the list window write lists through these,
// one record at a time, so a long list streams.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "molecule/molecule.h"

namespace thornring {

enum class ListFormat {
  Smi,     // "SMILES number" a line, the number in the list as the name
  Csv,     // a header, then the SMILES and every value of the values table
  Sdf,     // V2000 records with the drawing's 2D coordinates and every value as a data field
  Graph6,  // nauty's graph6, one hydrogen-suppressed graph a line
};

// "smi", "csv", "sdf", "graph6" (also the file suffixes, "g6" for graph6).
std::optional<ListFormat> listFormatNamed(std::string_view word);

// What comes before the first record: the CSV header line; nothing otherwise.
std::string listHeader(ListFormat format);

// One molecule's record, ending with a line break. `number` counts from 1;
// `question` (the question's words) goes into the first SD record's header.
// `smiles` is the molecule's canonical SMILES, where the caller has it.
std::string listRecord(ListFormat format, const Molecule& molecule, std::size_t number,
                        std::string_view question = {}, std::string_view smiles = {});

// nauty's graph6 text of the carbon skeleton, without the line break.
std::string graph6(const Molecule& molecule);

}  // namespace thornring
