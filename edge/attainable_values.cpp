/*
 * Builds, for one index kind and thorn mask, the index values reachable at each vertex count,
 * using bitsets. RingPaths supplies the value sets of open paths; computeSpectrum closes them into
 * rings by shifting each set by the weight of the closing edge and uniting the results, and the
 * EdgeIndexSpectrum constructor packs the finished sets into trimmed slices that lookups read.
 * edgeIndexSpectrum checks the mask first, because the mask becomes part of a slot number in the
 * shared cache, and the outcome of a computation reaches waiting callers through a shared future.
 */
#include "edge/attainable_values.h"

#include <algorithm>
#include <array>
#include <bit>
#include <future>
#include <mutex>
#include <string>

#include "core/errors.h"
#include "edge/edge_index_weights.h"
#include "edge/ring_paths.h"

namespace thornring {

// Values out of range are dropped silently. Value 130 sets bit 2 of word 2 and raises used_ to at
// least 3.
void ValueSet::insert(int value) {
  if (value < 0 || value > kEdgeIndexMaxValue) return;
  words_[value >> 6] |= std::uint64_t{1} << (value & 63);
  used_ = std::max(used_, (value >> 6) + 1);
}

void ValueSet::addShifted(const ValueSet& other, int shift) {
  const int wordShift = shift >> 6, bitShift = shift & 63;
  // One word more than other.used_ + wordShift, because a bit shift can carry the top word's high
  // bits into the next one.
  const int end = std::min(kWords, other.used_ + wordShift + 1);
  if (bitShift == 0) {
    for (int i = wordShift; i < end; ++i) words_[i] |= other.words_[i - wordShift];
  } else {
    // Each target word joins two neighbours of the source. With shift 70 (one word, 6 bits),
    // member 60 sits at bit 60 of word 0; low >> 58 brings it to bit 2 of word 2, which is 130. A
    // bitShift of 0 has its own branch because shifting a 64-bit word by 64 is undefined.
    for (int i = wordShift; i < end; ++i) {
      const std::uint64_t low = i - wordShift - 1 >= 0 ? other.words_[i - wordShift - 1] : 0;
      words_[i] |= (other.words_[i - wordShift] << bitShift) | (low >> (64 - bitShift));
    }
  }
  used_ = std::max(used_, end);
  // The last word may hold values past the largest that is asked; drop them.
  constexpr int kSpareBits = kWords * 64 - (kEdgeIndexMaxValue + 1);
  words_[kWords - 1] &= ~std::uint64_t{0} >> kSpareBits;
}

// used_ is only an upper bound, since addShifted may raise it over zero words, so the words
// themselves are tested.
bool ValueSet::empty() const {
  return std::all_of(words_, words_ + used_, [](std::uint64_t word) { return word == 0; });
}

std::vector<int> ValueSet::members() const {
  std::vector<int> out;
  for (int i = 0; i < used_; ++i)
    for (std::uint64_t word = words_[i]; word != 0; word &= word - 1)
      out.push_back(i * 64 + std::countr_zero(word));
  return out;
}

void PackedValueSets::assign(std::size_t index, const ValueSet& set) {
  int firstWord = 0;
  while (firstWord < set.usedWords() && set.word(firstWord) == 0) ++firstWord;
  int endWord = set.usedWords();
  while (endWord > firstWord && set.word(endWord - 1) == 0) --endWord;
  // at() throws on a bad index before any word is appended. An empty set gets wordCount 0, which
  // makes contains false for every value.
  Slice& slice = slices_.at(index);
  slice.firstWord = firstWord;
  slice.wordCount = endWord - firstWord;
  slice.offset = words_.size();
  for (int i = firstWord; i < endWord; ++i) words_.push_back(set.word(i));
}

std::vector<int> PackedValueSets::members(std::size_t index) const {
  std::vector<int> out;
  if (index >= slices_.size()) return out;
  const Slice& slice = slices_[index];
  for (int i = 0; i < slice.wordCount; ++i)
    for (std::uint64_t word = words_[slice.offset + static_cast<std::size_t>(i)]; word != 0; word &= word - 1)
      out.push_back((slice.firstWord + i) * 64 + std::countr_zero(word));
  return out;
}

namespace {

constexpr int kMaxVertices = kEdgeIndexMaxVertices;

std::vector<ValueSet> computeSpectrum(IndexKind kind, unsigned thornMask) {
  const EdgeIndexWeights weights = edgeIndexWeights(kind);
  const ChoicesByDegree choices = vertexChoices(weights, thornMask);
  std::vector<ValueSet> spectrum(kMaxVertices + 1);
  for (int first = 2; first <= 4; ++first) {
    if (choices[first].empty()) continue;
    // Close every path of three or more ring vertices back to its first vertex.
    const auto paths = std::make_unique<RingPaths>(first, choices, weights);
    // A ring can be read from a vertex of its largest degree, so `last` above `first` need not be
    // tried; the shift adds the edge that joins the two ends.
    for (int n = 3; n <= kMaxVertices; ++n)
      for (int last = 2; last <= first; ++last)
        spectrum[n].addShifted(paths->at(3, n, last), weights.w[last][first]);
  }
  return spectrum;
}

constexpr unsigned kAllThornKinds = (1u << kThornKinds) - 1;

// The mask must stay below 256: in the cache, 256 would land on the next kind's slot for mask 0.
void requireThornMask(unsigned thornMask) {
  if (thornMask > kAllThornKinds)
    throw InputError("thorn mask " + std::to_string(thornMask) + " names kinds beyond the eight");
}

}  // namespace

EdgeIndexSpectrum::EdgeIndexSpectrum() : values_(kMaxVertices + 1) {}

EdgeIndexSpectrum::EdgeIndexSpectrum(IndexKind kind, unsigned thornMask) : values_(kMaxVertices + 1) {
  requireThornMask(thornMask);
  const std::vector<ValueSet> full = computeSpectrum(kind, thornMask);
  // Entries 0 to 2 keep their empty slices, so vertex numbers index the sets directly.
  for (int v = 3; v <= kMaxVertices; ++v) values_.assign(static_cast<std::size_t>(v), full[v]);
  values_.shrinkToFit();
}

bool EdgeIndexSpectrum::attainable(int v, int value) const {
  if (v < 3 || v > kMaxVertices) return false;
  return values_.contains(static_cast<std::size_t>(v), value);
}

std::vector<int> EdgeIndexSpectrum::values(int v) const {
  if (v < 3 || v > kMaxVertices) return {};
  return values_.members(static_cast<std::size_t>(v));
}

unsigned allowedThornMask(const ThornSet& t) { return t.mask(); }

unsigned allowedThornMask(std::int16_t i1, std::int16_t i2, std::int16_t i3, std::int16_t i4,
                          std::int16_t i5, std::int16_t i6, std::int16_t i7, std::int16_t i8) {
  return ThornSet{i1, i2, i3, i4, i5, i6, i7, i8}.mask();
}

namespace {

// One slot per (index kind, thorn set): 3 × 256 spectra at most. A spectrum
// is trimmed to the words that hold values, under ten kilobytes, so even a
// scan over every thorn set stays within a few megabytes and never
// recomputes. The lock guards only the slots: the first caller of a slot
// computes its spectrum after letting go of it, and later callers of that
// slot wait on the same shared future.
class SpectrumCache {
 public:
  using Spectrum = std::shared_ptr<const EdgeIndexSpectrum>;

