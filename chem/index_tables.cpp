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

std::string polytopeCsv(const EdgePolytope& polytope) {
  std::string text = "kind,m11,m12,m13,m14,m22,m23,m24,m33,m34,m44,bound,count,smiles";
  const auto relation = [&](const char* kind, const EdgeRelation& r) {
    text += std::string("\n") + kind;
    for (const BigInt& c : r.coefficients) text += "," + c.str();
    text += "," + r.bound.str() + ",,";
  };
  for (const EdgeRelation& e : polytope.equalities) relation("equality", e);
  for (const EdgeRelation& f : polytope.facets) relation("facet", f);
  for (const PolytopeCorner& c : polytope.corners) {
    text += "\ncorner";
    for (const int m : c.edges) text += "," + std::to_string(m);
    text += ",," + c.molecules.str() + "," + canonicalSmiles(c.example);
  }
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
