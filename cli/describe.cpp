#include "cli/describe.h"

#include <iterator>
#include <optional>
#include <string_view>

#include "cli/json_line.h"
#include "core/shown_text.h"
#include "chem/molecule_reader.h"
#include "chem/rdkit_adapter.h"
#include "core/errors.h"
#include "core/index_kind.h"
#include "core/user_file.h"
#include "molecule/thorns.h"
#include "molecule/value_table.h"

namespace thornring::cli {

namespace {

std::vector<std::string_view> thornKindWords(unsigned mask) {
  std::vector<std::string_view> words;
  for (const ThornKind& kind : kThornCatalogue)
    if ((mask >> (kind.number - 1)) & 1u) words.push_back(kind.word);
  return words;
}

std::string textLines(const std::string& smiles, const std::string& name, const std::vector<std::string_view>& thorns,
                      const std::vector<MoleculeValue>& values) {
  std::string thornList;
  for (const auto word : thorns) thornList += (thornList.empty() ? "" : ",") + std::string(word);
  std::string text = "smiles: " + smiles;
  if (!name.empty()) text += "\nname: " + escapedText(name);
  text += "\nthorns: " + (thornList.empty() ? "none" : thornList);
  for (const MoleculeValue& value : values) text += "\n" + std::string(value.key) + ": " + value.text;
  return text;
}

std::string jsonObject(const std::string& smiles, const std::string& name, const std::vector<std::string_view>& thorns,
                       const std::vector<MoleculeValue>& values) {
  std::string list = "[";
  for (const auto word : thorns) list += (list.size() > 1 ? ", " : "") + jsonString(word);
  list += "]";
  JsonLine json;
  json.add("smiles", smiles);
  if (!name.empty()) json.add("name", escapedText(name));
  json.addJson("thorns", list);
  for (const MoleculeValue& value : values)
    if (value.number) json.addJson(value.key, value.text);
    else json.add(value.key, value.text);
  return json.text();
}

struct DescribeRequest {
  std::optional<std::string> smiles, molfilePath;
  DescribeFormat format = DescribeFormat::Text;
};

DescribeFormat formatOf(std::string_view word) {
  if (word == "text") return DescribeFormat::Text;
  if (word == "json") return DescribeFormat::Json;
  throw InputError("--format: unknown format '" + shownInput(word) + "' (use text or json)");
}

DescribeRequest parseDescribe(const std::vector<std::string>& words) {
  DescribeRequest request;
  bool formatGiven = false;
  for (std::size_t at = 1; at < words.size(); ++at) {
    const std::string& word = words[at];
    if (word == "--molfile" || word == "--format") {
      if (at + 1 == words.size() || words[at + 1].starts_with("--")) throw InputError(word + ": a value is missing");
      const std::string& value = words[++at];
      if (word == "--format") {
        if (formatGiven) throw InputError("--format: given more than once");
        request.format = formatOf(value);
        formatGiven = true;
      } else {
        if (request.molfilePath) throw InputError("--molfile: given more than once");
        request.molfilePath = value;
      }
    } else if (word.starts_with("--")) {
      throw InputError("unknown option '" + shownInput(word) + "' for describe (use --molfile FILE or --format text|json)");
    } else if (request.smiles) {
      throw InputError("describe takes one SMILES; '" + shownInput(word) + "' is a second word");
    } else {
      request.smiles = word;
    }
  }
  if (request.smiles && request.molfilePath) throw InputError("describe takes a SMILES or --molfile FILE, not both");
  if (!request.smiles && !request.molfilePath) throw InputError("describe: a SMILES or --molfile FILE is missing");
  return request;
}

struct ReadMolecule {
  Molecule molecule;
  std::string name;  // the name after a SMILES, if any
};

// The reader's messages may quote what it was given: shown like every other
// echo of input, on one line of valid UTF-8.
ReadMolecule readRequested(const DescribeRequest& request) {
  std::string text;
  if (request.molfilePath) {
    try {
      text = readUserFile(*request.molfilePath, kMaxMolfileBytes);
    } catch (const InputError& e) {
      throw InputError(std::string("--molfile: ") + e.what());
    }
  }
  try {
    std::string name;
    Molecule molecule = request.smiles ? readSmiles(*request.smiles, &name) : readMolfile(text);
    return {std::move(molecule), std::move(name)};
  } catch (const InputError& e) {
    throw InputError(escapedText(e.what()));
  }
}

}  // namespace

std::string describedText(const Molecule& molecule, DescribeFormat format, const std::string& name) {
  const MoleculeInvariants inv = molecule.invariants();
  const std::string smiles = canonicalSmiles(molecule);
  const auto thorns = thornKindWords(inv.thornMask);
  const auto values = moleculeValues(inv);
  return format == DescribeFormat::Json ? jsonObject(smiles, name, thorns, values)
                                        : textLines(smiles, name, thorns, values);
}

LineResult describeLine(const std::vector<std::string>& words) {
  const DescribeRequest request = parseDescribe(words);
  const ReadMolecule read = readRequested(request);
  return {LineStatus::Answered, describedText(read.molecule, request.format, read.name)};
}

}  // namespace thornring::cli
