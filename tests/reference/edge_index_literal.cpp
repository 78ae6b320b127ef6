#include "tests/reference/edge_index_literal.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/index_kind.h"
#include "edge/edge_index.h"
#include "edge/edge_index_weights.h"

namespace thornring::reference {

namespace {

constexpr int kDegrees = 3;  // ring vertices have degree 2, 3 or 4

// The working tables, allocated once and shared by every question. Each
// question clears the range it uses before it uses it, so no verdict depends
// on an earlier question.
//   reach(n, s, a, b): some partial ring leaves n vertices to place and s of
//     the index to reach, its first ring vertex has degree a, its last b;
//   top(n, a, b): the largest s reached for (n, a, b) in this question.
//
// Each (n, a, b) keeps its run of s contiguous, so the walk over s can jump
// from one reached entry to the next with memchr instead of testing every byte.
class WorkingTables {
 public:
  WorkingTables()
      : reach_(static_cast<size_t>(kEdgeIndexMaxVertices + 1) * kDegrees * kDegrees *
               (kEdgeIndexMaxValue + 1)),
        top_(static_cast<size_t>(kEdgeIndexMaxVertices + 1) * kDegrees * kDegrees) {}

  unsigned char& reach(int n, int s, int a, int b) { return run(n, a, b)[s]; }
  int& top(int n, int a, int b) { return top_[(n * kDegrees + (a - 2)) * kDegrees + (b - 2)]; }

  void clear(int v, int br) {
    for (int n = 0; n <= v - 3; ++n)
      std::fill_n(&top(n, 2, 2), kDegrees * kDegrees, 0);
    if (br < 1) return;
    for (int n = 0; n <= v; ++n)
      for (int a = 2; a <= 4; ++a)
        for (int b = 2; b <= 4; ++b) std::fill_n(run(n, a, b) + 1, br, 0);
  }

  void record(int n, int s, int a, int b) {
    reach(n, s, a, b) = 1;
    top(n, a, b) = std::max(top(n, a, b), s);
  }

  // The smallest s in from ... to with reach(n, s, a, b) = 1, or 0 when none.
  int nextReached(int n, int a, int b, int from, int to) {
    if (from > to) return 0;
    const unsigned char* start = run(n, a, b);
    const void* hit = std::memchr(start + from, 1, static_cast<size_t>(to - from + 1));
    return hit ? static_cast<int>(static_cast<const unsigned char*>(hit) - start) : 0;
  }

 private:
  unsigned char* run(int n, int a, int b) {
    return &reach_[((static_cast<size_t>(n) * kDegrees + (a - 2)) * kDegrees + (b - 2)) *
                   (kEdgeIndexMaxValue + 1)];
  }

  std::vector<unsigned char> reach_;
  std::vector<int> top_;
};

WorkingTables& workingTables() {
  static WorkingTables tables;
  return tables;
}

// Degree of a ring vertex whose two thorn slots hold kinds t and u.
int ringDegree(int t, int u) { return 2 + (t != 0) + (u != 0); }

}  // namespace

std::int16_t literalJeLiIndeks(std::int16_t indeks, std::int16_t v, std::int16_t br, std::int16_t i1,
                               std::int16_t i2, std::int16_t i3, std::int16_t i4, std::int16_t i5,
                               std::int16_t i6, std::int16_t i7, std::int16_t i8) {
  if (v < 3) return 0;
  requireEdgeIndexTableRange(v, br);

  const auto allowed = allowedSlotKinds(i1, i2, i3, i4, i5, i6, i7, i8);
  const auto& c = kThornCarbons;
  // Without an index every weight is 0.
  const auto kind = indexKindOf(indeks);
  const EdgeIndexWeights weights = kind ? edgeIndexWeights(*kind) : EdgeIndexWeights{};
  const auto& w = weights.w;
  const auto& x = weights.x;

  WorkingTables& tables = workingTables();
  tables.clear(v, br);

  // Seed with every start of a ring: three consecutive ring vertices, each
  // with an unordered pair of thorn slots. Carbons only add up, so a
  // combination whose first slots already need more than v - 3 carbons is
  // left out with all its continuations (n >= 0 would fail for each).
  const int thornCarbons = v - 3;
  for (int t1 = 0; t1 < kSlotKinds; ++t1) {
    if (!allowed[t1] || c[t1] > thornCarbons) continue;
    for (int t2 = t1; t2 < kSlotKinds; ++t2) {
      if (!allowed[t2] || c[t1] + c[t2] > thornCarbons) continue;
      for (int t3 = 0; t3 < kSlotKinds; ++t3) {
        if (!allowed[t3] || c[t1] + c[t2] + c[t3] > thornCarbons) continue;
        for (int t4 = t3; t4 < kSlotKinds; ++t4) {
          if (!allowed[t4] || c[t1] + c[t2] + c[t3] + c[t4] > thornCarbons) continue;
          for (int t5 = 0; t5 < kSlotKinds; ++t5) {
            if (!allowed[t5] || c[t1] + c[t2] + c[t3] + c[t4] + c[t5] > thornCarbons) continue;
            for (int t6 = t5; t6 < kSlotKinds; ++t6) {
              if (!allowed[t6]) continue;
              const int d1 = ringDegree(t1, t2), d2 = ringDegree(t3, t4), d3 = ringDegree(t5, t6);
              const int n = v - 3 - (c[t1] + c[t2] + c[t3] + c[t4] + c[t5] + c[t6]);
              const int s = br - (x[d1][t1] + x[d1][t2] + x[d2][t3] + x[d2][t4] + x[d3][t5] +
                                  x[d3][t6] + w[d1][d2] + w[d2][d3]);
              if (n >= 0 && s > 0) tables.record(n, s, d1, d3);
            }
          }
        }
      }
    }
  }

  // Extend by one ring vertex at the end, from the most vertices left to the
  // fewest: every new state has fewer vertices left, so the states of one n
  // are complete before that n is processed.
  for (int n = v - 3; n >= 1; --n) {
    for (int a = 2; a <= 4; ++a) {
      for (int b = 2; b <= 4; ++b) {
        const int top = tables.top(n, a, b);
        for (int s = tables.nextReached(n, a, b, 1, top); s != 0;
             s = tables.nextReached(n, a, b, s + 1, top)) {
          for (int u1 = 0; u1 < kSlotKinds; ++u1) {
            if (!allowed[u1]) continue;
            for (int u2 = 0; u2 < kSlotKinds; ++u2) {
              if (!allowed[u2]) continue;
              const int e = ringDegree(u1, u2);
              const int rest = n - 1 - c[u1] - c[u2];
              const int left = s - x[e][u1] - x[e][u2] - w[b][e];
              if (rest >= 0 && left > 0) tables.record(rest, left, a, e);
            }
          }
        }
      }
    }
  }

  // Close the ring: the edge from the last ring vertex back to the first
  // must weigh exactly what is left.
  for (int a = 2; a <= 4; ++a)
    for (int b = 2; b <= 4; ++b) {
      const int s = w[a][b];
      if (s > 0 && s <= tables.top(0, a, b) && tables.reach(0, s, a, b)) return 1;
    }
  return 0;
}

}  // namespace thornring::reference
