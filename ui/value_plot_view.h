#pragma once
// The plot window: the attainable values of one index against the number of
// vertices 3 ... 100 for the allowed thorn kinds, coloured by how many
// molecules share each value once they are counted; and, for one number of
// vertices, the molecules per value with the index's discriminating power.
// It follows the main window's question and hands back the question of a
// point the user clicks.

#include <QImage>
#include <QRectF>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

#include "core/question.h"
#include "engine/index_values.h"
#include "engine/spectrum_plot.h"
#include "ui/latest_result.h"

class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace thornring::ui {

class PointPickingView;

class ValuePlotView : public QWidget {
  Q_OBJECT

 public:
  enum class Pane { Values, Histogram };

  explicit ValuePlotView(QWidget* parent = nullptr);
  ~ValuePlotView() override;

  // Takes the question's thorn kinds, and its index and number of vertices
  // when it names an index (otherwise the index shown stays); marks it.
  void follow(const Question& question);
  void setIndex(SpectrumIndex index);
  void setThorns(const ThornSet& thorns);
  void setHistogramVertices(int vertices);

  SpectrumIndex index() const { return index_; }
  unsigned thornMask() const { return thornMaskOf(thorns_); }
  int histogramVertices() const;
  // The counts of the index and thorns shown have arrived (or were refused).
  bool countsKnown() const { return data_.countsKnown(); }
  const std::vector<ValueCounts>& counts() const { return data_.counts(); }

  QChart* valueChart() const;
  QChart* histogramChart() const;
  QChartView* valueChartView() const;
  QChartView* histogramChartView() const;
  void showPane(Pane pane);

  // What hovering over a point shows: its value, vertices and molecules.
  QString pointText(int vertices, int value) const;
  // "42.9 % (3 of 7 molecules …)", or why there is no figure yet.
  QString discriminatingPowerText() const;
  // The numbers behind a pane: "vertices,value,count" rows (count empty while unknown).
  QString csvText(Pane pane) const;
  // PNG or SVG by the file's suffix; false (and a message) when it cannot be written.
  bool exportImage(Pane pane, const QString& path, QString* problem = nullptr) const;
  bool exportCsv(Pane pane, const QString& path, QString* problem = nullptr) const;

  // The question of one point: emitted as questionChosen.
  void choosePoint(int vertices, int value);

 signals:
  void questionChosen(const thornring::Question& question);
  void countsArrived();

 private:
  void buildControls();
  void rebuild();
  // Every point in sight, after any zoom: Reset zoom, a double click, Home.
  void showWholePlot();
  QImage pngPicture(Pane pane) const;
  void rebuildValueChart();
  void rebuildHistogram();
  void showMarker();
  void startCounting();
  void showCounts(const std::vector<ValueCounts>& counts);
  void showStatus();
  std::optional<std::pair<int, int>> pointNear(const QPointF& viewPos) const;
  std::optional<std::pair<int, int>> stickNear(const QPointF& viewPos) const;
  const BigCount* countOf(int vertices, int value) const;
  void askExport(Pane pane, const QString& kind);

  SpectrumIndex index_ = SpectrumIndex::EdgeZagreb;
  ThornSet thorns_;
  std::optional<SpectrumPoint> current_;
  QRectF wholeValues_;  // every point: the values tab's reset zoom
  // Attainable values per number of vertices, entry v - 3.
  SpectrumPlotData data_;
  // Bumped whenever the index or thorns change: counts of an older request are dropped.
  LatestResult counting_;

  QComboBox* indexList_ = nullptr;
  QLabel* thornsLabel_ = nullptr;
  QSpinBox* verticesBox_ = nullptr;
  QLabel* statusLabel_ = nullptr;
  QLabel* powerLabel_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  PointPickingView* valueView_ = nullptr;
  QChartView* histogramView_ = nullptr;
};

}  // namespace thornring::ui
