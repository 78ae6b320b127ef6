#pragma once
// Edge-index questions as complete tables over (carbons, index value), for
// one index kind and one thorn set, up to 101 carbons; each table a row of
// values per number of carbons, holding only the range of values that occur.
//
// Counting needs only the four sums of Burnside's lemma for every (carbons,
// value): those are computed in one sweep over the number of carbons that
// keeps just the last few rows of the walk tables, and are cached per
// (kind, thorn set), so that any count is then a few look-ups. Lists and
// samples need the walk tables themselves, kept whole.

#include <memory>
#include <vector>

#include "core/index_kind.h"
#include "count/big_count.h"
#include "count/orbit_count.h"
#include "count/ring_model.h"
#include "count/ring_walks.h"
#include "core/limits.h"

namespace thornring {

// Largest number of carbons the tables reach.
inline constexpr int kEdgeIndexWalkCarbons = limits::kMostTabledVertices;

// A table of Count192 by (state, carbons, value), filled in increasing
// number of carbons, each row over the range of values it can hold.
class StateRows {
 public:
  struct Seed {
    int state, carbons, value;
    int count;
  };
  // From a letter of one state, go on at `to` with that many more carbons
  // (at least one) and that much more value, `count` ways.
  struct Step {
    int to, carbons, value;
    int count;
  };
  struct Range {
    int low = 1, high = 0;  // values low ... high; empty when low > high
  };
  struct RowView {
    int low = 1, high = 0;
    const Count192* cells = nullptr;  // the entry of value `low` first
  };

  StateRows() = default;

  // entry(s, v, b) = sum of the seeds at (s, v, b)
  //                + sum over steps[s] of count * entry(to, v - carbons, b - value).
  // Only the last `window` numbers of carbons are kept (all, if window > maxCarbons).
  StateRows(int states, int maxCarbons, std::vector<Seed> seeds, std::vector<std::vector<Step>> steps,
            int window);

  // Fills the rows of the next number of carbons, 0 first.
  void advance();
  int filled() const { return filled_; }  // rows 0 ... filled()-1 are done

  // The values a row can hold, known for every row from the start.
  Range range(int state, int carbons) const;
  // Rows outside the window, or not yet filled, read as empty.
  RowView row(int state, int carbons) const;
  Count192 at(int state, int carbons, int value) const;
  std::size_t cells() const { return cells_.size(); }

 private:
  Range& rangeAt(int state, int carbons) { return ranges_[static_cast<std::size_t>(carbons * states_ + state)]; }
  std::size_t slotOffset(int state, int carbons) const {
    return slotOffsets_[static_cast<std::size_t>((carbons % window_) * states_ + state)];
  }
  void setRanges();
  void setSlots();

  int states_ = 0, maxCarbons_ = -1, window_ = 1, filled_ = 0;
  std::vector<Seed> seeds_;
  std::vector<std::vector<Step>> steps_;
  std::vector<Range> ranges_;             // every row's values
  std::vector<std::size_t> slotOffsets_;  // where each kept row starts
  std::vector<Count192> cells_;
};

// A table of Count192 by (carbons, value), every row kept.
class ValueRows {
 public:
  ValueRows() = default;
  // lows[v] ... highs[v] are the values of row v (empty when low > high).
  ValueRows(const std::vector<int>& lows, const std::vector<int>& highs);
  Count192 at(int carbons, int value) const;
  // Valid only for low <= value <= high of the row.
  Count192& cell(int carbons, int value) { return cells_[offsets_[static_cast<std::size_t>(carbons)] + static_cast<std::size_t>(value - lows_[static_cast<std::size_t>(carbons)])]; }
  std::size_t cells() const { return cells_.size(); }

 private:
  std::vector<int> lows_, highs_;
  std::vector<std::size_t> offsets_;
  std::vector<Count192> cells_;
};

// The four Burnside sums for every (carbons, value) of one (kind, thorn set).
class EdgeIndexWordSums : public WordSums {
 public:
  EdgeIndexWordSums(IndexKind kind, unsigned thornMask);

  const RingModel& model() const { return model_; }
  BigCount weightedClosedWords(const Value& total) const override;
  BigCount vertexEdgeMirrorWords(const Value& target) const override;
  BigCount vertexMirrorWords(const Value& target) const override;
  BigCount edgeMirrorWords(const Value& target) const override;
  std::size_t cells() const;

 private:
  RingModel model_;
  ValueRows closedWords_, vertexEdgeMirror_, vertexMirror_, edgeMirror_;
};

// The walk tables whole, for lists and samples.
class EdgeIndexWalks : public RingWalks {
 public:
  EdgeIndexWalks(IndexKind kind, unsigned thornMask);

  const RingModel& model() const { return model_; }
  BigCount closing(int last, int first, const Value& rest) const override;
  BigCount mirrorEnd(int last, const Value& rest) const override;
  BigCount singleEnd(int last, const Value& rest) const override;

 private:
  RingModel model_;
  std::vector<StateRows> closing_;  // by the first letter's state
  StateRows mirrorEnd_, singleEnd_;
};

// The sums for (kind, thornMask), computed on first use and kept in a small
// cache shared by all callers (thread-safe). thornMask has at most 8 bits.
std::shared_ptr<const EdgeIndexWordSums> edgeIndexWordSums(IndexKind kind, unsigned thornMask);

// Empties the cache, so that the next count is computed cold.
void clearEdgeIndexWordSumCache();

}  // namespace thornring
