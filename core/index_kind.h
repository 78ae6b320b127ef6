#pragma once
// The three edge indices. The question record carries the window's number
// (1, 2, 3; 0 when no index option is on); everything else uses this enum.

#include <optional>
#include <string>
#include <string_view>

#include "core/limits.h"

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

// The largest value the window's lists can enter for the kind, in its unit:
// 1600; 50 + 143/144; 71 + 99/100.
constexpr int indexWindowMaximum(IndexKind kind) {
  switch (kind) {
    case IndexKind::Zagreb: return limits::kMaxZagreb;
    case IndexKind::ModifiedZagreb: return limits::kMaxEdgeModified144;
    case IndexKind::Randic: return limits::kMaxRandic100;
  }
  return 0;
}

// A value in 1/144 as the window enters it: "W+F/144".
inline std::string modified144Text(int value) {
  return std::to_string(value / 144) + "+" + std::to_string(value % 144) + "/144";
}

// The same value as a decimal with six places, rounded half up (no value in
// 144ths lies exactly half way): "1.500000" for 1+72/144, so that a
// spreadsheet can sort what the notation cannot.
inline std::string modified144Decimal(int value) {
  const long long millionths = (static_cast<long long>(value) * 2'000'000 + 144) / 288;
  const std::string fraction = std::to_string(millionths % 1'000'000);
  return std::to_string(millionths / 1'000'000) + "." + std::string(6 - fraction.size(), '0') + fraction;
}

// A value in hundredths with two decimals: "4.90".
inline std::string hundredthsText(int value) {
  const int hundredths = value % 100;
  return std::to_string(value / 100) + (hundredths < 10 ? ".0" : ".") + std::to_string(hundredths);
}

// A value of the kind in the window's notation: whole units; W+F/144; two decimals.
inline std::string indexValueText(IndexKind kind, int value) {
  switch (kind) {
    case IndexKind::Zagreb: return std::to_string(value);
    case IndexKind::ModifiedZagreb: return modified144Text(value);
    case IndexKind::Randic: return hundredthsText(value);
  }
  return std::to_string(value);
}

}  // namespace thornring
