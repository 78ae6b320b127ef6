#include "ui/value_plot_view.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QBuffer>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QCategoryAxis>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScatterSeries>
#include <QSpinBox>
#include <QSvgGenerator>
#include <QTabWidget>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/spectrum_plot.h"
#include "molecule/thorns.h"
#include "ui/count_text.h"
#include "ui/file_names.h"
#include "ui/point_picking_view.h"
#include "ui/save_file.h"

namespace thornring::ui {

namespace {

constexpr int kFirstSize = SpectrumPlotData::kFirstSize;
constexpr int kLastSize = SpectrumPlotData::kLastSize;
constexpr int kColourBands = 6;
const QString kCurrentSeriesName = QStringLiteral("current question");

// Dark enough to read on white, from few molecules (blue) to many (orange).
const QColor kBandColours[kColourBands] = {QColor(0x0d, 0x08, 0x87), QColor(0x5c, 0x01, 0xa6),
                                           QColor(0x9c, 0x17, 0x9e), QColor(0xcc, 0x47, 0x78),
                                           QColor(0xed, 0x79, 0x53), QColor(0xf0, 0x8c, 0x00)};
const QColor kUncountedColour(0x1f, 0x5f, 0xbf);
const QColor kCurrentColour(0xd6, 0x00, 0x1c);

QString fromStd(const std::string& text) { return QString::fromStdString(text); }
QString fromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString valueText(SpectrumIndex index, int value) { return fromStd(spectrumValueText(index, value)); }

QString powerOfTen(int exponent) {
  return exponent == 0 ? QStringLiteral("1") : QStringLiteral("10") + superscriptNumber(exponent);
}

// The colour classes, by the decade of the count, the same for every index
// and thorn set so that a colour always means the same: 1 … 9, 10 … 999,
// 10³ … 10⁶, 10⁶ … 10¹², 10¹² … 10²⁴, 10²⁴ or more.
constexpr int kClassFloors[kColourBands] = {0, 1, 3, 6, 12, 24};

std::size_t colourClassOf(int decade) {
  std::size_t c = 0;
  while (c + 1 < kColourBands && decade >= kClassFloors[c + 1]) ++c;
  return c;
}

// The legend reads its labels as rich text, so no "<" in them.
QString colourClassName(std::size_t c) {
  if (c == 0) return QObject::tr("under 10 molecules");
  if (c + 1 == kColourBands) return QObject::tr("%1 or more").arg(powerOfTen(kClassFloors[c]));
  return QObject::tr("%1 – %2").arg(powerOfTen(kClassFloors[c]), powerOfTen(kClassFloors[c + 1]));
}

// Tick steps people read at a glance: 1, 2 or 5 × 10^k, about `ticks` of them
// over the span; sizes (whole numbers) never step by less than 1.
double niceStep(double span, int ticks, bool whole) {
  if (span <= 0) return 1;
  const double rough = span / ticks;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  double step = power * 10;
  for (const double factor : {1.0, 2.0, 5.0})
    if (rough <= factor * power) {
      step = factor * power;
      break;
    }
  return whole ? std::max(1.0, std::round(step)) : step;
}

// Keeps an axis on nice ticks as the user zooms and drags.
void keepNiceTicks(QValueAxis* axis, int ticks, bool whole) {
  const auto place = [axis, ticks, whole](qreal low, qreal high) {
    const double step = niceStep(high - low, ticks, whole);
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(std::ceil(low / step) * step);
    axis->setTickInterval(step);
    const int decimals = whole || step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
    axis->setLabelFormat(QStringLiteral("%.%1f").arg(decimals));
  };
  QObject::connect(axis, &QValueAxis::rangeChanged, axis, place);
  place(axis->min(), axis->max());
}

// "42.9 %"; a share too small for one decimal keeps two significant digits.
QString percentText(double share) {
  const double percent = share * 100;
  if (percent == 0 || percent >= 0.1) return QString::number(percent, 'f', 1) + QStringLiteral(" %");
  return QString::number(percent, 'g', 2) + QStringLiteral(" %");
}

QString thornsText(const ThornSet& thorns) {
  QStringList names;
  for (const ThornKind& kind : kThornCatalogue)
    if (thorns.flag(kind.number) == 1) names << fromView(kind.word);
  return names.isEmpty() ? QObject::tr("none (bare rings)") : names.join(QStringLiteral(", "));
}

QString axisTitle(SpectrumIndex index) { return QObject::tr("%1 index").arg(fromView(spectrumIndexName(index))); }

// A series that shows its points only: Qt Charts draws a line series' points
// in one pass, where a scatter series makes an item of every point.
QLineSeries* pointSeries(const QString& name, const QColor& colour, qreal size) {
  auto* series = new QLineSeries;
  series->setName(name);
  QPen pen(colour);
  pen.setStyle(Qt::NoPen);
  series->setPen(pen);
  series->setColor(colour);
  series->setBrush(colour);
  series->setPointsVisible(true);
  series->setMarkerSize(size);
  // One small picture of the dot, drawn once and copied to every point: far
  // quicker than painting tens of thousands of smoothed circles.
  const int side = static_cast<int>(std::ceil(size));
  QImage dot(side, side, QImage::Format_ARGB32_Premultiplied);
  dot.fill(Qt::transparent);
  QPainter painter(&dot);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawEllipse(QRectF(0, 0, size, size));
  painter.end();
  series->setLightMarker(dot);
  return series;
}

void styleAxis(QAbstractAxis* axis, const QString& title) {
  axis->setTitleText(title);
  QFont font = axis->titleFont();
  font.setBold(false);
  axis->setTitleFont(font);
}

}  // namespace


ValuePlotView::ValuePlotView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ValuePlotView"));
  setWindowTitle(tr("Plot of attainable values"));
  buildControls();
  rebuild();
}

