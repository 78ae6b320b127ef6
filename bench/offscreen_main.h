#pragma once
// The main() of a benchmark of windows: widgets need an application object,
// and off screen no display is needed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>

namespace thornring::bench {

// The off-screen platform warns on every show() that it cannot pass size hints
// on; that says nothing about the window, so only worse messages are printed.
inline void printOnlyCritical(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}

inline int runOffscreen(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(printOnlyCritical);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace thornring::bench
