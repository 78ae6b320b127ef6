/*
 * Turns computed extremes, spectra and regions into tables whose cells are already text, then into
 * CSV by handing those tables to csvText. The two families, plain and distance, share their column
 * lists and differ mainly in how a value is written. The polytope goes straight to CSV text
 * instead, because its three kinds of row fill different columns.
 */
#include "chem/index_tables.h"

#include "chem/rdkit_adapter.h"

namespace thornring {

namespace {

// The order is tied to addEnd: after the vertices come three cells for the least end, then three
// for the greatest.
const std::vector<std::string> kExtremesColumns = {"vertices", "min", "min_count", "min_smiles",
                                                   "max", "max_count", "max_smiles"};
const std::vector<std::string> kRegionColumns = {"value_a", "value_b", "count", "smiles"};

// The count column appears under the same flag by which the spectrum tables add their third cell,
// so header and rows stay equally wide.
std::vector<std::string> spectrumColumns(bool counts) {
  if (counts) return {"vertices", "value", "count"};
  return {"vertices", "value"};
}

// An extreme's three cells: its value, how many molecules take it and one of them.
template <typename End, typename Value>
void addEnd(std::vector<std::string>& row, const std::optional<End>& end, Value value) {
  // A missing end still takes three empty cells; without them the greatest end would slide into
  // the min columns.
  if (!end) {
    row.insert(row.end(), 3, std::string());
    return;
  }
  row.insert(row.end(), {value(end->value), end->molecules.str(), canonicalSmiles(end->example)});
}

}  // namespace

Table extremesTable(const std::vector<ExtremesRow>& rows, int digits) {
  Table table{kExtremesColumns, {}, {}};
  // Passing the formatting in lets addEnd serve both this number type and the square-root sums of
  // the distance tables.
  const auto value = [digits](const RadicalSum& x) { return x.decimal(digits); };
  for (const ExtremesRow& row : rows) {
    std::vector<std::string> cells = {std::to_string(row.vertices)};
    addEnd(cells, row.least, value);
    addEnd(cells, row.greatest, value);
    table.rows.push_back(std::move(cells));
  }
  return table;
}

// The same vertices figure is repeated in every row. With counts set, molecules must run parallel
// to values; without it, molecules is not read.
Table spectrumTable(const IndexSpectrum& spectrum, int vertices, bool counts, int digits) {
  Table table{spectrumColumns(counts), {}, {}};
  for (std::size_t i = 0; i < spectrum.values.size(); ++i) {
    table.rows.push_back({std::to_string(vertices), spectrum.value(i).decimal(digits)});
    if (counts) table.rows.back().push_back(spectrum.molecules[i].str());
  }
  return table;
}

// Count and example may be absent independently of each other, and each then leaves its cell
// empty.
Table regionTable(const std::vector<RegionPoint>& rows, int digits) {
  Table table{kRegionColumns, {}, {}};
  for (const RegionPoint& p : rows)
    table.rows.push_back({p.a.decimal(digits), p.b.decimal(digits), p.molecules ? p.molecules->str() : std::string(),
                          p.example ? canonicalSmiles(*p.example) : std::string()});
  return table;
}

// Every row has 14 fields, so 13 commas. Rows begin with their newline, so the text ends without
// one.
std::string polytopeCsv(const EdgePolytope& polytope) {
  std::string text = "kind,m11,m12,m13,m14,m22,m23,m24,m33,m34,m44,bound,count,smiles";
  const auto relation = [&](const char* kind, const EdgeRelation& r) {
    text += std::string("\n") + kind;
    for (const BigInt& c : r.coefficients) text += "," + c.str();
    // The two closing commas leave count and smiles empty, as a relation has neither.
    text += "," + r.bound.str() + ",,";
  };
  for (const EdgeRelation& e : polytope.equalities) relation("equality", e);
  for (const EdgeRelation& f : polytope.facets) relation("facet", f);
  for (const PolytopeCorner& c : polytope.corners) {
    text += "\ncorner";
    for (const int m : c.edges) text += "," + std::to_string(m);
    // The doubled comma skips the bound, which a corner does not have.
    text += ",," + c.molecules.str() + "," + canonicalSmiles(c.example);
  }
  return text;
}

// A whole number is written without decimals whatever digits says: 12 stays 12, while 7/2 goes
// through decimal(digits). isRational is asked first, so that rational() is read only for a
// rational value.
std::string distanceValueCsv(const SquareRootSum& value, int digits) {
  if (value.isRational() && denominator(value.rational()) == 1) return numerator(value.rational()).str();
  return value.decimal(digits);
}

Table distanceExtremesTable(const std::vector<DistanceExtremesRow>& rows, int digits) {
  Table table{kExtremesColumns, {}, {}};
  const auto value = [digits](const SquareRootSum& x) { return distanceValueCsv(x, digits); };
  for (const DistanceExtremesRow& row : rows) {
    if (!row.refusal.empty()) {
      // Refused sizes get no row, and only the first one met leaves a remark. Its wording relies
      // on rows in ascending order with every later size refused too: a first refusal at 40 reads
      // "from 40 vertices on".
      if (table.remarks.empty()) table.remarks.push_back("from " + std::to_string(row.vertices) + " vertices on: " + row.refusal);
      continue;
    }
    std::vector<std::string> cells = {std::to_string(row.vertices)};
    addEnd(cells, row.least, value);
    addEnd(cells, row.greatest, value);
    table.rows.push_back(std::move(cells));
  }
  return table;
}

Table distanceSpectrumTable(const DistanceSpectrum& spectrum, int vertices, bool counts, int digits) {
  Table table{spectrumColumns(counts), {}, {}};
  for (std::size_t i = 0; i < spectrum.values.size(); ++i) {
    table.rows.push_back({std::to_string(vertices), distanceValueCsv(spectrum.values[i], digits)});
    if (counts) table.rows.back().push_back(spectrum.molecules[i].str());
  }
  return table;
}

// Without examples the smiles column stays but its cells are empty, and no SMILES is computed. The
// count is written in every row, unlike in regionTable.
Table distanceRegionTable(const std::vector<DistanceRegionPoint>& rows, bool examples, int digits) {
  Table table{kRegionColumns, {}, {}};
  for (const DistanceRegionPoint& p : rows)
    table.rows.push_back({distanceValueCsv(p.a, digits), distanceValueCsv(p.b, digits), p.molecules.str(),
                          examples ? canonicalSmiles(p.example) : std::string()});
  return table;
}

// These wrappers add nothing of their own, so a change to columns or number format belongs in the
// table functions and reaches the CSV from there.
std::string extremesCsv(const std::vector<ExtremesRow>& rows, int digits) { return csvText(extremesTable(rows, digits)); }
std::string spectrumCsv(const IndexSpectrum& spectrum, int vertices, bool counts, int digits) {
  return csvText(spectrumTable(spectrum, vertices, counts, digits));
}
std::string regionCsv(const std::vector<RegionPoint>& rows, int digits) { return csvText(regionTable(rows, digits)); }
std::string distanceExtremesCsv(const std::vector<DistanceExtremesRow>& rows, int digits) {
  return csvText(distanceExtremesTable(rows, digits));
}
std::string distanceSpectrumCsv(const DistanceSpectrum& spectrum, int vertices, bool counts, int digits) {
  return csvText(distanceSpectrumTable(spectrum, vertices, counts, digits));
}
std::string distanceRegionCsv(const std::vector<DistanceRegionPoint>& rows, bool examples, int digits) {
  return csvText(distanceRegionTable(rows, examples, digits));
}

}  // namespace thornring
