#pragma once
// RingWalks for any model, worked out on demand: each table entry is the sum
// over the next letter of the entries it leads to, remembered once computed.
// Only the entries a question reaches are ever computed, which suits the
// edge types, whose ten coordinates make a dense table far too large.
// Entries are Count192, summed with a check: up to 101 carbons no entry
// comes near 2^192, and beyond, an entry that would pass it ends the count
// (BeyondReach) instead of wrapping round.

#include <cstdint>
#include <vector>

#include "count/ring_walks.h"

namespace thornring {

class MemoWalks : public RingWalks {
 public:
  // Rests are only ever asked inside the box 0 ... bound, coordinate by
  // coordinate; beyond maxEntries remembered entries, BeyondReach is thrown.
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

  // A rest's place in the box with the table and the states: 128 bits hold
  // the box of any question the lists can pose.
  __extension__ typedef unsigned __int128 Key;

  Key key(Table table, int last, int first, const Value& rest) const;
  bool inBox(const Value& rest) const;
  Count192 remember(Key key, Count192 value) const;
  Count192 closingEntry(int last, int first, const Value& rest) const;
  Count192 mirrorEndEntry(int last, const Value& rest) const;
  Count192 singleEndEntry(int last, const Value& rest) const;

  const RingModel& model_;
  Value bound_;
  std::array<Key, kValueDims> stride_{};
  Key boxSize_ = 1;
  std::size_t maxEntries_;
  std::vector<LetterClass> classes_;
  // Open addressing on the keys (stored plus one, so that 0 marks a free
  // slot): one probe sequence in one array, where a node-based map would
  // chase a pointer per look-up.
  class EntryTable {
   public:
    const Count192* find(Key key) const;
    void insert(Key key, const Count192& value);
    std::size_t size() const { return size_; }

   private:
    std::size_t slotOf(Key key) const;
    void grow();
    std::vector<Key> keys_;
    std::vector<Count192> values_;
    std::size_t size_ = 0;
  };
  mutable EntryTable memo_;
};

}  // namespace thornring
