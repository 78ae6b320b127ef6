/*
 * Lays out a molecule's values as rows of key, caption and text. The rows made from the invariants
 * come first, withOthers appends the remaining named degree-based indices and then the
 * distance-based ones, and withFirst brings one chosen index to the front. The same helpers serve
 * the unfilled table, where a null molecule or null values stand for nothing to compute, so keys
 * and order stay in step with a filled one.
 */
#include "molecule/value_table.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>
#include <utility>

#include "core/index_kind.h"
#include "molecule/distance_index.h"

namespace thornring {

namespace {

std::string sixDecimals(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", value);
  return text;
}

// Named indices whose values the window's rows hold already, under the keys
// they had before the other indices joined: each value is written once.
constexpr std::pair<std::string_view, std::string_view> kWindowRows[] = {
    {"zagreb", "zagreb"}, {"modified-zagreb", "modified_zagreb"}, {"randic", "randic"}, {"randic-exact", "randic_true"}};

// Gives the key under which an index already has a row, or nothing if it has none. The two
// spellings can differ: "randic-exact" is found under "randic_true".
std::optional<std::string_view> windowRow(std::string_view word) {
  for (const auto& [index, key] : kWindowRows)
    if (index == word) return key;
  return std::nullopt;
}

// The named indices of the table the window's rows leave out, in the table's order.
const std::vector<DegreeIndex>& tableIndices() {
  // Built at the first call and then shared, so the returned reference stays valid for the rest of
  // the program. Presets that take an alpha are left out, as they have no single value without
  // one.
  static const std::vector<DegreeIndex> indices = [] {
    std::vector<DegreeIndex> out;
    for (const IndexPreset& preset : indexPresets())
      if (!preset.takesAlpha && !windowRow(preset.word)) out.push_back(presetIndex(preset.word));
    return out;
  }();
  return indices;
}

std::string capitalised(std::string name) {
  // Only an ASCII small letter at the front is changed; an empty name or one starting with another
  // character comes back as it was.
  if (!name.empty() && name.front() >= 'a' && name.front() <= 'z') name.front() = static_cast<char>(name.front() - 'a' + 'A');
  return name;
}

// A row of a degree-based index; no value for a table yet to be filled.
MoleculeValue indexRow(const DegreeIndex& index, const MoleculeInvariants* values) {
  MoleculeValue row{index.word, capitalised(index.name), {}};
  if (!values) return row;
  row.text = indexValueText(index, indexValue(index, *values));
  // A decimal followed by its exact fraction, "95.166667 (571/6)", is text.
  row.number = row.text.find('(') == std::string::npos;
  return row;
}

std::vector<MoleculeValue> withOthers(std::vector<MoleculeValue> rows, const Molecule* molecule) {
  // Held in this function for as long as the loop below passes a pointer into it; without a
  // molecule it stays empty and the rows get a null pointer instead.
  const std::optional<MoleculeInvariants> values = molecule ? std::optional(molecule->invariants()) : std::nullopt;
  for (const DegreeIndex& index : tableIndices()) rows.push_back(indexRow(index, values ? &*values : nullptr));
  const std::optional<DistanceValues> distances = molecule ? std::optional(distanceValues(*molecule)) : std::nullopt;
  // The text stays empty without a molecule, but the number flag comes from the index either way.
  for (const DistanceIndex& index : distanceIndices())
    rows.push_back({std::string(index.word), std::string(index.name), distances ? index.text(*distances) : std::string(),
                    index.number});
  return rows;
}

std::vector<MoleculeValue> withFirst(std::vector<MoleculeValue> rows, const DegreeIndex& first,
                                     const MoleculeInvariants* values) {
  // Translated to the row's key first, or an index such as "modified-zagreb" would miss its row
  // "modified_zagreb" and appear twice.
  const std::string_view key = windowRow(first.word).value_or(first.word);
  const auto held = std::find_if(rows.begin(), rows.end(), [&](const MoleculeValue& row) { return row.key == key; });
  // Rotating just the stretch up to the held row moves it to the front and keeps the others in
  // order: a, b, c, d with c held becomes c, a, b, d. An index without a row gets a new one in
  // front.
  if (held != rows.end()) std::rotate(rows.begin(), held, held + 1);
  else rows.insert(rows.begin(), indexRow(first, values));
  return rows;
}

}  // namespace

std::vector<MoleculeValue> moleculeValues(const MoleculeInvariants& v) {
  // Indexed by the two end degrees, smaller first; the empty entries are never read, because the
  // loop below starts j at i and i at 1.
  static constexpr std::string_view kEdgeKeys[5][5] = {
      {}, {"", "m11", "m12", "m13", "m14"}, {"", "", "m22", "m23", "m24"}, {"", "", "", "m33", "m34"},
      {"", "", "", "", "m44"}};
  static constexpr std::string_view kDegreeKeys[5] = {"", "n1", "n2", "n3", "n4"};
  const auto plain = [](std::string_view key, std::string text) {
    return MoleculeValue{std::string(key), std::string(key), std::move(text)};
  };

  std::vector<MoleculeValue> rows;
  rows.push_back({"vertices", "Number of vertices", std::to_string(v.vertices)});
  for (int d = 1; d <= 4; ++d) rows.push_back(plain(kDegreeKeys[d], std::to_string(v.n[d])));
  rows.push_back({"m1", "Zagreb M1 index", std::to_string(v.zagrebM1)});
  // The final false marks text in the window's own notation, which a reader must not take for a
  // plain number; rows without it default to true.
  rows.push_back({"modified_m1", "Modified Zagreb M1 index", modified144Text(v.modifiedM1), false});
  for (int i = 1; i <= 4; ++i)
    for (int j = i; j <= 4; ++j) rows.push_back(plain(kEdgeKeys[i][j], std::to_string(v.m[i][j])));
  rows.push_back({"zagreb", "Zagreb index", indexValueText(IndexKind::Zagreb, v.edgeZagreb)});
  rows.push_back({"modified_zagreb", "Modified Zagreb index",
                  indexValueText(IndexKind::ModifiedZagreb, v.modifiedZagreb), false});
  rows.push_back({"randic", "Randic index", indexValueText(IndexKind::Randic, v.randic), false});
  rows.push_back({"randic_true", "Randic index, exact", sixDecimals(v.randicTrue)});
  return rows;
}

std::vector<MoleculeValue> moleculeValues(const Molecule& molecule) {
  return withOthers(moleculeValues(molecule.invariants()), &molecule);
}

std::vector<MoleculeValue> moleculeValues(const Molecule& molecule, const DegreeIndex& first) {
  // Kept in a local because withFirst takes a pointer, which it reads only if the chosen index has
  // no row yet.
  const MoleculeInvariants values = molecule.invariants();
  return withFirst(moleculeValues(molecule), first, &values);
}

std::vector<MoleculeValue> moleculeValueRows() { return withOthers(moleculeValues(MoleculeInvariants{}), nullptr); }

std::vector<MoleculeValue> moleculeValueRows(const DegreeIndex& first) {
  return withFirst(moleculeValueRows(), first, nullptr);
}

}  // namespace thornring
