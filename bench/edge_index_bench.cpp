#include <benchmark/benchmark.h>

#include "edge/edge_index.h"

namespace {

// The window's worst cases: 100 vertices, every thorn allowed.
void BM_EdgeIndexWorstCase(benchmark::State& state) {
  const auto indeks = static_cast<std::int16_t>(state.range(0));
  const auto br = static_cast<std::int16_t>(state.range(1));
  for (auto _ : state)
    benchmark::DoNotOptimize(thornring::JeLiIndeks(indeks, 100, br, 1, 1, 1, 1, 1, 1, 1, 1));
}
BENCHMARK(BM_EdgeIndexWorstCase)
    ->Args({1, 800})->Args({1, 1600})
    ->Args({2, 4000})->Args({2, 7343})
    ->Args({3, 5000})->Args({3, 7199})
    ->Unit(benchmark::kMillisecond);

void BM_EdgeIndexSmall(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(thornring::JeLiIndeks(1, 5, 23, 1, 0, 0, 0, 0, 0, 0, 0));
}
BENCHMARK(BM_EdgeIndexSmall);

}  // namespace
