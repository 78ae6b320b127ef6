// Start-up of the window: building the main window with its controls and
// filled value lists, and that plus rendering it once (the first paint).
#include <benchmark/benchmark.h>

#include "offscreen_main.h"

#include <QPixmap>

#include "ui/form_main.h"

namespace {

void BM_FormMainConstruction(benchmark::State& state) {
  for (auto _ : state) {
    thornring::ui::FormMain form;
    benchmark::DoNotOptimize(&form);
  }
}
BENCHMARK(BM_FormMainConstruction)->Unit(benchmark::kMillisecond);

void BM_FormMainToFirstPaint(benchmark::State& state) {
  for (auto _ : state) {
    thornring::ui::FormMain form;
    form.show();
    const QPixmap painted = form.grab();
    benchmark::DoNotOptimize(painted.cacheKey());
  }
}
BENCHMARK(BM_FormMainToFirstPaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return thornring::bench::runOffscreen(argc, argv); }
