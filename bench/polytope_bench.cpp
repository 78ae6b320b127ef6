// The polytope of edge-type vectors at the largest size with every thorn
// kind, computed cold and read back from the cache; and the extremes of an
// index as formulas in v over 3 … 100 from cold tables.
#include <benchmark/benchmark.h>

#include "engine/extreme_formula.h"
#include "engine/index/questions.h"
#include "engine/polytope.h"

namespace {

using thornring::ThornSet;

void BM_PolytopeCold(benchmark::State& state) {
  const int vertices = static_cast<int>(state.range(0));
  for (auto _ : state) {
    thornring::clearEdgePolytopes();
    benchmark::DoNotOptimize(thornring::edgePolytope(vertices, ThornSet::all()));
  }
}
BENCHMARK(BM_PolytopeCold)->Arg(14)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_PolytopeCached(benchmark::State& state) {
  thornring::edgePolytope(100, ThornSet::all());
  for (auto _ : state) benchmark::DoNotOptimize(thornring::edgePolytope(100, ThornSet::all()));
}
BENCHMARK(BM_PolytopeCached)->Unit(benchmark::kMicrosecond);

// Both ends of a square-root index and of a rational one, every thorn kind.
void BM_FormulasCold(benchmark::State& state) {
  const thornring::DegreeIndex index = thornring::presetIndex(state.range(0) == 0 ? "sombor" : "harmonic");
  state.SetLabel(index.word);
  for (auto _ : state) {
    thornring::clearIndexTables();
    benchmark::DoNotOptimize(thornring::extremeFormulas(index, ThornSet::all(), 3, 100));
  }
}
BENCHMARK(BM_FormulasCold)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

}  // namespace
