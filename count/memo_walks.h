#pragma once
// RingWalks for any model, worked out on demand: each table entry is the sum
// over the next letter of the entries it leads to, remembered once computed.
// Only the entries a question reaches are ever computed, which suits the
// edge types, whose ten coordinates make a dense table far too large.
// Entries are Count192: the weight of every rest asked (its carbons) must be
// at most kMemoWalkWeight, which keeps every entry below 2^192.

#include <cstdint>
#include <vector>

#include "count/ring_walks.h"

namespace thornring {

inline constexpr long long kMemoWalkWeight = 101;

class MemoWalks : public RingWalks {
 public:
  // Rests are only ever asked inside the box 0 ... bound, coordinate by
  // coordinate; beyond maxEntries remembered entries, BeyondReach is thrown,
  // and at once when the bound's weight passes kMemoWalkWeight.
  MemoWalks(const RingModel& model, const Value& bound, std::size_t maxEntries);

  BigCount closing(int last, int first, const Value& rest) const override;
  BigCount mirrorEnd(int last, const Value& rest) const override;
  BigCount singleEnd(int last, const Value& rest) const override;

  std::size_t entries() const { return memo_.size(); }

 private:
  // Letters that add the same, with how many they are.
  struct LetterClass {
    int state;
    Value local;
    int count;
  };
  enum class Table { Closing, MirrorEnd, SingleEnd };

  std::uint64_t key(Table table, int last, int first, const Value& rest) const;
  bool inBox(const Value& rest) const;
  Count192 remember(std::uint64_t key, Count192 value) const;
  Count192 closingEntry(int last, int first, const Value& rest) const;
  Count192 mirrorEndEntry(int last, const Value& rest) const;
  Count192 singleEndEntry(int last, const Value& rest) const;

  const RingModel& model_;
  Value bound_;
  std::array<std::uint64_t, kValueDims> stride_{};
  std::uint64_t boxSize_ = 1;
  std::size_t maxEntries_;
  std::vector<LetterClass> classes_;
  // Open addressing on the keys (stored plus one, so that 0 marks a free
  // slot): one probe sequence in one array, where a node-based map would
  // chase a pointer per look-up.
  class EntryTable {
   public:
    const Count192* find(std::uint64_t key) const;
    void insert(std::uint64_t key, const Count192& value);
    std::size_t size() const { return size_; }

   private:
    std::size_t slotOf(std::uint64_t key) const;
    void grow();
    std::vector<std::uint64_t> keys_;
    std::vector<Count192> values_;
    std::size_t size_ = 0;
  };
  mutable EntryTable memo_;
};

}  // namespace thornring
