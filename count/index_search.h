#pragma once
// Searching the molecules of one size for a value of a degree-based index:
// one whose value lies in a closed range, and the nearest values outside a
// range. A ring word grows letter by letter; a partial word is followed only
// while the least and greatest ways to finish it (count/index_extremes.h)
// can still meet what is sought, and a partial word that ends where another
// already failed (same first and last state, carbons, value and length up to
// three) is not followed again; the last few carbons are looked up in a table
// of every finish. Every answer is exact: a value is found, or none exists,
// or the search gives up after its budget of partial words.

#include <cstddef>
#include <optional>

#include "count/index_extremes.h"

namespace thornring {

// A value the user gave (a range's end), exactly and in floating point.
struct IndexBound {
  RadicalSum exact;
  double approximate = 0;
  double magnitude = 0;  // the sum of its terms' sizes, which bounds its rounding

  explicit IndexBound(const RadicalSum& value);
};

struct IndexFind {
  enum class Status { Found, None, GaveUp };
  Status status = Status::None;
  std::vector<RingVertex> word;  // a ring word with the value found (not canonical)
  CodedValue value{};
};

// Every way to finish a ring within its last few carbons, as values sorted
// in floating point: a search looks its last letters up here instead of
// growing them one by one, and so sees thousands of rings at once.
class IndexCompletions {
 public:
  struct Entry {
    double approximate = 0, magnitude = 0;  // the value, and its terms' sizes (for rounding bounds)
    CodedValue value{};
  };

  // Rests of 0 … maxRest carbons, as far as maxEntries values in all allow.
  IndexCompletions(const IndexLetters& letters, int maxRest, std::size_t maxEntries);

  int reach() const { return reach_; }
  // The finishes after a letter of state `last` back to `first` adding
  // `rest` carbons: r more letters, then the ring edge. letters 0, 1, 2:
  // r = 0, r = 1, r >= 2.
  const std::vector<Entry>& finishes(int first, int last, int rest, int letters) const;
  // The largest magnitude among those finishes.
  double widest(int first, int last, int rest, int letters) const;
  // The letters of one finish with that value (it must be one of them).
  std::vector<std::size_t> finishLetters(int first, int last, int rest, int letters, const CodedValue& value) const;

 private:
  const std::vector<Entry>* cell(int first, int last, int rest, int letters) const;
  bool has(int first, int last, int rest, int letters, const CodedValue& value) const;

  const IndexLetters& letters_;
  int reach_ = -1;
  std::vector<std::vector<Entry>> cells_;  // [rest][first][last][letters]
  std::vector<double> widest_;
};

// Partial words a search may follow before it gives up (about a second and a half).
inline constexpr std::size_t kIndexSearchBudget = 500'000;

// A molecule with `vertices` vertices whose value v has low <= v <= high.
IndexFind findInRange(const IndexFinishes& finishes, const IndexCompletions& completions, int vertices,
                      const IndexBound& low, const IndexBound& high, std::size_t budget = kIndexSearchBudget);

// The greatest value below `bound` (strictly), or the least above it.
IndexFind nearestBelow(const IndexFinishes& finishes, const IndexCompletions& completions, int vertices,
                       const IndexBound& bound, std::size_t budget = kIndexSearchBudget);
IndexFind nearestAbove(const IndexFinishes& finishes, const IndexCompletions& completions, int vertices,
                       const IndexBound& bound, std::size_t budget = kIndexSearchBudget);

// The sign of value - bound, exactly.
int compareToBound(const IndexCoding& coding, const CodedValue& value, const IndexBound& bound);

}  // namespace thornring