  Spectrum get(IndexKind kind, unsigned thornMask) {
    std::promise<Spectrum> promise;
    std::shared_future<Spectrum> result;
    bool computeHere = false;
    {
      std::lock_guard lock(mutex_);
      // Index number 2 with mask 5 gives slot 256 + 5 = 261.
      auto& slot = slots_[static_cast<std::size_t>(indexNumber(kind) - 1) * 256 + thornMask];
      if (!slot.valid()) {
        slot = promise.get_future().share();
        computeHere = true;
      }
      result = slot;
    }
    if (computeHere) {
      try {
        promise.set_value(std::make_shared<const EdgeIndexSpectrum>(kind, thornMask));
      } catch (...) {
        // The exception stays in the slot, so waiting and later callers get it rethrown by
        // result.get() until clear() empties the slot.
        promise.set_exception(std::current_exception());
      }
    }
    return result.get();
  }

  // Callers already holding a future or a spectrum keep it, as both are shared; only later lookups
  // compute anew.
  void clear() {
    std::lock_guard lock(mutex_);
    for (auto& slot : slots_) slot = {};
  }

 private:
  std::mutex mutex_;
  std::array<std::shared_future<Spectrum>, 3 * 256> slots_;
};

SpectrumCache& spectrumCache() {
  static SpectrumCache cache;
  return cache;
}

}  // namespace

std::shared_ptr<const EdgeIndexSpectrum> edgeIndexSpectrum(IndexKind kind, unsigned thornMask) {
  requireThornMask(thornMask);
  return spectrumCache().get(kind, thornMask);
}

void clearEdgeIndexSpectrumCache() { spectrumCache().clear(); }

}  // namespace thornring
