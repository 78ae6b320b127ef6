// Start-up of the window: building the main window with its controls and
// filled value lists, and that plus rendering it once (the first paint).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <cstdio>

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

// The off-screen platform warns on every show() that it cannot pass size hints
// on; that says nothing about the window, so only worse messages are printed.
void printOnlyCritical(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

// Widgets need an application object; off screen, so no display is needed.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(printOnlyCritical);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
