#pragma once
// The plot window's "Two indices" tab: for one size, the pairs (value of the
// first index, value of the second) that molecules take together, coloured by
// how many molecules take each where they can be counted, and the exact
// convex hull of the pairs always. A click on a point or a corner lists its
// molecules. Either index may be distance-based: its pairs are then found
// by measuring every molecule of the size, as far as that reaches.

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

#include "engine/distance_questions.h"
#include "engine/index/questions.h"
#include "engine/index/region.h"
#include "ui/latest_result.h"

class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QSpinBox;

namespace thornring::ui {

class PointPickingView;
struct ListRequest;

class RegionPane : public QWidget {
  Q_OBJECT

 public:
  explicit RegionPane(QWidget* parent = nullptr);

  // The first index and the thorns are the plot window's.
  void setFirst(const RegionAxis& index, const ThornSet& thorns);
  // The second index, by its word ("abc", "wiener").
  void setSecond(const QString& word);
  void setVertices(int vertices);

  const RegionAxis& first() const { return first_; }
  const RegionAxis& second() const { return second_; }
  int vertices() const;
  bool known() const { return known_; }
  // The pairs and hull of two degree-based indices; of a distance-based one
  // with another, distanceRegion().
  bool distanceBased() const { return first_.distance || second_.distance; }
  const IndexRegion& region() const { return region_; }
  const DistanceRegion& distanceRegion() const { return distanceRegion_; }
  QChart* chart() const;
  QChartView* chartView() const;
  QString statusText() const;

  // A pick is (kind, place): kind kCorner for a corner of the hull, kPair for
  // a pair of values; place its position in the hull or among the pairs.
  static constexpr int kCorner = 0, kPair = 1;
  QString pointText(int kind, int place) const;
  void choose(int kind, int place);
  // The molecules taking the values of a corner or a pair.
  ListRequest pairRequest(int kind, int place) const;
  // The pairs with their counts and a molecule each, or the corners of the
  // hull when the pairs are beyond reach; the command line's region CSV.
  QString csvText() const;
  QString fileStem() const;
  QString title() const;

  std::function<void(ListRequest, QString)> openList;

 signals:
  void regionShown();

 private:
  void recompute();
  void draw();
  std::optional<std::pair<int, int>> pointNear(const QPointF& viewPos) const;
  // The corners (kCorner) or the pairs (kPair) of either kind of region.
  std::size_t pointCount(int kind) const;
  QPointF pointAt(int kind, std::size_t place) const;
  std::optional<BigCount> moleculesAt(int kind, std::size_t place) const;
  // "Wiener index = 150\nRandic index = 5.9", as the point's values are shown.
  QString valuesText(int kind, std::size_t place) const;
  IndexQuestion pairQuestion(int kind, std::size_t place) const;

  RegionAxis first_, second_;
  ThornSet thorns_;
  IndexRegion region_;
  DistanceRegion distanceRegion_;
  bool known_ = false;
  QString problem_;
  QComboBox* secondList_;
  QSpinBox* verticesBox_;
  QLabel* status_;
  PointPickingView* view_;
  LatestResult work_;
};

}  // namespace thornring::ui
