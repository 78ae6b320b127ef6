#pragma once
// The least and the greatest value of a degree-based index at each number
// of vertices, and how many molecules attain each, for one thorn set.
//
// Values add up letter by letter round the ring, so the least value of a
// walk is the least of its parts' least values (a shortest-path table), and
// counting only the walks at that value is counting in the semiring of
// (value, number of ways). Burnside's lemma then needs, as for every count
// (count/orbit_count.h), the closed words a rotation repeats and the words a
// mirror folds; each of those, at the least value, is made of parts that are
// least themselves (a smaller part would make a smaller molecule), so the
// same tables serve. Words too short for a ring of three are kept apart by
// their length (one, two, three or more letters).
//
// A smaller table of the same kind bounds every search: the least and
// greatest value with which a ring can still be finished from where a
// partial word stands.

#include <optional>
#include <vector>

#include "count/big_count.h"
#include "count/index_letters.h"

namespace thornring {

enum class Extreme { Least, Greatest };

// What the tables below make least or greatest: a value of a molecule that
// follows from its bonds, compared exactly.
class IndexObjective {
 public:
  virtual ~IndexObjective() = default;
  // The sign of value(a) - value(b).
  virtual int compare(const EdgeCounts& a, const EdgeCounts& b) const = 0;
};

// One index's value, through its coding.
class CodingObjective : public IndexObjective {
 public:
  explicit CodingObjective(const IndexCoding& coding);
  int compare(const EdgeCounts& a, const EdgeCounts& b) const override;

 private:
  const IndexCoding& coding_;
  std::array<double, kEdgeTypes> weight_{}, magnitude_{};  // per bond type, in floating point
};

// Σ m_t · c_t for exact numbers c_t, and where two are equal the next such
// sum of a list (a lexicographic order).
class LinearObjective : public IndexObjective {
 public:
  explicit LinearObjective(std::vector<std::array<RadicalSum, kEdgeTypes>> levels);
  int compare(const EdgeCounts& a, const EdgeCounts& b) const override;

 private:
  std::vector<std::array<RadicalSum, kEdgeTypes>> levels_;
  std::vector<std::array<double, kEdgeTypes>> weights_, magnitudes_;
};

// Bounds for growing a ring word: over every way to finish a ring after a
// letter of state `last` (r >= 0 more letters, then the ring edge back to a
// first letter of state `first`) that adds exactly `carbons` carbons, the
// least and greatest value added.
class IndexFinishes {
 public:
  // Every finish of 0 … mostCarbons carbons (at most 101).
  IndexFinishes(const IndexLetters& letters, int mostCarbons);

  const IndexLetters& letters() const { return letters_; }
  int mostCarbons() const { return most_; }

  // nullptr when there is no finish.
  const CodedValue* value(Extreme extreme, int first, int last, int carbons) const;
  // Its value in floating point, and the sum of its terms' sizes (for rounding bounds).
  struct Approximate {
    double value = 0, magnitude = 0;
  };
  Approximate approximate(Extreme extreme, int first, int last, int carbons) const;

 private:
  struct Finish {
    bool any = false;
    CodedValue value{};
    Approximate approximate;
  };
  std::size_t cell(int first, int last, int carbons) const {
    return static_cast<std::size_t>((first * 3 + last) * (most_ + 1) + carbons);
  }

  IndexLetters letters_;
  int most_;
  std::vector<Finish> least_, greatest_;
};

struct ExtremeValue {
  bool exists = false;  // some molecule has this many vertices
  EdgeCounts edges{};   // the bonds of one molecule attaining it
  CodedValue value{};   // its value, for an index's own coding
  BigCount molecules = 0;  // how many attain it
};

class IndexExtremes {
 public:
  // Every number of vertices 0 … mostVertices (at most 101).
  IndexExtremes(const IndexLetters& letters, int mostVertices);
  // The same for any objective (value stays unset: it is the objective's).
  IndexExtremes(const IndexLetters& letters, const IndexObjective& objective, int mostVertices);

  const IndexLetters& letters() const { return letters_; }
  int mostVertices() const { return most_; }
  const ExtremeValue& at(Extreme extreme, int vertices) const;

 private:
  IndexLetters letters_;
  int most_;
  std::vector<ExtremeValue> least_, greatest_;
};

// The greatest value of `objective` over the molecules of `vertices`
// vertices, with how many molecules attain it and the bonds of one.
ExtremeValue greatestAt(const IndexLetters& letters, const IndexObjective& objective, int vertices);

// The same without counting: only the bonds of one molecule attaining it
// (none when no molecule has that many vertices). Much quicker.
std::optional<EdgeCounts> greatestBonds(const IndexLetters& letters, const IndexObjective& objective, int vertices);

}  // namespace thornring
