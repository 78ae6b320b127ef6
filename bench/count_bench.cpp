// Exact counts at the window's largest sizes: edge-index questions with 100
// vertices and every thorn kind, cold (tables built for the question) and
// warm (tables cached); vertex-degree counts with 100 vertices; edge types
// of 30 edges; the first molecules and a random sample at 100 vertices.
#include <benchmark/benchmark.h>

#include "count/edge_index_walks.h"
#include "engine/count.h"

namespace {

using thornring::Question;
using thornring::QuestionKind;
using thornring::ThornSet;

// Per index kind (1, 2, 3): a value with many molecules at 100 vertices.
Question edgeIndexQuestion(int kind) {
  Question q;
  q.kind = QuestionKind::EdgeIndex;
  q.thorns = ThornSet::all();
  q.indeks = static_cast<std::int16_t>(kind);
  q.v = 100;
  q.br = kind == 1 ? 600 : kind == 2 ? 3200 : 4500;
  return q;
}

void BM_CountEdgeIndexCold(benchmark::State& state) {
  const Question q = edgeIndexQuestion(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    thornring::clearEdgeIndexWordSumCache();
    benchmark::DoNotOptimize(thornring::countMolecules(q));
  }
}
BENCHMARK(BM_CountEdgeIndexCold)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

void BM_CountEdgeIndexWarm(benchmark::State& state) {
  const Question q = edgeIndexQuestion(static_cast<int>(state.range(0)));
  thornring::countMolecules(q);
  for (auto _ : state) benchmark::DoNotOptimize(thornring::countMolecules(q));
}
BENCHMARK(BM_CountEdgeIndexWarm)->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);

Question vertexQuestion(int flags, int m1, int modified) {
  Question q;
  q.kind = QuestionKind::VertexDegree;
  q.thorns = ThornSet::all();
  q.xn = 1, q.n = 100;
  q.xzg = static_cast<std::int16_t>(flags & 1), q.izg = static_cast<std::int16_t>(m1);
  q.xmod = static_cast<std::int16_t>((flags >> 1) & 1), q.imod = static_cast<std::int16_t>(modified);
  return q;
}

// 100 vertices alone; with M1 500; with M1 500 and modified M1 7250/144 (n4 = 10, n3 = 20, n2 = 30).
void BM_CountVertexHundred(benchmark::State& state) {
  const Question q = vertexQuestion(static_cast<int>(state.range(0)), 500, 7250);
  for (auto _ : state) benchmark::DoNotOptimize(thornring::countMolecules(q));
}
BENCHMARK(BM_CountVertexHundred)->Arg(0)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_CountZagrebM1Only(benchmark::State& state) {
  Question q;
  q.kind = QuestionKind::VertexDegree;
  q.thorns = ThornSet::all();
  q.xzg = 1, q.izg = 1600;
  for (auto _ : state) benchmark::DoNotOptimize(thornring::countMolecules(q));
}
BENCHMARK(BM_CountZagrebM1Only)->Unit(benchmark::kMillisecond);

// The edge types of a molecule of 30 carbons with every thorn shape.
void BM_CountEdgeTypesThirty(benchmark::State& state) {
  Question q;
  q.kind = QuestionKind::EdgeTypes;
  q.thorns = ThornSet::all();
  q.m12 = 3, q.m13 = 4, q.m14 = 5, q.m22 = 4, q.m23 = 5, q.m24 = 2, q.m33 = 3, q.m34 = 3, q.m44 = 1;
  for (auto _ : state) benchmark::DoNotOptimize(thornring::countMolecules(q));
}
BENCHMARK(BM_CountEdgeTypesThirty)->Unit(benchmark::kMillisecond);

void BM_ListTwentyAtHundred(benchmark::State& state) {
  const Question q = edgeIndexQuestion(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(thornring::listMolecules(q, 20));
}
BENCHMARK(BM_ListTwentyAtHundred)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

void BM_SampleTwentyAtHundred(benchmark::State& state) {
  const Question q = edgeIndexQuestion(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(thornring::sampleMolecules(q, 20, 1));
}
BENCHMARK(BM_SampleTwentyAtHundred)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

}  // namespace
