// The plot window for any degree-based index: its lines are the engine's
// least and greatest values, its points the exact values in reach, a click
// on a line's point lists the molecules attaining it, a range question gets
// its evidence, and the "Two indices" tab shows the engine's region. Every
// listed molecule's value is worked out here again from its own invariants.

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QTableWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTest>
#include <QToolTip>
#include <QValueAxis>

#include <cmath>
#include <set>
#include <utility>

#include "engine/index/questions.h"
#include "chem/index_tables.h"
#include "engine/index/region.h"
#include "engine/polytope.h"
#include "engine/index_values.h"
#include "molecule/value_table.h"
#include "ui/count_text.h"
#include "ui/example_view.h"
#include "ui/evidence_strip.h"
#include "ui/molecule_list_view.h"
#include "ui/polytope_pane.h"
#include "ui/region_pane.h"
#include "ui/value_plot_view.h"

using namespace thornring;
using thornring::ui::EvidenceStrip;
using thornring::ui::MoleculeListView;
using thornring::ui::PolytopePane;
using thornring::ui::RegionPane;
using thornring::ui::ValuePlotView;

namespace {

constexpr int kWaitMs = 120000;

QList<QPointF> seriesPoints(const QChart* chart, const QString& name) {
  for (QAbstractSeries* series : chart->series())
    if (series->name() == name) return static_cast<QXYSeries*>(series)->points();
  return {};
}

// Every point drawn as a value's dot (not a line, not a corner, not the hull).
std::set<std::pair<int, long long>> valueDots(const QChart* chart) {
  std::set<std::pair<int, long long>> dots;
  for (QAbstractSeries* series : chart->series()) {
    const QString name = series->name();
    if (name == QStringLiteral("least value") || name == QStringLiteral("greatest value")) continue;
    for (const QPointF& p : static_cast<QXYSeries*>(series)->points())
      dots.emplace(static_cast<int>(std::lround(p.x())), std::llround(p.y() * 1e6));
  }
  return dots;
}

bool same(double a, double b) { return std::abs(a - b) <= 1e-9 * std::max(1.0, std::abs(b)); }

// The plot's list window, once it is shown and its list is made.
MoleculeListView* listed(ValuePlotView& plot) {
  MoleculeListView* list = plot.listView();
  const bool done = QTest::qWaitFor(
      [&] { return list->isVisible() && list->statusText() != QStringLiteral("Listing…"); }, kWaitMs);
  return done ? list : nullptr;
}

}  // namespace

class IndexPlotTest : public QObject {
  Q_OBJECT

