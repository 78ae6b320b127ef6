#pragma once
// A degree-based index read letter by letter round the ring: each letter (a
// ring vertex with its thorns) adds its carbons and the value of its thorns'
// bonds, each ring edge the value of its two end degrees, all as whole-number
// codes of the index (molecule/degree_index.h). The extremes, the searches
// and the spectra of any index are built on this table.

#include <array>
#include <vector>

#include "molecule/degree_index.h"
#include "molecule/molecule.h"

namespace thornring {

// Carbons and coded value together: what a part of a ring adds.
struct IndexTotals {
  int carbons = 0;
  CodedValue value{};

  IndexTotals& operator+=(const IndexTotals& other) {
    carbons += other.carbons;
    for (int b = 0; b < kMaxBasis; ++b) value[static_cast<std::size_t>(b)] += other.value[static_cast<std::size_t>(b)];
    return *this;
  }
  friend IndexTotals operator+(IndexTotals a, const IndexTotals& b) { return a += b; }
  IndexTotals twice() const { return *this + *this; }
  friend bool operator==(const IndexTotals&, const IndexTotals&) = default;
};

// Numbers of bonds of each type, m11 … m44: every index's value follows from them.
using EdgeCounts = std::array<int, kEdgeTypes>;

struct IndexLetter {
  RingVertex vertex;
  int state = 0;  // its degree less two: 0, 1, 2
  IndexTotals local;
  EdgeCounts edges{};  // its thorns' bonds
};

struct IndexLetters {
  IndexCoding coding;
  unsigned thornMask = 0;
  std::vector<IndexLetter> letters;  // in RingVertex order
  std::array<std::array<IndexTotals, 3>, 3> ringEdge{};  // carbons 0

  const IndexTotals& edge(int a, int b) const {
    return ringEdge[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)];
  }
  // Whether a is smaller, equal or larger than b as values of the index.
  int compare(const CodedValue& a, const CodedValue& b) const { return coding.compare(a, b); }
};

// Throws InputError as codingOf() does, or for a mask beyond eight bits.
IndexLetters indexLetters(const DegreeIndex& index, unsigned thornMask);

// The totals of a whole ring word, its closing edge included.
IndexTotals wordTotals(const IndexLetters& letters, const std::vector<RingVertex>& word);

// Coded values as single whole numbers: each coordinate's range over every
// walk of up to `bonds` bonds, laid out one after another. Adding a value to
// a place moves it by a constant, so sorted places stay sorted.
class CodedBox {
 public:
  __extension__ typedef __int128 Key;

  // Throws BeyondReach (kBeyondKeys) when the box does not fit in 126 bits.
  CodedBox(const IndexLetters& letters, int bonds);

  Key place(const CodedValue& value) const;
  Key shift(const CodedValue& value) const;  // what adding `value` does to a place
  CodedValue value(Key key) const;

 private:
  int dims_;
  std::array<long long, kMaxBasis> low_{};
  std::array<Key, kMaxBasis> stride_{};
};

// The value coded for these bond counts.
CodedValue codedValue(const IndexCoding& coding, const EdgeCounts& edges);

// The type of a ring edge between letters of states a and b.
int ringEdgeType(int a, int b);

}  // namespace thornring
