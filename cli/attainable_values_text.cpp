/*
 * Writes the attainable values of an index as text or as a table, with or without the number of
 * molecules for each value. spectrumText sends CSV through spectrumTable and plain text through
 * valuesText or countsText. Both forms take their counts from countsOf, which throws when a size
 * is refused, so no partial counts are shown.
 */
#include <string>
#include <vector>

#include "cli/ask.h"
#include "cli/words/options.h"
#include "engine/index_values.h"

namespace thornring::cli {

namespace {

std::string windowNotation(SpectrumIndex index, int value) { return spectrumValueText(index, value); }

// Joining runs relies on ascending values. For 20, 23, 24 the first pass writes 20; the second
// starts at 23, moves last to 24 and writes 23-24.
std::string spectrumLine(SpectrumIndex index, int v, const std::vector<int>& values) {
  std::string line = "v=" + std::to_string(v) + ":";
  bool first = true;
  for (size_t i = 0; i < values.size();) {
    size_t last = i;
    while (last + 1 < values.size() && values[last + 1] == values[last] + 1) ++last;
    line += first ? " " : ", ";
    line += windowNotation(index, values[i]);
    if (last > i) line += "-" + windowNotation(index, values[last]);
    first = false;
    i = last + 1;
  }
  // Still being first means the loop wrote nothing, so the size reads "v=5: none".
  return first ? line + " none" : line;
}

// The sizes asked: one, or every ring size the lists offer.
std::vector<int> sizesOf(const SpectrumRequest& request) {
  if (request.vertices >= 0) return {request.vertices};
  std::vector<int> sizes;
  for (int v = kSpectrumFewestVertices; v <= kSpectrumMostVertices; ++v) sizes.push_back(v);
  return sizes;
}

// The break goes before each later line, so the text ends without one.
void appendLine(std::string& text, const std::string& line) {
  if (!text.empty()) text += '\n';
  text += line;
}

std::string valuesText(const SpectrumRequest& request, unsigned mask) {
  std::string text;
  for (const int v : sizesOf(request)) appendLine(text, spectrumLine(request.index, v, attainableValues(request.index, mask, v)));
  return text;
}

// One refused size refuses the whole request: the refusals are checked before anything is
// returned.
std::vector<ValueCounts> countsOf(const SpectrumRequest& request, unsigned mask) {
  std::vector<ValueCounts> counts;
  if (request.vertices >= 0)
    counts.push_back(indexValueCounts(request.index, mask, request.vertices));
  else
    counts = indexValueCountsBySize(request.index, mask);
  for (const ValueCounts& size : counts)
    if (!size.refusal.empty()) throw CountRefused(size.refusal);
  return counts;
}

// The lines do not name their size, so this form suits a single number of vertices, which
// parseSpectrum demands.
std::string countsText(const SpectrumRequest& request, unsigned mask) {
  std::string text;
  for (const ValueCounts& size : countsOf(request, mask))
    for (const ValueCount& entry : size.values) appendLine(text, windowNotation(request.index, entry.value) + "\t" + entry.count.str());
  if (text.empty()) return "# no molecule has " + std::to_string(request.vertices) + " vertices";
  return text;
}

// The items are views into csvRow, so each is copied into a string of its own.
std::vector<std::string> cellsOf(const std::string& csvRow) {
  std::vector<std::string> cells;
  for (const std::string_view cell : listItems(csvRow)) cells.emplace_back(cell);
  return cells;
}

}  // namespace

Table spectrumTable(const SpectrumRequest& request) {
  const unsigned mask = thornMaskOf(request.thorns);
  Table table{cellsOf(spectrumCsvHeader(request.index, request.counts)), {}, {}};
  if (request.counts) {
    for (const ValueCounts& size : countsOf(request, mask))
      for (const ValueCount& entry : size.values) {
        table.rows.push_back(cellsOf(spectrumCsvRow(request.index, size.vertices, entry.value)));
        // The row so far holds vertices and value; the count becomes the last cell, matching the
        // header made with counts.
        table.rows.back().push_back(entry.count.str());
      }
    if (table.rows.empty()) table.remarks.push_back("no molecule has " + std::to_string(request.vertices) + " vertices");
    return table;
  }
  // A size without values adds no row here, whereas valuesText writes "none" for it.
  for (const int v : sizesOf(request))
    for (const int value : attainableValues(request.index, mask, v)) table.rows.push_back(cellsOf(spectrumCsvRow(request.index, v, value)));
  return table;
}

std::string spectrumText(const SpectrumRequest& request) {
  if (request.format == SpectrumFormat::Csv) return csvText(spectrumTable(request));
  const unsigned mask = thornMaskOf(request.thorns);
  return request.counts ? countsText(request, mask) : valuesText(request, mask);
}

}  // namespace thornring::cli
