// What a "no" costs at the front door once it is explained: answer() with its
// reasons and checked suggestions, per family, on two typical nos and
// on questions that make the explanation search widest.
#include <benchmark/benchmark.h>

#include "cli/ask.h"
#include "engine/dispatch.h"
#include "ask_words.h"

namespace {

using thornring::Question;

const char* const kQuestions[] = {
    // 0, 1: two typical nos
    "edge-types --m13 2 --m22 3 --m23 2 --thorns methyl",
    "edge-index --index randic --vertices 10 --value 4.89 --thorns methyl",
    // 2: every condition holds, so the search tries every nearby vector
    "edge-types --m12 76 --m13 33 --m14 76 --m22 67 --m23 88 --m24 20 --m34 32 --m44 70 --thorns methyl,propyl,isobutyl,sec-butyl",
    // 3: the largest edge index, every thorn allowed
    "edge-index --index modified-zagreb --vertices 100 --value 50+143/144 --thorns all",
    // 4, 5: vertex degrees: a long value scan, and many fitting counts
    "vertex-degree --modified-zagreb-m1 100+143/144",
    "vertex-degree --zagreb-m1 58 --thorns tert-butyl",
};

void BM_AnswerANo(benchmark::State& state) {
  const Question q = thornring::cli::parseQuestion(thornring::cli::words(kQuestions[state.range(0)]));
  std::size_t suggestions = 0;
  for (auto _ : state) {
    const thornring::Answer a = thornring::answer(q);
    suggestions = a.suggestions.size();
    benchmark::DoNotOptimize(suggestions);
  }
  state.counters["suggestions"] = static_cast<double>(suggestions);
}
BENCHMARK(BM_AnswerANo)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// The verdict alone, for scale.
void BM_DecideOnly(benchmark::State& state) {
  const Question q = thornring::cli::parseQuestion(thornring::cli::words(kQuestions[state.range(0)]));
  for (auto _ : state) benchmark::DoNotOptimize(thornring::decide(q));
}
BENCHMARK(BM_DecideOnly)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

}  // namespace
