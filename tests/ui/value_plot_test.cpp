// The plot window: its points are the engine's attainable values and its
// colours and histogram the engine's counts; it follows the main window, a
// clicked point becomes the main window's question, and exports are written.

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMenuBar>
#include <QPushButton>
#include <QScatterSeries>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>
#include <QValueAxis>

#include <sys/stat.h>

#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "engine/index_values.h"
#include "help_viewer/help_file.h"
#include "ui/plot_style.h"
#include "ui/value_plot_view.h"
#include "window_under_test.h"

using thornring::Question;
using thornring::SpectrumIndex;
using thornring::ThornSet;
using thornring::ui::ValuePlotView;

namespace {

using Point = std::pair<int, int>;  // (vertices, value in the index's unit)

bool isMarker(const QAbstractSeries* series) { return series->name() == QStringLiteral("current question"); }
// The lines through the least and the greatest value at each size.
bool isExtremeLine(const QAbstractSeries* series) {
  return series->name() == QStringLiteral("least value") || series->name() == QStringLiteral("greatest value");
}

std::set<Point> plottedPoints(const ValuePlotView& view) {
  std::set<Point> points;
  const int units = thornring::spectrumUnitsPerWhole(view.index());
  for (QAbstractSeries* series : view.valueChart()->series()) {
    if (isMarker(series)) continue;
    for (const QPointF& p : static_cast<QXYSeries*>(series)->points())
      points.emplace(static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y() * units)));
  }
  return points;
}

std::set<Point> engineValues(SpectrumIndex index, unsigned mask) {
  std::set<Point> points;
  for (int v = thornring::kSpectrumFewestVertices; v <= thornring::kSpectrumMostVertices; ++v)
    for (const int value : thornring::attainableValues(index, mask, v)) points.emplace(v, value);
  return points;
}

QList<QPointF> markerPoints(const ValuePlotView& view) {
  for (QAbstractSeries* series : view.valueChart()->series())
    if (isMarker(series)) return static_cast<QXYSeries*>(series)->points();
  return {};
}

bool waitForCounts(const ValuePlotView& view) {
  return QTest::qWaitFor([&] { return view.countsKnown(); }, 60000);
}

}  // namespace

class ValuePlotTest : public QObject {
  Q_OBJECT

