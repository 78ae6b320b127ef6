// The plot window for 100 vertices from cold caches, each index with every
// thorn kind: the attainable values built into the chart and painted off
// screen once, and the same until the counts have arrived and coloured it.
#include <benchmark/benchmark.h>

#include "offscreen_main.h"

#include <QPixmap>
#include <QTest>
#include <cstdio>

#include "count/edge_index_walks.h"
#include "edge/attainable_values.h"
#include "engine/index_values.h"
#include "ui/value_plot_view.h"

namespace {

using thornring::SpectrumIndex;

void clearCaches() {
  thornring::clearEdgeIndexSpectrumCache();
  thornring::clearEdgeIndexWordSumCache();
  thornring::clearVertexValueCountCache();
}

thornring::Question questionAt100(SpectrumIndex index) {
  return thornring::spectrumQuestion(index, thornring::ThornSet::all(), 100, 0);
}

void waitForCounts(const thornring::ui::ValuePlotView& view) {
  if (!QTest::qWaitFor([&] { return view.countsKnown(); }, 600000))
    std::fprintf(stderr, "the counts did not arrive within ten minutes\n");
}

// Until the first paint, before the counts (range 1 = 0: they go on on a
// worker meanwhile, as they do for the user, and are waited for outside the
// timing), or once they have arrived and coloured the plot (range 1 = 1).
void BM_PlotCold(benchmark::State& state) {
  const auto index = static_cast<SpectrumIndex>(state.range(0));
  const bool withCounts = state.range(1) == 1;
  for (auto _ : state) {
    state.PauseTiming();
    clearCaches();
    thornring::ui::ValuePlotView view;
    waitForCounts(view);
    state.ResumeTiming();
    view.follow(questionAt100(index));
    view.show();
    if (withCounts) waitForCounts(view);
    const QPixmap painted = view.grab();
    benchmark::DoNotOptimize(painted.cacheKey());
    state.PauseTiming();
    waitForCounts(view);
    state.ResumeTiming();
  }
}

// The count engine alone, for comparison: every value at every size.
void BM_CountsAloneCold(benchmark::State& state) {
  const auto index = static_cast<SpectrumIndex>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    clearCaches();
    state.ResumeTiming();
    benchmark::DoNotOptimize(thornring::indexValueCountsBySize(index, 0xFF).size());
  }
}

// Index 0 Zagreb, 1 modified Zagreb, 2 Randic, 3 M1, 4 modified M1; then without and with counts.
BENCHMARK(BM_PlotCold)->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_CountsAloneCold)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return thornring::bench::runOffscreen(argc, argv); }
