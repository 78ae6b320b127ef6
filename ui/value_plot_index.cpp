// The plot window for an index beyond the window's five: the least and the
// greatest value at every size as two lines (their molecules listed on a
// click), and every value with its count of molecules at the sizes in reach,
// found size by size on a worker.
#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

#include "chem/index_tables.h"
#include "engine/extreme_formula.h"
#include "ui/count_text.h"
#include "ui/molecule_list_view.h"
#include "ui/plot_style.h"
#include "ui/point_picking_view.h"
#include "ui/value_plot_view.h"

namespace thornring::ui {

namespace {

constexpr int kFirstSize = kSpectrumFewestVertices;
constexpr int kLastSize = kSpectrumMostVertices;

QString fromStd(const std::string& text) { return QString::fromStdString(text); }
QString fromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

struct Extremes {
  std::vector<ExtremesRow> rows;
  std::optional<ExtremeFormulas> formulas;
  std::string problem;
};

// The extremes with their formulas in v (the formulas read the same tables: a
// fraction of a second more).
Extremes findExtremes(const DegreeIndex& index, const ThornSet& thorns) {
  try {
    std::vector<ExtremesRow> rows = indexExtremes(index, thorns, kFirstSize, kLastSize);
    return {std::move(rows), extremeFormulas(index, thorns, kFirstSize, kLastSize), {}};
  } catch (const std::exception& e) {
    return {{}, std::nullopt, e.what()};
  }
}

QString sizesText(int from, int to) { return QObject::tr("%1 … %2").arg(from).arg(to); }

}  // namespace

// What the formula says at one size: the closed form of its residue, or why there is none.
QString ValuePlotView::formulaLine(bool least, int v) const {
  if (!formulas_) return {};
  const ExtremeFormula& f = least ? formulas_->least : formulas_->greatest;
  const int fewest = formulas_->fewest, most = formulas_->most;
  if (!f.found)
    return QObject::tr("no formula of period ≤ %1 and degree ≤ %2 fits %3")
        .arg(kMostFormulaPeriod)
        .arg(kMostFormulaDegree)
        .arg(sizesText(fewest, most));
  if (v < f.from) return QObject::tr("below the sizes its formula holds at (%1)").arg(sizesText(f.from, f.to));
  const ResidueFormula& r = f.residues[static_cast<std::size_t>(v % f.period)];
  const QString residue = f.period == 1 ? QString() : QObject::tr(" for v ≡ %1 (mod %2)").arg(r.residue).arg(f.period);
  return QObject::tr("formula%1: %2, checked at every size %3\n%4")
      .arg(residue, fromStd(formulaText(r)), sizesText(f.from, f.to), fromStd(r.shape));
}

namespace {

IndexSpectrum findSpectrum(const DegreeIndex& index, const ThornSet& thorns, int vertices) {
  try {
    return indexSpectrum(index, thorns, vertices, true);
  } catch (const std::exception& e) {
    IndexSpectrum refused;
    refused.refusal = e.what();
    return refused;
  }
}

}  // namespace

// The lines first (about a second), then the values size by size until a
// size is beyond reach; each result is dropped if the index changed since.
void ValuePlotView::startIndexWork() {
  extremes_.clear();
  formulas_.reset();
  extremesKnown_ = false;
  spectra_.clear();
  spectraDone_ = false;
  spectraRefusal_.clear();
  indexProblem_.clear();
  showStatus();
  indexWork_.start(this, [index = *general_, thorns = thorns_] { return findExtremes(index, thorns); },
                   [this](const Extremes& found) {
                     extremes_ = found.rows;
                     formulas_ = found.formulas;
                     indexProblem_ = found.problem;
                     extremesKnown_ = true;
                     rebuildIndexChart();
                     if (!indexProblem_.empty()) {
                       spectraDone_ = true;
                       showStatus();
                       return;
                     }
                     indexWork_.start(this, [index = *general_, thorns = thorns_] { return findSpectrum(index, thorns, kFirstSize); },
                                      [this](const IndexSpectrum& spectrum) { addSpectrum(spectrum); });
                   });
}

void ValuePlotView::addSpectrum(IndexSpectrum spectrum) {
  if (!spectrum.refusal.empty()) {
    spectraRefusal_ = spectrum.refusal;
    spectraDone_ = true;
  } else {
    spectra_.push_back(std::move(spectrum));
    spectraDone_ = spectra_.size() == static_cast<std::size_t>(kLastSize - kFirstSize + 1);
  }
  // Redrawn at most twice a second while the sizes arrive, and at the end.
  if (spectraDone_ || !drawnAt_.isValid() || drawnAt_.elapsed() > 500) {
    rebuildIndexChart();
    drawnAt_.start();
  }
  if (histogramVertices() - kFirstSize == static_cast<int>(spectra_.size()) - 1 || spectraDone_) rebuildIndexHistogram();
  if (!spectraDone_) {
    const int next = kFirstSize + static_cast<int>(spectra_.size());
    indexWork_.start(this, [index = *general_, thorns = thorns_, next] { return findSpectrum(index, thorns, next); },
                     [this](const IndexSpectrum& found) { addSpectrum(found); });
  } else {
    emit countsArrived();
  }
}

void ValuePlotView::rebuildIndexChart() {
  QChart* chart = valueView_->chart();
  const auto oldX = chart->axes(Qt::Horizontal), oldY = chart->axes(Qt::Vertical);
  // A view the user zoomed into stays as it is while values arrive; one
  // showing the whole plot grows with it.
  std::optional<QRectF> kept;
  if (sizesFound() > 0 && !oldX.isEmpty() && !oldY.isEmpty()) {
    const auto* x = static_cast<QValueAxis*>(oldX.front());
    const auto* y = static_cast<QValueAxis*>(oldY.front());
    const QRectF shown(QPointF(x->min(), y->min()), QPointF(x->max(), y->max()));
    if (shown != wholeValues_) kept = shown;
  }
  emptyChart(chart);
  const QString formula = distance_ ? fromView(distance_->formula) : fromStd(general_->formula);
  chart->setTitle(tr("%1 (%2), thorns: %3").arg(fromStd(shownName()), formula, thornsText(thorns_)));

  QList<QPointF> least, greatest;
  for (const LinePoint& p : linePoints()) {
    least.append(QPointF(p.vertices, p.least));
    greatest.append(QPointF(p.vertices, p.greatest));
  }
  std::vector<QList<QPointF>> bands(kColourBands);
  for (std::size_t s = 0; s < sizesFound(); ++s)
    for (std::size_t i = 0; i < valuesFoundAt(s); ++i)
      bands[colourClassOf(decadeOf(moleculesFound(s, i)))].append(QPointF(kFirstSize + static_cast<int>(s), valueFound(s, i)));

  double low = 0, high = 1;
  if (!least.isEmpty()) {
    low = high = least.front().y();
    for (const QPointF& p : least) low = std::min(low, p.y());
    for (const QPointF& p : greatest) high = std::max(high, p.y());
  }
  auto* xAxis = new QValueAxis;
  styleAxis(xAxis, tr("number of vertices"));
  auto* yAxis = new QValueAxis;
  styleAxis(yAxis, fromStd(shownName()));
  const double margin = std::max(0.5, (high - low) * 0.03);
  // A distance-based index is drawn only as far as its reach.
  const int lastSize = distance_ ? std::min(distanceReach(thorns_), kLastSize) : kLastSize;
  wholeValues_ = QRectF(QPointF(0, low - margin), QPointF(lastSize + 2, high + margin));
  chart->addAxis(xAxis, Qt::AlignBottom);
  chart->addAxis(yAxis, Qt::AlignLeft);
  const auto attach = [&](QAbstractSeries* series) {
    chart->addSeries(series);
    series->attachAxis(xAxis);
    series->attachAxis(yAxis);
  };
  QLineSeries* leastLine = extremeLine(true, least);
  QLineSeries* greatestLine = extremeLine(false, greatest);
  attach(leastLine);
  attach(greatestLine);
  for (int b = 0; b < kColourBands; ++b) {
    if (bands[static_cast<std::size_t>(b)].isEmpty()) continue;
    QLineSeries* series = pointSeries(colourClassName(static_cast<std::size_t>(b)), kBandColours[b], 4.5);
    series->replace(bands[static_cast<std::size_t>(b)]);
    attach(series);
  }
  chart->legend()->setAlignment(Qt::AlignBottom);
  chart->legend()->setMarkerShape(QLegend::MarkerShapeCircle);
  for (QLineSeries* line : {leastLine, greatestLine})
    for (QLegendMarker* entry : chart->legend()->markers(line)) entry->setShape(QLegend::MarkerShapeFromSeries);
  if (kept) {
    xAxis->setRange(kept->left(), kept->right());
    yAxis->setRange(kept->top(), kept->bottom());
  } else {
    xAxis->setRange(wholeValues_.left(), wholeValues_.right());
    yAxis->setRange(wholeValues_.top(), wholeValues_.bottom());
  }
  keepNiceTicks(xAxis, 10, true);
  keepNiceTicks(yAxis, 8, false);
  showStatus();
}

void ValuePlotView::rebuildIndexHistogram() {
  const int v = histogramVertices();
  histogramChart()->setTitle(
      tr("Molecules per value of the %1, %2 vertices, thorns: %3").arg(fromStd(shownName())).arg(v).arg(thornsText(thorns_)));
  powerLabel_->setText(discriminatingPowerText());
  std::vector<std::pair<double, BigCount>> sticks;
  if (const auto s = static_cast<std::size_t>(v - kFirstSize); s < sizesFound())
    for (std::size_t i = 0; i < valuesFoundAt(s); ++i) sticks.emplace_back(valueFound(s, i), moleculesFound(s, i));
  // Whole-numbered distance-based values are labelled as whole numbers.
  drawSticks(sticks, fromStd(shownName()), 0.05, distance_ && distance_->whole);
}

// What the tab draws: every value with its count of molecules at the sizes in
// reach, and beyond them the least and the greatest value with theirs.
QString ValuePlotView::indexValuesCsv() const {
  std::string text = "vertices,value,count";
  for (std::size_t s = 0; s < spectra_.size(); ++s) {
    const std::string rows = spectrumCsv(spectra_[s], kFirstSize + static_cast<int>(s), true);
    text += rows.substr(rows.find('\n') == std::string::npos ? rows.size() : rows.find('\n'));
  }
  for (const ExtremesRow& row : extremes_) {
    if (!row.least || static_cast<std::size_t>(row.vertices - kFirstSize) < spectra_.size()) continue;
    for (const ExtremeEnd* end : {&*row.least, &*row.greatest})
      text += "\n" + std::to_string(row.vertices) + "," + end->value.decimal(6) + "," + end->molecules.str();
  }
  return fromStd(text) + QLatin1Char('\n');
}

// A pick is (vertices, kLeast | kGreatest | place of the value in its size's spectrum).
std::optional<std::pair<int, int>> ValuePlotView::indexPointNear(const QPointF& viewPos) const {
  const QPointF at = valueView_->valueAt(viewPos);
  const QPointF aside = valueView_->valueAt(viewPos + QPointF(kPickRadius, kPickRadius));
  const double dx = std::abs(aside.x() - at.x()), dy = std::abs(aside.y() - at.y());
  if (dx <= 0 || dy <= 0) return std::nullopt;
  NearestPick pick(at.x(), at.y(), dx, dy);
  // The extremes first: a value on a line is the line's point.
  for (const LinePoint& p : linePoints()) {
    pick.offer(p.vertices, p.least, {p.vertices, kLeast});
    pick.offer(p.vertices, p.greatest, {p.vertices, kGreatest});
  }
  if (pick.best()) return pick.best();
  const int first = std::max(0, static_cast<int>(std::floor(at.x() - dx)) - kFirstSize);
  const int last = std::min(static_cast<int>(sizesFound()) - 1, static_cast<int>(std::ceil(at.x() + dx)) - kFirstSize);
  for (int s = first; s <= last; ++s)
    for (std::size_t i = 0; i < valuesFoundAt(static_cast<std::size_t>(s)); ++i)
      pick.offer(kFirstSize + s, valueFound(static_cast<std::size_t>(s), i), {kFirstSize + s, static_cast<int>(i)});
  return pick.best();
}

// The place in its size's spectrum of the value nearest x within reach, as
// the points of the first tab are picked: a stick then tells and asks the same.
std::optional<int> ValuePlotView::indexStickNear(int vertices, double x, double reach) const {
  const std::size_t s = static_cast<std::size_t>(vertices - kFirstSize);
  if (s >= sizesFound()) return std::nullopt;
  std::optional<int> best;
  double bestDistance = reach;
  for (std::size_t i = 0; i < valuesFoundAt(s); ++i) {
    const double distance = std::abs(valueFound(s, i) - x);
    if (distance <= bestDistance) {
      bestDistance = distance;
      best = static_cast<int>(i);
    }
  }
  return best;
}

QString ValuePlotView::indexPointText(int vertices, int point) const {
  if (point == kLeast || point == kGreatest) {
    const auto row = std::find_if(extremes_.begin(), extremes_.end(), [&](const ExtremesRow& r) { return r.vertices == vertices; });
    if (row == extremes_.end() || !row->least) return {};
    const ExtremeEnd& end = point == kLeast ? *row->least : *row->greatest;
    QString formula = formulaLine(point == kLeast, vertices);
    if (!formula.isEmpty()) formula.prepend(QLatin1Char('\n'));
    return tr("%1 = %2\n%3 vertices, the %4 value%5\n%6\nclick to list them")
        .arg(fromStd(general_->name), fromStd(indexValueText(*general_, end.value)))
        .arg(vertices)
        .arg(point == kLeast ? tr("least") : tr("greatest"), formula, moleculesText(end.molecules));
  }
  const std::size_t s = static_cast<std::size_t>(vertices - kFirstSize);
  if (s >= spectra_.size() || point < 0 || static_cast<std::size_t>(point) >= spectra_[s].values.size()) return {};
  const IndexSpectrum& spectrum = spectra_[s];
  return tr("%1 = %2\n%3 vertices\n%4\nclick to list them")
      .arg(fromStd(general_->name), fromStd(spectrum.text(*general_, static_cast<std::size_t>(point))))
      .arg(vertices)
      .arg(moleculesText(spectrum.molecules[static_cast<std::size_t>(point)]));
}

// A least or greatest point lists every molecule attaining it; a value of a
// spectrum, the molecules taking that value.
void ValuePlotView::chooseIndexPoint(int vertices, int point) {
  const QString thorns = thornsText(thorns_);
  if (point == kLeast || point == kGreatest) {
    const auto row = std::find_if(extremes_.begin(), extremes_.end(), [&](const ExtremesRow& r) { return r.vertices == vertices; });
    if (row == extremes_.end() || !row->least) return;
    const Extreme which = point == kLeast ? Extreme::Least : Extreme::Greatest;
    const ExtremeEnd& end = point == kLeast ? *row->least : *row->greatest;
    IndexQuestion attaining;
    attaining.fewestVertices = attaining.mostVertices = vertices;
    attaining.thorns = thorns_;
    attaining.conditions = {{*general_, {end.value, end.value}}};
    ListRequest request{[index = *general_, thorns = thorns_, vertices, which] { return extremeSource(index, thorns, vertices, which); },
                        [attaining](std::uint64_t seed) { return sampleSource(attaining, seed); },
                        [count = end.molecules] { return CountResult{count, {}}; },
                        QStringLiteral("%1-%2v-%3").arg(fromStd(general_->word)).arg(vertices).arg(point == kLeast ? "min" : "max"),
                        *general_};
    openList(std::move(request), tr("The %1 %2 = %3 at %4 vertices, thorns: %5")
                                     .arg(point == kLeast ? tr("least") : tr("greatest"), fromStd(general_->name),
                                          fromStd(indexValueText(*general_, end.value)))
                                     .arg(vertices)
                                     .arg(thorns));
    return;
  }
  const std::size_t s = static_cast<std::size_t>(vertices - kFirstSize);
  if (s >= spectra_.size() || point < 0 || static_cast<std::size_t>(point) >= spectra_[s].values.size()) return;
  const RadicalSum value = spectra_[s].value(static_cast<std::size_t>(point));
  IndexQuestion question;
  question.fewestVertices = question.mostVertices = vertices;
  question.thorns = thorns_;
  question.conditions = {{*general_, {value, value}}};
  openList(indexListRequest(question, QStringLiteral("%1-%2v-value").arg(fromStd(general_->word)).arg(vertices)),
           tr("%1 = %2 at %3 vertices, thorns: %4")
               .arg(fromStd(general_->name), fromStd(indexValueText(*general_, value)))
               .arg(vertices)
               .arg(thorns));
}

// The lines: the least and the greatest value at each size, from the
// extremes of a degree-based index; for a distance-based one, the ends of
// each size's values, every molecule of the size having been measured.
std::vector<ValuePlotView::LinePoint> ValuePlotView::linePoints() const {
  std::vector<LinePoint> points;
  if (distance_) {
    for (std::size_t s = 0; s < distanceSpectra_.size(); ++s)
      if (const DistanceSpectrum& spectrum = distanceSpectra_[s]; !spectrum.values.empty())
        points.push_back({kFirstSize + static_cast<int>(s), spectrum.values.front().approximate(),
                          spectrum.values.back().approximate()});
    return points;
  }
  for (const ExtremesRow& row : extremes_)
    if (row.least) points.push_back({row.vertices, row.least->value.approximate(), row.greatest->value.approximate()});
  return points;
}

std::size_t ValuePlotView::sizesFound() const { return distance_ ? distanceSpectra_.size() : spectra_.size(); }

std::size_t ValuePlotView::valuesFoundAt(std::size_t size) const {
  return distance_ ? distanceSpectra_[size].values.size() : spectra_[size].values.size();
}

double ValuePlotView::valueFound(std::size_t size, std::size_t place) const {
  if (distance_) return distanceSpectra_[size].values[place].approximate();
  return spectra_[size].coding.approximateValue(spectra_[size].values[place]);
}

const BigCount& ValuePlotView::moleculesFound(std::size_t size, std::size_t place) const {
  return distance_ ? distanceSpectra_[size].molecules[place] : spectra_[size].molecules[place];
}

std::string ValuePlotView::shownName() const { return distance_ ? std::string(distance_->name) : general_->name; }

}  // namespace thornring::ui
