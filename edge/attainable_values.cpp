#include "edge/attainable_values.h"

#include <algorithm>
#include <array>
#include <bit>
#include <future>
#include <mutex>
#include <string>

#include "core/errors.h"
#include "edge/edge_index_weights.h"

namespace thornring {

void ValueSet::insert(int value) {
  if (value < 0 || value > kEdgeIndexMaxValue) return;
  words_[value >> 6] |= std::uint64_t{1} << (value & 63);
  used_ = std::max(used_, (value >> 6) + 1);
}

void ValueSet::addShifted(const ValueSet& other, int shift) {
  const int wordShift = shift >> 6, bitShift = shift & 63;
  const int end = std::min(kWords, other.used_ + wordShift + 1);
  if (bitShift == 0) {
    for (int i = wordShift; i < end; ++i) words_[i] |= other.words_[i - wordShift];
  } else {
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

namespace {

constexpr int kMaxVertices = kEdgeIndexMaxVertices;

// A ring vertex of one degree together with its thorns: how many vertices it
// brings (itself and its thorns' carbons) and the weight of its thorns' edges.
struct VertexChoice {
  int vertices;
  int weight;
  friend bool operator==(const VertexChoice&, const VertexChoice&) = default;
  friend auto operator<=>(const VertexChoice&, const VertexChoice&) = default;
};

// Choices per degree 2 ... 4; choices that agree in both numbers are merged.
using ChoicesByDegree = std::array<std::vector<VertexChoice>, 5>;

ChoicesByDegree vertexChoices(const EdgeIndexWeights& weights, unsigned thornMask) {
  const auto& x = weights.x;
  const auto& c = kThornCarbons;
  const auto allowed = [thornMask](int kind) { return ((thornMask >> (kind - 1)) & 1u) != 0; };
  ChoicesByDegree choices;
  choices[2].push_back({1, 0});
  for (int t = 1; t < kSlotKinds; ++t) {
    if (!allowed(t)) continue;
    choices[3].push_back({1 + c[t], x[3][t]});
    for (int u = t; u < kSlotKinds; ++u)
      if (allowed(u)) choices[4].push_back({1 + c[t] + c[u], x[4][t] + x[4][u]});
  }
  for (auto& list : choices) {
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
  }
  return choices;
}

// Open paths of ring vertices that start at a vertex of the ring's largest
// degree: every ring can be cut open there, so every later vertex has a
// degree no larger than the first. Paths of one and two ring vertices are
// kept apart because only paths of three or more may close into a ring.
class OpenPaths {
 public:
  ValueSet& at(int length, int vertices, int lastDegree) {
    return sets_[(std::min(length, 3) - 1) * (kMaxVertices + 1) * 3 + vertices * 3 +
                 (lastDegree - 2)];
  }

 private:
  std::vector<ValueSet> sets_ = std::vector<ValueSet>(3 * (kMaxVertices + 1) * 3);
};

// Adds to `spectrum` every ring whose largest degree is `first`, its first vertex.
void addRingsStartingAt(int first, const ChoicesByDegree& choices, const EdgeIndexWeights& weights,
                        std::vector<ValueSet>& spectrum) {
  const auto& w = weights.w;
  auto paths = std::make_unique<OpenPaths>();
  for (const VertexChoice& start : choices[first]) paths->at(1, start.vertices, first).insert(start.weight);

  // Each step adds at least one vertex, so paths of n vertices are complete
  // before they are extended.
  for (int n = 1; n <= kMaxVertices; ++n)
    for (int length = 1; length <= 3; ++length)
      for (int last = 2; last <= first; ++last) {
        const ValueSet& from = paths->at(length, n, last);
        if (from.empty()) continue;
        for (int next = 2; next <= first; ++next)
          for (const VertexChoice& choice : choices[next]) {
            const int vertices = n + choice.vertices;
            if (vertices > kMaxVertices) continue;
            paths->at(length + 1, vertices, next).addShifted(from, choice.weight + w[last][next]);
          }
      }

  for (int n = 3; n <= kMaxVertices; ++n)
    for (int last = 2; last <= first; ++last)
      spectrum[n].addShifted(paths->at(3, n, last), w[last][first]);
}

std::vector<ValueSet> computeSpectrum(IndexKind kind, unsigned thornMask) {
  const EdgeIndexWeights weights = edgeIndexWeights(kind);
  const ChoicesByDegree choices = vertexChoices(weights, thornMask);
  std::vector<ValueSet> spectrum(kMaxVertices + 1);
  for (int first = 2; first <= 4; ++first)
    if (!choices[first].empty()) addRingsStartingAt(first, choices, weights, spectrum);
  return spectrum;
}

constexpr unsigned kAllThornKinds = (1u << kThornKinds) - 1;

void requireThornMask(unsigned thornMask) {
  if (thornMask > kAllThornKinds)
    throw InputError("thorn mask " + std::to_string(thornMask) + " names kinds beyond the eight");
}

}  // namespace

EdgeIndexSpectrum::EdgeIndexSpectrum() : slices_(kMaxVertices + 1) {}

EdgeIndexSpectrum::EdgeIndexSpectrum(IndexKind kind, unsigned thornMask) : slices_(kMaxVertices + 1) {
  requireThornMask(thornMask);
  const std::vector<ValueSet> full = computeSpectrum(kind, thornMask);
  for (int v = 3; v <= kMaxVertices; ++v) {
    const std::vector<int> members = full[v].members();
    if (members.empty()) continue;
    Slice& slice = slices_[v];
    slice.firstWord = members.front() >> 6;
    slice.wordCount = (members.back() >> 6) - slice.firstWord + 1;
    slice.offset = words_.size();
    words_.resize(words_.size() + slice.wordCount);
    for (int value : members)
      words_[slice.offset + (value >> 6) - slice.firstWord] |= std::uint64_t{1} << (value & 63);
  }
  words_.shrink_to_fit();
}

bool EdgeIndexSpectrum::attainable(int v, int value) const {
  if (v < 3 || v > kMaxVertices || value < 0) return false;
  const Slice& slice = slices_[v];
  const int word = (value >> 6) - slice.firstWord;
  if (word < 0 || word >= slice.wordCount) return false;
  return ((words_[slice.offset + word] >> (value & 63)) & 1u) != 0;
}

std::vector<int> EdgeIndexSpectrum::values(int v) const {
  std::vector<int> out;
  if (v < 3 || v > kMaxVertices) return out;
  const Slice& slice = slices_[v];
  for (int i = 0; i < slice.wordCount; ++i)
    for (std::uint64_t word = words_[slice.offset + i]; word != 0; word &= word - 1)
      out.push_back((slice.firstWord + i) * 64 + std::countr_zero(word));
  return out;
}

unsigned allowedThornMask(std::int16_t i1, std::int16_t i2, std::int16_t i3, std::int16_t i4,
                          std::int16_t i5, std::int16_t i6, std::int16_t i7, std::int16_t i8) {
  const auto allowed = allowedSlotKinds(i1, i2, i3, i4, i5, i6, i7, i8);
  unsigned mask = 0;
  for (int kind = 1; kind < kSlotKinds; ++kind)
    if (allowed[kind]) mask |= 1u << (kind - 1);
  return mask;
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
        promise.set_exception(std::current_exception());
      }
    }
    return result.get();
  }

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
