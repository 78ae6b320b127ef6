#include "count/index_letters.h"

#include <algorithm>

#include "core/errors.h"
#include "count/ring_model.h"
#include "molecule/thorns.h"

namespace thornring {

namespace {

EdgeCounts letterEdges(const RingVertex& vertex) {
  EdgeCounts edges{};
  for (int slot = 0; slot < 2; ++slot)
    if (vertex.thorn(slot) != 0)
      for (const auto& [a, b] : thornEdgeDegrees(thornKind(vertex.thorn(slot)), vertex.degree()))
        ++edges[static_cast<std::size_t>(edgeTypePlace(std::min(a, b), std::max(a, b)))];
  return edges;
}

IndexTotals letterTotals(const IndexCoding& coding, const RingVertex& vertex) {
  IndexTotals totals;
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

}  // namespace thornring
