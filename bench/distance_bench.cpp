// Questions on the distance-based indices, every thorn kind allowed: a range
// question at 100 vertices with its example (a third of the way between
// values found at random), the least and greatest value at every size
// 3 … 100 (the Wiener index's proved at every size by its own search; the
// others measured up to the reach, refused beyond), and the spectrum with
// counts at 20 vertices, the largest size measured in full, of each index.
#include <benchmark/benchmark.h>

#include "engine/distance_questions.h"
#include "engine/index/questions.h"

namespace {

using thornring::DistanceCondition;
using thornring::DistanceIndex;
using thornring::IndexQuestion;
using thornring::Rational;
using thornring::SquareRootSum;
using thornring::ThornSet;

const char* const kIndices[] = {"wiener", "szeged", "mostar", "harary", "balaban-j"};

const DistanceIndex& indexNumber(std::int64_t i) { return *thornring::findDistanceIndex(kIndices[i]); }

// Ranges inside what molecules of 100 carbons typically take, about 1% wide.
IndexQuestion rangeAt100(const DistanceIndex& index) {
  struct Range {
    Rational low, high;
  };
  const Range ranges[] = {{40'000, 40'400}, {90'000, 91'000}, {5'000, 5'050}, {Rational(700), Rational(707)},
                          {Rational(3), Rational(303, 100)}};
  const auto at = static_cast<std::size_t>(&index - &thornring::distanceIndices().front());
  const Range& r = ranges[at == 0 ? 0 : at == 2 ? 1 : at == 4 ? 2 : at == 7 ? 3 : 4];
  return {100, 100, ThornSet::all(), {}, {DistanceCondition{&index, SquareRootSum(r.low), SquareRootSum(r.high)}}};
}

void BM_DistanceRangeAt100(benchmark::State& state) {
  const DistanceIndex& index = indexNumber(state.range(0));
  state.SetLabel(std::string(index.word));
  const IndexQuestion q = rangeAt100(index);
  for (auto _ : state) {
    const thornring::Answer a = thornring::answer(q, {.explain = false});
    if (a.verdict != thornring::Verdict::Yes) state.SkipWithError(("no example: " + a.undecided).c_str());
    benchmark::DoNotOptimize(a);
  }
}
BENCHMARK(BM_DistanceRangeAt100)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_DistanceExtremesEverySize(benchmark::State& state) {
  const DistanceIndex& index = indexNumber(state.range(0));
  state.SetLabel(std::string(index.word));
  for (auto _ : state) benchmark::DoNotOptimize(thornring::distanceExtremes(index, ThornSet::all(), 3, 100));
}
BENCHMARK(BM_DistanceExtremesEverySize)->Arg(0)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every one of the ten indices, in the table's order.
void BM_DistanceSpectrumAt20(benchmark::State& state) {
  const DistanceIndex& index = thornring::distanceIndices()[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(std::string(index.word));
  for (auto _ : state) benchmark::DoNotOptimize(thornring::distanceSpectrum(index, ThornSet::all(), 20));
}
BENCHMARK(BM_DistanceSpectrumAt20)->DenseRange(0, 9)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