ValuePlotView::~ValuePlotView() = default;

void ValuePlotView::buildControls() {
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  layout->addLayout(row);

  indexList_ = new QComboBox(this);
  indexList_->setObjectName(QStringLiteral("PlotIndex"));
  for (const SpectrumIndex index : kSpectrumIndices)
    indexList_->addItem(index == SpectrumIndex::VertexM1 || index == SpectrumIndex::VertexModifiedM1
                            ? tr("%1 (vertex degrees)").arg(fromView(spectrumIndexName(index)))
                            : tr("%1 (edges)").arg(fromView(spectrumIndexName(index))));
  connect(indexList_, &QComboBox::activated, this,
          [this](int position) { setIndex(kSpectrumIndices[position]); });

  thornsLabel_ = new QLabel(this);
  thornsLabel_->setObjectName(QStringLiteral("PlotThorns"));
  thornsLabel_->setTextFormat(Qt::PlainText);

  verticesBox_ = new QSpinBox(this);
  verticesBox_->setObjectName(QStringLiteral("PlotVertices"));
  verticesBox_->setRange(kFirstSize, kLastSize);
  verticesBox_->setValue(10);
  connect(verticesBox_, &QSpinBox::valueChanged, this, [this] { rebuildHistogram(); });

  auto* resetZoom = new QPushButton(tr("Reset zoom"), this);
  resetZoom->setObjectName(QStringLiteral("PlotResetZoom"));
  resetZoom->setToolTip(tr("Drag to zoom into a rectangle, turn the wheel to zoom, drag with the "
                           "right button to move; a double click also resets."));

  auto* exportButton = new QPushButton(tr("Export"), this);
  exportButton->setObjectName(QStringLiteral("PlotExport"));
  auto* exportMenu = new QMenu(exportButton);
  for (const QString& kind : {QStringLiteral("PNG"), QStringLiteral("SVG"), QStringLiteral("CSV")}) {
    QAction* action = exportMenu->addAction(tr("%1…").arg(kind));
    action->setObjectName(QStringLiteral("PlotExport") + kind);
    connect(action, &QAction::triggered, this, [this, kind] {
      askExport(tabs_->currentIndex() == 0 ? Pane::Values : Pane::Histogram, kind);
    });
  }
  exportButton->setMenu(exportMenu);

  row->addWidget(new QLabel(tr("Index:"), this));
  row->addWidget(indexList_);
  row->addSpacing(12);
  row->addWidget(new QLabel(tr("Thorns:"), this));
  row->addWidget(thornsLabel_, 1);
  row->addWidget(new QLabel(tr("Vertices (histogram):"), this));
  row->addWidget(verticesBox_);
  row->addWidget(resetZoom);
  row->addWidget(exportButton);

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("PlotTabs"));
  valueView_ = new PointPickingView(new QChart, tabs_);
  valueView_->setObjectName(QStringLiteral("PlotValues"));
  valueView_->picker = [this](const QPointF& at) { return pointNear(at); };
  valueView_->describe = [this](int v, int value) { return pointText(v, value); };
  valueView_->choose = [this](int v, int value) { choosePoint(v, value); };
  valueView_->resetZoom = [this] { showWholePlot(); };
  connect(resetZoom, &QPushButton::clicked, this, &ValuePlotView::showWholePlot);

  auto* histogramPane = new QWidget(tabs_);
  auto* histogramLayout = new QVBoxLayout(histogramPane);
  powerLabel_ = new QLabel(histogramPane);
  powerLabel_->setObjectName(QStringLiteral("PlotPower"));
  powerLabel_->setTextFormat(Qt::PlainText);
  powerLabel_->setWordWrap(true);
  auto* histogramView = new PointPickingView(new QChart, histogramPane);
  histogramView->picker = [this](const QPointF& at) { return stickNear(at); };
  histogramView->describe = [this](int v, int value) { return pointText(v, value); };
  histogramView->choose = [this](int v, int value) { choosePoint(v, value); };
  histogramView_ = histogramView;
  histogramView_->setObjectName(QStringLiteral("PlotHistogram"));
  histogramView_->setRenderHint(QPainter::Antialiasing);
  histogramLayout->addWidget(powerLabel_);
  histogramLayout->addWidget(histogramView_, 1);

  tabs_->addTab(valueView_, tr("Attainable values"));
  tabs_->addTab(histogramPane, tr("Molecules per value"));
  layout->addWidget(tabs_, 1);

  statusLabel_ = new QLabel(this);
  statusLabel_->setObjectName(QStringLiteral("PlotStatus"));
  statusLabel_->setTextFormat(Qt::PlainText);
  layout->addWidget(statusLabel_);
  connect(tabs_, &QTabWidget::currentChanged, this, &ValuePlotView::showStatus);
  resize(1000, 720);
}

