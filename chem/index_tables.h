#pragma once
// The tables of the extremes, the spectra and the region two indices reach,
// with a canonical SMILES for each molecule: what `thornring-ask extremes`,
// `spectrum` and `region` print (CSV) and write in a batch (JSON), what the
// plot window exports and what Python reads, from one place.

#include <string>
#include <vector>

#include "core/table.h"
#include "engine/distance_questions.h"
#include "engine/index/questions.h"
#include "engine/index/region.h"
#include "engine/polytope.h"

namespace thornring {

// "vertices,min,min_count,min_smiles,max,max_count,max_smiles", then a row
// per size; values with `digits` decimals, empty fields where no molecule has the size.
Table extremesTable(const std::vector<ExtremesRow>& rows, int digits = 6);
std::string extremesCsv(const std::vector<ExtremesRow>& rows, int digits = 6);

// "vertices,value" (with counts ",count"), then a row per value of the spectrum.
Table spectrumTable(const IndexSpectrum& spectrum, int vertices, bool counts, int digits = 6);
std::string spectrumCsv(const IndexSpectrum& spectrum, int vertices, bool counts, int digits = 6);

// "value_a,value_b,count,smiles", then a row per pair (or per corner of the
// hull, in order round it); a count or SMILES not asked for is left empty.
Table regionTable(const std::vector<RegionPoint>& rows, int digits = 6);
std::string regionCsv(const std::vector<RegionPoint>& rows, int digits = 6);

// "kind,m11,…,m44,bound,count,smiles", then a row per equality (`equality`:
// its coefficients and right side), per facet (`facet`: Σ coefficient ·
// count <= bound) and per corner (`corner`: its counts, how many molecules
// have them and one molecule's SMILES).
std::string polytopeCsv(const EdgePolytope& polytope);

// The same three tables for a distance-based index: whole values as they
// are, others with `digits` decimals. Sizes beyond reach end the extremes'
// table with a comment line saying so.
std::string distanceValueCsv(const SquareRootSum& value, int digits);
Table distanceExtremesTable(const std::vector<DistanceExtremesRow>& rows, int digits = 6);
Table distanceSpectrumTable(const DistanceSpectrum& spectrum, int vertices, bool counts, int digits = 6);
Table distanceRegionTable(const std::vector<DistanceRegionPoint>& rows, bool examples, int digits = 6);
std::string distanceExtremesCsv(const std::vector<DistanceExtremesRow>& rows, int digits = 6);
std::string distanceSpectrumCsv(const DistanceSpectrum& spectrum, int vertices, bool counts, int digits = 6);
std::string distanceRegionCsv(const std::vector<DistanceRegionPoint>& rows, bool examples, int digits = 6);

}  // namespace thornring
