#pragma once
// What the plot window's charts share: colour classes by the number of
// molecules, dots drawn quickly, axes with ticks people read at a glance.

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QString>

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "core/question.h"
#include "count/big_count.h"
#include "engine/plot_colours.h"

class QAbstractAxis;
class QChart;
class QLabel;
class QScrollArea;
class QLineSeries;
class QValueAxis;
class QXYSeries;

namespace thornring::ui {

// The histogram, the range question and the two indices start on one size.
inline constexpr int kStartVertices = 10;

inline constexpr int kColourBands = static_cast<int>(kCountClasses);
inline QColor colourOf(const Rgb& rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }
// Perceptually ordered, from few molecules (dark purple) to many (light green).
extern const QColor kBandColours[kColourBands];
inline const QColor kUncountedColour = colourOf(kUncountedRgb);
inline const QColor kCurrentColour = colourOf(kCurrentRgb);
inline const QColor kLeastColour = colourOf(kLeastRgb);
inline const QColor kGreatestColour = colourOf(kGreatestRgb);

// "1", "10³".
QString powerOfTen(int exponent);

// The number of decimal digits of a count less one.
inline int decadeOf(const BigCount& count) { return static_cast<int>(count.str().size()) - 1; }

// The colour class of a count by its decade, the same for every index and
// thorn set so that a colour always means the same: 1 … 9, 10 … 999,
// 10³ … 10⁶, 10⁶ … 10¹², 10¹² … 10²⁴, 10²⁴ or more.
std::size_t colourClassOf(int decade);
QString colourClassName(std::size_t colourClass);

// Tick steps of 1, 2 or 5 × 10^k, about `ticks` over the span; sizes (whole
// numbers) never step by less than 1.
double niceStep(double span, int ticks, bool whole);
// Keeps an axis on nice ticks as the user zooms and drags.
void keepNiceTicks(QValueAxis* axis, int ticks, bool whole);

// A series showing its points only, each one small picture of a dot.
QLineSeries* pointSeries(const QString& name, const QColor& colour, qreal size);
void styleAxis(QAbstractAxis* axis, const QString& title);
// The allowed thorn kinds in words: "methyl, ethyl", "none (bare rings)".
QString thornsText(const ThornSet& thorns);
// The line through the least (or greatest) value at each size, with its points.
QLineSeries* extremeLine(bool least, const QList<QPointF>& points);
// The pick nearest a place among the points offered, within the ellipse of
// half widths dx and dy (value units) about it; the first offered wins a tie.
class NearestPick {
 public:
  NearestPick(double x, double y, double dx, double dy) : x_(x), y_(y), dx_(dx), dy_(dy) {}
  void offer(double x, double y, std::pair<int, int> pick) {
    const double a = (x - x_) / dx_, b = (y - y_) / dy_;
    if (a * a + b * b <= nearest_ && !(best_ && a * a + b * b == nearest_)) {
      nearest_ = a * a + b * b;
      best_ = pick;
    }
  }
  const std::optional<std::pair<int, int>>& best() const { return best_; }

 private:
  double x_, y_, dx_, dy_;
  double nearest_ = 1;
  std::optional<std::pair<int, int>> best_;
};

// A word-wrapped label in a frameless box of exactly `lines` lines: a longer
// text scrolls there, so the chart beside it never shrinks or grows with it.
QScrollArea* inLinesOfItsOwn(QLabel* label, int lines);

// While it lives, the chart's dots are drawn as vector circles, one for each
// place (to half a pixel) where a dot can be seen: an SVG of a dense
// column holds a few thousand shapes, not one embedded picture per value.
// The series are as they were once it goes.
class VectorDotsForExport {
 public:
  explicit VectorDotsForExport(QChart* chart);
  ~VectorDotsForExport();
  VectorDotsForExport(const VectorDotsForExport&) = delete;
  VectorDotsForExport& operator=(const VectorDotsForExport&) = delete;

 private:
  struct Saved {
    QXYSeries* series;
    QList<QPointF> points;
    QImage marker;
    qreal markerSize;
  };
  std::vector<Saved> saved_;
};

// Takes every series and axis off the chart.
void emptyChart(QChart* chart);

}  // namespace thornring::ui
