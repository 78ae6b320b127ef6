#pragma once
// Rows of results (spectra, extremes, regions) as one typed table, written
// from the same rows as CSV for files and the command line, and as JSON for
// a batch and Python: no front end reads another's printed text.

#include <string>
#include <vector>

namespace thornring {

struct Table {
  std::vector<std::string> columns;
  // Each row has a cell per column, as CSV writes it; an empty cell is a
  // value there is none of (a size with no molecule, a count not asked for).
  std::vector<std::vector<std::string>> rows;
  // Said after the rows: sizes beyond reach, a size with no molecule.
  std::vector<std::string> remarks;
};

// The header line, a line per row, then "# remark" lines; no newline after the last.
std::string csvText(const Table& table);

// {"columns": [...], "rows": [{column: cell, ...}, ...], "remarks": [...]}: a
// cell that is a plain decimal number as a JSON number, an empty one as
// null, any other (a SMILES, a fraction) as a string.
std::string jsonText(const Table& table);

}  // namespace thornring
