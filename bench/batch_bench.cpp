// A batch of 1,000,000 questions through runBatch, as a scan sends it: the
// reading, parsing, answering and writing of every line, with the spectra
// already in the cache so that the front end's own cost shows.
#include <benchmark/benchmark.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "cli/ask.h"

namespace {

constexpr int kLines = 1'000'000;

std::string thornList(std::mt19937& random) {
  const unsigned mask = std::uniform_int_distribution<unsigned>(0, 255)(random);
  std::string list;
  for (int kind = 1; kind <= 8; ++kind)
    if ((mask >> (kind - 1)) & 1u) list += (list.empty() ? "" : ",") + std::to_string(kind);
  return list.empty() ? "none" : list;
}

// Mostly edge-index questions, the ones a scan asks; some of the other kinds
// and a bad line now and then.
std::string randomBatch() {
  std::mt19937 random(2027);
  const auto pick = [&random](int low, int high) {
    return std::to_string(std::uniform_int_distribution<int>(low, high)(random));
  };
  std::string batch;
  batch.reserve(kLines * 72);
  for (int i = 0; i < kLines; ++i) {
    const int choice = std::uniform_int_distribution<int>(0, 99)(random);
    if (choice < 5)
      batch += "edge-types --m12 " + pick(0, 20) + " --m22 " + pick(0, 30) + " --m23 " + pick(0, 20);
    else if (choice < 10)
      batch += "vertex-degree --vertices " + pick(0, 100) + " --zagreb-m1 " + pick(0, 1600);
    else if (choice < 11)
      batch += "edge-index --index zagreb --vertices x" + pick(0, 100) + " --value 1";
    else if (choice < 50)
      batch += "edge-index --index zagreb --vertices " + pick(0, 100) + " --value " + pick(0, 1600);
    else if (choice < 75)
      batch += "edge-index --index modified-zagreb --vertices " + pick(0, 100) + " --value " +
               pick(0, 50) + "+" + pick(0, 143) + "/144";
    else
      batch += "edge-index --index randic --vertices " + pick(0, 100) + " --value " + pick(0, 71) +
               "." + pick(10, 99);
    batch += " --thorns " + thornList(random) + "\n";
  }
  return batch;
}

const std::string& batch() {
  static const std::string text = randomBatch();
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
