// The slowest single questions of the window's ranges, each answered from
// scratch by the front door. Edge-type questions are slowest when every
// 1-methyl-propyl / 2-methyl-propyl split has to be tried (m12, m13 and m23
// large, counts consistent so that no early check ends the search, and the
// answer no); vertex questions when M1 or modified M1 alone is prescribed,
// no thorn is allowed and the value is the largest one without a bare ring.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/ask.h"
#include "engine/dispatch.h"

namespace {

std::vector<std::string> wordsOf(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// One question in thornring-ask's words; parsed once, outside the timing.
void BM_Question(benchmark::State& state, const std::string& line) {
  const thornring::Question question = thornring::cli::parseQuestion(wordsOf(line));
  int verdict = 0;
  for (auto _ : state) benchmark::DoNotOptimize(verdict = thornring::decide(question));
  state.counters["verdict"] = verdict;
}

#define QUESTION(name, line) BENCHMARK_CAPTURE(BM_Question, name, std::string(line))->Unit(benchmark::kMicrosecond)

// Every thorn kind: per r, TestB asks TestC twice, and both try every s.
QUESTION(edge_types_all_thorns,
         "edge-types --m12 250 --m13 250 --m14 13 --m23 250 --m24 104 --m33 193 --m34 11 --m44 150 --thorns all");
// Without butyl and tert-butyl TestB takes its other two-trial branch.
QUESTION(edge_types_no_butyls,
         "edge-types --m12 227 --m13 244 --m14 207 --m23 209 --m24 40 --m33 98 --m34 119 --m44 239 --thorns 1,2,3,4,6,7");
// Without methyl TestD rounds its halves instead of requiring them whole: the
// slowest edge-type question found (m22 > 0 makes TestB's two trials differ).
QUESTION(edge_types_no_methyl,
         "edge-types --m12 250 --m13 250 --m14 54 --m22 100 --m23 250 --m24 242 --m33 107 --m34 6 --m44 163 --thorns 2,3,4,5,6,7,8");
// A yes found late in the search.
QUESTION(edge_types_late_yes,
         "edge-types --m12 192 --m13 250 --m14 140 --m22 143 --m23 242 --m24 76 --m33 24 --m34 216 --m44 114 --thorns 1,2,3,5,6,7");
// M1 = 1598 is 2 mod 4, so no bare ring has it and every (n3, n4) is tried.
QUESTION(vertex_m1_only_no_thorns, "vertex-degree --zagreb-m1 1598");
QUESTION(vertex_modified_m1_only_largest, "vertex-degree --modified-zagreb-m1 100+143/144");

}  // namespace
