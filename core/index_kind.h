#pragma once
// The three edge indices. The question record carries the window's number
// (1, 2, 3; 0 when no index option is on); everything else uses this enum.

#include <optional>
#include <string_view>

namespace thornring {

enum class IndexKind { Zagreb = 1, ModifiedZagreb = 2, Randic = 3 };

inline constexpr IndexKind kIndexKinds[] = {IndexKind::Zagreb, IndexKind::ModifiedZagreb,
                                            IndexKind::Randic};

// The window's number of an index kind, and back; 0 and anything else is no kind.
constexpr int indexNumber(IndexKind kind) { return static_cast<int>(kind); }
constexpr std::optional<IndexKind> indexKindOf(int number) {
  if (number < 1 || number > 3) return std::nullopt;
  return static_cast<IndexKind>(number);
}

// Value units: whole units, 1/144, 1/100.
constexpr int indexUnitsPerWhole(IndexKind kind) {
  switch (kind) {
    case IndexKind::Zagreb: return 1;
    case IndexKind::ModifiedZagreb: return 144;
    case IndexKind::Randic: return 100;
  }
  return 1;
}

constexpr std::string_view indexName(IndexKind kind) {
  switch (kind) {
    case IndexKind::Zagreb: return "Zagreb";
    case IndexKind::ModifiedZagreb: return "modified Zagreb";
    case IndexKind::Randic: return "Randic";
  }
  return "";
}

}  // namespace thornring
