// The plot window for a distance-based index: its dots are the engine's
// values at every size in reach and nothing beyond, its lines the engine's
// extremes, a click lists the molecules of a point, a range question gets
// its evidence, and "Two indices" pairs it with another index. Every listed
// molecule's value is measured here again from its own graph.

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineSeries>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QValueAxis>

#include <cmath>
#include <set>
#include <utility>

#include "engine/distance_questions.h"
#include "engine/index/questions.h"
#include "ui/count_text.h"
#include "ui/evidence_strip.h"
#include "ui/molecule_list_view.h"
#include "ui/region_pane.h"
#include "ui/value_plot_view.h"

using namespace thornring;
using thornring::ui::EvidenceStrip;
using thornring::ui::MoleculeListView;
using thornring::ui::RegionPane;
using thornring::ui::ValuePlotView;

namespace {

constexpr int kWaitMs = 240000;

const DistanceIndex& indexOf(const QString& word) { return *findDistanceIndex(word.toStdString()); }

QList<QPointF> seriesPoints(const QChart* chart, const QString& name) {
  for (QAbstractSeries* series : chart->series())
    if (series->name() == name) return static_cast<QXYSeries*>(series)->points();
  return {};
}

using Dots = std::set<std::pair<long long, long long>>;

// A dot as (x, y) in millionths, so that drawn and computed points compare.
std::pair<long long, long long> dot(double x, double y) { return {std::llround(x * 1e6), std::llround(y * 1e6)}; }

// Every point drawn except those named (lines, corners, the hull).
Dots dotsExcept(const QChart* chart, const QStringList& names) {
  Dots dots;
  for (QAbstractSeries* series : chart->series()) {
    if (names.contains(series->name())) continue;
    for (const QPointF& p : static_cast<QXYSeries*>(series)->points()) dots.insert(dot(p.x(), p.y()));
  }
  return dots;
}

bool same(double a, double b) { return std::abs(a - b) <= 1e-9 * std::max(1.0, std::abs(b)); }

// Chooses the index from the window's own list, as the user does.
void choose(ValuePlotView& plot, const QString& word) {
  auto* list = plot.findChild<QComboBox*>("PlotIndex");
  const int entry = list->findData(word);
  QVERIFY2(entry >= 0, qPrintable(word));
  list->setCurrentIndex(entry);
  emit list->activated(entry);
}

MoleculeListView* listed(ValuePlotView& plot) {
  MoleculeListView* list = plot.listView();
  const bool done = QTest::qWaitFor(
      [&] { return list->isVisible() && list->statusText() != QStringLiteral("Listing…"); }, kWaitMs);
  return done ? list : nullptr;
}

QPoint placeOf(QChartView* view, QPointF value) {
  QChart* chart = view->chart();
  return view->mapFromScene(chart->mapToScene(chart->mapToPosition(value, chart->series().front())));
}

}  // namespace

class DistancePlotTest : public QObject {
  Q_OBJECT

