#pragma once
// The values one index takes over the molecules of the class, for each
// number of vertices, and how many molecules share each value: what the plot
// of attainable values and `thornring-ask spectrum --counts` show.
//
// Five indices: the three edge indices and the vertex indices M1 and
// modified M1. Values are integers in the index's unit (whole units, 1/144,
// or hundredths), as the window's lists compose them.

#include <optional>
#include <string>
#include <vector>

#include "core/question.h"
#include "count/big_count.h"
#include "engine/spectrum_index.h"
#include "molecule/degree_index.h"

namespace thornring {

// The question asking whether some molecule with `vertices` vertices has
// `value`: an edge-index question, or a vertex-degree question prescribing
// the number of vertices and M1 (or modified M1).
Question spectrumQuestion(SpectrumIndex index, const ThornSet& thorns, int vertices, int value);

// The index and the number of vertices a question asks about, when it names
// one of the five indices (a vertex-degree question prescribing M1 or
// modified M1; M1 wins when both are). vertices is -1 when not prescribed.
struct SpectrumPoint {
  SpectrumIndex index;
  int vertices = -1;
  int value = 0;
};
std::optional<SpectrumPoint> spectrumPointOf(const Question& question);

// The five as indices of the index table, for the questions about any index.
DegreeIndex degreeIndexOf(SpectrumIndex index);

// Bit k-1 set exactly when thorn kind k is allowed (its flag equals 1).
unsigned thornMaskOf(const ThornSet& thorns);

// The attainable values with `vertices` vertices, increasing, up to the
// window's maximum; empty outside 3 ... 100. The edge indices read the cached
// spectrum; the vertex indices run over the degree counts that the
// decision procedure accepts. Throws InputError for a mask beyond 8 bits.
std::vector<int> attainableValues(SpectrumIndex index, unsigned thornMask, int vertices);

struct ValueCount {
  int value = 0;
  BigCount count;  // at least 1
};

// How many molecules with one number of vertices take each attainable value.
struct ValueCounts {
  int vertices = 0;
  std::vector<ValueCount> values;  // increasing values, every attainable one
  BigCount molecules;              // the sum of the counts
  BigCount alone;                  // molecules no other molecule shares its value with
  // When set, nothing was counted (values is empty) and this says why.
  std::string refusal;

  // The share of the molecules whose value no other molecule of that size
  // has; 0 when there is no molecule.
  double discriminatingPower() const;
};

// The counts at one number of vertices (3 ... 100). Each equals
// countMolecules() of spectrumQuestion() for that value.
ValueCounts indexValueCounts(SpectrumIndex index, unsigned thornMask, int vertices);

// The counts at every number of vertices 3 ... 100, entry v - 3, sharing the
// tables between the sizes.
std::vector<ValueCounts> indexValueCountsBySize(SpectrumIndex index, unsigned thornMask);

// Empties the cache of vertex-degree tables, so that the next count is cold
// (the edge indices' tables have their own: clearEdgeIndexWordSumCache).
void clearVertexValueCountCache();

}  // namespace thornring