QChart* ValuePlotView::valueChart() const { return valueView_->chart(); }
QChart* ValuePlotView::histogramChart() const { return histogramView_->chart(); }
QChartView* ValuePlotView::valueChartView() const { return valueView_; }
QChartView* ValuePlotView::histogramChartView() const { return histogramView_; }
int ValuePlotView::histogramVertices() const { return verticesBox_->value(); }

void ValuePlotView::showPane(Pane pane) { tabs_->setCurrentIndex(pane == Pane::Values ? 0 : 1); }

void ValuePlotView::follow(const Question& question) {
  const auto point = spectrumPointOf(question);
  const bool newIndex = point && point->index != index_;
  const bool newThorns = !(question.thorns == thorns_);
  current_ = point && point->vertices >= 0 ? point : std::nullopt;
  if (point) index_ = point->index;
  thorns_ = question.thorns;
  if (point && point->vertices >= kFirstSize && point->vertices <= kLastSize) {
    const QSignalBlocker quiet(verticesBox_);
    verticesBox_->setValue(point->vertices);
  }
  if (newIndex || newThorns) {
    rebuild();
  } else {
    // Only the mark moves, so a zoomed view stays as it is.
    showMarker();
    rebuildHistogram();
  }
}

void ValuePlotView::showWholePlot() {
  QChart* chart = valueView_->chart();
  chart->zoomReset();
  const auto horizontal = chart->axes(Qt::Horizontal), vertical = chart->axes(Qt::Vertical);
  if (horizontal.isEmpty() || vertical.isEmpty()) return;
  horizontal.front()->setRange(wholeValues_.left(), wholeValues_.right());
  vertical.front()->setRange(wholeValues_.top(), wholeValues_.bottom());
}

