// Questions about any degree-based index at the largest sizes, every thorn
// kind allowed, from cold tables: the least and greatest value at every size
// 3 … 100 with their counts and examples; a range question at 100 vertices
// with its example; and the spectrum of a square-root index at 40 vertices.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/index_questions.h"

namespace {

using thornring::DegreeIndex;
using thornring::IndexQuestion;
using thornring::presetIndex;
using thornring::RadicalSum;
using thornring::Rational;
using thornring::ThornSet;

const char* const kIndices[] = {"zagreb", "sombor", "abc", "geometric-arithmetic", "harmonic"};

DegreeIndex indexNumber(std::int64_t i) { return presetIndex(kIndices[i]); }

void BM_ExtremesEverySizeCold(benchmark::State& state) {
  const DegreeIndex index = indexNumber(state.range(0));
  state.SetLabel(index.word);
  for (auto _ : state) {
    thornring::clearIndexTables();
    benchmark::DoNotOptimize(thornring::indexExtremes(index, ThornSet::all(), 3, 100));
  }
}
BENCHMARK(BM_ExtremesEverySizeCold)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// A range of width one a third of the way from the least to the greatest value.
IndexQuestion rangeAt100(const DegreeIndex& index) {
  const auto rows = thornring::indexExtremes(index, ThornSet::all(), 100, 100);
  const double least = rows.front().least->value.approximate(), greatest = rows.front().greatest->value.approximate();
  const Rational low(static_cast<long long>((least + (greatest - least) / 3) * 1000), 1000);
  return {100, 100, ThornSet::all(), {{index, {RadicalSum(low), RadicalSum(low + 1)}}}};
}

void BM_RangeAt100Cold(benchmark::State& state) {
  const DegreeIndex index = indexNumber(state.range(0));
  state.SetLabel(index.word);
  const IndexQuestion question = rangeAt100(index);
  for (auto _ : state) {
    thornring::clearIndexTables();
    benchmark::DoNotOptimize(thornring::answer(question));
  }
}
BENCHMARK(BM_RangeAt100Cold)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_SpectrumSombor40Cold(benchmark::State& state) {
  const DegreeIndex index = presetIndex("sombor");
  for (auto _ : state) {
    thornring::clearIndexTables();
    benchmark::DoNotOptimize(thornring::indexSpectrum(index, ThornSet::all(), 40, false));
  }
}
BENCHMARK(BM_SpectrumSombor40Cold)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
