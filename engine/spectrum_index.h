#pragma once
// The five indices whose values a spectrum shows: the three edge indices and
// the vertex indices M1 and modified M1, with their names, units and notation.

#include <optional>
#include <string>
#include <string_view>

#include "core/index_kind.h"
#include "core/limits.h"

namespace thornring {

enum class SpectrumIndex { EdgeZagreb, EdgeModifiedZagreb, EdgeRandic, VertexM1, VertexModifiedM1 };

inline constexpr SpectrumIndex kSpectrumIndices[] = {
    SpectrumIndex::EdgeZagreb, SpectrumIndex::EdgeModifiedZagreb, SpectrumIndex::EdgeRandic,
    SpectrumIndex::VertexM1, SpectrumIndex::VertexModifiedM1};

// The numbers of vertices a spectrum covers: every ring size the lists offer.
inline constexpr int kSpectrumFewestVertices = 3;
inline constexpr int kSpectrumMostVertices = limits::kMaxVertices;

// The edge index behind an edge spectrum; nullopt for the vertex indices.
std::optional<IndexKind> edgeIndexKindOf(SpectrumIndex index);
// "Zagreb", "modified Zagreb", "Randic", "Zagreb M1", "modified Zagreb M1".
std::string_view spectrumIndexName(SpectrumIndex index);
// 1, 144 or 100 units make one whole.
int spectrumUnitsPerWhole(SpectrumIndex index);
// The largest value the window's lists can enter, in the index's unit.
int spectrumWindowMaximum(SpectrumIndex index);
// A value in the window's notation: "23", "2+7/144", "4.90".
std::string spectrumValueText(SpectrumIndex index, int value);

// The spectrum's CSV, shared by the command line and the plot's export: the
// header, then one row per value, "vertices,value" and with counts ",count";
// values written in 144ths have their decimal beside them, "value_decimal".
std::string spectrumCsvHeader(SpectrumIndex index, bool counts);
std::string spectrumCsvRow(SpectrumIndex index, int vertices, int value);

}  // namespace thornring