void ValuePlotView::showMarker() {
  for (QAbstractSeries* series : valueChart()->series()) {
    if (series->name() != kCurrentSeriesName) continue;
    auto* marked = static_cast<QXYSeries*>(series);
    marked->clear();
    if (current_ && current_->index == index_)
      marked->append(current_->vertices, data_.inWholes(current_->value));
  }
}

void ValuePlotView::setIndex(SpectrumIndex index) {
  if (index == index_) return;
  index_ = index;
  if (current_ && current_->index != index) current_.reset();
  rebuild();
}

void ValuePlotView::setThorns(const ThornSet& thorns) {
  if (thorns == thorns_) return;
  thorns_ = thorns;
  rebuild();
}

void ValuePlotView::setHistogramVertices(int vertices) { verticesBox_->setValue(vertices); }

// The attainable values at once (they are quick); the counts on a worker.
void ValuePlotView::rebuild() {
  counting_.drop();  // asked for another index or thorns since
  indexList_->setCurrentIndex(static_cast<int>(std::find(std::begin(kSpectrumIndices), std::end(kSpectrumIndices), index_) -
                                               std::begin(kSpectrumIndices)));
  thornsLabel_->setText(thornsText(thorns_));
  data_.reset(index_, thornMask());
  rebuildValueChart();
  rebuildHistogram();
  startCounting();
}

void ValuePlotView::startCounting() {
  counting_.start(
      this, [index = index_, mask = thornMask()] { return indexValueCountsBySize(index, mask); },
      [this](const std::vector<ValueCounts>& counts) { showCounts(counts); });
  showStatus();
}

void ValuePlotView::showCounts(const std::vector<ValueCounts>& counts) {
  data_.setCounts(counts);
  rebuildValueChart();
  rebuildHistogram();
  emit countsArrived();
}

void ValuePlotView::showStatus() {
  if (!data_.countsKnown())
    statusLabel_->setText(tr("Counting the molecules of every value…"));
  else if (!data_.refusal().empty())
    statusLabel_->setText(fromStd(data_.refusal()));
  else if (tabs_->currentIndex() != 0)  // the colours and the points are the first tab's
    statusLabel_->setText(tr("Click a stick to ask its question."));
  else
    statusLabel_->setText(tr("Colour: how many molecules share the value, in classes by powers of ten "
                             "(each from the lower power up to below the higher). Click a point to ask "
                             "its question."));
}

const BigCount* ValuePlotView::countOf(int vertices, int value) const { return data_.countOf(vertices, value); }

