/*
 * Plots two molecular indices against each other at one vertex count and turns a picked point back
 * into a request for its molecules. A change of either index, the thorns or the size ends in
 * recompute, which drops the old result, starts a search through work_ and, when it ends, stores
 * the result, draws it and emits regionShown. The result lives in region_ or distanceRegion_, as
 * distanceBased() decides; pointCount, pointAt and moleculesAt hide that choice from drawing and
 * picking. A pick is a position in the current result, so it loses its meaning at the next
 * recompute.
 */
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
#include "engine/index/questions.h"
#include "engine/index_values.h"
#include "ui/count_text.h"
#include "ui/molecule_list_view.h"
#include "ui/plot_style.h"
#include "ui/point_picking_view.h"

namespace thornring::ui {

namespace {

const QColor kHullColour = colourOf(kHullRgb);
const QString kSecondByDefault = QStringLiteral("abc");

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

// The length goes along because a string_view need not end in a null character.
QString fromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The second index: every named index with fixed weights, the vertex
// quantities M1 and modified M1, and the distance-based indices.
QStringList secondIndexWords() {
  QStringList words;
  for (const IndexPreset& preset : indexPresets())
    if (!preset.takesAlpha) words << fromView(preset.word);
  words << QStringLiteral("zagreb-m1") << QStringLiteral("modified-zagreb-m1");
  for (const DistanceIndex& index : distanceIndices()) words << fromView(index.word);
  return words;
}

// Gives an axis with exactly one part set: a distance index, or a degree index beside a null
// distance. Code that finds distance null may therefore dereference degree. A word that is neither
// a distance index nor one of the two vertex quantities is left to presetIndex.
RegionAxis axisOfWord(const QString& word) {
  const std::string w = word.toStdString();
  if (const DistanceIndex* distance = findDistanceIndex(w)) return {std::nullopt, distance};
  return {w == "zagreb-m1" || w == "modified-zagreb-m1" ? quantityIndex(w) : presetIndex(w), nullptr};
}

QString wordOf(const RegionAxis& axis) { return axis.distance ? fromView(axis.distance->word) : fromStd(axis.degree->word); }

// Whether the two take the same values, so that one against the other is a diagonal.
bool sameValues(const RegionAxis& a, const RegionAxis& b) {
  // A degree-based axis has a null distance, so a mixed pair never compares equal, and degree is
  // dereferenced below only when both axes have one.
  if (a.distance || b.distance) return a.distance == b.distance;
  return a.degree->sameAs(*b.degree);
}

// The region's pairs and hull, or why they could not be found.
struct Found {
  IndexRegion region;
  // Empty when the search ended without an exception.
  QString problem;
};

Found findRegion(const RegionRequest& request) {
  try {
    // An exception is turned into text here because the result is handed over as a plain value,
    // from the worker or directly in csvText.
    return {indexRegion(request), {}};
  } catch (const std::exception& e) {
    return {{}, QString::fromUtf8(e.what())};
  }
}

// The same with a distance-based index; its refusal (beyond reach) is the problem.
struct FoundDistance {
  DistanceRegion region;
  QString problem;
};

FoundDistance findDistanceRegion(const RegionAxis& a, const RegionAxis& b, const ThornSet& thorns, int vertices) {
  try {
    DistanceRegion region = distanceRegion(a, b, thorns, vertices);
    // Copied out before the region is moved from below. A refusal "too many" becomes the sentence
    // "Too many."; an empty one stays empty, which draw reads as success.
    QString problem = fromStd(region.refusal);
    if (!problem.isEmpty()) problem[0] = problem[0].toUpper();
    return {std::move(region), problem.isEmpty() ? problem : problem + QLatin1Char('.')};
  } catch (const std::exception& e) {
    return {{}, QString::fromUtf8(e.what())};
  }
}

QString valueText(const DegreeIndex& index, const RadicalSum& value) { return fromStd(indexValueText(index, value)); }

}  // namespace

// The controls are filled before their signals are connected, so setting the range and the start
// value triggers no search; setSecond near the end starts the first one.
RegionPane::RegionPane(QWidget* parent)
    : QWidget(parent),
      secondList_(new QComboBox(this)),
      verticesBox_(new QSpinBox(this)),
      status_(new QLabel(this)),
      view_(new PointPickingView(new QChart, this)) {
  setObjectName(QStringLiteral("RegionPane"));
  secondList_->setObjectName(QStringLiteral("RegionSecond"));
  for (const QString& word : secondIndexWords()) {
    // The distance-based indices after the degree-based ones, apart.
    if (findDistanceIndex(word.toStdString()) == &distanceIndices().front()) secondList_->insertSeparator(secondList_->count());
    // The word is stored as item data, so lookups by findData and currentData depend neither on
    // the shown name nor on positions, which the separator shifts.
    secondList_->addItem(fromStd(axisOfWord(word).name()), word);
  }
  verticesBox_->setObjectName(QStringLiteral("RegionVertices"));
  verticesBox_->setRange(3, 100);
  verticesBox_->setValue(kStartVertices);
  verticesBox_->setToolTip(tr("The number of vertices of the molecules whose pairs of values are shown"));
  status_->setObjectName(QStringLiteral("RegionStatus"));
  // The label also shows exception messages; without this QLabel would guess whether such a text
  // is rich text.
  status_->setTextFormat(Qt::PlainText);
  status_->setWordWrap(true);
  view_->setObjectName(QStringLiteral("RegionView"));
  // The three callbacks share one pair of numbers: the (kind, place) found by pointNear is what
  // pointText and choose take.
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

  // Must come before setSecond, whose recompute reads both axes for the title and the search.
  first_ = {presetIndex("randic-exact"), nullptr};
  setSecond(kSecondByDefault);
  // activated is emitted for the user's choice and not for setCurrentIndex, so setSecond does not
  // trigger itself.
  connect(secondList_, &QComboBox::activated, this, [this] { setSecond(secondList_->currentData().toString()); });
  connect(verticesBox_, &QSpinBox::valueChanged, this, &RegionPane::recompute);
}

QChart* RegionPane::chart() const { return view_->chart(); }
QChartView* RegionPane::chartView() const { return view_; }
int RegionPane::vertices() const { return verticesBox_->value(); }
QString RegionPane::statusText() const { return status_->text(); }

void RegionPane::setFirst(const RegionAxis& index, const ThornSet& thorns) {
  // Equal values alone are not enough to skip the work: an index with the same values under
  // another name still needs a new title and axis label.
  if (sameValues(index, first_) && index.name() == first_.name() && thorns == thorns_) return;
  first_ = index;
  thorns_ = thorns;
  // An index against itself is only the diagonal: the second moves to another.
  if (sameValues(second_, first_)) {
    // The list moves silently; second_ is set by hand and the single recompute below serves both
    // changes.
    const QSignalBlocker quiet(secondList_);
    // If the first index is now abc, the second becomes randic-exact; if both were wiener, the
    // second becomes abc.
    const QString other = sameValues(first_, axisOfWord(kSecondByDefault)) ? QStringLiteral("randic-exact") : kSecondByDefault;
    secondList_->setCurrentIndex(secondList_->findData(other));
    second_ = axisOfWord(other);
  }
  recompute();
}

void RegionPane::setSecond(const QString& word) {
  const int at = secondList_->findData(word);
  // An unknown word leaves the list, second_ and the plot as they are.
  if (at < 0) return;
  secondList_->setCurrentIndex(at);
  second_ = axisOfWord(word);
  recompute();
}

// The box does the rest: it clamps to its range, so 200 becomes 100, and its valueChanged signal
// starts recompute if the number really changed.
void RegionPane::setVertices(int vertices) { verticesBox_->setValue(vertices); }

// Every pair with its count and the hull, on a worker: at most a few seconds.
void RegionPane::recompute() {
  // While the search runs, known_ keeps pointNear from picking, and the emptied regions make
  // pointCount zero, so pointText and choose ignore a pick from the old plot. Both regions are
  // emptied because the new pair of indices may be of the other kind.
  known_ = false;
  region_ = {};
  distanceRegion_ = {};
  problem_.clear();
  emptyChart(chart());
  chart()->setTitle(title());
  status_->setText(tr("Finding the pairs of values and their hull…"));
  if (distanceBased()) {
    // The worker gets copies of the inputs, so the user may change the members while it runs.
    work_.start(this, [a = first_, b = second_, thorns = thorns_, v = vertices()] { return findDistanceRegion(a, b, thorns, v); },
                [this](const FoundDistance& found) {
                  distanceRegion_ = found.region;
                  problem_ = found.problem;
                  // Means that the search has ended, even with a problem. It is set after the
                  // result and before draw and the signal, so that listeners see a complete state.
                  known_ = true;
                  draw();
                  emit regionShown();
                });
    return;
  }
  RegionRequest request{*first_.degree, *second_.degree, thorns_, vertices(), true, true, true, false};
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
  // No corners means no pairs either; returning here also protects the corners.front() calls
  // below.
  if (pointCount(kCorner) == 0) {
    status_->setText(tr("No molecule of the class has %1 vertices.").arg(vertices()));
    return;
  }
  // One list per colour class, since a series has one colour. A pair whose molecules could not be
  // counted goes into class 0.
  std::vector<QList<QPointF>> bands(kColourBands);
  for (std::size_t i = 0; i < pointCount(kPair); ++i) {
    const std::optional<BigCount> molecules = moleculesAt(kPair, i);
    bands[molecules ? colourClassOf(decadeOf(*molecules)) : 0].append(pointAt(kPair, i));
  }
  QList<QPointF> corners;
  for (std::size_t i = 0; i < pointCount(kCorner); ++i) corners.append(pointAt(kCorner, i));

  // The corners suffice for the bounds: every pair lies inside their hull.
  double left = corners.front().x(), right = left, bottom = corners.front().y(), top = bottom;
  for (const QPointF& c : corners) {
    left = std::min(left, c.x());
    right = std::max(right, c.x());
    bottom = std::min(bottom, c.y());
    top = std::max(top, c.y());
  }
  // A margin of a twentieth of the span; a region of one value wide gets a little room too.
  const auto margin = [](double low, double high) { return high > low ? (high - low) * 0.05 : std::max(0.05, std::abs(high) * 0.01); };
  // Values from 10 to 30 get a margin of 1 and an axis from 9 to 31; a single value 200 gets 2,
  // and a single 0 gets 0.05, so the axis never has zero width.
  const double xMargin = margin(left, right), yMargin = margin(bottom, top);
  auto* xAxis = new QValueAxis;
  xAxis->setRange(left - xMargin, right + xMargin);
  styleAxis(xAxis, fromStd(first_.name()));
  auto* yAxis = new QValueAxis;
  yAxis->setRange(bottom - yMargin, top + yMargin);
  styleAxis(yAxis, fromStd(second_.name()));
  chart->addAxis(xAxis, Qt::AlignBottom);
  chart->addAxis(yAxis, Qt::AlignLeft);
  // A series has to be in the chart before an axis of that chart can be attached to it, hence the
  // order.
  const auto attach = [&](QAbstractSeries* series) {
    chart->addSeries(series);
    series->attachAxis(xAxis);
    series->attachAxis(yAxis);
  };

  auto* outline = new QLineSeries;
  outline->setName(tr("convex hull"));
  outline->setPen(QPen(kHullColour, 1.5));
  // The first corner is repeated at the end so that the line returns to its start.
  QList<QPointF> closed = corners;
  closed.append(corners.front());
  outline->replace(closed);
  attach(outline);
  for (int b = 0; b < kColourBands; ++b) {
    // Classes without pairs get no series and so no legend entry.
    if (bands[static_cast<std::size_t>(b)].isEmpty()) continue;
    QLineSeries* series = pointSeries(colourClassName(static_cast<std::size_t>(b)), kBandColours[b], 5);
    series->replace(bands[static_cast<std::size_t>(b)]);
    attach(series);
  }
  // Added last, with larger markers than the pairs, so that the corners stay visible on top of
  // them.
  QLineSeries* cornerSeries = pointSeries(tr("corner"), kHullColour, 9);
  cornerSeries->replace(corners);
  attach(cornerSeries);
  chart->legend()->setAlignment(Qt::AlignBottom);
  chart->legend()->setMarkerShape(QLegend::MarkerShapeCircle);
  for (QLegendMarker* entry : chart->legend()->markers(outline)) entry->setShape(QLegend::MarkerShapeFromSeries);
  keepNiceTicks(xAxis, 8, false);
  keepNiceTicks(yAxis, 8, false);

  const QString corner = corners.size() == 1 ? tr("1 corner") : tr("%1 corners").arg(corners.size());
  // A refusal concerns the pairs alone; the hull is still drawn. For distance-based indices
  // region_ is empty, so the second text is used.
  if (!region_.pointsRefusal.empty())
    status_->setText(tr("The exact hull (%1). %2").arg(corner, fromStd(region_.pointsRefusal)));
  else
    status_->setText(tr("%1 pairs of values, coloured by how many molecules take each; the exact hull (%2). "
                        "Click a point or a corner to list its molecules.")
                         .arg(pointCount(kPair))
                         .arg(corner));
}

std::optional<std::pair<int, int>> RegionPane::pointNear(const QPointF& viewPos) const {
  if (!known_ || pointCount(kCorner) == 0) return std::nullopt;
  const QPointF at = view_->valueAt(viewPos);
  // The pick radius in pixels is converted to plot units for x and y apart, because the axes have
  // different scales. The absolute value is needed as y grows downwards in the view and upwards in
  // the plot.
  const QPointF aside = view_->valueAt(viewPos + QPointF(kPickRadius, kPickRadius));
  const double dx = std::abs(aside.x() - at.x()), dy = std::abs(aside.y() - at.y());
  // A chart without extent gives no usable scale to measure nearness by.
  if (dx <= 0 || dy <= 0) return std::nullopt;
  NearestPick pick(at.x(), at.y(), dx, dy);
  const auto offer = [&](int kind) {
    for (std::size_t i = 0; i < pointCount(kind); ++i) {
      const QPointF p = pointAt(kind, i);
      pick.offer(p.x(), p.y(), {kind, static_cast<int>(i)});
    }
  };
  offer(kCorner);  // corners first: a pair on a corner is that corner
  if (!pick.best()) offer(kPair);
  return pick.best();
}

std::size_t RegionPane::pointCount(int kind) const {
  if (distanceBased()) return (kind == kCorner ? distanceRegion_.hull : distanceRegion_.points).size();
  return (kind == kCorner ? region_.hull : region_.points).size();
}

// place must be below pointCount(kind), which is not checked here: draw and pointNear loop within
// it, while pointText and choose test it first.
QPointF RegionPane::pointAt(int kind, std::size_t place) const {
  if (distanceBased()) {
    const DistanceRegionPoint& p = (kind == kCorner ? distanceRegion_.hull : distanceRegion_.points)[place];
    return {p.a.approximate(), p.b.approximate()};
  }
  const RegionPoint& p = (kind == kCorner ? region_.hull : region_.points)[place];
  return {p.a.approximate(), p.b.approximate()};
}

std::optional<BigCount> RegionPane::moleculesAt(int kind, std::size_t place) const {
  if (distanceBased()) return (kind == kCorner ? distanceRegion_.hull : distanceRegion_.points)[place].molecules;
  return (kind == kCorner ? region_.hull : region_.points)[place].molecules;
}

// A distance-based region holds a degree-based index's value as a sum of
// square roots; its molecule gives it exactly as that index is written.
QString RegionPane::valuesText(int kind, std::size_t place) const {
  if (!distanceBased()) {
    const RegionPoint& p = (kind == kCorner ? region_.hull : region_.points)[place];
    // Passing the four strings in one arg call fills the places in one pass, so a percent sign in
    // a name cannot be taken for a place.
    return tr("%1 = %2\n%3 = %4").arg(fromStd(first_.name()), valueText(*first_.degree, p.a), fromStd(second_.name()),
                                      valueText(*second_.degree, p.b));
  }
  const DistanceRegionPoint& p = (kind == kCorner ? distanceRegion_.hull : distanceRegion_.points)[place];
  const auto shown = [&p](const RegionAxis& axis, const SquareRootSum& value) {
    return axis.distance ? fromStd(distanceValueText(value)) : valueText(*axis.degree, indexValue(*axis.degree, p.example.invariants()));
  };
  return tr("%1 = %2\n%3 = %4").arg(fromStd(first_.name()), shown(first_, p.a), fromStd(second_.name()), shown(second_, p.b));
}

IndexQuestion RegionPane::pairQuestion(int kind, std::size_t place) const {
  IndexQuestion question;
  // Equal lower and upper bounds, here and in the conditions below, ask for exactly this size and
  // these values.
  question.fewestVertices = question.mostVertices = vertices();
  question.thorns = thorns_;
  if (!distanceBased()) {
    const RegionPoint& p = (kind == kCorner ? region_.hull : region_.points)[place];
    question.conditions = {{*first_.degree, {p.a, p.a}}, {*second_.degree, {p.b, p.b}}};
    return question;
  }
  const DistanceRegionPoint& p = (kind == kCorner ? distanceRegion_.hull : distanceRegion_.points)[place];
  // Each axis goes into the list of its own kind: wiener against abc fills one entry in
  // distanceConditions and one in conditions.
  for (const auto& [axis, value] : {std::pair(&first_, &p.a), std::pair(&second_, &p.b)}) {
    if (axis->distance) {
      question.distanceConditions.push_back({axis->distance, *value, *value});
    } else {
      // The region holds this value as a SquareRootSum, but the condition needs a RadicalSum, so
      // it is computed anew from the point's example molecule.
      const RadicalSum exact = indexValue(*axis->degree, p.example.invariants());
      question.conditions.push_back({*axis->degree, {exact, exact}});
    }
  }
  return question;
}

QString RegionPane::pointText(int kind, int place) const {
  // A place outside the current result, such as one picked before a recompute, gives an empty
  // text.
  if (place < 0 || static_cast<std::size_t>(place) >= pointCount(kind)) return {};
  QString text = valuesText(kind, static_cast<std::size_t>(place)) + tr("\n%1 vertices").arg(vertices());
  if (kind == kCorner) text += tr("\ncorner of the hull");
  if (const auto molecules = moleculesAt(kind, static_cast<std::size_t>(place))) text += QLatin1Char('\n') + moleculesText(*molecules);
  return text + tr("\nclick to list them");
}

// Expects a place within pointCount(kind), as choose has checked before calling.
ListRequest RegionPane::pairRequest(int kind, int place) const {
  return indexListRequest(pairQuestion(kind, static_cast<std::size_t>(place)), fileStem() + QStringLiteral("-pair"));
}

void RegionPane::choose(int kind, int place) {
  // openList may be unset, and calling an empty std::function throws.
  if (place < 0 || static_cast<std::size_t>(place) >= pointCount(kind) || !openList) return;
  QString values = valuesText(kind, static_cast<std::size_t>(place));
  // The two lines become one title: "A = 1", "B = 2" at 8 vertices reads "A = 1 and B = 2, 8
  // vertices".
  openList(pairRequest(kind, place), tr("%1, %2 vertices").arg(values.replace(QLatin1Char('\n'), tr(" and "))).arg(vertices()));
}

QString RegionPane::title() const {
  // The second index is named first because it is on the vertical axis.
  return tr("%1 against %2, %3 vertices").arg(fromStd(second_.name()), fromStd(first_.name())).arg(vertices());
}

// The words randic-exact and abc at 10 vertices give "randic-exact-abc-10v".
QString RegionPane::fileStem() const { return QStringLiteral("%1-%2-%3v").arg(wordOf(first_), wordOf(second_)).arg(vertices()); }

QString RegionPane::csvText() const {
  const QString header = QStringLiteral("%1,%2").arg(wordOf(first_), wordOf(second_));
  const auto named = [&header](const std::string& csv) {
    const QString text = fromStd(csv);
    // Cuts the text at its second comma, which lies in the header line, and puts the two words
    // before it; the other columns and the rows stay unchanged.
    return header + text.mid(text.indexOf(QLatin1Char(','), text.indexOf(QLatin1Char(',')) + 1)) + QLatin1Char('\n');
  };
  // The pairs found hold a molecule each already.
  if (distanceBased()) return named(distanceRegionCsv(distanceRegion_.points, true));
  // This search runs on the calling thread, so the window waits. findRegion turns standard
  // exceptions into a problem text, so such a failure still reaches the line that restores the
  // cursor.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  RegionRequest request{*first_.degree, *second_.degree, thorns_, vertices(), true, true, false, true};
  Found found = findRegion(request);
  std::vector<RegionPoint> rows = found.region.points;
  // Without a full list of pairs, the corners already found for the plot are written instead.
  if (!found.problem.isEmpty() || !found.region.pointsRefusal.empty()) rows = region_.hull;
  QApplication::restoreOverrideCursor();
  // The header names the two indices where the command line says value_a, value_b.
  return named(regionCsv(rows));
}

}  // namespace thornring::ui
