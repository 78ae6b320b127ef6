#pragma once
// "describe": a molecule the chemist already has, given as a SMILES or a
// molfile, with every value the window asks about.

#include <string>
#include <vector>

#include "cli/ask.h"
#include "molecule/molecule.h"

namespace thornring::cli {

enum class DescribeFormat { Text, Json };

// The molecule's values: "name: value" lines, or one JSON object with the
// same names as keys. Values with a notation of the window's lists are in it
// ("2+7/144", "4.90"; strings in JSON); the thorns are the command line's
// words; randic_true is a plain number. The distance-based indices follow
// under their words, the Harary index a fraction ("155/12", a string in JSON).
// A name given after the SMILES comes second, as "name".
std::string describedText(const Molecule& molecule, DescribeFormat format, const std::string& name = {});

// {"describe", SMILES | "--molfile", FILE | "--sdf", FILE, ["--format", text|json]}.
// Throws InputError for bad words, an unreadable file or a molecule outside
// the class. With a sink, an SD file's lines go to it as its records are read
// (the result then holds only the closing error line, if any).
LineResult describeLine(const std::vector<std::string>& words, const LineSink& sink = {});

}  // namespace thornring::cli
