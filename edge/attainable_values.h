#pragma once
// Every attainable edge-index value at once. For one index kind and one set
// of allowed thorn kinds, a dynamic program round the ring yields, for every
// number of vertices 3 ... 101, the set of attainable values in the kind's
// integer unit (whole units, 1/144, or hundredths of the per-edge table).

#include <cstdint>
#include <memory>
#include <vector>

#include "core/index_kind.h"
#include "core/question.h"
#include "edge/edge_index.h"

namespace thornring {

// A set of values 0 ... kEdgeIndexMaxValue as a bitset whose words past
// `used` are all zero, so that small sets cost little to combine.
class ValueSet {
 public:
  static constexpr int kWords = (kEdgeIndexMaxValue + 1 + 63) / 64;

  bool contains(int value) const {
    return value >= 0 && value <= kEdgeIndexMaxValue &&
           ((words_[value >> 6] >> (value & 63)) & 1u) != 0;
  }
  void insert(int value);
  bool empty() const;
  // Adds every member of `other` increased by `shift` (>= 0); values that
  // would pass kEdgeIndexMaxValue are dropped.
  void addShifted(const ValueSet& other, int shift);
  // Members in increasing order.
  std::vector<int> members() const;
  // Word i holds the values 64·i ... 64·i + 63; words from usedWords() on are zero.
  std::uint64_t word(int i) const { return words_[i]; }
  int usedWords() const { return used_; }

 private:
  std::uint64_t words_[kWords] = {};
  int used_ = 0;  // words_[used_ ...] are zero
};

// Many value sets kept flat, each trimmed to the words between its smallest
// and its largest member: the sets of one dynamic program are mostly narrow,
// so this keeps them a small fraction of their full width.
class PackedValueSets {
 public:
  explicit PackedValueSets(std::size_t count = 0) : slices_(count) {}

  std::size_t size() const { return slices_.size(); }
  // Stores `set` as entry `index`; each entry is stored at most once.
  void assign(std::size_t index, const ValueSet& set);
  bool contains(std::size_t index, int value) const {
    if (index >= slices_.size() || value < 0) return false;
    const Slice& slice = slices_[index];
    const int word = (value >> 6) - slice.firstWord;
    if (word < 0 || word >= slice.wordCount) return false;
    return ((words_[slice.offset + static_cast<std::size_t>(word)] >> (value & 63)) & 1u) != 0;
  }
  // Members of entry `index` in increasing order.
  std::vector<int> members(std::size_t index) const;
  void shrinkToFit() { words_.shrink_to_fit(); }

 private:
  struct Slice {
    int firstWord = 0;
    int wordCount = 0;
    std::size_t offset = 0;
  };
  std::vector<Slice> slices_;
  std::vector<std::uint64_t> words_;
};

class EdgeIndexSpectrum {
 public:
  // Nothing attainable: the spectrum of a question that names no index.
  EdgeIndexSpectrum();
  // thornMask bit k-1 allows kind k; a mask beyond the eight kinds is
  // refused with an InputError rather than cut down to them.
  EdgeIndexSpectrum(IndexKind kind, unsigned thornMask);

  // Whether some graph of the class with v vertices has index value `value`.
  bool attainable(int v, int value) const;
  // The attainable values for v vertices, increasing (empty for v < 3).
  std::vector<int> values(int v) const;

 private:
  // Entry v: the values attainable with v vertices.
  PackedValueSets values_;
};

// Bit k-1 set exactly when thorn kind k is allowed (its flag equals 1).
unsigned allowedThornMask(std::int16_t i1, std::int16_t i2, std::int16_t i3, std::int16_t i4,
                          std::int16_t i5, std::int16_t i6, std::int16_t i7, std::int16_t i8);
unsigned allowedThornMask(const ThornSet& thorns);

// The spectrum for (kind, thornMask), computed on first use and kept in a
// bounded cache shared by all callers. Thread-safe: a spectrum is computed
// once, outside the cache's lock, so a cold spectrum never holds up
// questions about the others; callers wanting the same cold one wait for it.
// Throws InputError for a mask beyond the eight kinds.
std::shared_ptr<const EdgeIndexSpectrum> edgeIndexSpectrum(IndexKind kind, unsigned thornMask);

// Empties the cache, so that the next question is answered cold.
void clearEdgeIndexSpectrumCache();

}  // namespace thornring
