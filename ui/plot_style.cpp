/*
 * Styles the plot's charts: names and colours of the count classes, axis ticks, dot series,
 * extreme lines and the status box, and the switch to vector dots for an export. Dots are drawn by
 * line series whose light marker is a picture from dotImage; pointSeries hides the line, while
 * extremeLine keeps it. VectorDotsForExport relies on that difference to decide which series it
 * may thin, and puts every changed series back in its destructor. Axes get their ticks from
 * niceStep, again after each range change.
 */
#include "ui/plot_style.h"

#include <QChart>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QScrollArea>
#include <QValueAxis>

#include <algorithm>
#include <set>
#include <cmath>

#include "molecule/thorns.h"
#include "ui/count_text.h"

namespace thornring::ui {

// Written out entry by entry: with more classes than six the remaining colours would be invalid
// default QColors, so a new class needs its entry here.
const QColor kBandColours[kColourBands] = {colourOf(kCountClassColours[0]), colourOf(kCountClassColours[1]),
                                           colourOf(kCountClassColours[2]), colourOf(kCountClassColours[3]),
                                           colourOf(kCountClassColours[4]), colourOf(kCountClassColours[5])};

QString powerOfTen(int exponent) {
  return exponent == 0 ? QStringLiteral("1") : QStringLiteral("10") + superscriptNumber(exponent);
}

std::size_t colourClassOf(int decade) { return countClassOf(decade); }

// The legend reads its labels as rich text, so no "<" in them.
QString colourClassName(std::size_t c) {
  if (c == 0) return QObject::tr("under 10 molecules");
  // The last class has no upper floor to name, so it is answered before the line below reads
  // kCountClassFloors[c + 1].
  if (c + 1 == kColourBands) return QObject::tr("%1 or more").arg(powerOfTen(kCountClassFloors[c]));
  return QObject::tr("%1 – %2").arg(powerOfTen(kCountClassFloors[c]), powerOfTen(kCountClassFloors[c + 1]));
}

// Tick steps people read at a glance.
double niceStep(double span, int ticks, bool whole) {
  // An empty or reversed span has no usable logarithm.
  if (span <= 0) return 1;
  const double rough = span / ticks;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  // The step if no factor fits: span 70 over 8 ticks is 8.75 each, above 5 × 1, so 10. Span 37
  // over 8 ticks is 4.625 and takes 5.
  double step = power * 10;
  for (const double factor : {1.0, 2.0, 5.0})
    if (rough <= factor * power) {
      step = factor * power;
      break;
    }
  // A step of 0.2 rounds to 0, which the lower bound lifts to 1.
  return whole ? std::max(1.0, std::round(step)) : step;
}

void keepNiceTicks(QValueAxis* axis, int ticks, bool whole) {
  const auto place = [axis, ticks, whole](qreal low, qreal high) {
    const double step = niceStep(high - low, ticks, whole);
    axis->setTickType(QValueAxis::TicksDynamic);
    // The anchor is the first multiple of the step at or above the low end, so ticks stay on round
    // values: low 3.2 with step 5 anchors at 5.
    axis->setTickAnchor(std::ceil(low / step) * step);
    axis->setTickInterval(step);
    // As many decimals as the step needs: 0.2 gives 1, 0.05 gives 2. The 1e-9 keeps a rounding
    // error in the logarithm from adding a digit at exact powers such as 0.01.
    const int decimals = whole || step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
    axis->setLabelFormat(QStringLiteral("%.%1f").arg(decimals));
  };
  // The lambda copies its values because it outlives this call; with the axis as context, the
  // connection ends with the axis.
  QObject::connect(axis, &QValueAxis::rangeChanged, axis, place);
  // The present range sends no signal, so it is placed by hand.
  place(axis->min(), axis->max());
}

// One small picture of the dot, drawn once and copied to every point: far
// quicker than painting tens of thousands of smoothed circles.
QImage dotImage(const QColor& colour, qreal size) {
  const int side = static_cast<int>(std::ceil(size));
  QImage dot(side, side, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds uninitialised pixels.
  dot.fill(Qt::transparent);
  QPainter painter(&dot);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawEllipse(QRectF(0, 0, size, size));
  painter.end();
  return dot;
}

// Qt Charts draws a line series' points in one pass, where a scatter series
// makes an item of every point.
QLineSeries* pointSeries(const QString& name, const QColor& colour, qreal size) {
  auto* series = new QLineSeries;
  series->setName(name);
  QPen pen(colour);
  // No line between the dots. VectorDotsForExport also knows a series of dots alone by this pen.
  pen.setStyle(Qt::NoPen);
  series->setPen(pen);
  series->setColor(colour);
  series->setBrush(colour);
  series->setPointsVisible(true);
  series->setMarkerSize(size);
  series->setLightMarker(dotImage(colour, size));
  return series;
}

void styleAxis(QAbstractAxis* axis, const QString& title) {
  axis->setTitleText(title);
  QFont font = axis->titleFont();
  font.setBold(false);
  axis->setTitleFont(font);
}

QString thornsText(const ThornSet& thorns) {
  QStringList names;
  for (const ThornKind& kind : kThornCatalogue)
    if (thorns.flag(kind.number) == 1) names << QString::fromUtf8(kind.word.data(), static_cast<qsizetype>(kind.word.size()));
  return names.isEmpty() ? QObject::tr("none (bare rings)") : names.join(QStringLiteral(", "));
}

QLineSeries* extremeLine(bool least, const QList<QPointF>& points) {
  auto* line = new QLineSeries;
  line->setName(least ? QObject::tr("least value") : QObject::tr("greatest value"));
  line->setPen(QPen(least ? kLeastColour : kGreatestColour, 1.5));
  line->setPointsVisible(true);
  line->setMarkerSize(5);
  line->setLightMarker(dotImage(least ? kLeastColour : kGreatestColour, 5));
  line->replace(points);
  return line;
}

QScrollArea* inLinesOfItsOwn(QLabel* label, int lines) {
  auto* box = new QScrollArea(label->parentWidget());
  box->setFrameShape(QFrame::NoFrame);
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->setWidgetResizable(true);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  box->setWidget(label);
  box->viewport()->setAutoFillBackground(false);
  // Has to follow setWidget, which turns the label's background filling on.
  label->setAutoFillBackground(false);
  box->setFixedHeight(lines * label->fontMetrics().lineSpacing() + 2 * label->margin() + 2);
  return box;
}

VectorDotsForExport::VectorDotsForExport(QChart* chart) {
  for (QAbstractSeries* any : chart->series()) {
    auto* series = qobject_cast<QXYSeries*>(any);
    // Qt draws a light marker's picture at every point, shown or not; a line's
    // hidden points are the values' own dots and stay out.
    if (!series || series->lightMarker().isNull()) continue;
    // Saved before anything is changed, as the destructor restores from this copy.
    saved_.push_back({series, series->points(), series->lightMarker(), series->markerSize()});
    // Only dots alone (no line through them) may be thinned: a line needs every point.
    if (series->pen().style() == Qt::NoPen && series->pointsVisible()) {
      const double radius = series->markerSize() / 2;
      // Widened by a radius so that a dot centred just outside the plot area, but partly visible,
      // is kept.
      const QRectF seen = chart->plotArea().adjusted(-radius, -radius, radius, radius);
      std::set<std::pair<long, long>> places;
      QList<QPointF> kept;
      for (const QPointF& point : saved_.back().points) {
        const QPointF at = chart->mapToPosition(point, series);
        // Places are counted in half pixels: x at 10.1 and 10.2 both round to 20, 10.3 to 21. The
        // first point at a place is kept, later ones are dropped.
        if (seen.contains(at) && places.emplace(std::lround(at.x() * 2), std::lround(at.y() * 2)).second)
          kept.append(point);
      }
      series->replace(kept);
    }
    series->setLightMarker(QImage());
    // Drawn as circles, the marker size is taken as their radius.
    series->setMarkerSize(saved_.back().markerSize / 2);
  }
}

// Works through the stored pointers, so the series must outlive this object: the chart may not be
// emptied before it goes.
VectorDotsForExport::~VectorDotsForExport() {
  for (Saved& saved : saved_) {
    saved.series->replace(saved.points);
    saved.series->setLightMarker(saved.marker);
    saved.series->setMarkerSize(saved.markerSize);
  }
}

// The chart deletes its series itself, but removeAxis hands the axis over to the caller, hence the
// delete. Pointers to the old series and axes are invalid afterwards.
void emptyChart(QChart* chart) {
  chart->removeAllSeries();
  for (QAbstractAxis* axis : chart->axes()) {
    chart->removeAxis(axis);
    delete axis;
  }
}

}  // namespace thornring::ui