 private slots:
  // The two lines are the engine's extremes, size by size, for named
  // indices and ten weights of the user's.
  void linesAreTheEnginesExtremes_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<unsigned>("mask");
    QTest::newRow("Sombor, all thorns") << "sombor" << 0xFFu;
    QTest::newRow("ABC, methyl") << "abc" << 0x01u;
    QTest::newRow("harmonic, bare rings") << "harmonic" << 0x00u;
    QTest::newRow("custom weights, methyl and tert-butyl") << "custom" << 0x81u;
  }
  void linesAreTheEnginesExtremes() {
    QFETCH(QString, word);
    QFETCH(unsigned, mask);
    const DegreeIndex index =
        word == "custom" ? customIndex({Rational(0), Rational(1, 2), Rational(3), Rational(-1), Rational(2), Rational(5, 7),
                                        Rational(1), Rational(4), Rational(-2, 3), Rational(9)})
                         : presetIndex(word.toStdString());
    ValuePlotView plot;
    plot.setThorns(ThornSet::fromMask(mask));
    plot.setDegreeIndex(index);
    QVERIFY(plot.showsDegreeIndex());
    QVERIFY(QTest::qWaitFor([&] { return plot.extremesKnown(); }, kWaitMs));
    const auto rows = indexExtremes(index, ThornSet::fromMask(mask), 3, 100);
    const QList<QPointF> least = seriesPoints(plot.valueChart(), "least value");
    const QList<QPointF> greatest = seriesPoints(plot.valueChart(), "greatest value");
    int sizes = 0;
    for (const ExtremesRow& row : rows) {
      if (!row.least) continue;
      QVERIFY(sizes < least.size());
      QCOMPARE(least[sizes].x(), double(row.vertices));
      QVERIFY(same(least[sizes].y(), row.least->value.approximate()));
      QVERIFY(same(greatest[sizes].y(), row.greatest->value.approximate()));
      ++sizes;
    }
    QCOMPARE(least.size(), sizes);
    QVERIFY(sizes >= 90);
  }

  // The window's five keep their own points, and their lines are the least
  // and greatest of those points.
  void theFiveHaveTheirLinesToo() {
    ValuePlotView plot;
    plot.setThorns(ThornSet::fromMask(0x03));
    plot.setIndex(SpectrumIndex::EdgeRandic);
    const QList<QPointF> least = seriesPoints(plot.valueChart(), "least value");
    QCOMPARE(least.size(), 98);
    for (const QPointF& p : least) {
      const auto values = attainableValues(SpectrumIndex::EdgeRandic, 0x03, static_cast<int>(p.x()));
      QCOMPARE(std::lround(p.y() * 100), long(values.front()));
    }
  }

  // The points are every value at the sizes in reach, and the status says
  // where the reach ends.
  void pointsAreTheExactValuesInReach() {
    const DegreeIndex sombor = presetIndex("sombor");
    ValuePlotView plot;
    plot.setThorns(ThornSet::all());
    plot.setDegreeIndex(sombor);
    QVERIFY(QTest::qWaitFor([&] { return plot.spectraDone(); }, kWaitMs));
    const std::size_t reach = plot.spectra().size();
    QVERIFY2(reach >= 20 && reach < 98, qPrintable(QString::number(reach)));
    std::set<std::pair<int, long long>> expected;
    for (std::size_t s = 0; s < reach; ++s) {
      const IndexSpectrum spectrum = indexSpectrum(sombor, ThornSet::all(), int(s) + 3, true);
      for (std::size_t i = 0; i < spectrum.values.size(); ++i)
        expected.emplace(int(s) + 3, std::llround(spectrum.coding.approximateValue(spectrum.values[i]) * 1e6));
    }
    QVERIFY(valueDots(plot.valueChart()) == expected);
    QVERIFY(plot.statusText().contains(QString("3 … %1").arg(reach + 2)));
    QVERIFY(plot.statusText().contains(QString("%1 vertices would take more").arg(reach + 3)));
  }

  // A click on a point of the least line lists every molecule attaining it;
  // the greatest likewise.
  void clickingALinePointListsItsMolecules() {
    const DegreeIndex abc = presetIndex("abc");
    const ThornSet thorns = ThornSet::fromMask(0x05);
    ValuePlotView plot;
    plot.resize(1000, 760);
    plot.show();
    plot.setThorns(thorns);
    plot.setDegreeIndex(abc);
    // Every value arrives size by size, each time a new chart: the click waits for the last.
    QVERIFY(QTest::qWaitFor([&] { return plot.spectraDone(); }, kWaitMs));
    auto* x = static_cast<QValueAxis*>(plot.valueChart()->axes(Qt::Horizontal).front());
    x->setRange(8.5, 11.5);
    const ExtremesRow row = indexExtremes(abc, thorns, 10, 10).front();
    auto* y = static_cast<QValueAxis*>(plot.valueChart()->axes(Qt::Vertical).front());
    y->setRange(row.least->value.approximate() - 1, row.greatest->value.approximate() + 1);
    QChartView* view = plot.valueChartView();
    const auto placeOf = [&](const RadicalSum& value) {
      return view->mapFromScene(plot.valueChart()->mapToScene(
          plot.valueChart()->mapToPosition(QPointF(10, value.approximate()), plot.valueChart()->series().front())));
    };
    for (const bool least : {true, false}) {
      const ExtremeEnd& end = least ? *row.least : *row.greatest;
      QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, placeOf(end.value));
      MoleculeListView* list = listed(plot);
      QVERIFY(list);
      QVERIFY(list->title().contains(least ? "least" : "greatest"));
      QCOMPARE(BigCount(list->moleculeCount()), end.molecules);
      for (const Molecule& m : list->molecules()) {
        QCOMPARE(m.invariants().vertices, 10);
        QVERIFY(indexValue(abc, m.invariants()) == end.value);
      }
    }
  }

  // The list of a point names the plot's index first in the selected
  // molecule's values: a row of the table moved up, or one made for an
  // index the table has no row for (an α, ten weights).
  void theListedIndexLeadsTheValues_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("caption");
    QTest::newRow("ABC, a row of the table") << "abc" << "Atom-bond connectivity index";
    QTest::newRow("general Randic, α = 1/2") << "general-randic" << "General Randic index (α = 0.5)";
    QTest::newRow("ten weights") << "custom" << "Custom index";
  }
  void theListedIndexLeadsTheValues() {
    QFETCH(QString, word);
    QFETCH(QString, caption);
    const DegreeIndex index = word == "custom" ? customIndex("w", "1,2,3,4,5,6,7,8,9,10")
                              : word == "general-randic" ? presetIndex("general-randic", Rational(1, 2))
                                                         : presetIndex(word.toStdString());
    ValuePlotView plot;
    plot.setThorns(ThornSet::fromMask(0x01));
    plot.setDegreeIndex(index);
    QVERIFY(QTest::qWaitFor([&] { return plot.extremesKnown(); }, kWaitMs));
    plot.choosePoint(7, ValuePlotView::kGreatest);
    MoleculeListView* list = listed(plot);
    QVERIFY(list);
    QVERIFY(list->moleculeCount() > 0);
    const auto* table = list->findChild<QTableWidget*>(QStringLiteral("ExampleValues"));
    QCOMPARE(table->item(0, 0)->text(), caption);
    const Molecule& selected = *list->selectedView()->molecule();
    QCOMPARE(table->item(0, 1)->text(), QString::fromStdString(indexValueText(index, indexValue(index, selected.invariants()))));
    QCOMPARE(table->rowCount(), static_cast<int>(moleculeValueRows(index).size()));
    int rowsOfIt = 0;
    for (int row = 0; row < table->rowCount(); ++row) rowsOfIt += table->item(row, 0)->text() == caption;
    QCOMPARE(rowsOfIt, 1);
  }

  // Choosing another index forgets the old one's dots and lines at once,
  // before the new values are found: nothing old stands under the new title.
  void anotherIndexClearsTheOldPicture_data() {
    QTest::addColumn<QString>("word");
    QTest::newRow("custom weights") << "custom";
    QTest::newRow("harmonic") << "harmonic";
  }
  void anotherIndexClearsTheOldPicture() {
    QFETCH(QString, word);
    ValuePlotView plot;
    plot.setThorns(ThornSet::all());
    plot.setHistogramVertices(6);
    plot.setDegreeIndex(presetIndex("sombor"));
    QVERIFY(QTest::qWaitFor([&] { return plot.spectra().size() >= 5; }, kWaitMs));
    QTest::qWait(600);  // past the half second between redraws, so that the dots are drawn
    QVERIFY(!valueDots(plot.valueChart()).empty());
    QVERIFY(!seriesPoints(plot.valueChart(), "least value").isEmpty());
    QVERIFY(!plot.histogramChart()->series().isEmpty());

    auto* list = plot.findChild<QComboBox*>("PlotIndex");
    const int entry = list->findData(word);
    list->setCurrentIndex(entry);
    emit list->activated(entry);
    QVERIFY(!plot.valueChart()->title().contains("Sombor"));
    QVERIFY(valueDots(plot.valueChart()).empty());
    QVERIFY(seriesPoints(plot.valueChart(), "least value").isEmpty());
    QVERIFY(seriesPoints(plot.valueChart(), "greatest value").isEmpty());
    for (QAbstractSeries* series : plot.histogramChart()->series())
      QCOMPARE(static_cast<QXYSeries*>(series)->count(), 0);
    QVERIFY(plot.statusText().contains("Finding"));

    QVERIFY(QTest::qWaitFor([&] { return plot.extremesKnown(); }, kWaitMs));
    const auto rows = indexExtremes(plot.degreeIndex(), ThornSet::all(), 3, 3);
    QVERIFY(same(seriesPoints(plot.valueChart(), "least value").front().y(), rows.front().least->value.approximate()));
  }

  // The chart keeps its height while the status line and the answer below it
  // grow from nothing to several lines: they scroll in room kept for them.
  void theChartKeepsItsHeightAsTheTextsGrow() {
    ValuePlotView plot;
    plot.resize(1000, 760);
    plot.setThorns(ThornSet::none());
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    QChartView* chart = plot.valueChartView();
    const int height = chart->height();

    // A no with its reasons and nearest values.
    QSignalSpy shown(plot.rangeEvidence(), &EvidenceStrip::answerShown);
    plot.setDegreeIndex(presetIndex("sombor"));
    auto* low = plot.findChild<QLineEdit*>("RangeLow");
    auto* high = plot.findChild<QLineEdit*>("RangeHigh");
    plot.findChild<QSpinBox*>("RangeVertices")->setValue(5);
    low->setText("10");
    high->setText("11");
    QTest::keyClick(high, Qt::Key_Return);
    QVERIFY(shown.wait(kWaitMs));
    QVERIFY(plot.rangeEvidence()->reasonText().size() > 150);
    QTest::qWait(50);
    QCOMPARE(chart->height(), height);

    // The status line at its longest, once every value in reach is drawn.
    plot.setThorns(ThornSet::all());
    QVERIFY(QTest::qWaitFor([&] { return plot.spectraDone(); }, kWaitMs));
    QVERIFY(plot.statusText().size() > 200);
    QTest::qWait(50);
    QCOMPARE(chart->height(), height);

    // Emptied again.
    plot.rangeEvidence()->clear();
    QTest::qWait(50);
    QCOMPARE(chart->height(), height);
  }

  // Each box of a number of vertices says what it is for, and they start on one size.
  void eachVerticesBoxSaysWhatItIsFor() {
    ValuePlotView plot;
    plot.resize(1000, 760);
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    QSet<QString> purposes;
    for (const auto pane : {ValuePlotView::Pane::Values, ValuePlotView::Pane::Histogram, ValuePlotView::Pane::Region}) {
      plot.showPane(pane);
      for (QSpinBox* box : plot.findChildren<QSpinBox*>()) {
        if (!box->isVisible()) continue;
        QVERIFY2(!box->toolTip().isEmpty(), qPrintable(box->objectName()));
        purposes.insert(box->toolTip());
        QCOMPARE(box->value(), 10);
      }
    }
    QCOMPARE(purposes.size(), 3);
  }

  // The second index of "Two indices" is never the first: that would be a diagonal.
  void theSecondIndexStartsApartFromTheFirst_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("ABC shown") << "abc" << "randic-exact";
    QTest::newRow("Sombor shown") << "sombor" << "abc";
    QTest::newRow("Randic shown") << "randic-exact" << "abc";
  }
  void theSecondIndexStartsApartFromTheFirst() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    ValuePlotView plot;
    auto* list = plot.findChild<QComboBox*>("PlotIndex");
    const int entry = list->findData(first);
    list->setCurrentIndex(entry);
    emit list->activated(entry);
    auto* secondList = plot.regionPane()->findChild<QComboBox*>("RegionSecond");
    QCOMPARE(secondList->currentData().toString(), second);
    QVERIFY(!plot.regionPane()->chart()->title().startsWith(QString::fromStdString(presetIndex(first.toStdString()).name) +
                                                              " against"));
  }

  // Whole counts of molecules are read off whole ticks: 0 and then steps of
  // 1, 2 or 5 × 10^k, the top a tick above the tallest stick.
  void histogramCountsHaveWholeEvenTicks_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<unsigned>("mask");
    QTest::addColumn<int>("vertices");
    QTest::newRow("ABC, all thorns, 10 vertices") << "abc" << 0xFFu << 10;
    QTest::newRow("Sombor, methyl, 12 vertices") << "sombor" << 0x01u << 12;
    QTest::newRow("Zagreb, methyl, 9 vertices") << "zagreb" << 0x01u << 9;
    QTest::newRow("Zagreb, methyl, 5 vertices (one each)") << "zagreb" << 0x01u << 5;
  }
  void histogramCountsHaveWholeEvenTicks() {
    QFETCH(QString, word);
    QFETCH(unsigned, mask);
    QFETCH(int, vertices);
    ValuePlotView plot;
    plot.setThorns(ThornSet::fromMask(mask));
    plot.setHistogramVertices(vertices);
    long highest = 0;
    if (word == "zagreb") {
      plot.setIndex(SpectrumIndex::EdgeZagreb);
      QVERIFY(QTest::qWaitFor([&] { return plot.countsKnown(); }, kWaitMs));
      for (const auto& entry : indexValueCounts(SpectrumIndex::EdgeZagreb, mask, vertices).values)
        highest = std::max(highest, entry.count.convert_to<long>());
    } else {
      plot.setDegreeIndex(presetIndex(word.toStdString()));
      QVERIFY(QTest::qWaitFor([&] { return plot.spectra().size() >= std::size_t(vertices - 2) || plot.spectraDone(); },
                              kWaitMs));
      for (const BigCount& count : plot.spectra()[std::size_t(vertices - 3)].molecules)
        highest = std::max(highest, count.convert_to<long>());
    }
    QVERIFY2(highest < 100, "a linear scale is meant here");
    auto* y = qobject_cast<QValueAxis*>(plot.histogramChart()->axes(Qt::Vertical).front());
    QVERIFY(y);
    QCOMPARE(y->tickType(), QValueAxis::TicksDynamic);
    QCOMPARE(y->tickAnchor(), 0.0);
    QCOMPARE(y->min(), 0.0);
    const double step = y->tickInterval();
    const double power = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    QVERIFY2(step >= 1 && (step == power || step == 2 * power || step == 5 * power), qPrintable(QString::number(step)));
    QVERIFY2(std::fmod(y->max(), step) == 0 && y->max() > highest && y->max() - step <= highest,
             qPrintable(QString("top %1, step %2, tallest %3").arg(y->max()).arg(step).arg(highest)));
    QVERIFY(y->labelFormat().contains(".0f") || y->labelFormat().contains("%d"));
  }

  // A stick of the histogram of an index beyond the five tells its value,
  // size and molecules when hovered, and a click lists those molecules.
  void histogramSticksTellAndList_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<unsigned>("mask");
    QTest::addColumn<int>("vertices");
    QTest::newRow("ABC, methyl, 8 vertices") << "abc" << 0x01u << 8;
    QTest::newRow("Sombor, methyl and ethyl, 7 vertices") << "sombor" << 0x03u << 7;
  }
  void histogramSticksTellAndList() {
    QFETCH(QString, word);
    QFETCH(unsigned, mask);
    QFETCH(int, vertices);
    const DegreeIndex index = presetIndex(word.toStdString());
    const ThornSet thorns = ThornSet::fromMask(mask);
    ValuePlotView plot;
    plot.resize(1000, 760);
    plot.setThorns(thorns);
    plot.setDegreeIndex(index);
    plot.setHistogramVertices(vertices);
    plot.showPane(ValuePlotView::Pane::Histogram);
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    QVERIFY(QTest::qWaitFor([&] { return plot.spectraDone(); }, kWaitMs));
    QTest::qWait(50);

    // The stick standing farthest from its neighbours, so that one pixel cannot mistake it.
    const IndexSpectrum spectrum = indexSpectrum(index, thorns, vertices, true);
    QVERIFY(spectrum.values.size() >= 3);
    const auto at = [&](std::size_t i) { return spectrum.coding.approximateValue(spectrum.values[i]); };
    std::size_t chosen = 1;
    for (std::size_t i = 1; i + 1 < spectrum.values.size(); ++i)
      if (std::min(at(i) - at(i - 1), at(i + 1) - at(i)) > std::min(at(chosen) - at(chosen - 1), at(chosen + 1) - at(chosen)))
        chosen = i;
    QChart* chart = plot.histogramChart();
    auto* y = static_cast<QValueAxis*>(chart->axes(Qt::Vertical).front());
    QChartView* view = plot.histogramChartView();
    const QPointF inChart = chart->mapToPosition(QPointF(at(chosen), y->min() + 0.1 * (y->max() - y->min())),
                                                 chart->series().front());
    const QPoint place = view->mapFromScene(chart->mapToScene(inChart));

    QToolTip::hideText();
    QTest::mouseMove(view->viewport(), place);
    QTRY_VERIFY(QToolTip::isVisible());
    const QString tip = QToolTip::text();
    QVERIFY2(tip.contains(QString::fromStdString(spectrum.text(index, chosen))), qPrintable(tip));
    QVERIFY2(tip.contains(QString("%1 vertices").arg(vertices)), qPrintable(tip));
    QVERIFY2(tip.contains(thornring::ui::moleculesText(spectrum.molecules[chosen])), qPrintable(tip));

    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, place);
    MoleculeListView* list = listed(plot);
    QVERIFY(list);
    QCOMPARE(BigCount(list->moleculeCount()), spectrum.molecules[chosen]);
    for (const Molecule& m : list->molecules()) {
      QCOMPARE(m.invariants().vertices, vertices);
      QVERIFY(indexValue(index, m.invariants()) == spectrum.value(chosen));
    }
  }

  // The tab's CSV holds what it draws: every value with its count where
  // they are in reach, the least and greatest with theirs beyond; its SVG
  // draws the dots as shapes and stays small, and the plot is left as it was.
  void exportsHoldWhatTheTabDraws() {
    const DegreeIndex sombor = presetIndex("sombor");
    ValuePlotView plot;
    plot.resize(1000, 760);
    plot.setThorns(ThornSet::all());
    plot.setDegreeIndex(sombor);
    plot.show();
    QVERIFY(QTest::qWaitFor([&] { return plot.spectraDone(); }, kWaitMs));
    const std::size_t reach = plot.spectra().size();

    const QStringList rows = plot.csvText(ValuePlotView::Pane::Values).trimmed().split('\n');
    QCOMPARE(rows.front(), QString("vertices,value,count"));
    qsizetype expectedRows = 1;
    for (const IndexSpectrum& spectrum : plot.spectra()) expectedRows += qsizetype(spectrum.values.size());
    expectedRows += 2 * qsizetype(98 - reach);
    QCOMPARE(rows.size(), expectedRows);
    const IndexSpectrum five = indexSpectrum(sombor, ThornSet::all(), 5, true);
    QVERIFY(rows.contains(QString("5,%1,%2").arg(QString::fromStdString(five.value(0).decimal(6)),
                                                  QString::fromStdString(five.molecules[0].str()))));
    const ExtremesRow hundred = indexExtremes(sombor, ThornSet::all(), 100, 100).front();
    QCOMPARE(rows.back(), QString("100,%1,%2").arg(QString::fromStdString(hundred.greatest->value.decimal(6)),
                                                   QString::fromStdString(hundred.greatest->molecules.str())));

    QTemporaryDir folder;
    const QString path = folder.filePath("sombor.svg");
    const std::set<std::pair<int, long long>> before = valueDots(plot.valueChart());
    QString problem;
    QVERIFY2(plot.exportImage(ValuePlotView::Pane::Values, path, &problem), qPrintable(problem));
    QVERIFY2(QFileInfo(path).size() < 3'000'000, qPrintable(QString::number(QFileInfo(path).size())));
    QSvgRenderer drawn(path);
    QVERIFY(drawn.isValid());
    QFile svg(path);
    QVERIFY(svg.open(QIODevice::ReadOnly));
    QVERIFY(svg.readAll().count("<image") < 10);
    QVERIFY(valueDots(plot.valueChart()) == before);
  }

  // Yes with an example, a count and a list; no with the nearest values and
  // questions to try, each of which answers yes.
  void rangeQuestionsGetTheirEvidence() {
    const DegreeIndex sombor = presetIndex("sombor");
    ValuePlotView plot;
    plot.setThorns(ThornSet::all());
    plot.setDegreeIndex(sombor);
    EvidenceStrip* strip = plot.rangeEvidence();

    QSignalSpy shown(strip, &EvidenceStrip::answerShown);
    plot.askRange(20, "60", "60.5");
    QVERIFY(shown.wait(kWaitMs));
    QCOMPARE(strip->verdictText(), QString("Yes, there is."));
    const Molecule example = *strip->answer()->example;
    const RadicalSum value = indexValue(sombor, example.invariants());
    QVERIFY(example.invariants().vertices == 20);
    QVERIFY(compare(value, RadicalSum(Rational(60))) >= 0 && compare(value, RadicalSum(Rational(121, 2))) <= 0);
    IndexQuestion asked{20, 20, ThornSet::all(), {{sombor, {RadicalSum(Rational(60)), RadicalSum(Rational(121, 2))}}}};
    QTRY_COMPARE_WITH_TIMEOUT(strip->countText(), thornring::ui::moleculesText(*countMolecules(asked).count), kWaitMs);

    // Between two neighbouring values of the ring of five (no thorns) there is none.
    plot.setThorns(ThornSet::none());
    shown.clear();
    plot.askRange(5, "10", "11");
    QVERIFY(shown.wait(kWaitMs));
    QCOMPARE(strip->verdictText(), QString("No, there is not"));
    QVERIFY2(strip->reasonText().contains("nearest attainable Sombor index value is 14.142136 above"),
             qPrintable(strip->reasonText()));
    QCOMPARE(strip->answer()->nearest.size(), std::size_t(1));
    QVERIFY(!strip->answer()->suggestions.empty());
    shown.clear();
    strip->trySuggestion(0);
    QVERIFY(shown.wait(kWaitMs));
    QCOMPARE(strip->verdictText(), QString("Yes, there is."));

    // Words it cannot take are said in the strip, and nothing is asked.
    plot.askRange(20, "ten", "");
    QVERIFY(strip->reasonText().contains("'ten' is not a number"));
    plot.askRange(20, "", "");
    QVERIFY(strip->reasonText().contains("Give the range"));
    plot.askRange(20, "9", "8");
    QVERIFY(strip->reasonText().contains("goes down"));
  }

  // Ten weights typed in the window; a mistake leaves the plot as it was.
  void customWeightsAreTyped() {
    ValuePlotView plot;
    plot.setThorns(ThornSet::fromMask(0x01));
    auto* list = plot.findChild<QComboBox*>("PlotIndex");
    auto* weights = plot.findChild<QLineEdit*>("PlotParameter");
    const int custom = list->findData("custom");
    QVERIFY(custom > 0);
    list->setCurrentIndex(custom);
    emit list->activated(custom);
    QVERIFY(plot.showsDegreeIndex());
    weights->setText("0, 1/2, 3, 4, 2, 0.25, 1, 3, 2, 1");
    QTest::keyClick(weights, Qt::Key_Return);
    QCOMPARE(plot.degreeIndex().weights[5], std::optional<RadicalSum>(RadicalSum(Rational(1, 4))));
    weights->setText("1,2,3");
    QTest::keyClick(weights, Qt::Key_Return);
    QVERIFY(plot.statusText().contains("'1,2,3' is not ten numbers"));
    QCOMPARE(plot.degreeIndex().weights[5], std::optional<RadicalSum>(RadicalSum(Rational(1, 4))));

    // A named index is shown as soon as it is chosen.
    const int sombor = list->findData("sombor");
    list->setCurrentIndex(sombor);
    emit list->activated(sombor);
    QCOMPARE(plot.degreeIndex().word, std::string("sombor"));
    QVERIFY(weights->isHidden());

    const int general = list->findData("general-randic");
    list->setCurrentIndex(general);
    emit list->activated(general);
    weights->setText("-1/3");
    QTest::keyClick(weights, Qt::Key_Return);
    QVERIFY(QString::fromStdString(plot.degreeIndex().name).contains("α = -1/3"));
  }

  // Ten weights typed with every thorn kind allowed: the box shows them
  // whole, and the window still fits on a screen 1,600 pixels wide beside
  // the main window, the thorn list wrapping.
  void customWeightsKeepTheWindowNarrow_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("ones") << "1,1,1,1,1,1,1,1,1,1";
    QTest::newRow("fractions and decimals") << "0, 1/2, 3, 4, 2, 0.25, 1, 3, 2, 1";
    QTest::newRow("long decimals") << "0.125, 1/12, 3.5, 4.75, 2/7, 0.25, 1.5, 3/11, 2.25, 1/9";
  }
  void customWeightsKeepTheWindowNarrow() {
    QFETCH(QString, typed);
    ValuePlotView plot;
    plot.setThorns(ThornSet::all());
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    auto* list = plot.findChild<QComboBox*>("PlotIndex");
    auto* weights = plot.findChild<QLineEdit*>("PlotParameter");
    const int custom = list->findData("custom");
    list->setCurrentIndex(custom);
    emit list->activated(custom);
    weights->selectAll();
    QTest::keyClicks(weights, typed);
    QTest::keyClick(weights, Qt::Key_Return);
    QTest::qWait(50);
    QVERIFY2(plot.minimumSizeHint().width() <= 1000, qPrintable(QString::number(plot.minimumSizeHint().width())));
    QVERIFY2(plot.width() <= 1000, qPrintable(QString::number(plot.width())));
    const int room = weights->width() - 2 * weights->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) - 4;
    QVERIFY2(weights->fontMetrics().horizontalAdvance(typed) <= room,
             qPrintable(QString("%1 > %2").arg(weights->fontMetrics().horizontalAdvance(typed)).arg(room)));
  }

  // The "Two indices" tab: the pairs and the hull are the engine's; a click
  // on a corner lists the molecules taking both its values; CSV as the
  // command line writes it.
  void twoIndicesTabShowsTheRegion() {
    ValuePlotView plot;
    plot.resize(1000, 760);
    plot.show();
    plot.setThorns(ThornSet::all());
    plot.setDegreeIndex(presetIndex("randic-exact"));
    plot.showPane(ValuePlotView::Pane::Region);
    RegionPane* pane = plot.regionPane();
    pane->setSecond("abc");
    pane->setVertices(11);
    QVERIFY(QTest::qWaitFor([&] { return pane->known(); }, kWaitMs));
    const DegreeIndex a = presetIndex("randic-exact"), b = presetIndex("abc");
    const IndexRegion region = indexRegion({a, b, ThornSet::all(), 11, true, true, true, false});
    const QList<QPointF> corners = seriesPoints(pane->chart(), "corner");
    QCOMPARE(corners.size(), qsizetype(region.hull.size()));
    for (std::size_t i = 0; i < region.hull.size(); ++i) {
      QVERIFY(same(corners[qsizetype(i)].x(), region.hull[i].a.approximate()));
      QVERIFY(same(corners[qsizetype(i)].y(), region.hull[i].b.approximate()));
    }
    qsizetype dots = 0;
    for (QAbstractSeries* series : pane->chart()->series())
      if (series->name() != "corner" && series->name() != "convex hull") dots += static_cast<QXYSeries*>(series)->count();
    QCOMPARE(dots, qsizetype(region.points.size()));

    const RegionPoint& corner = region.hull.front();
    QChartView* view = pane->chartView();
    const QPointF inChart =
        pane->chart()->mapToPosition(QPointF(corner.a.approximate(), corner.b.approximate()), pane->chart()->series().front());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->mapFromScene(pane->chart()->mapToScene(inChart)));
    MoleculeListView* list = listed(plot);
    QVERIFY(list);
    QCOMPARE(BigCount(list->moleculeCount()), *corner.molecules);
    for (const Molecule& m : list->molecules()) {
      QVERIFY(indexValue(a, m.invariants()) == corner.a);
      QVERIFY(indexValue(b, m.invariants()) == corner.b);
    }

    const QStringList rows = plot.csvText(ValuePlotView::Pane::Region).trimmed().split('\n');
    QCOMPARE(rows.front(), QString("randic-exact,abc,count,smiles"));
    QCOMPARE(rows.size(), qsizetype(region.points.size()) + 1);
    QTemporaryDir folder;
    for (const QString& name : {QString("region.png"), QString("region.svg"), QString("region.csv")}) {
      const QString path = folder.filePath(name);
      QString problem;
      const bool written = name.endsWith("csv") ? plot.exportCsv(ValuePlotView::Pane::Region, path, &problem)
                                                : plot.exportImage(ValuePlotView::Pane::Region, path, &problem);
      QVERIFY2(written, qPrintable(problem));
      QVERIFY(QFileInfo(path).size() > 100);
    }
  }

  // Hovering over a point of either line tells the extreme as a formula in v
  // where one holds, worked out by hand for Sombor: a bare ring's bonds of
  // √(4 + 4) each; a ring of v/3 vertices each carrying two methyls.
  void linesTellTheirFormula() {
    ValuePlotView plot;
    plot.setThorns(ThornSet::all());
    plot.setDegreeIndex(presetIndex("sombor"));
    QVERIFY(QTest::qWaitFor([&] { return plot.extremesKnown(); }, kWaitMs));
    QVERIFY(plot.formulas().has_value());
    QVERIFY(plot.pointText(50, ValuePlotView::kLeast).contains("formula: 2v·√2, checked at every size 3 … 100\nring of v"));
    QVERIFY(plot.pointText(12, ValuePlotView::kGreatest)
                .contains("formula for v ≡ 0 (mod 3): (2v/3)·√17 + (4v/3)·√2, checked at every size 9 … 100\n"
                          "ring of v/3 with 2v/3 methyls"));
    QVERIFY(plot.pointText(5, ValuePlotView::kGreatest).contains("below the sizes its formula holds at (9 … 100)"));
  }

  // The five's lines tell theirs too: Zagreb with methyls, the bare ring's
  // 4 a bond least, two methyls on every third ring vertex greatest (8v).
  void theFivesLinesTellTheirFormula() {
    ValuePlotView plot;
    plot.setThorns(ThornSet::fromMask(0x01));
    plot.setIndex(SpectrumIndex::EdgeZagreb);
    QVERIFY(QTest::qWaitFor([&] { return plot.pointText(12, 96).contains("formula"); }, kWaitMs));
    QVERIFY(plot.pointText(12, 96).contains("formula for v ≡ 0 (mod 3): 8v, checked at every size 7 … 100\n"
                                            "ring of v/3 with 2v/3 methyls"));
    QVERIFY(plot.pointText(12, 48).contains("formula: 4v, checked at every size 3 … 100\nring of v"));
    QVERIFY(!plot.pointText(12, 60).contains("formula"));
  }

  // The polytope's tab lists the engine's facets, each with its corners; a
  // click on a corner lists the molecules having its edge types, each
  // checked here from its own invariants; the tab exports as CSV only.
  void polytopeTabListsTheFacets() {
    const ThornSet thorns = ThornSet::fromMask(0x03);
    ValuePlotView plot;
    plot.resize(1000, 760);
    plot.show();
    plot.setThorns(thorns);
    plot.setDegreeIndex(presetIndex("sombor"));
    plot.showPane(ValuePlotView::Pane::Polytope);
    PolytopePane* pane = plot.polytopePane();
    pane->setVertices(9);
    QVERIFY(QTest::qWaitFor([&] { return pane->known(); }, kWaitMs));
    const auto polytope = edgePolytope(9, thorns);
    QTreeWidget* list = pane->facetList();
    QCOMPARE(list->topLevelItemCount(), int(polytope->facets.size()) + 1);
    QCOMPARE(list->topLevelItem(0)->childCount(), int(polytope->equalities.size()));
    for (std::size_t f = 0; f < polytope->facets.size(); ++f) {
      QTreeWidgetItem* item = list->topLevelItem(int(f) + 1);
      QVERIFY(item->text(0).endsWith(QString::fromStdString(relationText(polytope->facets[f], false))));
      QCOMPARE(item->childCount(), int(polytope->facets[f].corners.size()));
    }
    QVERIFY(pane->statusText().contains(QString("%1 corners, %2 facets").arg(polytope->corners.size()).arg(polytope->facets.size())));

    QTreeWidgetItem* facet = list->topLevelItem(1);
    list->expandItem(facet);
    QTreeWidgetItem* cornerItem = facet->child(facet->childCount() - 1);
    const PolytopeCorner& corner = polytope->corners[polytope->facets[0].corners.back()];
    list->scrollToItem(cornerItem);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(cornerItem).center());
    MoleculeListView* molecules = listed(plot);
    QVERIFY(molecules);
    QCOMPARE(BigCount(molecules->moleculeCount()), corner.molecules);
    for (const Molecule& m : molecules->molecules()) {
      const MoleculeInvariants inv = m.invariants();
      for (int t = 0; t < kEdgeTypes; ++t) {
        const auto [i, j] = kEdgeTypeDegrees[std::size_t(t)];
        QCOMPARE(inv.m[std::size_t(i)][std::size_t(j)], corner.edges[std::size_t(t)]);
      }
    }

    QCOMPARE(plot.csvText(ValuePlotView::Pane::Polytope), QString::fromStdString(polytopeCsv(*polytope)) + "\n");
    QTemporaryDir folder;
    QString problem;
    QVERIFY(!plot.exportImage(ValuePlotView::Pane::Polytope, folder.filePath("facets.png"), &problem));
    QVERIFY(problem.contains("CSV"));
  }
};

QTEST_MAIN(IndexPlotTest)
#include "index_plot_test.moc"