 private slots:
  void pointsAreTheEnginesAttainableValues_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<unsigned>("mask");
    QTest::newRow("Zagreb, methyl") << int(SpectrumIndex::EdgeZagreb) << 0x01u;
    QTest::newRow("modified Zagreb, ethyl and tert-butyl") << int(SpectrumIndex::EdgeModifiedZagreb) << 0x82u;
    QTest::newRow("Randic, bare rings") << int(SpectrumIndex::EdgeRandic) << 0x00u;
    QTest::newRow("M1, every thorn") << int(SpectrumIndex::VertexM1) << 0xFFu;
    QTest::newRow("modified M1, propyl") << int(SpectrumIndex::VertexModifiedM1) << 0x04u;
  }
  void pointsAreTheEnginesAttainableValues() {
    QFETCH(int, index);
    QFETCH(unsigned, mask);
    const auto kind = static_cast<SpectrumIndex>(index);
    ValuePlotView view;
    view.setThorns(ThornSet::fromMask(mask));
    view.setIndex(kind);
    QCOMPARE(plottedPoints(view), engineValues(kind, mask));
    QVERIFY(waitForCounts(view));
    // Coloured by counts, the points are still the same ones.
    QCOMPARE(plottedPoints(view), engineValues(kind, mask));
    const auto counts = thornring::indexValueCounts(kind, mask, 12);
    for (const thornring::ValueCount& entry : counts.values) {
      const QString text = view.pointText(12, entry.value);
      QVERIFY2(text.contains(QString::fromStdString(thornring::spectrumValueText(kind, entry.value))), qPrintable(text));
      const QString molecules = entry.count == 1 ? QStringLiteral("\n1 molecule") : QStringLiteral(" molecules");
      QVERIFY2(text.contains(molecules), qPrintable(text));
    }
  }

  // A colour means one class of counts (by decade), the same whatever the
  // index: points of one colour have counts of one class, and a decade has
  // one colour in every plot.
  void colourClassesAreTheSameForEveryIndex() {
    std::map<int, QColor> colourOfDecade;
    std::map<QRgb, QString> nameOfColour;
    for (const SpectrumIndex index : {SpectrumIndex::EdgeZagreb, SpectrumIndex::EdgeRandic, SpectrumIndex::VertexM1}) {
      ValuePlotView view;
      view.setThorns(ThornSet::all());
      view.setIndex(index);
      QVERIFY(waitForCounts(view));
      const auto bySize = thornring::indexValueCountsBySize(index, 0xFF);
      const int units = thornring::spectrumUnitsPerWhole(index);
      int classes = 0;
      for (QAbstractSeries* series : view.valueChart()->series()) {
        if (isMarker(series) || isExtremeLine(series)) continue;
        ++classes;
        const QColor colour = static_cast<QXYSeries*>(series)->color();
        const auto [named, fresh] = nameOfColour.emplace(colour.rgb(), series->name());
        QCOMPARE(named->second, series->name());
        for (const QPointF& p : static_cast<QXYSeries*>(series)->points()) {
          const auto& size = bySize[static_cast<std::size_t>(std::lround(p.x()) - 3)];
          for (const auto& entry : size.values)
            if (entry.value == std::lround(p.y() * units)) {
              const int decade = static_cast<int>(entry.count.str().size()) - 1;
              const auto [known, added] = colourOfDecade.emplace(decade, colour);
              QVERIFY2(known->second == colour, qPrintable(QStringLiteral("decade %1").arg(decade)));
            }
        }
      }
      QVERIFY(classes >= 4);
    }
    // The classes are 1 … 9, 10 … 999, 10³ … 10⁶, 10⁶ … 10¹², 10¹² … 10²⁴, 10²⁴ or more.
    QVERIFY(colourOfDecade.at(1) == colourOfDecade.at(2) && colourOfDecade.at(0) != colourOfDecade.at(1));
    QVERIFY(colourOfDecade.at(3) == colourOfDecade.at(5) && colourOfDecade.at(5) != colourOfDecade.at(6));
    QVERIFY(colourOfDecade.at(24) == colourOfDecade.at(30));
  }

  // Ticks fall on 1, 2 or 5 × 10^k, zoomed or not, and sizes are whole
  // numbers; the value axis names the index plainly.
  void ticksAreNiceAndTheAxesNamed() {
    ValuePlotView view;
    view.setThorns(ThornSet::all());
    view.setIndex(SpectrumIndex::EdgeRandic);
    view.resize(900, 700);
    const auto axis = [&](Qt::Orientation o) { return static_cast<QValueAxis*>(view.valueChart()->axes(o).front()); };
    QCOMPARE(axis(Qt::Vertical)->titleText(), QStringLiteral("Randic index"));
    QCOMPARE(axis(Qt::Horizontal)->titleText(), QStringLiteral("number of vertices"));
    const auto isNice = [](double step) {
      const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
      return std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 || std::abs(mantissa - 5) < 1e-9;
    };
    for (const QRectF zoom : {QRectF(), QRectF(7.3, 4.9, 13.1, 6.1), QRectF(40.5, 19.2, 3.1, 0.7)}) {
      if (!zoom.isNull()) {
        axis(Qt::Horizontal)->setRange(zoom.left(), zoom.right());
        axis(Qt::Vertical)->setRange(zoom.top(), zoom.bottom());
      }
      for (const Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
        QValueAxis* a = axis(o);
        QCOMPARE(a->tickType(), QValueAxis::TicksDynamic);
        QVERIFY2(isNice(a->tickInterval()), qPrintable(QString::number(a->tickInterval())));
        const double ticks = (a->max() - a->min()) / a->tickInterval();
        QVERIFY2(ticks >= 2 && ticks <= 25, qPrintable(QString::number(ticks)));
        // The first tick is a multiple of the step.
        const double anchorSteps = a->tickAnchor() / a->tickInterval();
        QVERIFY(std::abs(anchorSteps - std::round(anchorSteps)) < 1e-6);
      }
      QVERIFY(axis(Qt::Horizontal)->tickInterval() >= 1);
      QCOMPARE(axis(Qt::Horizontal)->labelFormat(), QStringLiteral("%.0f"));
    }
  }

  // "Index questions…" in the main window's menu bar, by its key Alt+I,
  // opens the plot window with the keyboard in its index list; clicked
  // later, it brings back the same window.
  void theMenuBarLeadsToTheIndexQuestions() {
    WindowUnderTest w;
    w.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
    QVERIFY(!w.form->valuePlotView());
    QTest::keyClick(w.form.get(), Qt::Key_I, Qt::AltModifier);
    ValuePlotView* plot = w.form->valuePlotView();
    QVERIFY(plot);
    QTRY_VERIFY(plot->isActiveWindow());
    QCOMPARE(plot->focusWidget(), plot->findChild<QWidget*>(QStringLiteral("PlotIndex")));

    plot->hide();
    w.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
    QMenuBar* bar = w.form->menuBar();
    const auto* entry = w.form->findChild<QAction*>(QStringLiteral("MnuIndexQuestions"));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(const_cast<QAction*>(entry)).center());
    QCOMPARE(w.form->valuePlotView(), plot);
    QTRY_VERIFY(plot->isActiveWindow());
  }

  // The plot starts on the sizes up to the question's (3 … 20 at least),
  // and Reset zoom shows every size.
  void startsOnTheQuestionsSizesAndResetShowsAll() {
    WindowUnderTest w;
    const ThornSet methyl = ThornSet::fromMask(0x01);
    w.form->showQuestion(thornring::spectrumQuestion(SpectrumIndex::EdgeZagreb, methyl, 9, 40));
    w.find<QPushButton>("PlotButton")->click();
    ValuePlotView* plot = w.form->valuePlotView();
    const auto axis = [&](Qt::Orientation o) { return static_cast<QValueAxis*>(plot->valueChart()->axes(o).front()); };
    QVERIFY(axis(Qt::Horizontal)->max() <= 22);
    QVERIFY(axis(Qt::Horizontal)->min() <= 3);
    QVERIFY(axis(Qt::Vertical)->max() < 200);  // Zagreb at 20 vertices with methyls stays below that
    plot->findChild<QPushButton*>(QStringLiteral("PlotResetZoom"))->click();
    QVERIFY(axis(Qt::Horizontal)->max() >= 100);
    QVERIFY(axis(Qt::Vertical)->max() > 400);
  }

  void histogramIsTheCountsAtOneSize() {
    ValuePlotView view;
    view.setThorns(ThornSet::fromMask(0x01));
    view.setIndex(SpectrumIndex::VertexM1);
    view.setHistogramVertices(6);
    QVERIFY(waitForCounts(view));
    const auto series = view.histogramChart()->series();
    QCOMPARE(series.size(), 1);
    std::set<Point> sticks;
    for (const QPointF& p : static_cast<QXYSeries*>(series.front())->points())
      if (p.y() >= 1) sticks.emplace(static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y())));
    // Cyclohexane 24, methylcyclopentane 26, two dimethylcyclobutanes 28,
    // 1,1-dimethylcyclobutane and 1,2,3-trimethylcyclopropane 30, 1,1,2-trimethylcyclopropane 32.
    QCOMPARE(sticks, (std::set<Point>{{24, 1}, {26, 1}, {28, 2}, {30, 2}, {32, 1}}));
    QVERIFY2(view.discriminatingPowerText().contains(QStringLiteral("42.9 %")), qPrintable(view.discriminatingPowerText()));
    QVERIFY(view.discriminatingPowerText().contains(QStringLiteral("3 of 7 molecules")));
  }

  void countsOfAnEarlierRequestAreDropped() {
    ValuePlotView view;
    view.setThorns(ThornSet::all());
    view.setIndex(SpectrumIndex::EdgeRandic);
    view.setIndex(SpectrumIndex::EdgeZagreb);
    QVERIFY(waitForCounts(view));
    QTest::qWait(300);  // time for the Randic counts to finish and be dropped
    const auto want = thornring::indexValueCounts(SpectrumIndex::EdgeZagreb, 0xFF, 5);
    const auto& got = view.counts()[2];
    QCOMPARE(got.values.size(), want.values.size());
    for (std::size_t i = 0; i < want.values.size(); ++i) QCOMPARE(got.values[i].value, want.values[i].value);
    QCOMPARE(plottedPoints(view), engineValues(SpectrumIndex::EdgeZagreb, 0xFF));
  }

  void followsTheMainWindow() {
    WindowUnderTest w;
    const Question randic = thornring::spectrumQuestion(SpectrumIndex::EdgeRandic, ThornSet::fromMask(0x01), 10, 490);
    w.form->showQuestion(randic);
    w.find<QPushButton>("PlotButton")->click();
    ValuePlotView* plot = w.form->valuePlotView();
    QVERIFY(plot);
    QVERIFY(plot->isVisible());
    QCOMPARE(plot->index(), SpectrumIndex::EdgeRandic);
    QCOMPARE(plot->thornMask(), 0x01u);
    QCOMPARE(plot->histogramVertices(), 10);
    QCOMPARE(markerPoints(*plot), (QList<QPointF>{QPointF(10, 4.9)}));

    const Question m1 = thornring::spectrumQuestion(SpectrumIndex::VertexM1, ThornSet::fromMask(0x03), 7, 30);
    w.form->showQuestion(m1);
    QTRY_COMPARE(plot->index(), SpectrumIndex::VertexM1);
    QCOMPARE(plot->thornMask(), 0x03u);
    QCOMPARE(plot->histogramVertices(), 7);
    QCOMPARE(markerPoints(*plot), (QList<QPointF>{QPointF(7, 30)}));
    QCOMPARE(plottedPoints(*plot), engineValues(SpectrumIndex::VertexM1, 0x03));

    // A question naming no index keeps the index and takes the thorns.
    Question types;
    types.kind = thornring::QuestionKind::EdgeTypes;
    types.thorns = ThornSet::fromMask(0x01);
    types.m22 = 3;
    w.form->showQuestion(types);
    QTRY_COMPARE(plot->thornMask(), 0x01u);
    QCOMPARE(plot->index(), SpectrumIndex::VertexM1);
    QVERIFY(markerPoints(*plot).isEmpty());
  }

  void clickingAPointAsksItsQuestion() {
    WindowUnderTest w;
    w.form->showQuestion(thornring::spectrumQuestion(SpectrumIndex::EdgeZagreb, ThornSet::fromMask(0x01), 9, 40));
    w.find<QPushButton>("PlotButton")->click();
    ValuePlotView* plot = w.form->valuePlotView();
    plot->resize(900, 700);
    QTest::qWait(50);
    // Zoomed in on the rings of five, where the points lie apart.
    auto* x = static_cast<QValueAxis*>(plot->valueChart()->axes(Qt::Horizontal).front());
    auto* y = static_cast<QValueAxis*>(plot->valueChart()->axes(Qt::Vertical).front());
    x->setRange(3.5, 6.5);
    y->setRange(15, 35);
    const QList<QAbstractSeries*> series = plot->valueChart()->series();
    const QPointF inChart = plot->valueChart()->mapToPosition(QPointF(5, 23), series.front());
    QChartView* view = plot->valueChartView();
    const QPoint at = view->mapFromScene(plot->valueChart()->mapToScene(inChart));
    w.verdict = 1;
    const int asked = w.questions.size();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTRY_COMPARE(w.questions.size(), asked + 1);
    const Question want = thornring::spectrumQuestion(SpectrumIndex::EdgeZagreb, ThornSet::fromMask(0x01), 5, 23);
    QVERIFY(w.questions.back() == want);
    QVERIFY(w.form->readQuestion() == want);
    QCOMPARE(w.find<QLabel>("LAnswer")->text(), QString("Yes, there is."));

    // Away from every point, a click asks nothing.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at + QPoint(0, 40));
    QTest::qWait(50);
    QCOMPARE(w.questions.size(), asked + 1);
  }

  void clickingAStickAsksItsQuestion() {
    WindowUnderTest w;
    const ThornSet methyl = ThornSet::fromMask(0x01);
    w.form->showQuestion(thornring::spectrumQuestion(SpectrumIndex::EdgeZagreb, methyl, 9, 40));
    w.find<QPushButton>("PlotButton")->click();
    ValuePlotView* plot = w.form->valuePlotView();
    plot->resize(900, 700);
    QVERIFY(waitForCounts(*plot));
    QCOMPARE(plot->histogramVertices(), 9);
    plot->findChild<QTabWidget*>(QStringLiteral("PlotTabs"))->setCurrentIndex(1);
    QTest::qWait(50);
    QChart* chart = plot->histogramChart();
    const QList<QAbstractSeries*> series = chart->series();
    QVERIFY(!series.isEmpty());
    QChartView* view = plot->histogramChartView();
    const auto placeOf = [&](double value) {
      return view->mapFromScene(chart->mapToScene(chart->mapToPosition(QPointF(value, 0.5), series.front())));
    };
    w.verdict = 1;
    const int asked = w.questions.size();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, placeOf(42));
    QTRY_COMPARE(w.questions.size(), asked + 1);
    QVERIFY(w.questions.back() == thornring::spectrumQuestion(SpectrumIndex::EdgeZagreb, methyl, 9, 42));

    // Where no molecule has the value (48 lies between 47 and 49), and outside
    // the plot, a click asks nothing.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, placeOf(48));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    QTest::qWait(50);
    QCOMPARE(w.questions.size(), asked + 1);
  }

  // Real mouse movement over a point or a stick shows its value, size and
  // count, zoomed or not; away from every point the tip goes.
  void hoveringShowsAPointsValueSizeAndCount_data() {
    QTest::addColumn<bool>("histogram");
    QTest::addColumn<bool>("zoomed");
    QTest::newRow("point") << false << false;
    QTest::newRow("point, zoomed") << false << true;
    QTest::newRow("stick") << true << false;
    QTest::newRow("stick, zoomed") << true << true;
  }
  void hoveringShowsAPointsValueSizeAndCount() {
    QFETCH(bool, histogram);
    QFETCH(bool, zoomed);
    WindowUnderTest w;
    const ThornSet methyl = ThornSet::fromMask(0x01);
    w.form->showQuestion(thornring::spectrumQuestion(SpectrumIndex::EdgeZagreb, methyl, 9, 40));
    w.find<QPushButton>("PlotButton")->click();
    ValuePlotView* plot = w.form->valuePlotView();
    plot->resize(900, 700);
    QVERIFY(waitForCounts(*plot));
    plot->findChild<QTabWidget*>(QStringLiteral("PlotTabs"))->setCurrentIndex(histogram ? 1 : 0);
    QVERIFY(QTest::qWaitForWindowExposed(plot));
    QChart* chart = histogram ? plot->histogramChart() : plot->valueChart();
    QChartView* view = histogram ? plot->histogramChartView() : plot->valueChartView();
    const QList<QAbstractSeries*> series = chart->series();
    QVERIFY(!series.isEmpty());
    // Zagreb 42 at 9 vertices: a point of the first tab, a stick of the second.
    const QPointF where = histogram ? QPointF(42, 0.5) : QPointF(9, 42);
    if (zoomed) {  // into a rectangle about the point, a third of the plot's size
      const QPointF centre = chart->mapToPosition(where, series.front());
      const QSizeF size = chart->plotArea().size() / 3;
      chart->zoomIn(QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size).intersected(chart->plotArea()));
    }
    QTest::qWait(50);
    const QPoint place = view->mapFromScene(chart->mapToScene(chart->mapToPosition(where, series.front())));
    QVERIFY(view->viewport()->rect().contains(place));
    QToolTip::hideText();
    // Off screen the windows share a corner and cannot be raised: the main
    // one steps aside, so that the pointer is over the plot.
    w.form->move(plot->frameGeometry().right() + 10, 0);
    QTest::mouseMove(view->viewport(), place);
    QTRY_VERIFY(QToolTip::isVisible());
    QVERIFY2(QToolTip::text().contains(QStringLiteral("= 42")), qPrintable(QToolTip::text()));
    QVERIFY2(QToolTip::text().contains(QStringLiteral("9 vertices")), qPrintable(QToolTip::text()));
    QVERIFY2(QToolTip::text().contains(QStringLiteral("molecule")), qPrintable(QToolTip::text()));
    // It stays while the mouse rests there, past the moment Qt asks for tooltips.
    QTest::qWait(1500);
    QVERIFY(QToolTip::isVisible());
    QTest::mouseMove(view->viewport(), QPoint(2, 2));
    QTRY_VERIFY(!QToolTip::isVisible());
  }

  // At the zoom the plot opens on, every dot is wholly inside the plot area
  // or wholly outside it: none is cut in half at an edge.
  void noDotIsCutAtTheEdges_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<unsigned>("mask");
    QTest::addColumn<int>("vertices");
    QTest::newRow("Zagreb, methyl, 9 vertices") << int(SpectrumIndex::EdgeZagreb) << 0x01u << 9;
    QTest::newRow("Randic, all thorns, 30 vertices") << int(SpectrumIndex::EdgeRandic) << 0xFFu << 30;
    QTest::newRow("M1, methyl and ethyl, 12 vertices") << int(SpectrumIndex::VertexM1) << 0x03u << 12;
  }
  void noDotIsCutAtTheEdges() {
    QFETCH(int, index);
    QFETCH(unsigned, mask);
    QFETCH(int, vertices);
    ValuePlotView view;
    view.resize(1000, 760);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const auto kind = static_cast<SpectrumIndex>(index);
    const int value = thornring::attainableValues(kind, mask, vertices).front();
    view.follow(thornring::spectrumQuestion(kind, ThornSet::fromMask(mask), vertices, value));
    QTest::qWait(50);
    QChart* chart = view.valueChart();
    const QRectF area = chart->plotArea();
    for (QAbstractSeries* series : chart->series()) {
      auto* dots = static_cast<QXYSeries*>(series);
      if (isMarker(series) || isExtremeLine(series)) continue;
      const double radius = dots->markerSize() / 2;
      for (const QPointF& p : dots->points()) {
        const QPointF at = chart->mapToPosition(p, series);
        const bool inside = area.adjusted(radius, radius, -radius, -radius).contains(at);
        const bool outside = !area.adjusted(-radius, -radius, radius, radius).contains(at);
        QVERIFY2(inside || outside, qPrintable(QString("(%1, %2)").arg(p.x()).arg(p.y())));
      }
    }
  }

  // The colour classes are told apart by lightness alone (CIE L*, rising by
  // at least 10 from class to class), and the legend names each class drawn
  // in its own colour.
  void colourClassesStepClearlyInLightness() {
    const auto lightness = [](const QColor& c) {
      const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
      const double y = 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
      return y > 0.008856 ? 116 * std::cbrt(y) - 16 : 903.3 * y;
    };
    for (int b = 1; b < thornring::ui::kColourBands; ++b)
      QVERIFY2(lightness(thornring::ui::kBandColours[b]) - lightness(thornring::ui::kBandColours[b - 1]) >= 10,
               qPrintable(QString::number(b)));

    ValuePlotView view;
    view.setThorns(ThornSet::all());
    view.setIndex(SpectrumIndex::EdgeZagreb);
    QVERIFY(waitForCounts(view));
    int classes = 0;
    for (QLegendMarker* entry : view.valueChart()->legend()->markers())
      for (int b = 0; b < thornring::ui::kColourBands; ++b)
        if (entry->label() == thornring::ui::colourClassName(std::size_t(b))) {
          QCOMPARE(entry->brush().color(), thornring::ui::kBandColours[b]);
          ++classes;
        }
    QVERIFY2(classes >= 4, qPrintable(QString::number(classes)));
  }

  // The densest plot, every size of modified Zagreb with every thorn kind,
  // goes out as an SVG of a few megabytes at most that renders, its dots
  // drawn as shapes rather than one embedded picture each; the window's dots
  // are as they were.
  void aDensePlotMakesASmallSvg() {
    ValuePlotView view;
    view.resize(1000, 760);
    view.setThorns(ThornSet::all());
    view.setIndex(SpectrumIndex::EdgeModifiedZagreb);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(waitForCounts(view));
    view.findChild<QPushButton*>(QStringLiteral("PlotResetZoom"))->click();
    QTest::qWait(50);
    const std::set<Point> before = plottedPoints(view);
    QVERIFY(before.size() > 50000);
    QTemporaryDir dir;
    const QString path = dir.filePath("dense.svg");
    QVERIFY(view.exportImage(ValuePlotView::Pane::Values, path));
    QVERIFY2(QFileInfo(path).size() < 4'000'000, qPrintable(QString::number(QFileInfo(path).size())));
    QFile svg(path);
    QVERIFY(svg.open(QIODevice::ReadOnly));
    const QByteArray text = svg.readAll();
    QVERIFY(text.count("<image") < 10);
    QVERIFY(QSvgRenderer(text).isValid());
    QVERIFY(plottedPoints(view) == before);
  }

  void helpFileHasTheTopic() {
    QString reason;
    const auto file = thornring::help::HelpFile::load(
        QCoreApplication::applicationDirPath() + QStringLiteral("/Hlp01.hlp"), &reason);
    QVERIFY2(file, qPrintable(reason));
    const thornring::help::HelpTopic* topic = file->topic(1021);
    QVERIFY(topic);
    QCOMPARE(topic->title, QString("The plot of attainable values"));
    QVERIFY(topic->plainText.contains("discriminating power"));
    const thornring::help::HelpTopic* anyIndex = file->topic(1023);
    QVERIFY(anyIndex);
    QCOMPARE(anyIndex->title, QString("Any degree-based index, ranges and two indices"));
    for (const QString& words : {QString("least"), QString("Custom weights"), QString("Two indices"), QString("1000 digits")})
      QVERIFY2(anyIndex->plainText.contains(words), qPrintable(words));
  }

  void exportsWriteTheirFiles() {
    ValuePlotView view;
    view.setThorns(ThornSet::fromMask(0x01));
    view.setIndex(SpectrumIndex::EdgeZagreb);
    view.setHistogramVertices(5);
    view.show();
    QVERIFY(waitForCounts(view));
    QTemporaryDir dir;
    for (const auto pane : {ValuePlotView::Pane::Values, ValuePlotView::Pane::Histogram}) {
      const QString stem = dir.filePath(pane == ValuePlotView::Pane::Values ? "values" : "histogram");
      QVERIFY(view.exportImage(pane, stem + ".png"));
      const QImage png(stem + ".png");
      QVERIFY(!png.isNull());
      // Twice the chart's size, white to the edges: no grey window margin.
      const QChart* chart = pane == ValuePlotView::Pane::Values ? view.valueChart() : view.histogramChart();
      QCOMPARE(png.width(), 2 * static_cast<int>(std::ceil(chart->sceneBoundingRect().width())));
      for (const QPoint corner : {QPoint(0, 0), QPoint(png.width() - 1, 0), QPoint(0, png.height() - 1),
                                  QPoint(png.width() - 1, png.height() - 1)})
        QCOMPARE(png.pixelColor(corner), QColor(Qt::white));
      QVERIFY(view.exportImage(pane, stem + ".svg"));
      QFile svg(stem + ".svg");
      QVERIFY(svg.open(QIODevice::ReadOnly));
      QVERIFY(svg.readAll().contains("<svg"));
      QVERIFY(view.exportCsv(pane, stem + ".csv"));
      QFile csv(stem + ".csv");
      QVERIFY(csv.open(QIODevice::ReadOnly));
      const QString text = QString::fromUtf8(csv.readAll());
      QVERIFY(text.startsWith("vertices,value,count\n"));
      if (pane == ValuePlotView::Pane::Histogram)
        QCOMPARE(text, QString("vertices,value,count\n5,20,1\n5,23,1\n5,27,1\n5,28,1\n"));
      else
        QCOMPARE(text.count('\n'), static_cast<int>(engineValues(SpectrumIndex::EdgeZagreb, 0x01).size()) + 1);
    }
    // Every failed export says why; the old file and anything not a file stay as they were.
    QString problem;
    QVERIFY(!view.exportCsv(ValuePlotView::Pane::Values, dir.filePath("missing/folder.csv"), &problem));
    QCOMPARE(problem, "Cannot write '" + dir.filePath("missing/folder.csv") + "': its folder does not exist.");
    for (const QString& fifo : {dir.filePath("fifo.svg"), dir.filePath("fifo.png")}) {
      QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
      problem.clear();
      QVERIFY(!view.exportImage(ValuePlotView::Pane::Values, fifo, &problem));
      QCOMPARE(problem, "'" + fifo + "' is a FIFO, not a regular file.");
      QVERIFY(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
    }
  }
};

QTEST_MAIN(ValuePlotTest)
#include "value_plot_test.moc"
