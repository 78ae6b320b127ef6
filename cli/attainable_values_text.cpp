#include <string>

#include "cli/ask.h"
#include "core/index_kind.h"
#include "core/limits.h"
#include "edge/attainable_values.h"

namespace thornring::cli {

namespace {

int windowMaximum(IndexKind kind) { return indexWindowMaximum(kind); }

std::string windowNotation(IndexKind kind, int value) { return indexValueText(kind, value); }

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
