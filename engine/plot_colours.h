#pragma once
// The colours of every picture of values, the window's charts and the
// Python module's plots alike, so that a colour means the same in both:
// classes of how many molecules share a value, by powers of ten, and the
// lines and marks drawn over them.

#include <array>
#include <cstddef>

namespace thornring {

struct Rgb {
  int red = 0, green = 0, blue = 0;
};

inline constexpr std::size_t kCountClasses = 6;
// The least decade of a count in each class: 1 … 9, 10 … 999, 10³ … 10⁶,
// 10⁶ … 10¹², 10¹² … 10²⁴, 10²⁴ or more.
inline constexpr std::array<int, kCountClasses> kCountClassFloors = {0, 1, 3, 6, 12, 24};
// Viridis at 0, 0.2, 0.4, 0.6, 0.75 and 0.9: lightness rises by 11 … 17 units
// of CIE L* from class to class, so neighbouring classes stay apart even in
// a dense column, also in grey and for colour-blind readers.
inline constexpr std::array<Rgb, kCountClasses> kCountClassColours = {
    {{0x44, 0x01, 0x54}, {0x41, 0x44, 0x87}, {0x2a, 0x78, 0x8e}, {0x22, 0xa8, 0x84}, {0x5e, 0xc9, 0x62}, {0xbd, 0xdf, 0x26}}};
inline constexpr Rgb kUncountedRgb = {0x1f, 0x5f, 0xbf};  // values whose counts are not known
inline constexpr Rgb kCurrentRgb = {0xd6, 0x00, 0x1c};    // the value the question asks about
inline constexpr Rgb kLeastRgb = {0x00, 0x6d, 0x2c};      // the least value's line
inline constexpr Rgb kGreatestRgb = {0x99, 0x34, 0x04};   // the greatest value's line
inline constexpr Rgb kHullRgb = {0x00, 0x6d, 0x2c};       // a region's convex hull

// The colour class of a count with `decade` + 1 decimal digits.
constexpr std::size_t countClassOf(int decade) {
  std::size_t c = 0;
  while (c + 1 < kCountClasses && decade >= kCountClassFloors[c + 1]) ++c;
  return c;
}

}  // namespace thornring
