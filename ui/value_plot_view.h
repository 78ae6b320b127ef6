#pragma once
// The plot window: the attainable values of one index against the number of
// vertices 3 ... 100 for the allowed thorn kinds, coloured by how many
// molecules share each value once they are counted, with the least and the
// greatest value at each size as two lines; for one number of vertices, the
// molecules per value with the index's discriminating power; and the region
// two indices reach together. It follows the main window's question and
// hands back the question of a point the user clicks.
//
// Beside the window's five indices it shows any index of the index table or
// ten weights of the user's: their least and greatest values at every size,
// the exact values where they are in reach, a click on a point listing its
// molecules; and a range question about the index, answered with evidence.
// A distance-based index is shown the same way at the sizes whose molecules
// are all measured (its reach); the sizes beyond are not drawn.

#include <QElapsedTimer>
#include <QImage>
#include <QRectF>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

#include "core/question.h"
#include "engine/distance_questions.h"
#include "engine/extreme_formula.h"
#include "engine/index/questions.h"
#include "engine/index_values.h"
#include "engine/spectrum_plot.h"
#include "ui/latest_result.h"

class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace thornring::ui {

class EvidenceStrip;
class MoleculeListView;
class PointPickingView;
class PolytopePane;
class RegionPane;
struct ListRequest;

class ValuePlotView : public QWidget {
  Q_OBJECT

 public:
  enum class Pane { Values, Histogram, Region, Polytope };

  explicit ValuePlotView(QWidget* parent = nullptr);
  ~ValuePlotView() override;

  // Takes the question's thorn kinds, and its index and number of vertices
  // when it names an index (otherwise the index shown stays); marks it.
  void follow(const Question& question);
  void setIndex(SpectrumIndex index);
  // Any index of the index table, or custom weights: the plot of its least
  // and greatest values and of its exact values where in reach.
  void setDegreeIndex(const DegreeIndex& index);
  // A distance-based index: every value and its count at each size in reach,
  // the least and the greatest among them as the two lines.
  void setDistanceIndex(const DistanceIndex& index);
  // The index the plot shows, as an index of the index table.
  DegreeIndex degreeIndex() const;
  bool showsDegreeIndex() const { return general_.has_value(); }
  const DistanceIndex* distanceIndex() const { return distance_; }
  void setThorns(const ThornSet& thorns);
  void setHistogramVertices(int vertices);

  SpectrumIndex index() const { return index_; }
  const ThornSet& thorns() const { return thorns_; }
  unsigned thornMask() const { return thornMaskOf(thorns_); }
  int histogramVertices() const;
  // The counts of the index and thorns shown have arrived (or were refused).
  bool countsKnown() const { return data_.countsKnown(); }
  const std::vector<ValueCounts>& counts() const { return data_.counts(); }
  // For an index beyond the five: its extremes (every size) and exact
  // values (the sizes in reach, entry v - 3) once they have arrived.
  bool extremesKnown() const { return extremesKnown_; }
  const std::vector<ExtremesRow>& extremes() const { return extremes_; }
  const std::optional<ExtremeFormulas>& formulas() const { return formulas_; }
  bool spectraDone() const { return spectraDone_; }
  const std::vector<IndexSpectrum>& spectra() const { return spectra_; }
  // For a distance-based index: its values at 3 … the last size in reach.
  const std::vector<DistanceSpectrum>& distanceSpectra() const { return distanceSpectra_; }
  QString statusText() const;

  QChart* valueChart() const;
  QChart* histogramChart() const;
  QChartView* valueChartView() const;
  QChartView* histogramChartView() const;
  RegionPane* regionPane() const { return region_; }
  PolytopePane* polytopePane() const { return polytope_; }
  EvidenceStrip* rangeEvidence() const { return evidence_; }
  MoleculeListView* listView() const { return listView_; }
  void showPane(Pane pane);
  // The keyboard in the index list, where the questions about an index start.
  void focusIndexQuestions();

  // What hovering over a point shows: its value, vertices and molecules.
  QString pointText(int vertices, int value) const;
  // "42.9 % (3 of 7 molecules …)", or why there is no figure yet.
  QString discriminatingPowerText() const;
  // The numbers behind a pane: "vertices,value,count" rows (count empty while unknown).
  QString csvText(Pane pane) const;
  // PNG or SVG by the file's suffix; false (and a message) when it cannot be written.
  bool exportImage(Pane pane, const QString& path, QString* problem = nullptr) const;
  bool exportCsv(Pane pane, const QString& path, QString* problem = nullptr) const;

