/*
 * Writes molecules as text in one of four formats, one record per call. A caller writes listHeader
 * once and then listRecord for each molecule; nothing is kept between calls, so the running number
 * comes from the caller. The CSV header and rows are built apart, from moleculeValueRows and
 * moleculeValues, and their columns line up only while both give the same values in the same
 * order.
 */
#include "chem/list_formats.h"

#include <array>
#include <vector>

#include "chem/rdkit_adapter.h"
#include "core/index_kind.h"
#include "molecule/value_table.h"

namespace thornring {
namespace {

struct FormatName {
  ListFormat format;
  std::string_view word, suffix;
};
constexpr std::array kFormatNames{FormatName{ListFormat::Smi, "smi", "smi"}, FormatName{ListFormat::Csv, "csv", "csv"},
                                  FormatName{ListFormat::Sdf, "sdf", "sdf"},
                                  FormatName{ListFormat::Graph6, "graph6", "g6"}};

// A CSV field, quoted when it holds a separator, a quote or a line break.
std::string csvField(std::string_view text) {
  if (text.find_first_of(",\"\n\r") == std::string_view::npos) return std::string(text);
  std::string field = "\"";
  // A quote inside the field is doubled, as CSV asks: a"b becomes "a""b".
  for (const char ch : text) field += ch == '"' ? std::string("\"\"") : std::string(1, ch);
  return field + '"';
}

// The values written in 144ths ("2+7/144") get a decimal column beside
// them, so that a spreadsheet can sort them.
std::optional<int> in144ths(const MoleculeValue& value, const MoleculeInvariants& values) {
  // Both the header and the rows ask this function whether a decimal column follows, so a key
  // added here reaches both.
  if (value.key == "modified_m1") return values.modifiedM1;
  if (value.key == "modified_zagreb") return values.modifiedZagreb;
  return std::nullopt;
}

std::string csvRow(const Molecule& molecule, std::string_view smiles) {
  const MoleculeInvariants values = molecule.invariants();
  std::string row = csvField(smiles);
  for (const MoleculeValue& value : moleculeValues(molecule)) {
    row += ',' + csvField(value.text);
    if (const auto n = in144ths(value, values)) row += ',' + modified144Decimal(*n);
  }
  return row + '\n';
}

std::string sdf(const Molecule& molecule, std::size_t number, std::string_view question, std::string_view smiles) {
  SdfFields fields{{"smiles", std::string(smiles)}};
  for (const MoleculeValue& value : moleculeValues(molecule))
    fields.emplace_back(std::string(value.key), value.text);
  const std::string comment = number == 1 ? std::string(question) : std::string();
  return sdfRecord(molecule, std::to_string(number), comment, fields);
}

}  // namespace

std::optional<ListFormat> listFormatNamed(std::string_view word) {
  // The match is exact, case included; "graph6" and "g6" give the same format.
  for (const FormatName& name : kFormatNames)
    if (word == name.word || word == name.suffix) return name.format;
  return std::nullopt;
}

std::string listHeader(ListFormat format) {
  if (format != ListFormat::Csv) return {};
  // A placeholder: in144ths is asked only whether a key has a decimal column, and the number it
  // returns is not used.
  const MoleculeInvariants none;
  std::string header = "smiles";
  for (const MoleculeValue& value : moleculeValueRows()) {
    header += ',' + csvField(value.key);
    if (in144ths(value, none)) header += ',' + std::string(value.key) + "_decimal";
  }
  return header + '\n';
}

std::string listRecord(ListFormat format, const Molecule& molecule, std::size_t number, std::string_view question,
                       std::string_view smiles) {
  // `smiles` may become a view of this string, so it has to live until the record is built. graph6
  // holds no SMILES, and the work of making one is spared.
  const std::string ownSmiles = smiles.empty() && format != ListFormat::Graph6 ? canonicalSmiles(molecule) : "";
  if (smiles.empty()) smiles = ownSmiles;
  switch (format) {
    case ListFormat::Smi: return std::string(smiles) + ' ' + std::to_string(number) + '\n';
    case ListFormat::Csv: return csvRow(molecule, smiles);
    case ListFormat::Sdf: return sdf(molecule, number, question, smiles);
    case ListFormat::Graph6: return graph6(molecule) + '\n';
  }
  return {};
}

}  // namespace thornring