 private slots:
  // The dots are every value at every size in reach, and only those; the
  // status names where the reach ends.
  void dotsAreTheValuesInReach_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<unsigned>("mask");
    QTest::newRow("Wiener, all thorns") << "wiener" << 0xFFu;
    QTest::newRow("Harary, methyl, ethyl, propyl, isopropyl") << "harary" << 0x0Fu;
    QTest::newRow("Szeged, bare rings") << "szeged" << 0x00u;
  }
  void dotsAreTheValuesInReach() {
    QFETCH(QString, word);
    QFETCH(unsigned, mask);
    const DistanceIndex& index = indexOf(word);
    const ThornSet thorns = ThornSet::fromMask(mask);
    ValuePlotView plot;
    plot.setThorns(thorns);
    choose(plot, word);
    QCOMPARE(plot.distanceIndex(), &index);
    QVERIFY(QTest::qWaitFor([&] { return plot.spectraDone(); }, kWaitMs));

    const int reach = std::min(distanceReach(thorns), 100);
    QCOMPARE(int(plot.distanceSpectra().size()), reach - 2);
    Dots expected;
    for (int v = 3; v <= reach; ++v) {
      const DistanceSpectrum spectrum = distanceSpectrum(index, thorns, v);
      for (const SquareRootSum& value : spectrum.values) expected.insert(dot(v, value.approximate()));
    }
    QVERIFY(dotsExcept(plot.valueChart(), {"least value", "greatest value"}) == expected);
    const QString status = plot.statusText();
    QVERIFY2(reach == 100 ? status.contains("every size 3 … 100")
                          : status.contains(QString("measured up to %1 vertices with these thorns").arg(reach)),
             qPrintable(status));
    QVERIFY2(plot.valueChart()->title().contains(QString::fromUtf8(index.name.data(), qsizetype(index.name.size()))),
             qPrintable(plot.valueChart()->title()));
  }

  // The two lines are the engine's least and greatest values at each size
  // in reach, and stop there.
  void linesAreTheEnginesExtremes_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<unsigned>("mask");
    QTest::newRow("Gutman, all thorns") << "gutman" << 0xFFu;
    QTest::newRow("Balaban J, bare rings") << "balaban-j" << 0x00u;
  }
  void linesAreTheEnginesExtremes() {
    QFETCH(QString, word);
    QFETCH(unsigned, mask);
    const DistanceIndex& index = indexOf(word);
    const ThornSet thorns = ThornSet::fromMask(mask);
    ValuePlotView plot;
    plot.setThorns(thorns);
    choose(plot, word);
    QVERIFY(QTest::qWaitFor([&] { return plot.spectraDone(); }, kWaitMs));
    QList<QPointF> least, greatest;
    for (const DistanceExtremesRow& row : distanceExtremes(index, thorns, 3, 100))
      if (row.least) {
        least.append(QPointF(row.vertices, row.least->value.approximate()));
        greatest.append(QPointF(row.vertices, row.greatest->value.approximate()));
      }
    QVERIFY(!least.isEmpty());
    for (const auto& [name, expected] : {std::pair("least value", least), std::pair("greatest value", greatest)}) {
      const QList<QPointF> drawn = seriesPoints(plot.valueChart(), name);
      QCOMPARE(drawn.size(), expected.size());
      for (qsizetype i = 0; i < drawn.size(); ++i) {
        QCOMPARE(drawn[i].x(), expected[i].x());
        QVERIFY2(same(drawn[i].y(), expected[i].y()), qPrintable(QString("%1 at %2").arg(name).arg(drawn[i].x())));
      }
    }
  }

  // Hovering a point of a line tells its value and molecules; a click lists
  // exactly the molecules counted, each measured again from its own graph.
  void clickingALinePointListsItsMolecules_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<unsigned>("mask");
    QTest::addColumn<int>("vertices");
    QTest::newRow("Wiener, all thorns, 10 vertices") << "wiener" << 0xFFu << 10;
    QTest::newRow("Balaban J, all thorns, 9 vertices") << "balaban-j" << 0xFFu << 9;
  }
  void clickingALinePointListsItsMolecules() {
    QFETCH(QString, word);
    QFETCH(unsigned, mask);
    QFETCH(int, vertices);
    const DistanceIndex& index = indexOf(word);
    const ThornSet thorns = ThornSet::fromMask(mask);
    ValuePlotView plot;
    plot.resize(1000, 760);
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    plot.setThorns(thorns);
    choose(plot, word);
    // The larger sizes may still be measured: the point is clicked once its size is drawn.
    QVERIFY(QTest::qWaitFor([&] { return seriesPoints(plot.valueChart(), "greatest value").size() >= vertices - 2; }, kWaitMs));
    const DistanceExtremesRow row = distanceExtremes(index, thorns, vertices, vertices).front();
    QVERIFY(row.least && row.greatest);
    const double low = row.least->value.approximate(), high = row.greatest->value.approximate();
    static_cast<QValueAxis*>(plot.valueChart()->axes(Qt::Horizontal).front())->setRange(vertices - 1.5, vertices + 1.5);
    static_cast<QValueAxis*>(plot.valueChart()->axes(Qt::Vertical).front())
        ->setRange(low - (high - low) * 0.2 - 0.1, high + (high - low) * 0.2 + 0.1);
    QChartView* view = plot.valueChartView();

    for (const bool greatestEnd : {true, false}) {
      const DistanceExtremeEnd& end = greatestEnd ? *row.greatest : *row.least;
      const QPoint place = placeOf(view, QPointF(vertices, end.value.approximate()));
      QToolTip::hideText();
      QTest::mouseMove(view->viewport(), place);
      QTRY_VERIFY(QToolTip::isVisible());
      const QString tip = QToolTip::text();
      QVERIFY2(tip.contains(QString::fromStdString(distanceValueText(end.value))), qPrintable(tip));
      QVERIFY2(tip.contains(thornring::ui::moleculesText(end.molecules)), qPrintable(tip));

      QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, place);
      MoleculeListView* list = listed(plot);
      QVERIFY(list);
      QVERIFY(list->title().contains(greatestEnd ? "greatest" : "least"));
      QCOMPARE(BigCount(list->moleculeCount()), end.molecules);
      std::set<QString> distinct(list->smiles().begin(), list->smiles().end());
      QCOMPARE(distinct.size(), std::size_t(list->moleculeCount()));
      for (const Molecule& m : list->molecules()) {
        QCOMPARE(m.invariants().vertices, vertices);
        QVERIFY(index.value(distanceValues(m)) == end.value);
      }
      list->hide();
    }
  }

  // Yes with an example inside the range and the count of molecules; no,
  // every molecule measured, with the nearest values either side and a
  // question to try that answers yes; beyond the reach, a no from the
  // bounds every molecule keeps, or no verdict, said in words.
  void rangeQuestionsGetTheirEvidence_data() {
    QTest::addColumn<unsigned>("mask");
    QTest::addColumn<int>("vertices");
    QTest::newRow("methyl, 12 vertices") << 0x01u << 12;
    QTest::newRow("all thorns, 9 vertices") << 0xFFu << 9;
    QTest::newRow("bare rings, 10 vertices") << 0x00u << 10;
  }
  void rangeQuestionsGetTheirEvidence() {
    QFETCH(unsigned, mask);
    QFETCH(int, vertices);
    const DistanceIndex& wiener = indexOf("wiener");
    const ThornSet thorns = ThornSet::fromMask(mask);
    const DistanceSpectrum spectrum = distanceSpectrum(wiener, thorns, vertices);
    ValuePlotView plot;
    plot.setThorns(thorns);
    choose(plot, "wiener");
    EvidenceStrip* strip = plot.rangeEvidence();
    QSignalSpy shown(strip, &EvidenceStrip::answerShown);

    // Yes: the range round the middle value.
    const long long middle = whole(spectrum.values[spectrum.values.size() / 2]);
    plot.askRange(vertices, QString::number(middle), QString::number(middle + 1));
    QVERIFY(shown.wait(kWaitMs));
    QCOMPARE(strip->verdictText(), QString("Yes, there is."));
    const Molecule example = *strip->answer()->example;
    QCOMPARE(example.invariants().vertices, vertices);
    QVERIFY(distanceValues(example).wiener >= middle && distanceValues(example).wiener <= middle + 1);
    BigCount inRange = 0;
    for (std::size_t i = 0; i < spectrum.values.size(); ++i)
      if (whole(spectrum.values[i]) >= middle && whole(spectrum.values[i]) <= middle + 1) inRange += spectrum.molecules[i];
    QTRY_COMPARE_WITH_TIMEOUT(strip->countText(), thornring::ui::moleculesText(inRange), kWaitMs);

    // No: between two neighbouring values, or below the least where none lies between.
    long long below = whole(spectrum.values.front()) - 3, above = whole(spectrum.values.front());
    bool both = false;
    for (std::size_t i = 1; i < spectrum.values.size() && !both; ++i)
      if (whole(spectrum.values[i]) - whole(spectrum.values[i - 1]) >= 2) {
        below = whole(spectrum.values[i - 1]);
        above = whole(spectrum.values[i]);
        both = true;
      }
    shown.clear();
    plot.askRange(vertices, QString::number(below + 1), QString::number(above - 1));
    QVERIFY(shown.wait(kWaitMs));
    QCOMPARE(strip->verdictText(), QString("No, there is not"));
    const QString reasons = strip->reasonText();
    QVERIFY2(reasons.contains(QString("Nearest attainable value above: %1 (Wiener index)").arg(above)), qPrintable(reasons));
    QCOMPARE(reasons.contains(QString("Nearest attainable value below: %1 (Wiener index)").arg(below)), both);
    QCOMPARE(strip->answer()->nearest.size(), std::size_t(both ? 2 : 1));
    for (const NearestValue& nearest : strip->answer()->nearest)
      QCOMPARE(distanceValues(nearest.molecule).wiener, nearest.below ? below : above);
    QVERIFY(!strip->answer()->suggestions.empty());
    shown.clear();
    strip->trySuggestion(0);
    QVERIFY(shown.wait(kWaitMs));
    QCOMPARE(strip->verdictText(), QString("Yes, there is."));

    // Beyond the reach: above the path's Wiener index no molecule reaches.
    const int far = 60;
    shown.clear();
    plot.askRange(far, QString::number((far * far * far - far) / 6 + 1), "");
    QVERIFY(shown.wait(kWaitMs));
    QCOMPARE(strip->verdictText(), QString("No, there is not"));
    QVERIFY2(!strip->reasonText().isEmpty(), "a no beyond reach says why");
  }

  // Beyond the reach a range that no bound rules out and no search finds
  // gets no verdict, and the strip says why (the Szeged index: the Wiener
  // index's proved extremes would settle it).
  void beyondTheReachIsUndecidedInWords() {
    ValuePlotView plot;
    plot.setThorns(ThornSet::all());
    choose(plot, "szeged");
    EvidenceStrip* strip = plot.rangeEvidence();
    QSignalSpy shown(strip, &EvidenceStrip::answerShown);
    // 40 vertices: at least v² − 2v = 1520 by the bounds, far below any molecule's.
    plot.askRange(40, "1520", "1600");
    QVERIFY(shown.wait(kWaitMs));
    // The verdict is the sentence saying why; it stands where the reasons do.
    QCOMPARE(strip->verdictText(), QString::fromStdString(strip->answer()->undecided));
    QCOMPARE(strip->reasonText(), strip->verdictText());
    QVERIFY(!strip->findChild<QLabel*>("EvidenceVerdict")->isVisibleTo(strip));
    QVERIFY(strip->reasonText().startsWith("Not decided: at 40 vertices"));
  }

  // The tab's CSV holds every value drawn with its count and names the sizes
  // beyond reach; the images are written.
  void exportsHoldWhatTheTabDraws() {
    const DistanceIndex& wiener = indexOf("wiener");
    const ThornSet thorns = ThornSet::all();
    ValuePlotView plot;
    plot.resize(1000, 760);
    plot.setThorns(thorns);
    plot.setHistogramVertices(9);
    choose(plot, "wiener");
    plot.show();
    QVERIFY(QTest::qWaitFor([&] { return plot.spectraDone(); }, kWaitMs));
    const int reach = distanceReach(thorns);

    const QStringList rows = plot.csvText(ValuePlotView::Pane::Values).trimmed().split('\n');
    QCOMPARE(rows.front(), QString("vertices,value,count"));
    qsizetype values = 0;
    for (int v = 3; v <= reach; ++v) {
      const DistanceSpectrum spectrum = distanceSpectrum(wiener, thorns, v);
      values += qsizetype(spectrum.values.size());
      QVERIFY(rows.contains(QString("%1,%2,%3").arg(v).arg(whole(spectrum.values.back())).arg(spectrum.molecules.back().str().c_str())));
    }
    QCOMPARE(rows.size(), values + 2);
    QVERIFY2(rows.back().startsWith(QString("# from %1 vertices on:").arg(reach + 1)), qPrintable(rows.back()));

    const QStringList histogram = plot.csvText(ValuePlotView::Pane::Histogram).trimmed().split('\n');
    QCOMPARE(histogram.size(), qsizetype(distanceSpectrum(wiener, thorns, 9).values.size()) + 1);

    QTemporaryDir folder;
    for (const auto pane : {ValuePlotView::Pane::Values, ValuePlotView::Pane::Histogram})
      for (const QString& name : {QString("plot.png"), QString("plot.svg")}) {
        const QString path = folder.filePath(name);
        QString problem;
        QVERIFY2(plot.exportImage(pane, path, &problem), qPrintable(problem));
        QVERIFY(QFileInfo(path).size() > 1000);
        if (name.endsWith("svg")) QVERIFY(QSvgRenderer(path).isValid());
      }
  }

  // The Wiener–Randic plot: its pairs and counts are the engine's, the
  // exact hull is outlined, a click on a corner lists the molecules taking
  // both values, and the CSV names both indices.
  void wienerAgainstRandic() {
    const DistanceIndex& wiener = indexOf("wiener");
    const DegreeIndex randic = presetIndex("randic-exact");
    const ThornSet thorns = ThornSet::fromMask(0x03);
    const int vertices = 11;
    ValuePlotView plot;
    plot.resize(1000, 760);
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    plot.setThorns(thorns);
    choose(plot, "wiener");
    plot.showPane(ValuePlotView::Pane::Region);
    RegionPane* pane = plot.regionPane();
    pane->setSecond("randic-exact");
    pane->setVertices(vertices);
    QVERIFY(QTest::qWaitFor([&] { return pane->known(); }, kWaitMs));

    const DistanceRegion region = distanceRegion({std::nullopt, &wiener}, {randic, nullptr}, thorns, vertices);
    QVERIFY(region.refusal.empty());
    Dots pairs;
    for (const DistanceRegionPoint& p : region.points) pairs.insert(dot(p.a.approximate(), p.b.approximate()));
    QVERIFY(dotsExcept(pane->chart(), {"corner", "convex hull"}) == pairs);
    QCOMPARE(pane->distanceRegion().points.size(), region.points.size());
    for (std::size_t i = 0; i < region.points.size(); ++i) QCOMPARE(pane->distanceRegion().points[i].molecules, region.points[i].molecules);
    const QList<QPointF> outline = seriesPoints(pane->chart(), "convex hull");
    QCOMPARE(outline.size(), qsizetype(region.hull.size()) + 1);
    for (std::size_t i = 0; i < region.hull.size(); ++i) {
      QVERIFY(same(outline[qsizetype(i)].x(), region.hull[i].a.approximate()));
      QVERIFY(same(outline[qsizetype(i)].y(), region.hull[i].b.approximate()));
    }
    QCOMPARE(outline.back(), outline.front());
    QVERIFY(pane->statusText().contains(QString("%1 pairs").arg(region.points.size())));

    const DistanceRegionPoint& corner = region.hull.front();
    QTest::mouseClick(pane->chartView()->viewport(), Qt::LeftButton, {},
                      placeOf(pane->chartView(), QPointF(corner.a.approximate(), corner.b.approximate())));
    MoleculeListView* list = listed(plot);
    QVERIFY(list);
    QCOMPARE(BigCount(list->moleculeCount()), corner.molecules);
    for (const Molecule& m : list->molecules()) {
      QCOMPARE(m.invariants().vertices, vertices);
      QVERIFY(SquareRootSum(Rational(distanceValues(m).wiener)) == corner.a);
      QVERIFY(indexValue(randic, m.invariants()) == indexValue(randic, corner.example.invariants()));
      QVERIFY(same(indexValue(randic, m.invariants()).approximate(), corner.b.approximate()));
    }

    const QStringList rows = plot.csvText(ValuePlotView::Pane::Region).trimmed().split('\n');
    QCOMPARE(rows.front(), QString("wiener,randic-exact,count,smiles"));
    QCOMPARE(rows.size(), qsizetype(region.points.size()) + 1);
  }

  // Either axis may be distance-based; beyond the reach nothing is drawn and
  // the status says so.
  void regionBeyondReachIsRefusedInWords_data() {
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("second");
    QTest::newRow("Wiener shown, Randic second") << "wiener" << "randic-exact";
    QTest::newRow("Sombor shown, Szeged second") << "sombor" << "szeged";
  }
  void regionBeyondReachIsRefusedInWords() {
    QFETCH(QString, shown);
    QFETCH(QString, second);
    ValuePlotView plot;
    plot.setThorns(ThornSet::all());
    choose(plot, shown);
    RegionPane* pane = plot.regionPane();
    pane->setSecond(second);
    pane->setVertices(distanceReach(ThornSet::all()) + 1);
    QVERIFY(QTest::qWaitFor([&] { return pane->known(); }, kWaitMs));
    QVERIFY2(pane->statusText().contains("beyond reach"), qPrintable(pane->statusText()));
    QVERIFY(pane->statusText().at(0).isUpper());
    QVERIFY(dotsExcept(pane->chart(), {}).empty());
  }

 private:
  static long long whole(const SquareRootSum& x) { return numerator(x.rational()).convert_to<long long>(); }
};

QTEST_MAIN(DistancePlotTest)
#include "distance_plot_test.moc"