void ValuePlotView::rebuildValueChart() {
  QChart* chart = valueView_->chart();
  chart->removeAllSeries();
  for (QAbstractAxis* axis : chart->axes()) {
    chart->removeAxis(axis);
    delete axis;
  }
  chart->setTitle(tr("Attainable %1 values, thorns: %2")
                      .arg(fromView(spectrumIndexName(index_)), thornsText(thorns_)));

  const bool counted = !data_.counts().empty();
  std::vector<QList<QPointF>> bands(counted ? kColourBands : 1);
  // The view starts on the sizes up to the question's (at least 3 … 20), so
  // that small molecules are not squeezed into a corner; Reset zoom shows all.
  const int startSize = std::max(20, current_ && current_->index == index_ ? current_->vertices + 5 : 20);
  double low = 0, high = 1, startLow = 0, startHigh = 1;
  bool first = true;
  for (int v = kFirstSize; v <= kLastSize; ++v)
    for (const int value : data_.valuesAt(v)) {
      std::size_t band = 0;
      if (const BigCount* count = countOf(v, value)) band = colourClassOf(SpectrumPlotData::decadeOf(*count));
      const double y = data_.inWholes(value);
      bands[band].append(QPointF(v, y));
      if (first) low = high = y;
      low = std::min(low, y);
      high = std::max(high, y);
      if (v <= startSize) startHigh = first ? y : std::max(startHigh, y);
      startLow = first ? y : std::min(startLow, y);
      first = false;
    }

  auto* xAxis = new QValueAxis;
  xAxis->setRange(0, kLastSize + 2);
  styleAxis(xAxis, tr("number of vertices"));
  auto* yAxis = new QValueAxis;
  const double margin = std::max(0.5, (high - low) * 0.03);
  yAxis->setRange(std::max(0.0, low - margin), high + margin);
  styleAxis(yAxis, axisTitle(index_));
  chart->addAxis(xAxis, Qt::AlignBottom);
  chart->addAxis(yAxis, Qt::AlignLeft);

  for (std::size_t b = 0; b < bands.size(); ++b) {
    if (counted && bands[b].isEmpty()) continue;  // the legend names the classes present
    const QColor colour = counted ? kBandColours[b] : kUncountedColour;
    const QString name = counted ? colourClassName(b) : tr("attainable value");
    QLineSeries* series = pointSeries(name, colour, 4.5);
    series->replace(bands[b]);
    chart->addSeries(series);
    series->attachAxis(xAxis);
    series->attachAxis(yAxis);
  }
  auto* marked = new QScatterSeries;
  marked->setName(kCurrentSeriesName);
  marked->setMarkerShape(QScatterSeries::MarkerShapeCircle);
  marked->setMarkerSize(16);
  marked->setBrush(Qt::NoBrush);
  marked->setPen(QPen(kCurrentColour, 2.5));
  chart->addSeries(marked);
  marked->attachAxis(xAxis);
  marked->attachAxis(yAxis);
  showMarker();
  chart->legend()->setAlignment(Qt::AlignBottom);
  // Colour classes as round dots of legend size, the current question as the red ring it is drawn with.
  chart->legend()->setMarkerShape(QLegend::MarkerShapeCircle);
  for (QLegendMarker* entry : chart->legend()->markers(marked)) entry->setShape(QLegend::MarkerShapeFromSeries);
  // Reset zoom shows the whole plot; the view starts on the question's sizes.
  wholeValues_ = QRectF(QPointF(xAxis->min(), yAxis->min()), QPointF(xAxis->max(), yAxis->max()));
  const double startMargin = std::max(0.5, (startHigh - startLow) * 0.05);
  xAxis->setRange(0, startSize + 1);
  yAxis->setRange(std::max(0.0, startLow - startMargin), startHigh + startMargin);
  keepNiceTicks(xAxis, 10, true);
  keepNiceTicks(yAxis, 8, false);
  showStatus();
}

void ValuePlotView::rebuildHistogram() {
  QChart* chart = histogramView_->chart();
  chart->removeAllSeries();
  for (QAbstractAxis* axis : chart->axes()) {
    chart->removeAxis(axis);
    delete axis;
  }
  const int v = histogramVertices();
  chart->setTitle(tr("Molecules per %1 value, %2 vertices, thorns: %3")
                      .arg(fromView(spectrumIndexName(index_)))
                      .arg(v)
                      .arg(thornsText(thorns_)));
  chart->legend()->hide();
  powerLabel_->setText(discriminatingPowerText());
  const ValueCounts* counted = data_.countsAt(v);
  if (!counted || counted->values.empty()) return;
  const ValueCounts& size = *counted;

  int most = 0;
  for (const ValueCount& entry : size.values) most = std::max(most, SpectrumPlotData::decadeOf(entry.count));
  // Counts up to 10^35 need a logarithmic scale: the sticks then reach up to
  // log10 of the count, from a floor below 1 molecule so that 1 shows too.
  const bool logarithmic = most >= 2;
  const double floor = logarithmic ? -0.5 : 0.0;
  const auto height = [logarithmic](const BigCount& count) {
    const double value = count.convert_to<double>();
    return logarithmic ? std::log10(value) : value;
  };
  auto* sticks = new QLineSeries;
  sticks->setName(tr("molecules"));
  sticks->setPen(QPen(kUncountedColour, 2));
  QList<QPointF> points;
  for (const ValueCount& entry : size.values) {
    const double x = data_.inWholes(entry.value);
    points << QPointF(x, floor) << QPointF(x, height(entry.count)) << QPointF(x, floor);
  }
  sticks->replace(points);
  chart->addSeries(sticks);

  auto* xAxis = new QValueAxis;
  const double first = data_.inWholes(size.values.front().value), last = data_.inWholes(size.values.back().value);
  const double margin = std::max(3.0 / spectrumUnitsPerWhole(index_), (last - first) * 0.04);
  xAxis->setRange(std::max(0.0, first - margin), last + margin);
  xAxis->applyNiceNumbers();
  xAxis->setLabelFormat(spectrumUnitsPerWhole(index_) == 1 ? QStringLiteral("%d") : QStringLiteral("%.1f"));
  styleAxis(xAxis, axisTitle(index_));
  chart->addAxis(xAxis, Qt::AlignBottom);
  sticks->attachAxis(xAxis);
  if (logarithmic) {
    auto* yAxis = new QCategoryAxis;
    yAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    yAxis->setRange(floor, most + 1);
    const int step = std::max(1, (most + 1 + 9) / 10);
    for (int decade = 0; decade <= most + 1; decade += step) yAxis->append(powerOfTen(decade), decade);
    styleAxis(yAxis, tr("molecules (log scale)"));
    chart->addAxis(yAxis, Qt::AlignLeft);
    sticks->attachAxis(yAxis);
  } else {
    auto* yAxis = new QValueAxis;
    int highest = 1;
    for (const ValueCount& entry : size.values) highest = std::max(highest, entry.count.convert_to<int>());
    yAxis->setRange(0, highest + 1);
    yAxis->setTickCount(std::min(highest + 2, 11));
    yAxis->setLabelFormat(QStringLiteral("%d"));
    styleAxis(yAxis, tr("molecules"));
    chart->addAxis(yAxis, Qt::AlignLeft);
    sticks->attachAxis(yAxis);
  }
}

QString ValuePlotView::discriminatingPowerText() const {
  const int v = histogramVertices();
  if (!data_.countsKnown()) return tr("Counting the molecules with %1 vertices…").arg(v);
  if (!data_.refusal().empty()) return fromStd(data_.refusal());
  const ValueCounts& size = *data_.countsAt(v);
  if (size.molecules == 0) return tr("No molecule of the class has %1 vertices.").arg(v);
  const QString alone = size.alone == 1 ? tr("1 of %1 has a value no other molecule of that size has")
                                        : tr("%1 of %2 have a value no other molecule of that size has")
                                              .arg(groupedThousands(size.alone));
  const QString values = size.values.size() == 1 ? tr("1 value") : tr("%1 values").arg(size.values.size());
  return tr("Discriminating power of the %1 index at %2 vertices: %3 — %4 (%5).")
      .arg(fromView(spectrumIndexName(index_)))
      .arg(v)
      .arg(percentText(size.discriminatingPower()))
      .arg(alone.arg(moleculesText(size.molecules)), values);
}

QString ValuePlotView::pointText(int vertices, int value) const {
  QString text = tr("%1 = %2\n%3 vertices").arg(fromView(spectrumIndexName(index_)), valueText(index_, value)).arg(vertices);
  if (const BigCount* count = countOf(vertices, value))
    text += QLatin1Char('\n') + moleculesText(*count);
  else if (!data_.countsKnown())
    text += tr("\ncounting…");
  return text;
}

std::optional<std::pair<int, int>> ValuePlotView::pointNear(const QPointF& viewPos) const {
  const QPointF at = valueView_->valueAt(viewPos);
  const QPointF aside = valueView_->valueAt(viewPos + QPointF(kPickRadius, kPickRadius));
  return data_.pointNear(at.x(), at.y(), std::abs(aside.x() - at.x()), std::abs(aside.y() - at.y()));
}

// A stick is picked anywhere above or below it within the pick radius.
std::optional<std::pair<int, int>> ValuePlotView::stickNear(const QPointF& viewPos) const {
  const auto* view = static_cast<const PointPickingView*>(histogramView_);
  if (!view->chart()->plotArea().contains(view->chart()->mapFromScene(view->mapToScene(viewPos.toPoint()))))
    return std::nullopt;
  const double at = view->valueAt(viewPos).x();
  const double reach = std::abs(view->valueAt(viewPos + QPointF(kPickRadius, 0)).x() - at);
  const int v = histogramVertices();
  if (const auto value = data_.stickNear(v, at, reach)) return std::make_pair(v, *value);
  return std::nullopt;
}

void ValuePlotView::choosePoint(int vertices, int value) {
  emit questionChosen(spectrumQuestion(index_, thorns_, vertices, value));
}

QString ValuePlotView::csvText(Pane pane) const {
  return fromStd(data_.csv(pane == Pane::Histogram ? std::optional<int>(histogramVertices()) : std::nullopt));
}

bool ValuePlotView::exportImage(Pane pane, const QString& path, QString* problem) const {
  // The histogram goes out with the discriminating power above it.
  QWidget* view = pane == Pane::Values ? static_cast<QWidget*>(valueView_) : tabs_->widget(1);
  const QString title = pane == Pane::Values ? valueChart()->title() : histogramChart()->title();
  const QString suffix = QFileInfo(path).suffix().toLower();
  // Drawn into memory first: the file is written only once the picture is whole.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (suffix == QStringLiteral("svg")) {
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(view->size());
    svg.setViewBox(QRect(QPoint(0, 0), view->size()));
    svg.setTitle(title);
    QPainter painter;
    if (!painter.begin(&svg)) {
      if (problem) *problem = tr("The SVG drawing of the plot could not be made.");
      return false;
    }
    view->render(&painter);
    painter.end();
  } else if (!pngPicture(pane).save(&buffer, "PNG")) {
    if (problem) *problem = tr("The PNG picture of the plot could not be made.");
    return false;
  }
  return saveUserFile(path, bytes, problem);
}

// The chart alone on white at twice the window's resolution, for print and
// slides: none of the window's grey around it; the histogram with its
// discriminating power written above.
QImage ValuePlotView::pngPicture(Pane pane) const {
  constexpr qreal kScale = 2;
  const QChart* chart = pane == Pane::Values ? valueChart() : histogramChart();
  const QRectF area = chart->sceneBoundingRect();
  const QString caption = pane == Pane::Values ? QString() : powerLabel_->text();
  const QFontMetrics metrics(powerLabel_->font());
  const int width = static_cast<int>(std::ceil(area.width()));
  const QRect captionBox = caption.isEmpty() ? QRect()
                                             : metrics.boundingRect(QRect(0, 0, width - 16, 10000),
                                                                    Qt::TextWordWrap, caption).translated(8, 8);
  const int top = caption.isEmpty() ? 0 : captionBox.bottom() + 8;
  QImage image(QSize(width, top + static_cast<int>(std::ceil(area.height()))) * kScale, QImage::Format_ARGB32);
  image.setDevicePixelRatio(kScale);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  if (!caption.isEmpty()) {
    painter.setFont(powerLabel_->font());
    painter.setPen(Qt::black);
    painter.drawText(captionBox, Qt::TextWordWrap, caption);
  }
  chart->scene()->render(&painter, QRectF(0, top, area.width(), area.height()), area);
  painter.end();
  return image;
}

bool ValuePlotView::exportCsv(Pane pane, const QString& path, QString* problem) const {
  return saveUserFile(path, csvText(pane).toUtf8(), problem);
}

void ValuePlotView::askExport(Pane pane, const QString& kind) {
  const QString suffix = kind.toLower();
  const QString index = fromView(spectrumIndexName(index_)).toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
  const QString stem = pane == Pane::Values ? index + QStringLiteral("-values")
                                            : QStringLiteral("%1-%2v-histogram").arg(index).arg(histogramVertices());
  const QString path = QFileDialog::getSaveFileName(this, tr("Export %1").arg(kind),
                                                    proposedPath(stem + QLatin1Char('.') + suffix),
                                                    tr("%1 files (*.%2)").arg(kind, suffix));
  rememberFolder(path);
  if (path.isEmpty()) return;
  QString problem;
  const bool written = kind == QStringLiteral("CSV") ? exportCsv(pane, path, &problem)
                                                     : exportImage(pane, path, &problem);
  if (!written) QMessageBox::warning(this, windowTitle(), problem);
}

}  // namespace thornring::ui
