#include "count/memo_walks.h"

#include <algorithm>
#include <string>

namespace thornring {

namespace {

// Keys carry the table, two states and the rest's place in the box.
constexpr std::uint64_t kKeyTags = 3 * 3 * 4;
constexpr std::uint64_t kLargestBox = (std::uint64_t{1} << 63) / kKeyTags;

}  // namespace

MemoWalks::MemoWalks(const RingModel& model, const Value& bound, std::size_t maxEntries)
    : model_(model), bound_(bound), maxEntries_(maxEntries) {
  if (model.weightOf(bound) > kMemoWalkWeight)
    throw BeyondReach("more than " + std::to_string(kMemoWalkWeight) + " carbons");
  for (int i = kValueDims - 1; i >= 0; --i) {
    stride_[static_cast<std::size_t>(i)] = boxSize_;
    const auto side = static_cast<std::uint64_t>(std::max(bound.x[static_cast<std::size_t>(i)], 0)) + 1;
    if (boxSize_ > kLargestBox / side) throw BeyondReach("the totals span too many combinations");
    boxSize_ *= side;
  }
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

bool MemoWalks::inBox(const Value& rest) const {
  for (int i = 0; i < kValueDims; ++i)
    if (rest.x[static_cast<std::size_t>(i)] < 0 || rest.x[static_cast<std::size_t>(i)] > bound_.x[static_cast<std::size_t>(i)])
      return false;
  return true;
}

std::uint64_t MemoWalks::key(Table table, int last, int first, const Value& rest) const {
  std::uint64_t place = 0;
  for (int i = 0; i < kValueDims; ++i)
    place += stride_[static_cast<std::size_t>(i)] * static_cast<std::uint64_t>(rest.x[static_cast<std::size_t>(i)]);
  const auto tag = static_cast<std::uint64_t>((static_cast<int>(table) * 3 + last) * 4 + first);
  return place * kKeyTags + tag;
}

std::size_t MemoWalks::EntryTable::slotOf(std::uint64_t key) const {
  // Fibonacci hashing spreads the mixed-radix keys over the table.
  const std::size_t mask = keys_.size() - 1;
  std::size_t slot = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & mask;
  while (keys_[slot] != 0 && keys_[slot] != key + 1) slot = (slot + 1) & mask;
  return slot;
}

const Count192* MemoWalks::EntryTable::find(std::uint64_t key) const {
  if (keys_.empty()) return nullptr;
  const std::size_t slot = slotOf(key);
  return keys_[slot] == key + 1 ? &values_[slot] : nullptr;
}

void MemoWalks::EntryTable::insert(std::uint64_t key, const Count192& value) {
  if (2 * (size_ + 1) > keys_.size()) grow();
  const std::size_t slot = slotOf(key);
  if (keys_[slot] == 0) ++size_;
  keys_[slot] = key + 1;
  values_[slot] = value;
}

void MemoWalks::EntryTable::grow() {
  std::vector<std::uint64_t> keys = std::move(keys_);
  std::vector<Count192> values = std::move(values_);
  keys_.assign(std::max<std::size_t>(1024, 2 * keys.size()), 0);
  values_.assign(keys_.size(), Count192());
  size_ = 0;
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (keys[i] != 0) insert(keys[i] - 1, values[i]);
}

Count192 MemoWalks::remember(std::uint64_t key, Count192 value) const {
  if (memo_.size() >= maxEntries_) throw BeyondReach("the count needs more table entries than allowed");
  memo_.insert(key, value);
  return value;
}

namespace {

void addTimes(Count192& sum, const Count192& entry, int count) {
  if (entry.isZero()) return;
  sum += count == 1 ? entry : entry.times(static_cast<std::uint32_t>(count));
}

}  // namespace

Count192 MemoWalks::closingEntry(int last, int first, const Value& rest) const {
  if (!inBox(rest)) return 0;
  const std::uint64_t k = key(Table::Closing, last, first, rest);
  if (const Count192* known = memo_.find(k)) return *known;
  const auto& edges = model_.ringEdge[static_cast<std::size_t>(last)];
  Count192 sum = rest == edges[static_cast<std::size_t>(first)] ? 1 : 0;
  for (const LetterClass& c : classes_) {
    const Value next = rest - edges[static_cast<std::size_t>(c.state)] - c.local;
    if (next.nonNegative()) addTimes(sum, closingEntry(c.state, first, next), c.count);
  }
  return remember(k, sum);
}

Count192 MemoWalks::mirrorEndEntry(int last, const Value& rest) const {
  if (!inBox(rest)) return 0;
  const std::uint64_t k = key(Table::MirrorEnd, last, 3, rest);
  if (const Count192* known = memo_.find(k)) return *known;
  const auto& edges = model_.ringEdge[static_cast<std::size_t>(last)];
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
    if (rest == edge.times(2) + c.local) sum += Count192(static_cast<std::uint64_t>(c.count));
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
