// A batch of 1,000,000 questions through runBatch, as a scan sends it: the
// reading, parsing, answering and writing of every line, with the spectra
// already in the cache so that the front end's own cost shows.
#include <benchmark/benchmark.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "random_questions.h"
#include "cli/ask.h"

namespace {

constexpr int kLines = 1'000'000;

const std::string& batch() {
  static const std::string text = thornring::bench::randomBatch(kLines, 2027);
  return text;
}

void warmCache() {
  std::istringstream in(batch());
  std::ostringstream out, err;
  thornring::cli::runBatch(in, out, err);
}

// Answers collected in memory: reading, parsing and answering.
void BM_Batch1MToMemory(benchmark::State& state) {
  warmCache();
  for (auto _ : state) {
    std::istringstream in(batch());
    std::ostringstream out, err;
    thornring::cli::runBatch(in, out, err);
    benchmark::DoNotOptimize(out.str().size());
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_Batch1MToMemory)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// Answers written to a file (/dev/null), the input tied to the output as
// std::cin is to std::cout: every flush is a system call.
void BM_Batch1MToFile(benchmark::State& state) {
  warmCache();
  for (auto _ : state) {
    std::istringstream in(batch());
    std::ofstream out("/dev/null");
    in.tie(&out);
    std::ostringstream err;
    thornring::cli::runBatch(in, out, err);
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_Batch1MToFile)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace
