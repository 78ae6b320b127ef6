#include "ui/region_pane.h"

#include <QApplication>
#include <QChart>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QSpinBox>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>

#include "chem/index_tables.h"
#include "engine/index_questions.h"
#include "engine/index_values.h"
#include "ui/count_text.h"
#include "ui/index_evidence.h"
#include "ui/molecule_list_view.h"
#include "ui/plot_style.h"
#include "ui/point_picking_view.h"

namespace thornring::ui {

namespace {

const QColor kHullColour(0x00, 0x6d, 0x2c);
const QString kSecondByDefault = QStringLiteral("abc");

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

// The second index: every named index with fixed weights, and the vertex
// quantities M1 and modified M1.
QStringList secondIndexWords() {
  QStringList words;
  for (const IndexPreset& preset : indexPresets())
    if (!preset.takesAlpha) words << QString::fromUtf8(preset.word.data(), static_cast<qsizetype>(preset.word.size()));
  words << QStringLiteral("zagreb-m1") << QStringLiteral("modified-zagreb-m1");
  return words;
}

DegreeIndex indexOfWord(const QString& word) {
  const std::string w = word.toStdString();
  return w == "zagreb-m1" || w == "modified-zagreb-m1" ? quantityIndex(w) : presetIndex(w);
}

// The region's pairs and hull, or why they could not be found.
struct Found {
  IndexRegion region;
  QString problem;
};

Found findRegion(const RegionRequest& request) {
  try {
    return {indexRegion(request), {}};
  } catch (const std::exception& e) {
    return {{}, QString::fromUtf8(e.what())};
  }
}

QString valueText(const DegreeIndex& index, const RadicalSum& value) { return fromStd(indexValueText(index, value)); }

}  // namespace

RegionPane::RegionPane(QWidget* parent)
    : QWidget(parent),
      secondList_(new QComboBox(this)),
      verticesBox_(new QSpinBox(this)),
      status_(new QLabel(this)),
      view_(new PointPickingView(new QChart, this)) {
  setObjectName(QStringLiteral("RegionPane"));
  secondList_->setObjectName(QStringLiteral("RegionSecond"));
  for (const QString& word : secondIndexWords()) secondList_->addItem(fromStd(indexOfWord(word).name), word);
  verticesBox_->setObjectName(QStringLiteral("RegionVertices"));
  verticesBox_->setRange(3, 100);
  verticesBox_->setValue(kStartVertices);
  verticesBox_->setToolTip(tr("The number of vertices of the molecules whose pairs of values are shown"));
  status_->setObjectName(QStringLiteral("RegionStatus"));
  status_->setTextFormat(Qt::PlainText);
  status_->setWordWrap(true);
  view_->setObjectName(QStringLiteral("RegionView"));
  view_->picker = [this](const QPointF& at) { return pointNear(at); };
  view_->describe = [this](int kind, int place) { return pointText(kind, place); };
  view_->choose = [this](int kind, int place) { choose(kind, place); };

  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(tr("Second index:"), this));
  row->addWidget(secondList_);
  row->addWidget(new QLabel(tr("at"), this));
  row->addWidget(verticesBox_);
  row->addWidget(new QLabel(tr("vertices"), this));
  row->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(view_, 1);
  layout->addWidget(inLinesOfItsOwn(status_, 2));

  first_ = presetIndex("randic-exact");
  setSecond(kSecondByDefault);
  connect(secondList_, &QComboBox::activated, this, [this] { setSecond(secondList_->currentData().toString()); });
  connect(verticesBox_, &QSpinBox::valueChanged, this, &RegionPane::recompute);
}

QChart* RegionPane::chart() const { return view_->chart(); }
QChartView* RegionPane::chartView() const { return view_; }
int RegionPane::vertices() const { return verticesBox_->value(); }
QString RegionPane::statusText() const { return status_->text(); }

void RegionPane::setFirst(const DegreeIndex& index, const ThornSet& thorns) {
  if (index.sameAs(first_) && index.name == first_.name && thorns == thorns_) return;
  first_ = index;
  thorns_ = thorns;
  // An index against itself is only the diagonal: the second moves to another.
  if (second_.sameAs(first_)) {
    const QSignalBlocker quiet(secondList_);
    const QString other = first_.sameAs(indexOfWord(kSecondByDefault)) ? QStringLiteral("randic-exact") : kSecondByDefault;
    secondList_->setCurrentIndex(secondList_->findData(other));
    second_ = indexOfWord(other);
  }
  recompute();
}

void RegionPane::setSecond(const QString& word) {
  const int at = secondList_->findData(word);
  if (at < 0) return;
  secondList_->setCurrentIndex(at);
  second_ = indexOfWord(word);
  recompute();
}

void RegionPane::setVertices(int vertices) { verticesBox_->setValue(vertices); }

// Every pair with its count and the hull, on a worker: at most a few seconds.
void RegionPane::recompute() {
  known_ = false;
  region_ = {};
  problem_.clear();
  emptyChart(chart());
  chart()->setTitle(title());
  status_->setText(tr("Finding the pairs of values and their hull…"));
  RegionRequest request{first_, second_, thorns_, vertices(), true, true, true, false};
  work_.start(this, [request] { return findRegion(request); }, [this](const Found& found) {
    region_ = found.region;
    problem_ = found.problem;
    known_ = true;
    draw();
    emit regionShown();
  });
}

void RegionPane::draw() {
  QChart* chart = view_->chart();
  emptyChart(chart);
  chart->setTitle(title());
  if (!problem_.isEmpty()) {
    status_->setText(problem_);
    return;
  }
  if (region_.hull.empty()) {
    status_->setText(tr("No molecule of the class has %1 vertices.").arg(vertices()));
    return;
  }
  std::vector<QList<QPointF>> bands(kColourBands);
  for (const RegionPoint& p : region_.points)
    bands[p.molecules ? colourClassOf(decadeOf(*p.molecules)) : 0].append(QPointF(p.a.approximate(), p.b.approximate()));
  QList<QPointF> corners;
  for (const RegionPoint& p : region_.hull) corners.append(QPointF(p.a.approximate(), p.b.approximate()));

  double left = corners.front().x(), right = left, bottom = corners.front().y(), top = bottom;
  for (const QPointF& c : corners) {
    left = std::min(left, c.x());
    right = std::max(right, c.x());
    bottom = std::min(bottom, c.y());
    top = std::max(top, c.y());
  }
  // A margin of a twentieth of the span; a region of one value wide gets a little room too.
  const auto margin = [](double low, double high) { return high > low ? (high - low) * 0.05 : std::max(0.05, std::abs(high) * 0.01); };
  const double xMargin = margin(left, right), yMargin = margin(bottom, top);
  auto* xAxis = new QValueAxis;
  xAxis->setRange(left - xMargin, right + xMargin);
  styleAxis(xAxis, fromStd(first_.name));
  auto* yAxis = new QValueAxis;
  yAxis->setRange(bottom - yMargin, top + yMargin);
  styleAxis(yAxis, fromStd(second_.name));
  chart->addAxis(xAxis, Qt::AlignBottom);
  chart->addAxis(yAxis, Qt::AlignLeft);
  const auto attach = [&](QAbstractSeries* series) {
    chart->addSeries(series);
    series->attachAxis(xAxis);
    series->attachAxis(yAxis);
  };

  auto* outline = new QLineSeries;
  outline->setName(tr("convex hull"));
  outline->setPen(QPen(kHullColour, 1.5));
  QList<QPointF> closed = corners;
  closed.append(corners.front());
  outline->replace(closed);
  attach(outline);
  for (int b = 0; b < kColourBands; ++b) {
    if (bands[static_cast<std::size_t>(b)].isEmpty()) continue;
    QLineSeries* series = pointSeries(colourClassName(static_cast<std::size_t>(b)), kBandColours[b], 5);
    series->replace(bands[static_cast<std::size_t>(b)]);
    attach(series);
  }
  QLineSeries* cornerSeries = pointSeries(tr("corner"), kHullColour, 9);
  cornerSeries->replace(corners);
  attach(cornerSeries);
  chart->legend()->setAlignment(Qt::AlignBottom);
  chart->legend()->setMarkerShape(QLegend::MarkerShapeCircle);
  for (QLegendMarker* entry : chart->legend()->markers(outline)) entry->setShape(QLegend::MarkerShapeFromSeries);
  keepNiceTicks(xAxis, 8, false);
  keepNiceTicks(yAxis, 8, false);

  const QString corner = region_.hull.size() == 1 ? tr("1 corner") : tr("%1 corners").arg(region_.hull.size());
  if (!region_.pointsRefusal.empty())
    status_->setText(tr("The exact hull (%1). %2").arg(corner, fromStd(region_.pointsRefusal)));
  else
    status_->setText(tr("%1 pairs of values, coloured by how many molecules take each; the exact hull (%2). "
                        "Click a point or a corner to list its molecules.")
                         .arg(region_.points.size())
                         .arg(corner));
}

std::optional<std::pair<int, int>> RegionPane::pointNear(const QPointF& viewPos) const {
  if (!known_ || region_.hull.empty()) return std::nullopt;
  const QPointF at = view_->valueAt(viewPos);
  const QPointF aside = view_->valueAt(viewPos + QPointF(kPickRadius, kPickRadius));
  const double dx = std::abs(aside.x() - at.x()), dy = std::abs(aside.y() - at.y());
  if (dx <= 0 || dy <= 0) return std::nullopt;
  NearestPick pick(at.x(), at.y(), dx, dy);
  const auto offer = [&](const std::vector<RegionPoint>& points, int kind) {
    for (std::size_t i = 0; i < points.size(); ++i)
      pick.offer(points[i].a.approximate(), points[i].b.approximate(), {kind, static_cast<int>(i)});
  };
  offer(region_.hull, kCorner);  // corners first: a pair on a corner is that corner
  if (!pick.best()) offer(region_.points, kPair);
  return pick.best();
}

QString RegionPane::pointText(int kind, int place) const {
  const auto& points = kind == kCorner ? region_.hull : region_.points;
  if (place < 0 || static_cast<std::size_t>(place) >= points.size()) return {};
  const RegionPoint& p = points[static_cast<std::size_t>(place)];
  QString text = tr("%1 = %2\n%3 = %4\n%5 vertices")
                     .arg(fromStd(first_.name), valueText(first_, p.a), fromStd(second_.name), valueText(second_, p.b))
                     .arg(vertices());
  if (kind == kCorner) text += tr("\ncorner of the hull");
  if (p.molecules) text += QLatin1Char('\n') + moleculesText(*p.molecules);
  return text + tr("\nclick to list them");
}

ListRequest RegionPane::pairRequest(const RegionPoint& point) const {
  IndexQuestion question;
  question.fewestVertices = question.mostVertices = vertices();
  question.thorns = thorns_;
  question.conditions = {{first_, {point.a, point.a}}, {second_, {point.b, point.b}}};
  return indexListRequest(question, fileStem() + QStringLiteral("-pair"));
}

void RegionPane::choose(int kind, int place) {
  const auto& points = kind == kCorner ? region_.hull : region_.points;
  if (place < 0 || static_cast<std::size_t>(place) >= points.size() || !openList) return;
  const RegionPoint& p = points[static_cast<std::size_t>(place)];
  openList(pairRequest(p), tr("%1 = %2 and %3 = %4, %5 vertices")
                               .arg(fromStd(first_.name), valueText(first_, p.a), fromStd(second_.name), valueText(second_, p.b))
                               .arg(vertices()));
}

QString RegionPane::title() const {
  return tr("%1 against %2, %3 vertices").arg(fromStd(second_.name), fromStd(first_.name)).arg(vertices());
}

QString RegionPane::fileStem() const {
  return QStringLiteral("%1-%2-%3v").arg(QString::fromStdString(first_.word), QString::fromStdString(second_.word)).arg(vertices());
}

QString RegionPane::csvText() const {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  RegionRequest request{first_, second_, thorns_, vertices(), true, true, false, true};
  Found found = findRegion(request);
  std::vector<RegionPoint> rows = found.region.points;
  if (!found.problem.isEmpty() || !found.region.pointsRefusal.empty()) rows = region_.hull;
  QApplication::restoreOverrideCursor();
  // The header names the two indices where the command line says value_a, value_b.
  const QString text = fromStd(regionCsv(rows));
  const QString header = QStringLiteral("%1,%2").arg(fromStd(first_.word), fromStd(second_.word));
  return header + text.mid(text.indexOf(QLatin1Char(','), text.indexOf(QLatin1Char(',')) + 1)) + QLatin1Char('\n');
}

}  // namespace thornring::ui
