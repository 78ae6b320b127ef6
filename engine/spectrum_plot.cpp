/*
 * Keeps the plotted values and molecule counts by size and answers lookups on them. Both lists are
 * indexed by the number of vertices less kFirstSize. reset() fills the values and drops the old
 * counts, and setCounts() follows it. Values stay whole numbers in the index's unit; only
 * positions on the axis are fractions.
 */
#include "engine/spectrum_plot.h"

#include <algorithm>
#include <cmath>

namespace thornring {

namespace {

std::size_t place(int vertices) { return static_cast<std::size_t>(vertices - SpectrumPlotData::kFirstSize); }

bool inRange(int vertices) {
  return vertices >= SpectrumPlotData::kFirstSize && vertices <= SpectrumPlotData::kLastSize;
}

}  // namespace

void SpectrumPlotData::reset(SpectrumIndex index, unsigned thornMask) {
  index_ = index;
  values_.clear();
  for (int v = kFirstSize; v <= kLastSize; ++v) values_.push_back(attainableValues(index, thornMask, v));
  counts_.clear();
  countsKnown_ = false;
  refusal_.clear();
}

// Expects one entry per size, in order from kFirstSize, because countsAt() finds a size by its
// place. After a refusal countsKnown_ is true all the same, with the counts empty and refusal_
// set.
void SpectrumPlotData::setCounts(std::vector<ValueCounts> counts) {
  counts_ = std::move(counts);
  countsKnown_ = true;
  for (const ValueCounts& size : counts_)
    if (!size.refusal.empty()) refusal_ = size.refusal;
  if (!refusal_.empty()) counts_.clear();
}

// The shared empty list gives the returned reference something lasting to point to for a size out
// of range or before the first reset().
const std::vector<int>& SpectrumPlotData::valuesAt(int vertices) const {
  static const std::vector<int> kNone;
  return inRange(vertices) && place(vertices) < values_.size() ? values_[place(vertices)] : kNone;
}

const ValueCounts* SpectrumPlotData::countsAt(int vertices) const {
  if (!inRange(vertices) || place(vertices) >= counts_.size()) return nullptr;
  return &counts_[place(vertices)];
}

// The binary search needs the entries in ascending order of value. The pointer leads into counts_,
// so it must not be kept across reset() or setCounts().
const BigCount* SpectrumPlotData::countOf(int vertices, int value) const {
  const ValueCounts* size = countsAt(vertices);
  if (!size) return nullptr;
  const auto found = std::lower_bound(size->values.begin(), size->values.end(), value,
                                      [](const ValueCount& e, int v) { return e.value < v; });
  return found != size->values.end() && found->value == value ? &found->count : nullptr;
}

double SpectrumPlotData::inWholes(int value) const {
  return static_cast<double>(value) / spectrumUnitsPerWhole(index_);
}

// Rounds to the nearest unit, since a product such as 4.90 · 100 may fall just beside 490 and
// truncation could lose a unit.
int SpectrumPlotData::fromWholes(double wholes) const {
  return static_cast<int>(std::lround(wholes * spectrumUnitsPerWhole(index_)));
}

// dx and dy must be positive, as the offsets are divided by them. With x = 10.2 and dx = 0.5 only
// size 10 is searched; its ex is −0.4, which leaves ey² at most 0.84.
std::optional<std::pair<int, int>> SpectrumPlotData::pointNear(double x, double y, double dx, double dy) const {
  std::optional<std::pair<int, int>> best;
  double bestDistance = 2.0;  // in half widths
  for (int v = static_cast<int>(std::ceil(x - dx)); v <= static_cast<int>(std::floor(x + dx)); ++v) {
    const std::vector<int>& values = valuesAt(v);
    // One unit wider on both sides, so that rounding drops no value at the rim; the ellipse test
    // below decides.
    const int lowest = fromWholes(y - dy) - 1, highest = fromWholes(y + dy) + 1;
    for (auto it = std::lower_bound(values.begin(), values.end(), lowest); it != values.end() && *it <= highest; ++it) {
      const double ex = (v - x) / dx, ey = (inWholes(*it) - y) / dy;
      const double distance = ex * ex + ey * ey;
      // The distance is squared, which leaves the limit at 1. On a tie the point found first
      // stays.
      if (distance <= 1.0 && distance < bestDistance) {
        bestDistance = distance;
        best = std::make_pair(v, *it);
      }
    }
  }
  return best;
}

std::optional<int> SpectrumPlotData::stickNear(int vertices, double x, double reach) const {
  const ValueCounts* size = countsAt(vertices);
  if (!size) return std::nullopt;
  std::optional<int> best;
  double bestDistance = reach;
  for (const ValueCount& entry : size->values) {
    const double distance = std::abs(inWholes(entry.value) - x);
    // A stick exactly at reach still counts, and of two equally near the later entry wins.
    if (distance <= bestDistance) {
      bestDistance = distance;
      best = entry.value;
    }
  }
  return best;
}

std::string SpectrumPlotData::csv(std::optional<int> onlyVertices) const {
  std::string text = spectrumCsvHeader(index_, true) + "\n";
  const auto rowsOf = [&](int v) {
    for (const int value : valuesAt(v)) {
      const BigCount* count = countOf(v, value);
      // An unknown count leaves its field empty but keeps the comma, so every row has the same
      // columns.
      text += spectrumCsvRow(index_, v, value) + "," + (count ? count->str() : std::string()) + "\n";
    }
  };
  if (onlyVertices) {
    rowsOf(*onlyVertices);
  } else {
    for (int v = kFirstSize; v <= kLastSize; ++v) rowsOf(v);
  }
  return text;
}

}  // namespace thornring
