/*
 * Breaks a degree-based index into the pieces a ring adds up from: carbons, coded value and bond
 * counts for each letter, and a coded value for each pair of neighbouring states. indexLetters()
 * builds that table, wordTotals() sums a whole ring from the same pieces, and codedValue() reaches
 * a value from bond counts alone. CodedBox packs a coded value into one integer, so that tables
 * can add and sort plain keys. A state is a degree less two, hence the 2 added back wherever a
 * degree is needed.
 */
#include "count/index_letters.h"

#include <algorithm>

#include "core/errors.h"
#include "count/ring_walks.h"
#include "count/ring_model.h"
#include "molecule/thorns.h"

namespace thornring {

namespace {

EdgeCounts letterEdges(const RingVertex& vertex) {
  EdgeCounts edges{};
  // A slot holding 0 has no thorn. The degrees are put in rising order because (1, 3) and (3, 1)
  // are the same bond type.
  for (int slot = 0; slot < 2; ++slot)
    if (vertex.thorn(slot) != 0)
      for (const auto& [a, b] : thornEdgeDegrees(thornKind(vertex.thorn(slot)), vertex.degree()))
        ++edges[static_cast<std::size_t>(edgeTypePlace(std::min(a, b), std::max(a, b)))];
  return edges;
}

IndexTotals letterTotals(const IndexCoding& coding, const RingVertex& vertex) {
  IndexTotals totals;
  // Counts the ring atom itself. Its ring bonds are left out, since each belongs to two letters
  // and would be counted twice.
  totals.carbons = 1;
  for (int slot = 0; slot < 2; ++slot) {
    if (vertex.thorn(slot) == 0) continue;
    const ThornKind& kind = thornKind(vertex.thorn(slot));
    totals.carbons += kind.carbons;
    for (const auto& [a, b] : thornEdgeDegrees(kind, vertex.degree())) {
      const CodedValue w = coding.edge(a, b);
      for (int k = 0; k < kMaxBasis; ++k) totals.value[static_cast<std::size_t>(k)] += w[static_cast<std::size_t>(k)];
    }
  }
  return totals;
}

}  // namespace

IndexLetters indexLetters(const DegreeIndex& index, unsigned thornMask) {
  if (thornMask > 0xFFu) throw InputError("a thorn mask beyond the eight kinds");
  IndexLetters out;
  out.coding = codingOf(index);
  out.thornMask = thornMask;
  for (const RingVertex& vertex : ringVertices(thornMask))
    out.letters.push_back({vertex, vertex.degree() - 2, letterTotals(out.coding, vertex), letterEdges(vertex)});
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 3; ++b)
      out.ringEdge[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)].value = out.coding.edge(a + 2, b + 2);
  return out;
}

int ringEdgeType(int a, int b) { return edgeTypePlace(std::min(a, b) + 2, std::max(a, b) + 2); }

CodedValue codedValue(const IndexCoding& coding, const EdgeCounts& edges) {
  CodedValue value{};
  for (int t = 0; t < kEdgeTypes; ++t) {
    const int count = edges[static_cast<std::size_t>(t)];
    if (count == 0) continue;
    for (int b = 0; b < kMaxBasis; ++b)
      value[static_cast<std::size_t>(b)] += count * coding.weights[static_cast<std::size_t>(t)][static_cast<std::size_t>(b)];
  }
  return value;
}

IndexTotals wordTotals(const IndexLetters& letters, const std::vector<RingVertex>& word) {
  IndexTotals totals;
  for (std::size_t i = 0; i < word.size(); ++i) {
    totals += letterTotals(letters.coding, word[i]);
    totals += letters.edge(word[i].degree() - 2, word[(i + 1) % word.size()].degree() - 2);
  }
  return totals;
}

CodedBox::CodedBox(const IndexLetters& letters, int bonds) : dims_(static_cast<int>(letters.coding.basis.size())) {
  const Key largest = __extension__ static_cast<Key>((~static_cast<unsigned __int128>(0)) >> 2);
  Key size = 1;
  for (int b = 0; b < dims_; ++b) {
    // Both limits start at 0 so that walks with fewer than `bonds` bonds fit too. With weights
    // from -2 to 3 and 10 bonds, low is -20 and the side is 51.
    long long least = 0, most = 0;
    for (int t = 1; t < kEdgeTypes; ++t) {
      least = std::min(least, letters.coding.weights[static_cast<std::size_t>(t)][static_cast<std::size_t>(b)]);
      most = std::max(most, letters.coding.weights[static_cast<std::size_t>(t)][static_cast<std::size_t>(b)]);
    }
    low_[static_cast<std::size_t>(b)] = least * bonds;
    const Key side = static_cast<Key>(most - least) * bonds + 1;
    stride_[static_cast<std::size_t>(b)] = size;
    // Tested by division before multiplying, because the product itself could overflow.
    if (size > largest / side) throw BeyondReach(kBeyondKeys);
    size *= side;
  }
}

CodedBox::Key CodedBox::place(const CodedValue& value) const {
  Key key = 0;
  for (int b = 0; b < dims_; ++b)
    key += static_cast<Key>(value[static_cast<std::size_t>(b)] - low_[static_cast<std::size_t>(b)]) * stride_[static_cast<std::size_t>(b)];
  return key;
}

// Unlike place(), leaves low_ out: it is already in the place being moved, so place(a + b) =
// place(a) + shift(b). The result may be negative.
CodedBox::Key CodedBox::shift(const CodedValue& value) const {
  Key key = 0;
  for (int b = 0; b < dims_; ++b) key += static_cast<Key>(value[static_cast<std::size_t>(b)]) * stride_[static_cast<std::size_t>(b)];
  return key;
}

CodedValue CodedBox::value(Key key) const {
  CodedValue out{};
  // The largest stride comes first, as each remainder holds the digits of the smaller ones.
  for (int b = dims_ - 1; b >= 0; --b) {
    const Key stride = stride_[static_cast<std::size_t>(b)];
    out[static_cast<std::size_t>(b)] = static_cast<long long>(key / stride) + low_[static_cast<std::size_t>(b)];
    key %= stride;
  }
  return out;
}

}  // namespace thornring
