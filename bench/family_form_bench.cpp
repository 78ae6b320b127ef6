// The window's questions asked as the one question (made by jointForm)
// against the same questions asked in the window's own form, warm and cold,
// verdict alone and with the evidence: the one question's door may cost
// little more than the form's own procedure.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "core/errors.h"
#include "edge/attainable_values.h"
#include "edge/edge_index_example.h"
#include "engine/dispatch.h"
#include "engine/family_form.h"
#include "engine/index/questions.h"
#include "engine/index_values.h"

namespace {

using namespace thornring;

constexpr AnswerOptions kVerdictOnly{.example = false, .explain = false};

// Random questions of one kind from the window's lists (kind: 0 edge index,
// 1 edge types, 2 vertex degrees), the same for every benchmark.
std::vector<Question> windowQuestions(int kind, int n) {
  std::mt19937 random(static_cast<unsigned>(29 + kind));
  const auto pick = [&random](int low, int high) {
    return static_cast<std::int16_t>(std::uniform_int_distribution<int>(low, high)(random));
  };
  std::vector<Question> out;
  for (int i = 0; i < n; ++i) {
    Question q;
    q.thorns = ThornSet::fromMask(static_cast<unsigned>(pick(1, 255)));
    if (kind == 0) {
      q.kind = QuestionKind::EdgeIndex;
      q.indeks = pick(1, 3);
      q.v = pick(3, 100);
      q.br = q.indeks == 1 ? pick(0, 1600) : q.indeks == 2 ? pick(0, 50 * 144) : pick(0, 7199);
    } else if (kind == 1) {
      q.kind = QuestionKind::EdgeTypes;
      q.m12 = pick(0, 20), q.m13 = pick(0, 10), q.m22 = pick(0, 30), q.m23 = pick(0, 20), q.m33 = pick(0, 5);
      q.m24 = pick(0, 5), q.m34 = pick(0, 3);
    } else {
      q.kind = QuestionKind::VertexDegree;
      q.xn = 1, q.n = pick(3, 100);
      q.xzg = 1, q.izg = pick(0, 1600);
    }
    out.push_back(q);
  }
  return out;
}

void clearTables() {
  clearEdgeIndexSpectrumCache();
  clearEdgeIndexExampleCache();
  clearVertexValueCountCache();
  clearIndexTables();
}

// `joint`: ask the one question, else the window's own form.
void askAll(benchmark::State& state, bool joint, bool cold, const AnswerOptions& options) {
  const std::vector<Question> questions = windowQuestions(static_cast<int>(state.range(0)), cold ? 20 : 500);
  std::vector<IndexQuestion> jointQuestions;
  for (const Question& q : questions) jointQuestions.push_back(jointForm(q));
  int yes = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < questions.size(); ++i) {
      if (cold) {
        state.PauseTiming();
        clearTables();
        state.ResumeTiming();
      }
      try {
        yes += (joint ? answer(jointQuestions[i], options) : answer(questions[i], options)).exists();
      } catch (const ArithmeticError&) {
      }
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * questions.size()));
  state.counters["yes"] = yes;
}

void BM_FormVerdictWarm(benchmark::State& state) { askAll(state, false, false, kVerdictOnly); }
void BM_JointVerdictWarm(benchmark::State& state) { askAll(state, true, false, kVerdictOnly); }
void BM_FormVerdictCold(benchmark::State& state) { askAll(state, false, true, kVerdictOnly); }
void BM_JointVerdictCold(benchmark::State& state) { askAll(state, true, true, kVerdictOnly); }
void BM_FormEvidenceWarm(benchmark::State& state) { askAll(state, false, false, {}); }
void BM_JointEvidenceWarm(benchmark::State& state) { askAll(state, true, false, {}); }

// Argument: 0 edge index, 1 edge types, 2 vertex degrees.
BENCHMARK(BM_FormVerdictWarm)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JointVerdictWarm)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FormVerdictCold)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JointVerdictCold)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormEvidenceWarm)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JointEvidenceWarm)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
