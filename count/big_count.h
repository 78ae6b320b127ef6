#pragma once
// Whole numbers of any size for counting molecules: more than 10^35
// molecules have 100 carbons, far past 64 bits.
//
// BigCount is Boost.Multiprecision's cpp_int: header-only (nothing to link,
// the sanitizer and fuzz builds take it as they are), exact at any size, and
// quick at the sizes met here (a few hundred bits; a few thousand for the
// largest vertex-degree questions). Every count handed out is a BigCount.
//
// Count192 is the cell of the edge-index tables, summed hundreds of millions
// of times when a table is built: three 64-bit words added in line, with no
// allocation and no call. 192 bits hold every such cell: with at most 101
// carbons there are fewer than 2^125 ring words, and a cell weighs each by
// at most nine carbons.

#include <cstdint>

#include <boost/multiprecision/cpp_int.hpp>

namespace thornring {

using BigCount = boost::multiprecision::cpp_int;

struct Count192 {
  // GCC and Clang's 128-bit integer carries the sums between words.
  __extension__ typedef unsigned __int128 Wide;

  std::uint64_t low = 0, middle = 0, high = 0;

  Count192() = default;
  Count192(std::uint64_t value) : low(value) {}  // NOLINT: a count from a small number

  Count192& operator+=(const Count192& other) {
    const Wide first = static_cast<Wide>(low) + other.low;
    const Wide second =
        static_cast<Wide>(middle) + other.middle + static_cast<std::uint64_t>(first >> 64);
    low = static_cast<std::uint64_t>(first);
    middle = static_cast<std::uint64_t>(second);
    high += other.high + static_cast<std::uint64_t>(second >> 64);
    return *this;
  }
  // Only ever takes back what was added before, so it never goes below 0.
  Count192& operator-=(std::uint64_t value) {
    const bool borrow = low < value;
    low -= value;
    if (borrow && middle-- == 0) --high;
    return *this;
  }
  // times is small (a letter's carbons or multiplicity).
  Count192 times(std::uint32_t factor) const {
    const Wide first = static_cast<Wide>(low) * factor;
    const Wide second =
        static_cast<Wide>(middle) * factor + static_cast<std::uint64_t>(first >> 64);
    Count192 out;
    out.low = static_cast<std::uint64_t>(first);
    out.middle = static_cast<std::uint64_t>(second);
    out.high = high * factor + static_cast<std::uint64_t>(second >> 64);
    return out;
  }
  bool isZero() const { return (low | middle | high) == 0; }

  // *this += factor · other, or false (and *this unchanged) when the sum
  // would not fit in 192 bits; for tables that may pass 101 carbons.
  bool addChecked(const Count192& other, std::uint32_t factor) {
    const Wide first = static_cast<Wide>(other.low) * factor + low;
    const Wide second = static_cast<Wide>(other.middle) * factor + middle + static_cast<std::uint64_t>(first >> 64);
    const Wide third = static_cast<Wide>(other.high) * factor + high + static_cast<std::uint64_t>(second >> 64);
    if (third >> 64) return false;
    low = static_cast<std::uint64_t>(first);
    middle = static_cast<std::uint64_t>(second);
    high = static_cast<std::uint64_t>(third);
    return true;
  }

  BigCount toBig() const {
    BigCount out = high;
    out <<= 64;
    out |= middle;
    out <<= 64;
    out |= low;
    return out;
  }
};

}  // namespace thornring
