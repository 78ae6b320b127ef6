/*
 * Counts the ways to finish a partial ring word so that a given remaining value is used up
 * exactly. Three recursions (closing the ring, and two mirrored endings) peel off one letter at a
 * time and share a single memo, whose keys pack the table, the states and the remaining value. The
 * constructor must first fix the strides and letter classes that they read. Even const calls write
 * the memo, so one object cannot serve two threads at once.
 */
#include "count/memo_walks.h"

#include <algorithm>
#include <string>

#include "core/stop_request.h"

namespace thornring {

namespace {

// Keys carry the table, two states and the rest's place in the box.
constexpr unsigned kKeyTags = 3 * 3 * 4;

}  // namespace

MemoWalks::MemoWalks(const RingModel& model, const Value& bound, std::size_t maxEntries)
    : model_(model), bound_(bound), maxEntries_(maxEntries) {
  // Half of Key's range is kept free, so that the tag and the table's key + 1 still fit.
  const Key largestBox = (~Key{0} >> 1) / kKeyTags;
  // Mixed radix, last component fastest: if the last two bounds are 4 and 2, their sides are 5 and
  // 3, the strides 3 and 1, and the two span 15 places.
  for (int i = kValueDims - 1; i >= 0; --i) {
    stride_[static_cast<std::size_t>(i)] = boxSize_;
    const auto side = static_cast<Key>(std::max(bound.x[static_cast<std::size_t>(i)], 0)) + 1;
    if (boxSize_ > largestBox / side) throw BeyondReach(kBeyondKeys);
    boxSize_ *= side;
  }
  // Decorations alike in state and local value lead to the same rest, so three such become one
  // class of count 3, followed once and multiplied.
  for (const Decoration& d : model.decorations) {
    auto same = std::find_if(classes_.begin(), classes_.end(), [&](const LetterClass& c) {
      return c.state == d.state && c.local == d.local;
    });
    if (same == classes_.end())
      classes_.push_back({d.state, d.local, 1});
    else
      ++same->count;
  }
}

// Must hold before key() is called: a negative component would wrap in the cast, and one above its
// bound would run into the next component's places.
bool MemoWalks::inBox(const Value& rest) const {
  for (int i = 0; i < kValueDims; ++i)
    if (rest.x[static_cast<std::size_t>(i)] < 0 || rest.x[static_cast<std::size_t>(i)] > bound_.x[static_cast<std::size_t>(i)])
      return false;
  return true;
}

MemoWalks::Key MemoWalks::key(Table table, int last, int first, const Value& rest) const {
  Key place = 0;
  for (int i = 0; i < kValueDims; ++i)
    place += stride_[static_cast<std::size_t>(i)] * static_cast<Key>(rest.x[static_cast<std::size_t>(i)]);
  // Needs last in 0 … 2 and first in 0 … 3: table 1, last 2, first 3 gives (3 + 2) · 4 + 3 = 23,
  // below 36.
  const auto tag = static_cast<Key>((static_cast<int>(table) * 3 + last) * 4 + first);
  return place * kKeyTags + tag;
}

std::size_t MemoWalks::EntryTable::slotOf(Key key) const {
  // Fibonacci hashing spreads the mixed-radix keys over the table.
  const std::size_t mask = keys_.size() - 1;
  const auto folded = static_cast<std::uint64_t>(key) ^ static_cast<std::uint64_t>(key >> 64) * 0xC2B2AE3D27D4EB4Full;
  std::size_t slot = static_cast<std::size_t>((folded * 0x9E3779B97F4A7C15ull) >> 20) & mask;
  while (keys_[slot] != 0 && keys_[slot] != key + 1) slot = (slot + 1) & mask;
  return slot;
}

const Count192* MemoWalks::EntryTable::find(Key key) const {
  if (keys_.empty()) return nullptr;
  const std::size_t slot = slotOf(key);
  return keys_[slot] == key + 1 ? &values_[slot] : nullptr;
}

void MemoWalks::EntryTable::insert(Key key, const Count192& value) {
  // At most half the slots fill, so a probe ends at a free one. Sizes stay powers of two, as the
  // mask requires.
  if (2 * (size_ + 1) > keys_.size()) grow();
  const std::size_t slot = slotOf(key);
  if (keys_[slot] == 0) ++size_;
  keys_[slot] = key + 1;
  values_[slot] = value;
}

void MemoWalks::EntryTable::grow() {
  std::vector<Key> keys = std::move(keys_);
  std::vector<Count192> values = std::move(values_);
  keys_.assign(std::max<std::size_t>(1024, 2 * keys.size()), 0);
  values_.assign(keys_.size(), Count192());
  // Reinserting counts the entries again.
  size_ = 0;
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (keys[i] != 0) insert(keys[i] - 1, values[i]);
}

Count192 MemoWalks::remember(Key key, Count192 value) const {
  // Checked before storing, so a full memo ends the count by exception.
  if (memo_.size() >= maxEntries_) throw BeyondReach(kBeyondWorkBudget);
  throwIfStopRequested();
  memo_.insert(key, value);
  return value;
}

namespace {

// sum += count · entry, ending the count where 192 bits would not hold it.
void addTimes(Count192& sum, const Count192& entry, int count) {
  if (entry.isZero()) return;
  if (!sum.addChecked(entry, static_cast<std::uint32_t>(count)))
    throw BeyondReach(kBeyond192Bits);
}

}  // namespace

Count192 MemoWalks::closingEntry(int last, int first, const Value& rest) const {
  if (!inBox(rest)) return 0;
  const std::uint64_t k = key(Table::Closing, last, first, rest);
  if (const Count192* known = memo_.find(k)) return *known;
  const auto& edges = model_.ringEdge[static_cast<std::size_t>(last)];
  // The bare ring edge back to `first` is one finish, with no further letter.
  Count192 sum = rest == edges[static_cast<std::size_t>(first)] ? 1 : 0;
  for (const LetterClass& c : classes_) {
    const Value next = rest - edges[static_cast<std::size_t>(c.state)] - c.local;
    if (next.nonNegative()) addTimes(sum, closingEntry(c.state, first, next), c.count);
  }
  // Stored only after the recursion returns, so each letter must use up part of the rest or the
  // descent would not end.
  return remember(k, sum);
}

Count192 MemoWalks::mirrorEndEntry(int last, const Value& rest) const {
  if (!inBox(rest)) return 0;
  const std::uint64_t k = key(Table::MirrorEnd, last, 3, rest);
  if (const Count192* known = memo_.find(k)) return *known;
  const auto& edges = model_.ringEdge[static_cast<std::size_t>(last)];
  // Each letter is paid for twice, once per side; the last one meets its own copy over a single
  // edge.
  Count192 sum = rest == edges[static_cast<std::size_t>(last)] ? 1 : 0;
  for (const LetterClass& c : classes_) {
    const Value next = rest - (edges[static_cast<std::size_t>(c.state)] + c.local).times(2);
    if (next.nonNegative()) addTimes(sum, mirrorEndEntry(c.state, next), c.count);
  }
  return remember(k, sum);
}

Count192 MemoWalks::singleEndEntry(int last, const Value& rest) const {
  if (!inBox(rest)) return 0;
  const std::uint64_t k = key(Table::SingleEnd, last, 3, rest);
  if (const Count192* known = memo_.find(k)) return *known;
  const auto& edges = model_.ringEdge[static_cast<std::size_t>(last)];
  Count192 sum = 0;
  for (const LetterClass& c : classes_) {
    const Value& edge = edges[static_cast<std::size_t>(c.state)];
    // Here one unpaired letter sits on the axis: two edges reach it, but its local value counts
    // once. The same class may also continue as a mirrored pair below.
    if (rest == edge.times(2) + c.local) addTimes(sum, Count192(1), c.count);
    const Value next = rest - (edge + c.local).times(2);
    if (next.nonNegative()) addTimes(sum, singleEndEntry(c.state, next), c.count);
  }
  return remember(k, sum);
}

BigCount MemoWalks::closing(int last, int first, const Value& rest) const {
  return closingEntry(last, first, rest).toBig();
}

BigCount MemoWalks::mirrorEnd(int last, const Value& rest) const { return mirrorEndEntry(last, rest).toBig(); }

BigCount MemoWalks::singleEnd(int last, const Value& rest) const { return singleEndEntry(last, rest).toBig(); }

}  // namespace thornring
