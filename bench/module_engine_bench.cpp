// What the Python module's answer() asks of the engine, timed in C++: the
// words parsed, the question answered, the example written as SMILES.
// bench/python_bench.py times the same questions from Python; the
// difference is the module's own cost.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "chem/rdkit_adapter.h"
#include "cli/ask.h"
#include "cli/index_words.h"
#include "engine/dispatch.h"
#include "engine/index_questions.h"

namespace {

void BM_Answer(benchmark::State& state, const std::string& line) {
  const std::vector<std::string> words = thornring::cli::splitWords(line);
  for (auto _ : state) {
    std::string example;
    if (thornring::cli::isIndexQuestion(words)) {
      const thornring::Answer answer = thornring::answer(thornring::cli::parseIndexQuestion(words));
      if (answer.example) example = thornring::canonicalSmiles(*answer.example);
    } else {
      const thornring::Answer answer = thornring::answer(thornring::cli::parseQuestion(words));
      if (answer.example) example = thornring::canonicalSmiles(*answer.example);
    }
    benchmark::DoNotOptimize(example);
  }
}

// The same lines as bench/python_bench.py's QUESTIONS.
#define ANSWER(name, line) BENCHMARK_CAPTURE(BM_Answer, name, std::string(line))->Unit(benchmark::kMicrosecond)
ANSWER(edge_index, "edge-index --index zagreb --vertices 5 --value 23 --thorns methyl");
ANSWER(edge_types, "edge-types --m13 2 --m23 4 --m22 2 --thorns methyl");
ANSWER(vertex_degree, "vertex-degree --vertices 20 --zagreb-m1 90 --thorns all");
ANSWER(range, "range --index sombor --vertices 20 --min 60 --max 61 --thorns all");

}  // namespace
