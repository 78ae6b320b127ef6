// Questions about any degree-based index at the largest sizes, every thorn
// kind allowed, from cold tables: the least and greatest value at every size
// 3 … 100 with their counts and examples; a range question at 100 vertices
// with its example; and the spectrum of a square-root index at 40 vertices.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "engine/index/questions.h"
#include "engine/index/region.h"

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

// The vertex counts of a molecule of 20 or 100 vertices (two ring atoms with
// two tert-butyls, the rest with a methyl), its Randic index within 0.05
// and its ABC index at most 0.05 above its own.
IndexQuestion joint(int vertices) {
  std::vector<thornring::RingVertex> ring = {{8, 8}, {8, 8}};
  ring.resize(static_cast<std::size_t>(2 + (vertices - 18) / 2), thornring::RingVertex(1));
  const thornring::MoleculeInvariants inv = thornring::Molecule(ring).invariants();
  IndexQuestion q{vertices, vertices, ThornSet::all(), {}};
  for (const char* n : {"n1", "n2", "n3", "n4"}) {
    const RadicalSum count = thornring::indexValue(thornring::quantityIndex(n), inv);
    q.conditions.push_back({thornring::quantityIndex(n), {count, count}});
  }
  const RadicalSum randic = thornring::indexValue(presetIndex("randic-exact"), inv);
  const RadicalSum abc = thornring::indexValue(presetIndex("abc"), inv);
  const Rational near(1, 20);
  q.conditions.push_back({presetIndex("randic-exact"), {randic - RadicalSum(near), randic + RadicalSum(near)}});
  q.conditions.push_back({presetIndex("abc"), {std::nullopt, abc + RadicalSum(near)}});
  return q;
}

void BM_JointQuestionCold(benchmark::State& state) {
  const IndexQuestion question = joint(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    thornring::clearIndexTables();
    const thornring::Answer a = thornring::answer(question, {.explain = false});
    if (a.verdict != thornring::Verdict::Yes) state.SkipWithError("the joint question answers no");
  }
}
BENCHMARK(BM_JointQuestionCold)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond);

// Several index conditions at 100 vertices with a degree count, where the
// values lie close: answered (yes or no) or refused within the search's budget.
IndexQuestion narrowJoint(std::int64_t which) {
  const auto exactly = [](const char* quantity, int value) {
    return thornring::ValueCondition{thornring::quantityIndex(quantity), {RadicalSum(value), RadicalSum(value)}};
  };
  const auto between = [](const char* word, std::optional<Rational> low, std::optional<Rational> high) {
    thornring::ValueRange range;
    if (low) range.low = RadicalSum(*low);
    if (high) range.high = RadicalSum(*high);
    return thornring::ValueCondition{presetIndex(word), range};
  };
  const Rational randicLow(4619, 100), randicHigh(4629, 100);
  switch (which) {
    case 0:
      return {100, 100, ThornSet::all(),
              {exactly("n4", 11), between("randic-exact", randicLow, randicHigh), between("abc", std::nullopt, Rational(72))}};
    case 1:
      return {100, 100, ThornSet::all(),
              {exactly("n1", 39), exactly("n2", 33), exactly("n3", 17), exactly("n4", 11),
               between("randic-exact", randicLow, randicHigh), between("abc", std::nullopt, Rational(725, 10))}};
    case 2:
      return {30, 100, ThornSet::all(),
              {exactly("n4", 11), between("randic-exact", randicLow, randicHigh), between("abc", std::nullopt, Rational(7287, 100))}};
    default:
      return {100, 100, ThornSet::all(),
              {between("randic-exact", randicLow, randicHigh), between("abc", std::nullopt, Rational(72))}};
  }
}

void BM_NarrowJointAt100Cold(benchmark::State& state) {
  const IndexQuestion question = narrowJoint(state.range(0));
  for (auto _ : state) {
    thornring::clearIndexTables();
    const thornring::Answer a = thornring::answer(question, {.explain = false});
    state.SetLabel(a.verdict == thornring::Verdict::Yes  ? "yes"
                   : a.verdict == thornring::Verdict::No ? "no"
                                                                      : "refused");
  }
}
BENCHMARK(BM_NarrowJointAt100Cold)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_HullAt100Cold(benchmark::State& state) {
  const thornring::RegionRequest request{presetIndex("randic-exact"), indexNumber(state.range(0)), ThornSet::all(), 100,
                                         false, false, true, false};
  state.SetLabel("randic-exact / " + request.b.word);
  for (auto _ : state) benchmark::DoNotOptimize(thornring::indexRegion(request));
}
BENCHMARK(BM_HullAt100Cold)->DenseRange(1, 2)->Unit(benchmark::kMillisecond);

}  // namespace
