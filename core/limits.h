#pragma once
// The largest value each of the window's lists offers. The lists, the
// command-line parser and the value formatters all read them from here.

namespace thornring::limits {

inline constexpr int kMaxCount = 250;          // n1 ... n4 and m11 ... m44
inline constexpr int kMaxVertices = 100;       // every number-of-vertices list
inline constexpr int kMaxZagreb = 1600;        // edge Zagreb and vertex M1
inline constexpr int kMaxEdgeModifiedWhole = 50;     // whole part of edge modified Zagreb
inline constexpr int kMaxVertexModifiedWhole = 100;  // whole part of modified M1
inline constexpr int kMaxFraction144 = 143;    // 144ths of either modified Zagreb
inline constexpr int kMaxRandicWhole = 71;     // whole part of Randic
inline constexpr int kMaxHundredths = 99;      // hundredths of Randic

// Largest composed values: whole × 144 + 144ths, whole × 100 + hundredths.
inline constexpr int kMaxEdgeModified144 = kMaxEdgeModifiedWhole * 144 + kMaxFraction144;
inline constexpr int kMaxVertexModified144 = kMaxVertexModifiedWhole * 144 + kMaxFraction144;
inline constexpr int kMaxRandic100 = kMaxRandicWhole * 100 + kMaxHundredths;

// The sizes the tables of the index, count and joint engines reach: a ring
// of three is the smallest molecule; 101 carbons keep every count of a
// table cell within 192 bits and every coded sum over the bonds within 64.
inline constexpr int kFewestVertices = 3;
inline constexpr int kMostTabledVertices = 101;

}  // namespace thornring::limits
