#pragma once
// What the plot of attainable values shows, without any drawing: for every
// size the attainable values and, once counted, the molecules of each; the
// decade of a count (the plot's colour classes); the point or stick nearest a
// place; and the plot's CSV, written with the command line's rows.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/index_values.h"
#include "engine/spectrum_index.h"

namespace thornring {

class SpectrumPlotData {
 public:
  static constexpr int kFirstSize = kSpectrumFewestVertices;
  static constexpr int kLastSize = kSpectrumMostVertices;

  // The values of every size at once (they are quick); counts come later.
  void reset(SpectrumIndex index, unsigned thornMask);
  // The counts of every size; a refusal of any size keeps none.
  void setCounts(std::vector<ValueCounts> counts);

  SpectrumIndex index() const { return index_; }
  const std::vector<int>& valuesAt(int vertices) const;
  bool countsKnown() const { return countsKnown_; }
  // Empty while counting or when the counting was refused.
  const std::vector<ValueCounts>& counts() const { return counts_; }
  const std::string& refusal() const { return refusal_; }
  // The counts at one size; nullptr while there are none.
  const ValueCounts* countsAt(int vertices) const;
  const BigCount* countOf(int vertices, int value) const;

  // The number of decimal digits of a count less one.
  static int decadeOf(const BigCount& count) { return static_cast<int>(count.str().size()) - 1; }
  // Whole units on the axis: a value of 2+72/144 stands at 2.5.
  double inWholes(int value) const;
  int fromWholes(double wholes) const;

  // The point (vertices, value) nearest (x, y) within the ellipse of half
  // widths dx (vertices) and dy (whole units), if any.
  std::optional<std::pair<int, int>> pointNear(double x, double y, double dx, double dy) const;
  // The value at `vertices` nearest x (whole units), within reach.
  std::optional<int> stickNear(int vertices, double x, double reach) const;

  // "vertices,value,count", then a row per value of one size or of every
  // size; the count is empty while unknown.
  std::string csv(std::optional<int> onlyVertices) const;

 private:
  SpectrumIndex index_ = SpectrumIndex::EdgeZagreb;
  std::vector<std::vector<int>> values_;
  std::vector<ValueCounts> counts_;
  bool countsKnown_ = false;
  std::string refusal_;
};

}  // namespace thornring
