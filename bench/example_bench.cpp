// Example molecules for the slowest yes questions of each family: cold (every
// cache emptied first) and warm, the builder alone and the whole answer.
#include <benchmark/benchmark.h>

#include <array>
#include <optional>
#include <vector>

#include "core/question.h"
#include "edge/attainable_values.h"
#include "edge/edge_index_example.h"
#include "engine/dispatch.h"
#include "engine/example.h"

namespace {

using namespace thornring;

void clearCaches() {
  clearEdgeIndexSpectrumCache();
  clearEdgeIndexExampleCache();
}

// ---------------------------------------------------------------- edge index

// 100 vertices, every thorn allowed; range(1) picks the value: 0 the smallest
// attainable, 1 the middle one, 2 the largest.
Question edgeIndexQuestion(const benchmark::State& state) {
  const int indeks = static_cast<int>(state.range(0));
  const std::vector<int> values = EdgeIndexSpectrum(*indexKindOf(indeks), 0xFF).values(100);
  const std::size_t at = state.range(1) == 0 ? 0 : state.range(1) == 1 ? values.size() / 2 : values.size() - 1;
  Question q;
  q.kind = QuestionKind::EdgeIndex;
  q.thorns = ThornSet::all();
  q.indeks = static_cast<std::int16_t>(indeks), q.v = 100, q.br = static_cast<std::int16_t>(values.at(at));
  return q;
}

#define EDGE_INDEX_CASES \
  ArgsProduct({{1, 2, 3}, {0, 1, 2}})

void BM_EdgeIndexExampleCold(benchmark::State& state) {
  const Question q = edgeIndexQuestion(state);
  bool found = false;
  for (auto _ : state) {
    clearEdgeIndexExampleCache();
    found = findExample(q).has_value();
  }
  state.counters["found"] = found;
}
BENCHMARK(BM_EdgeIndexExampleCold)->EDGE_INDEX_CASES->Unit(benchmark::kMillisecond);

void BM_EdgeIndexExampleWarm(benchmark::State& state) {
  const Question q = edgeIndexQuestion(state);
  findExample(q);
  for (auto _ : state) benchmark::DoNotOptimize(findExample(q));
}
BENCHMARK(BM_EdgeIndexExampleWarm)->EDGE_INDEX_CASES->Unit(benchmark::kMicrosecond);

// The whole answer from a cold start: the spectrum for the verdict, then the
// paths for the example.
void BM_EdgeIndexAnswerCold(benchmark::State& state) {
  const Question q = edgeIndexQuestion(state);
  for (auto _ : state) {
    clearCaches();
    benchmark::DoNotOptimize(answer(q));
  }
}
BENCHMARK(BM_EdgeIndexAnswerCold)->EDGE_INDEX_CASES->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- edge types

// m11, m12, m13, m14, m22, m23, m24, m33, m34, m44 and the thorn set.
struct EdgeTypesCase {
  std::array<int, 10> m;
  unsigned thorns;
};
constexpr EdgeTypesCase kEdgeTypesCases[] = {
    // Every thorn, counts near 250 (a yes close to the no below).
    {{0, 203, 249, 74, 0, 217, 100, 75, 182, 82}, 0xFF},
    // Ethyl, butyl, (2-methyl-propyl), (1-methyl-propyl), (1,1-dimethyl-ethyl):
    // TestA's first successful trial comes after 13,717 others.
    {{0, 229, 232, 207, 160, 210, 183, 50, 190, 134}, 0xF2},
    // Ethyl, propyl, (2-methyl-propyl), (1-methyl-propyl): the slowest verdict
    // among 4,000 random molecules' counts.
    {{0, 213, 231, 0, 71, 227, 158, 59, 150, 48}, 0x66},
    // Every thorn, and a no: more 4-4 edges than degree-4 vertices allow, so
    // every trial is made.
    {{0, 250, 250, 13, 0, 250, 104, 193, 11, 150}, 0xFF},
};

Question edgeTypesQuestion(const benchmark::State& state) {
  const EdgeTypesCase& c = kEdgeTypesCases[state.range(0)];
  Question q;
  q.kind = QuestionKind::EdgeTypes;
  q.thorns = ThornSet::fromMask(c.thorns);
  std::int16_t* fields[] = {&q.m11, &q.m12, &q.m13, &q.m14, &q.m22, &q.m23, &q.m24, &q.m33, &q.m34, &q.m44};
  for (std::size_t i = 0; i < c.m.size(); ++i) *fields[i] = static_cast<std::int16_t>(c.m[i]);
  return q;
}

// Edge types keep nothing between questions: every example is found cold.
void BM_EdgeTypesExample(benchmark::State& state) {
  const Question q = edgeTypesQuestion(state);
  bool found = false;
  for (auto _ : state) found = findExample(q).has_value();
  state.counters["found"] = found;
}
BENCHMARK(BM_EdgeTypesExample)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_EdgeTypesVerdict(benchmark::State& state) {
  const Question q = edgeTypesQuestion(state);
  int verdict = 0;
  for (auto _ : state) verdict = decide(q);
  state.counters["verdict"] = verdict;
}
BENCHMARK(BM_EdgeTypesVerdict)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- vertex degrees

struct VertexCase {
  std::optional<std::array<int, 4>> counts;
  std::optional<int> n, izg, imod;
  unsigned thorns;
};
const VertexCase kVertexCases[] = {
    {{}, {}, 1600, {}, 0x80},                 // M1 1600, (1,1-dimethyl-ethyl) only
    {{}, {}, 1598, {}, 0x10},                 // M1 1598, butyl only
    {{}, {}, {}, 100 * 144 + 143, 0xFF},      // modified M1 100+143/144, every thorn
    {{}, 100, {}, 9837, 0x80},                // 100 vertices, modified M1 68+45/144, (1,1-dimethyl-ethyl) only
    {std::array<int, 4>{250, 250, 250, 0}, {}, {}, {}, 0x02},  // counts, ethyl only
};

Question vertexQuestion(const benchmark::State& state) {
  const VertexCase& c = kVertexCases[state.range(0)];
  Question q;
  q.kind = QuestionKind::VertexDegree;
  q.thorns = ThornSet::fromMask(c.thorns);
  if (c.counts) {
    q.xtype = 1;
    q.n1 = static_cast<std::int16_t>((*c.counts)[0]), q.n2 = static_cast<std::int16_t>((*c.counts)[1]);
    q.n3 = static_cast<std::int16_t>((*c.counts)[2]), q.n4 = static_cast<std::int16_t>((*c.counts)[3]);
  }
  if (c.n) q.xn = 1, q.n = static_cast<std::int16_t>(*c.n);
  if (c.izg) q.xzg = 1, q.izg = static_cast<std::int16_t>(*c.izg);
  if (c.imod) q.xmod = 1, q.imod = static_cast<std::int16_t>(*c.imod);
  return q;
}

void BM_VertexExample(benchmark::State& state) {
  const Question q = vertexQuestion(state);
  bool found = false;
  for (auto _ : state) found = findExample(q).has_value();
  state.counters["found"] = found;
  state.counters["verdict"] = decide(q);
}
BENCHMARK(BM_VertexExample)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

}  // namespace