  // The question of one point: emitted as questionChosen; for an index
  // beyond the five, the list window on its molecules.
  void choosePoint(int vertices, int value);
  // The point of an index beyond the five: kLeast, kGreatest, or the place of
  // the value in the spectrum of that size.
  static constexpr int kLeast = -1, kGreatest = -2;
  // Asks the range question about the index shown: `vertices` vertices and a
  // value from `low` to `high` (empty: open), as typed in the window.
  void askRange(int vertices, const QString& low, const QString& high);
  // Shows the list window on a request.
  void openList(ListRequest request, const QString& title);

 signals:
  void questionChosen(const thornring::Question& question);
  void countsArrived();

 private:
  void buildControls();
  void buildRangeRow(class QBoxLayout* layout);
  void chooseListed(int position);
  void applyParameter();
  void fitParameterBox();
  void askRangeQuestion(const IndexQuestion& question, const QString& low, const QString& high);
  void rebuildIndexChart();
  void startIndexWork();
  void addSpectrum(IndexSpectrum spectrum);
  void rebuildIndexHistogram();
  // What the two kinds of index beyond the five share in the drawing: the
  // sizes whose every value is known, and those values as drawn.
  struct LinePoint {
    int vertices;
    double least, greatest;
  };
  std::vector<LinePoint> linePoints() const;
  std::size_t sizesFound() const;
  std::size_t valuesFoundAt(std::size_t size) const;
  double valueFound(std::size_t size, std::size_t place) const;
  const BigCount& moleculesFound(std::size_t size, std::size_t place) const;
  std::string shownName() const;
  void startDistanceWork();
  void addDistanceSpectrum(DistanceSpectrum spectrum);
  QString distancePointText(int vertices, int point) const;
  void chooseDistancePoint(int vertices, int point);
  QString distanceValuesCsv() const;
  QString distanceStatusText() const;
  QString distanceReachText() const;
  IndexQuestion distanceValueQuestion(int vertices, const SquareRootSum& value) const;
  QString indexPointText(int vertices, int point) const;
  // The least (or greatest) value at a size as a formula in v, once known; empty before.
  QString formulaLine(bool least, int vertices) const;
  void startFormulas();
  void chooseIndexPoint(int vertices, int point);
  std::optional<std::pair<int, int>> indexPointNear(const QPointF& viewPos) const;
  std::optional<int> indexStickNear(int vertices, double x, double reach) const;
  QString indexValuesCsv() const;
  void drawSticks(const std::vector<std::pair<double, BigCount>>& values, const QString& axis, double leastMargin,
                  bool wholeValues);
  void rebuild();
  // Every point in sight, after any zoom: Reset zoom, a double click, Home.
  void showWholePlot();
  QImage pngPicture(Pane pane) const;
  QChart* chartOf(Pane pane) const;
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
  // An index beyond the five, when shown, and what is known of it.
  std::optional<DegreeIndex> general_;
  std::vector<ExtremesRow> extremes_;
  std::optional<ExtremeFormulas> formulas_;  // the least and greatest as formulas in v
  bool extremesKnown_ = false;
  std::vector<IndexSpectrum> spectra_;
  bool spectraDone_ = false;
  std::string spectraRefusal_;
  std::string indexProblem_;
  // A distance-based index, when shown, and its values found so far.
  const DistanceIndex* distance_ = nullptr;
  std::vector<DistanceSpectrum> distanceSpectra_;
  LatestResult indexWork_;
  QElapsedTimer drawnAt_;
  ThornSet thorns_;
  std::optional<SpectrumPoint> current_;
  QRectF wholeValues_;  // every point: the values tab's reset zoom
  // Attainable values per number of vertices, entry v - 3.
  SpectrumPlotData data_;
  // Bumped whenever the index or thorns change: counts of an older request are dropped.
  LatestResult counting_;

  QComboBox* indexList_ = nullptr;
  QLabel* parameterLabel_ = nullptr;
  QLineEdit* parameterEdit_ = nullptr;
  QSpinBox* rangeVertices_ = nullptr;
  QLineEdit* rangeLow_ = nullptr;
  QLineEdit* rangeHigh_ = nullptr;
  EvidenceStrip* evidence_ = nullptr;
  MoleculeListView* listView_ = nullptr;
  RegionPane* region_ = nullptr;
  PolytopePane* polytope_ = nullptr;
  QLabel* thornsLabel_ = nullptr;
  QSpinBox* verticesBox_ = nullptr;
  QLabel* statusLabel_ = nullptr;
  QLabel* powerLabel_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  PointPickingView* valueView_ = nullptr;
  QChartView* histogramView_ = nullptr;
};

}  // namespace thornring::ui
