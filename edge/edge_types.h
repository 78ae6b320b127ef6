#pragma once
// Edge-type questions: the ten numbers mij of edges joining a vertex of
// degree i to one of degree j.
//
// TestA is the entry. It and TestB and TestC rewrite the eight thorn kinds
// into four (methyl, ethyl, isopropyl, (1,1-dimethyl-ethyl)) by cutting
// thorns down, trying every possible number of cut thorns; TestD, TestE and
// TestF split the remaining thorns between ring vertices of degree 3 and 4
// and check the ring that is left; TestG5 is TestD's last resort, a pair of
// bounds on one remaining count. All are pure functions returning 1 or 0.
//
// Flags are 0 (forbidden) or 1 (allowed); the isopropyl flag (TestB's and
// TestC's i4, TestD's j3) may also be 2: isopropyl-thorns are forbidden as
// such, and the only ones are the r (1-methyl-propyl)-thorns counted as
// isopropyl-thorns. s counts (2-methyl-propyl)-thorns counted as ethyl-thorns.

#include <cstdint>

namespace thornring {

std::int16_t TestA(std::int16_t i1, std::int16_t i2, std::int16_t i3, std::int16_t i4,
                   std::int16_t i5, std::int16_t i6, std::int16_t i7, std::int16_t i8,
                   std::int16_t m11, std::int16_t m12, std::int16_t m13, std::int16_t m14,
                   std::int16_t m22, std::int16_t m23, std::int16_t m24, std::int16_t m33,
                   std::int16_t m34, std::int16_t m44);

std::int16_t TestB(std::int16_t i1, std::int16_t i2, std::int16_t i3, std::int16_t i4,
                   std::int16_t i5, std::int16_t i6, std::int16_t i8, std::int16_t m11,
                   std::int16_t m12, std::int16_t m13, std::int16_t m14, std::int16_t m22,
                   std::int16_t m23, std::int16_t m24, std::int16_t m33, std::int16_t m34,
                   std::int16_t m44, std::int16_t r);

std::int16_t TestC(std::int16_t j2, std::int16_t i1, std::int16_t i4, std::int16_t i6,
                   std::int16_t i8, std::int16_t m11, std::int16_t m12, std::int16_t m13,
                   std::int16_t m14, std::int16_t m22, std::int16_t m23, std::int16_t m24,
                   std::int16_t m33, std::int16_t m34, std::int16_t m44, std::int16_t r);

std::int16_t TestD(std::int16_t j1, std::int16_t j2, std::int16_t j3, std::int16_t j4,
                   std::int16_t m11, std::int16_t m12, std::int16_t m13, std::int16_t m14,
                   std::int16_t m22, std::int16_t m23, std::int16_t m24, std::int16_t m33,
                   std::int16_t m34, std::int16_t m44, std::int16_t r, std::int16_t s);

// Checks one split: x and y isopropyl-thorns on ring vertices of degree 3
// and 4, z (1,1-dimethyl-ethyl)-thorns on ring vertices of degree 4, u
// ethyl-thorns on ring vertices of degree 3. m11 is not used.
std::int16_t TestE(std::int16_t j1, std::int16_t j2, std::int16_t j3, std::int16_t j4,
                   std::int16_t m11, std::int16_t m12, std::int16_t m13, std::int16_t m14,
                   std::int16_t m22, std::int16_t m23, std::int16_t m24, std::int16_t m33,
                   std::int16_t m34, std::int16_t m44, std::int16_t n3, std::int16_t r,
                   std::int16_t s, std::int16_t x, std::int16_t y, std::int16_t z,
                   std::int16_t u);

// Can a ring have exactly these numbers of 2-2, 2-3, 2-4, 3-3, 3-4 and 4-4 edges?
std::int16_t TestF(std::int16_t x22, std::int16_t x23, std::int16_t x24, std::int16_t x33,
                   std::int16_t x34, std::int16_t x44);

// m11 and s are accepted and not used.
std::int16_t TestG5(std::int16_t j1, std::int16_t j2, std::int16_t j3, std::int16_t j4,
                    std::int16_t m11, std::int16_t m12, std::int16_t m13, std::int16_t m14,
                    std::int16_t m22, std::int16_t m23, std::int16_t m24, std::int16_t m33,
                    std::int16_t m34, std::int16_t m44, std::int16_t n3, std::int16_t r,
                    std::int16_t s);

// v rounded to the nearest integer, an exact half to the even neighbour
// (1.5 -> 2, 2.5 -> 2, -0.5 -> 0), whatever the floating-point rounding mode.
// Throws ArithmeticError when the result does not fit 16 bits.
std::int16_t roundHalfEven16(double v);

}  // namespace thornring
