// The one-question reference search and the spectrum path side by side, on
// the window's worst cases (100 vertices, every thorn allowed) and a small
// question; whole spectra; and a batch through the command line's batch path.
#include <benchmark/benchmark.h>

#include <random>
#include <sstream>
#include <string>

#include "random_questions.h"
#include "cli/ask.h"
#include "edge/edge_index.h"
#include "edge/attainable_values.h"
#include "tests/reference/edge_index_literal.h"

namespace {

using thornring::clearEdgeIndexSpectrumCache;
using thornring::EdgeIndexSpectrum;
using thornring::JeLiIndeks;

// Per index: a value attainable with 100 vertices and every thorn, and one
// above every attainable value (checked by the verdict counters below).
#define WORST_CASES \
  Args({1, 600})->Args({1, 1600})->Args({2, 3200})->Args({2, 7343})->Args({3, 4500})->Args({3, 7199})

void BM_ReferenceWorstCase(benchmark::State& state) {
  const auto indeks = static_cast<std::int16_t>(state.range(0));
  const auto br = static_cast<std::int16_t>(state.range(1));
  int verdict = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(verdict = thornring::reference::literalJeLiIndeks(indeks, 100, br, 1, 1, 1, 1, 1, 1, 1, 1));
  state.counters["verdict"] = verdict;
}
BENCHMARK(BM_ReferenceWorstCase)->WORST_CASES->Unit(benchmark::kMillisecond);

// Cold: the cache is emptied before every question, so each one computes its spectrum.
void BM_SpectrumColdWorstCase(benchmark::State& state) {
  const auto indeks = static_cast<std::int16_t>(state.range(0));
  const auto br = static_cast<std::int16_t>(state.range(1));
  int verdict = 0;
  for (auto _ : state) {
    clearEdgeIndexSpectrumCache();
    benchmark::DoNotOptimize(verdict = JeLiIndeks(indeks, 100, br, 1, 1, 1, 1, 1, 1, 1, 1));
  }
  state.counters["verdict"] = verdict;
}
BENCHMARK(BM_SpectrumColdWorstCase)->WORST_CASES->Unit(benchmark::kMillisecond);

void BM_SpectrumWarmWorstCase(benchmark::State& state) {
  const auto indeks = static_cast<std::int16_t>(state.range(0));
  const auto br = static_cast<std::int16_t>(state.range(1));
  JeLiIndeks(indeks, 100, br, 1, 1, 1, 1, 1, 1, 1, 1);
  for (auto _ : state) benchmark::DoNotOptimize(JeLiIndeks(indeks, 100, br, 1, 1, 1, 1, 1, 1, 1, 1));
}
BENCHMARK(BM_SpectrumWarmWorstCase)->WORST_CASES;

void BM_ReferenceSmall(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(thornring::reference::literalJeLiIndeks(1, 5, 23, 1, 0, 0, 0, 0, 0, 0, 0));
}
BENCHMARK(BM_ReferenceSmall);

void BM_SpectrumColdSmall(benchmark::State& state) {
  for (auto _ : state) {
    clearEdgeIndexSpectrumCache();
    benchmark::DoNotOptimize(JeLiIndeks(1, 5, 23, 1, 0, 0, 0, 0, 0, 0, 0));
  }
}
BENCHMARK(BM_SpectrumColdSmall);

void BM_SpectrumWarmSmall(benchmark::State& state) {
  JeLiIndeks(1, 5, 23, 1, 0, 0, 0, 0, 0, 0, 0);
  for (auto _ : state) benchmark::DoNotOptimize(JeLiIndeks(1, 5, 23, 1, 0, 0, 0, 0, 0, 0, 0));
}
BENCHMARK(BM_SpectrumWarmSmall);

// One whole spectrum, every thorn allowed, per index kind.
void BM_WholeSpectrum(benchmark::State& state) {
  const int indeks = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(EdgeIndexSpectrum(*thornring::indexKindOf(indeks), 0xFF));
}
BENCHMARK(BM_WholeSpectrum)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// Every spectrum there is: 3 index kinds × 256 thorn sets.
void BM_AllSpectra(benchmark::State& state) {
  for (auto _ : state)
    for (int indeks = 1; indeks <= 3; ++indeks)
      for (unsigned mask = 0; mask < 256; ++mask) benchmark::DoNotOptimize(EdgeIndexSpectrum(*thornring::indexKindOf(indeks), mask));
}
BENCHMARK(BM_AllSpectra)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// 100,000 random questions of every kind, from the window's ranges, answered
// from a cold start.
void BM_Batch100k(benchmark::State& state) {
  const std::string batch = thornring::bench::randomBatch(100'000, 2026);
  for (auto _ : state) {
    clearEdgeIndexSpectrumCache();
    std::istringstream in(batch);
    std::ostringstream out, err;
    thornring::cli::runBatch(in, out, err);
    benchmark::DoNotOptimize(out.str().size());
  }
}
BENCHMARK(BM_Batch100k)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace
