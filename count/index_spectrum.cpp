#include "count/index_spectrum.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/stop_request.h"
#include "count/ring_walks.h"
#include "molecule/thorns.h"

namespace thornring {

namespace {

using Key = CodedBox::Key;

// The places of a set, kept as a sorted vector without repeats.
using KeySet = std::vector<Key>;

void normalize(KeySet& keys) {
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
}

// A set of places, probed linearly: the values gathered without sorting.
class PlaceSet {
 public:
  void insert(Key place) {
    if (2 * (size_ + 1) > slots_.size()) grow();
    const Key stored = place + 1;  // 0 marks a free slot
    const std::size_t mask = slots_.size() - 1;
    const auto h = static_cast<std::uint64_t>(stored) ^ __extension__ static_cast<std::uint64_t>(static_cast<unsigned __int128>(stored) >> 64) * 0xC2B2AE3D27D4EB4Full;
    for (std::size_t at = static_cast<std::size_t>((h * 0x9E3779B97F4A7C15ull) >> 17) & mask;; at = (at + 1) & mask) {
      if (slots_[at] == stored) return;
      if (slots_[at] == 0) {
        slots_[at] = stored;
        ++size_;
        return;
      }
    }
  }
  KeySet keys() const {
    KeySet out;
    for (const Key stored : slots_)
      if (stored != 0) out.push_back(stored - 1);
    return out;
  }

 private:
  void grow() {
    std::vector<Key> old = std::move(slots_);
    slots_.assign(std::max<std::size_t>(1 << 12, 2 * old.size()), 0);
    size_ = 0;
    for (const Key stored : old)
      if (stored != 0) insert(stored - 1);
  }
  std::vector<Key> slots_;
  std::size_t size_ = 0;
};

class Work {
 public:
  explicit Work(std::size_t budget) : budget_(budget) {}
  void spend(std::size_t amount) {
    done_ += amount;
    if (done_ > budget_) throw BeyondReach(kBeyondWorkBudget);
    throwIfStopRequested();
  }

