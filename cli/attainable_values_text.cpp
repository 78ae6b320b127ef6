#include <string>

#include "cli/ask.h"
#include "core/index_kind.h"
#include "core/limits.h"
#include "edge/attainable_values.h"

namespace thornring::cli {

namespace {

// The largest value each index's lists can enter.
int windowMaximum(IndexKind kind) {
  switch (kind) {
    case IndexKind::Zagreb: return limits::kMaxZagreb;
    case IndexKind::ModifiedZagreb: return limits::kMaxEdgeModified144;
    case IndexKind::Randic: return limits::kMaxRandic100;
  }
  return 0;
}

// A value in the window's notation: whole units; W+F/144; two decimals.
std::string windowNotation(IndexKind kind, int value) {
  switch (kind) {
    case IndexKind::Zagreb: return std::to_string(value);
    case IndexKind::ModifiedZagreb: {
      const int units = indexUnitsPerWhole(kind);
      return std::to_string(value / units) + "+" + std::to_string(value % units) + "/144";
    }
    case IndexKind::Randic: {
      const int units = indexUnitsPerWhole(kind), hundredths = value % units;
      return std::to_string(value / units) + (hundredths < 10 ? ".0" : ".") + std::to_string(hundredths);
    }
  }
  return {};
}

std::string spectrumLine(IndexKind kind, int v, const EdgeIndexSpectrum& spectrum) {
  std::string line = "v=" + std::to_string(v) + ":";
  const std::vector<int> values = spectrum.values(v);
  bool first = true;
  for (size_t i = 0; i < values.size() && values[i] <= windowMaximum(kind);) {
    size_t last = i;
    while (last + 1 < values.size() && values[last + 1] == values[last] + 1 &&
           values[last + 1] <= windowMaximum(kind))
      ++last;
    line += first ? " " : ", ";
    line += windowNotation(kind, values[i]);
    if (last > i) line += "-" + windowNotation(kind, values[last]);
    first = false;
    i = last + 1;
  }
  return first ? line + " none" : line;
}

}  // namespace

std::string spectrumText(const SpectrumRequest& request) {
  const ThornSet& t = request.thorns;
  const auto spectrum = edgeIndexSpectrum(
      request.kind, allowedThornMask(t.i1, t.i2, t.i3, t.i4, t.i5, t.i6, t.i7, t.i8));
  if (request.vertices >= 0) return spectrumLine(request.kind, request.vertices, *spectrum);
  std::string text;
  for (int v = 3; v <= limits::kMaxVertices; ++v) {
    if (v > 3) text += '\n';
    text += spectrumLine(request.kind, v, *spectrum);
  }
  return text;
}

}  // namespace thornring::cli
