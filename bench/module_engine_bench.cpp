// What the Python module's answer() asks of the engine, timed in C++: the
// question answered and the example written as SMILES (the module's own
// writer). bench/python_bench.py times the same questions from Python,
// each made once beforehand as the module holds it; the difference is the
// module's own cost.
#include <benchmark/benchmark.h>

#include <string>

#include "cli/words/index_question_words.h"
#include "cli/words/question_words.h"
#include "engine/index/questions.h"
#include "molecule/canonical_smiles.h"

namespace {

void BM_Answer(benchmark::State& state, const std::string& line) {
  const thornring::IndexQuestion question = thornring::cli::parseAnyQuestion(thornring::cli::splitWords(line));
  for (auto _ : state) {
    const thornring::Answer answer = thornring::answer(question);
    std::string example;
    if (answer.example) example = thornring::rdkitStyleCanonicalSmiles(*answer.example);
    benchmark::DoNotOptimize(example);
  }
}

// The same lines as bench/python_bench.py's QUESTIONS.
#define ANSWER(name, line) BENCHMARK_CAPTURE(BM_Answer, name, std::string(line))->Unit(benchmark::kMicrosecond)
ANSWER(edge_index, "edge-index --index zagreb --vertices 5 --value 23 --thorns methyl");
ANSWER(edge_types, "edge-types --m13 2 --m23 4 --m22 2 --thorns methyl");
ANSWER(vertex_degree, "vertex-degree --vertices 20 --zagreb-m1 90 --thorns all");
ANSWER(range, "range --index sombor --vertices 20 --min 60 --max 61 --thorns all");
ANSWER(no_with_reasons, "edge-types --m22 3 --m23 2 --m13 2 --thorns methyl");

}  // namespace
