#pragma once
// Searching the molecules of one size for values of degree-based indices:
// one whose values meet every condition (each a closed range, either end
// possibly open), or the nearest value of one index outside a range with
// the other conditions met. Every condition the program asks about is such
// an index (vertex counts and M1 too are sums over the bonds), and every
// index's value follows from the numbers of bonds of each type, m11 … m44;
// the search follows those.
//
// A ring word grows letter by letter; a partial word is followed only while
// the least and greatest ways to finish it (count/index_extremes.h) can
// still meet every condition, and a partial word that ends where another
// already failed (same first and last state, carbons, bonds and length up to
// three) is not followed again. The last few carbons are looked up in a table
// of every finish, sorted by the first condition's value. Every answer is
// exact: a molecule is found, or none exists, or the search gives up after
// its budget of partial words.

#include <cstddef>
#include <memory>
#include <optional>
#include <limits>
#include <vector>

#include "count/index_extremes.h"
#include "count/ring_words.h"

namespace thornring {

// A value the user gave (a range's end), exactly and in floating point.
struct IndexBound {
  RadicalSum exact;
  double approximate = 0;
  double magnitude = 0;  // the sum of its terms' sizes, which bounds its rounding
  // In the index's own coding, where it is a whole combination of its
  // weights (a count, a whole M1): compared without forming exact sums.
  std::optional<CodedValue> coded;

  explicit IndexBound(const RadicalSum& value);
  IndexBound(const RadicalSum& value, const IndexCoding& coding);
};

// low <= value <= high for one index; an end left out is open.
struct IndexCondition {
  const IndexFinishes* finishes = nullptr;  // the index's letters and bounds for the thorn set searched
  std::optional<IndexBound> low, high;
};

// Every way to finish a ring within its last few carbons, as bond counts
// sorted by one index's value in floating point: a search looks its last
// letters up here instead of growing them one by one.
class IndexCompletions {
 public:
  struct Entry {
    double approximate = 0, magnitude = 0;  // the first index's value, and its terms' sizes
    EdgeCounts edges{};
  };

  // Rests of 0 … maxRest carbons, as far as maxEntries entries in all allow;
  // sorted by the value of `letters`' index.
  IndexCompletions(const IndexLetters& letters, int maxRest, std::size_t maxEntries);

  int reach() const { return reach_; }
  // The finishes after a letter of state `last` back to `first` adding
  // `rest` carbons: r more letters, then the ring edge. letters 0, 1, 2:
  // r = 0, r = 1, r >= 2.
  const std::vector<Entry>& finishes(int first, int last, int rest, int letters) const;
  // The largest magnitude among those finishes.
  double widest(int first, int last, int rest, int letters) const;
  // The letters of one finish with those bonds (it must be one of them).
  std::vector<std::size_t> finishLetters(int first, int last, int rest, int letters, const EdgeCounts& edges) const;

 private:
  const std::vector<Entry>* cell(int first, int last, int rest, int letters) const;
  bool has(int first, int last, int rest, int letters, const EdgeCounts& edges) const;

  const IndexLetters& letters_;
  int reach_ = -1;
  std::vector<std::vector<Entry>> cells_;  // [rest][first][last][letters]
  std::vector<double> widest_;
};

// The table a search uses by default: about a third of a second to make.
inline constexpr int kCompletionCarbons = 20;
inline constexpr std::size_t kCompletionEntries = 3'000'000;

struct IndexFind {
  enum class Status { Found, None, GaveUp };
  Status status = Status::None;
  std::size_t work = 0;  // what the search spent, in partial words followed
  std::vector<RingVertex> word;  // a ring word found (not canonical)
  EdgeCounts edges{};
};

// Partial words a search may follow before it gives up (each condition
// weighed counts as a share of one): about a second on the development machine.
inline constexpr std::size_t kIndexSearchBudget = 4'000'000;
// And the processor time a question's searches may take in all, whatever
// they spend it on: the second a message that gives up says.
inline constexpr double kIndexSearchSeconds = 1.0;

enum class SearchGoal {
  MeetAll,     // any molecule meeting every condition
  BelowFirst,  // the greatest value of the first index below its `low`, the others met
  AboveFirst,  // the least value of the first index above its `low`, the others met
};

// `completions` is made for the first condition's index (nullptr: none).
// Every condition's finishes are for the same thorn set and reach `vertices`.
// A search gives up past `budget` or when this thread's processor time
// (core/work_clock.h) passes `deadline`.
IndexFind searchMolecule(const std::vector<IndexCondition>& conditions, const IndexCompletions* completions,
                         int vertices, SearchGoal goal, std::size_t budget = kIndexSearchBudget,
                         double deadline = std::numeric_limits<double>::infinity());

// Which condition a search for a molecule meeting them all should lead
// with (look its finishes up by value): the one whose range lets through the
// smallest share of the values at `vertices` vertices, in floating point.
std::size_t leadingCondition(const std::vector<IndexCondition>& conditions, int vertices);

// The sign of value - bound, exactly.
int compareToBound(const IndexCoding& coding, const CodedValue& value, const IndexBound& bound);

// A closed ring's value (coded for the condition's index) meets it.
bool meetsCondition(const IndexCondition& condition, const CodedValue& value);

// Whether some finish of a partial word with value `partial`, whose first
// letter has state `first` and last state `last`, adding exactly `rest`
// carbons, can still meet the condition.
bool mayMeetCondition(const IndexCondition& condition, int first, int last, int rest, const CodedValue& partial);

// A goal for a WordStream: the molecules of `vertices` vertices meeting
// every condition (each for the same thorn set), in canonical order.
std::unique_ptr<WordGoal> conditionsGoal(std::vector<IndexCondition> conditions, int vertices);

}  // namespace thornring
