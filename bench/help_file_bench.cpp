// Splitting the help file into its topics: the program's own file, files of
// many small topics, and malformed markup (headings and style sheets left
// open) that must cost no more than well-formed markup of the same size.
#include <benchmark/benchmark.h>


#include "ui/help_file.h"

namespace {

using thornring::ui::HelpFile;

QString fileOfTopics(int count) {
  QString html = QStringLiteral(
      "<html><head><style>h2 { font-size: 125%; }</style></head><body><h1>Contents</h1>\n");
  for (int n = 1; n <= count; ++n)
    html += QStringLiteral("<!-- topic %1 -->\n<h2>Topic %1</h2><p>The text of topic %1, with a "
                           "<b>bold</b> word.</p>\n")
                .arg(n);
  return html + QStringLiteral("</body></html>\n");
}

// One topic whose body repeats an opening tag that is never closed.
QString topicOfUnclosed(const QString& tag, int count) {
  return QStringLiteral("<html><body><!-- topic 1 -->\n") + tag.repeated(count) +
         QStringLiteral("</body></html>\n");
}

void BM_ParseTopics(benchmark::State& state) {
  const QString html = fileOfTopics(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(HelpFile::parse(html));
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(state.iterations() * html.size() * qsizetype(sizeof(QChar)));
}
BENCHMARK(BM_ParseTopics)
    ->Arg(1000)->Arg(4000)->Arg(16000)->Arg(40000)->Arg(64000)
    ->Complexity()->Unit(benchmark::kMillisecond);

void BM_ParseUnclosedHeadings(benchmark::State& state) {
  const QString html = topicOfUnclosed(QStringLiteral("<h1>a"), int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(HelpFile::parse(html));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseUnclosedHeadings)
    ->Arg(1000)->Arg(10000)->Arg(100000)->Complexity()->Unit(benchmark::kMillisecond);

void BM_ParseUnclosedStyles(benchmark::State& state) {
  const QString html = topicOfUnclosed(QStringLiteral("<style>a"), int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(HelpFile::parse(html));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseUnclosedStyles)
    ->Arg(1000)->Arg(10000)->Arg(100000)->Complexity()->Unit(benchmark::kMillisecond);

void BM_LoadProgramsHelpFile(benchmark::State& state) {
  const QString path = QStringLiteral(THORNRING_HELP_FILE);
  for (auto _ : state) {
    QString reason;
    const auto file = HelpFile::load(path, &reason);
    if (!file) state.SkipWithError(qPrintable(reason));
    benchmark::DoNotOptimize(file);
  }
}
BENCHMARK(BM_LoadProgramsHelpFile)->Unit(benchmark::kMicrosecond);

}  // namespace