 private:
  std::size_t budget_, done_ = 0;
};

// The value a thorn of each allowed kind adds on a ring atom of the given
// degree, its bond to that atom included, with its carbons.
struct Thorn {
  int carbons;
  Key shift;
};

std::vector<Thorn> thornsOn(const IndexLetters& letters, const CodedBox& box, int hostDegree) {
  std::vector<Thorn> out;
  for (const ThornKind& kind : kThornCatalogue) {
    if (!((letters.thornMask >> (kind.number - 1)) & 1u)) continue;
    CodedValue value{};
    for (const auto& [a, b] : thornEdgeDegrees(kind, hostDegree)) {
      const CodedValue w = letters.coding.edge(a, b);
      for (int k = 0; k < kMaxBasis; ++k) value[static_cast<std::size_t>(k)] += w[static_cast<std::size_t>(k)];
    }
    out.push_back({kind.carbons, box.shift(value)});
  }
  return out;
}

// sums[n][c]: the values of n thorns (any kinds, repeats allowed) with c carbons.
std::vector<std::vector<KeySet>> thornSums(const std::vector<Thorn>& thorns, int most, Work& work) {
  std::vector<std::vector<KeySet>> sums(static_cast<std::size_t>(most + 1), std::vector<KeySet>(static_cast<std::size_t>(most + 1)));
  sums[0][0] = {0};
  // Kind by kind, so that each multiset is made once.
  for (const Thorn& thorn : thorns)
    for (int n = 1; n <= most; ++n)
      for (int c = thorn.carbons; c <= most; ++c) {
        const KeySet& from = sums[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(c - thorn.carbons)];
        if (from.empty()) continue;
        KeySet& into = sums[static_cast<std::size_t>(n)][static_cast<std::size_t>(c)];
        work.spend(from.size());
        // Both runs are sorted (a shift keeps the order): merged, not sorted anew.
        const auto middle = static_cast<std::ptrdiff_t>(into.size());
        for (const Key key : from) into.push_back(key + thorn.shift);
        std::inplace_merge(into.begin(), into.begin() + middle, into.end());
        into.erase(std::unique(into.begin(), into.end()), into.end());
      }
  return sums;
}

// The ring's own bonds: r2, r3, r4 ring atoms of degree 2, 3, 4 and e23,
// e24, e34 ring bonds between different degrees; the bonds between equal
// degrees follow. Those present must be joined into one piece.
KeySet ringParts(const IndexLetters& letters, const CodedBox& box, int r2, int r3, int r4, Work& work) {
  KeySet out;
  const auto w = [&](int a, int b) { return box.shift(letters.coding.edge(a, b)); };
  for (int e23 = 0; e23 <= 2 * std::min(r2, r3); ++e23)
    for (int e24 = (e23 % 2); e24 <= 2 * std::min(r2, r4); e24 += 2)
      for (int e34 = (e23 % 2); e34 <= 2 * std::min(r3, r4); e34 += 2) {
        const int e22 = r2 - (e23 + e24) / 2, e33 = r3 - (e23 + e34) / 2, e44 = r4 - (e24 + e34) / 2;
        if (e22 < 0 || e33 < 0 || e44 < 0) continue;
        // Degrees present, joined by bonds between different degrees.
        const int present = (r2 > 0) + (r3 > 0) + (r4 > 0);
        const int joins = (e23 > 0) + (e24 > 0) + (e34 > 0);
        if (present == 2 && joins == 0) continue;
        if (present == 3 && joins < 2) continue;
        out.push_back(e22 * w(2, 2) + e23 * w(2, 3) + e24 * w(2, 4) + e33 * w(3, 3) + e34 * w(3, 4) + e44 * w(4, 4));
      }
  work.spend(out.size() + 1);
  normalize(out);
  return out;
}

}  // namespace

std::vector<CodedValue> attainableIndexValues(const IndexLetters& letters, int vertices, std::size_t budget, bool sorted) {
  if (vertices < 3) return {};
  const CodedBox box(letters, vertices + 1);
  Work work(budget);
  const auto onThree = thornSums(thornsOn(letters, box, 3), vertices, work);
  const auto onFour = thornSums(thornsOn(letters, box, 4), vertices, work);
  const Key origin = box.place(CodedValue{});
  PlaceSet values;
  for (int r3 = 0; 2 * r3 <= vertices; ++r3)
    for (int r4 = 0; 3 * r4 <= vertices; ++r4)
      for (int r2 = 0; r2 + r3 + r4 <= vertices; ++r2) {
        const int ring = r2 + r3 + r4, thornCarbons = vertices - ring;
        if (ring < 3 || thornCarbons < r3 + 2 * r4) continue;
        if (2 * r4 > vertices) continue;
        // The thorns: r3 on atoms of degree 3 and 2·r4 on atoms of degree 4.
        KeySet thorns;
        for (int c3 = r3; c3 <= thornCarbons; ++c3) {
          const KeySet& three = onThree[static_cast<std::size_t>(r3)][static_cast<std::size_t>(c3)];
          const KeySet& four = onFour[static_cast<std::size_t>(2 * r4)][static_cast<std::size_t>(thornCarbons - c3)];
          if (three.empty() || four.empty()) continue;
          work.spend(three.size() * four.size());
          for (const Key a : three)
            for (const Key b : four) thorns.push_back(a + b);
        }
        if (thorns.empty()) continue;
        normalize(thorns);
        const KeySet ring_ = ringParts(letters, box, r2, r3, r4, work);
        work.spend(ring_.size() * thorns.size());
        for (const Key a : ring_)
          for (const Key b : thorns) values.insert(origin + a + b);
      }
  if (!sorted) {
    std::vector<CodedValue> out;
    for (const Key place : values.keys()) out.push_back(box.value(place));
    return out;
  }
  // In increasing order: by floating point, ties within rounding by exact comparison.
  std::vector<std::pair<double, CodedValue>> out;
  for (const Key place : values.keys()) {
    const CodedValue value = box.value(place);
    out.emplace_back(letters.coding.approximateValue(value), value);
  }
  std::sort(out.begin(), out.end(), [&letters](const auto& a, const auto& b) {
    if (std::abs(a.first - b.first) > 1e-9 * (std::abs(a.first) + std::abs(b.first))) return a.first < b.first;
    return letters.compare(a.second, b.second) < 0;
  });
  std::vector<CodedValue> increasing;
  for (auto& [approximate, value] : out) increasing.push_back(value);
  return increasing;
}

}  // namespace thornring
