#include "chem/index_tables.h"

#include "chem/rdkit_adapter.h"

namespace thornring {

std::string extremesCsv(const std::vector<ExtremesRow>& rows, int digits) {
  std::string text = "vertices,min,min_count,min_smiles,max,max_count,max_smiles";
  for (const ExtremesRow& row : rows) {
    text += "\n" + std::to_string(row.vertices);
    for (const auto& end : {row.least, row.greatest})
      text += end ? "," + end->value.decimal(digits) + "," + end->molecules.str() + "," + canonicalSmiles(end->example)
                  : ",,,";
  }
  return text;
}

std::string spectrumCsv(const IndexSpectrum& spectrum, int vertices, bool counts, int digits) {
  std::string text = counts ? "vertices,value,count" : "vertices,value";
  for (std::size_t i = 0; i < spectrum.values.size(); ++i)
    text += "\n" + std::to_string(vertices) + "," + spectrum.value(i).decimal(digits) +
            (counts ? "," + spectrum.molecules[i].str() : "");
  return text;
}

std::string regionCsv(const std::vector<RegionPoint>& rows, int digits) {
  std::string text = "value_a,value_b,count,smiles";
  for (const RegionPoint& p : rows)
    text += "\n" + p.a.decimal(digits) + "," + p.b.decimal(digits) + "," + (p.molecules ? p.molecules->str() : std::string()) +
            "," + (p.example ? canonicalSmiles(*p.example) : std::string());
  return text;
}

std::string distanceValueCsv(const SquareRootSum& value, int digits) {
  if (value.isRational() && denominator(value.rational()) == 1) return numerator(value.rational()).str();
  return value.decimal(digits);
}

std::string distanceExtremesCsv(const std::vector<DistanceExtremesRow>& rows, int digits) {
  std::string text = "vertices,min,min_count,min_smiles,max,max_count,max_smiles", beyond;
  for (const DistanceExtremesRow& row : rows) {
    if (!row.refusal.empty()) {
      if (beyond.empty()) beyond = "\n# from " + std::to_string(row.vertices) + " vertices on: " + row.refusal;
      continue;
    }
    text += "\n" + std::to_string(row.vertices);
    for (const auto& end : {row.least, row.greatest})
      text += end ? "," + distanceValueCsv(end->value, digits) + "," + end->molecules.str() + "," + canonicalSmiles(end->example)
                  : ",,,";
  }
  return text + beyond;
}

std::string distanceSpectrumCsv(const DistanceSpectrum& spectrum, int vertices, bool counts, int digits) {
  std::string text = counts ? "vertices,value,count" : "vertices,value";
  for (std::size_t i = 0; i < spectrum.values.size(); ++i)
    text += "\n" + std::to_string(vertices) + "," + distanceValueCsv(spectrum.values[i], digits) +
            (counts ? "," + spectrum.molecules[i].str() : "");
  return text;
}

std::string distanceRegionCsv(const std::vector<DistanceRegionPoint>& rows, bool examples, int digits) {
  std::string text = "value_a,value_b,count,smiles";
  for (const DistanceRegionPoint& p : rows)
    text += "\n" + distanceValueCsv(p.a, digits) + "," + distanceValueCsv(p.b, digits) + "," + p.molecules.str() + "," +
            (examples ? canonicalSmiles(p.example) : std::string());
  return text;
}

}  // namespace thornring
