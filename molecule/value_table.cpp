#include "molecule/value_table.h"

#include <cstdio>

#include "core/index_kind.h"
#include "molecule/distance_index.h"

namespace thornring {

namespace {

std::string sixDecimals(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", value);
  return text;
}

}  // namespace

std::vector<MoleculeValue> moleculeValues(const MoleculeInvariants& v) {
  static constexpr std::string_view kEdgeKeys[5][5] = {
      {}, {"", "m11", "m12", "m13", "m14"}, {"", "", "m22", "m23", "m24"}, {"", "", "", "m33", "m34"},
      {"", "", "", "", "m44"}};
  static constexpr std::string_view kDegreeKeys[5] = {"", "n1", "n2", "n3", "n4"};

  std::vector<MoleculeValue> rows;
  rows.push_back({"vertices", "Number of vertices", std::to_string(v.vertices)});
  for (int d = 1; d <= 4; ++d) rows.push_back({kDegreeKeys[d], kDegreeKeys[d], std::to_string(v.n[d])});
  rows.push_back({"m1", "Zagreb M1 index", std::to_string(v.zagrebM1)});
  rows.push_back({"modified_m1", "Modified Zagreb M1 index", modified144Text(v.modifiedM1), false});
  for (int i = 1; i <= 4; ++i)
    for (int j = i; j <= 4; ++j) rows.push_back({kEdgeKeys[i][j], kEdgeKeys[i][j], std::to_string(v.m[i][j])});
  rows.push_back({"zagreb", "Zagreb index", indexValueText(IndexKind::Zagreb, v.edgeZagreb)});
  rows.push_back({"modified_zagreb", "Modified Zagreb index",
                  indexValueText(IndexKind::ModifiedZagreb, v.modifiedZagreb), false});
  rows.push_back({"randic", "Randic index", indexValueText(IndexKind::Randic, v.randic), false});
  rows.push_back({"randic_true", "Randic index, exact", sixDecimals(v.randicTrue)});
  return rows;
}

std::vector<MoleculeValue> moleculeValues(const Molecule& molecule) {
  std::vector<MoleculeValue> rows = moleculeValues(molecule.invariants());
  const DistanceValues distances = distanceValues(molecule);
  for (const DistanceIndex& index : distanceIndices())
    rows.push_back({index.word, index.name, index.text(distances), index.number});
  return rows;
}

std::vector<MoleculeValue> moleculeValueRows() {
  std::vector<MoleculeValue> rows = moleculeValues(MoleculeInvariants{});
  for (const DistanceIndex& index : distanceIndices()) rows.push_back({index.word, index.name, {}, index.number});
  return rows;
}

}  // namespace thornring
