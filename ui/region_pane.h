#pragma once
// The plot window's "Two indices" tab: for one size, the pairs (value of the
// first index, value of the second) that molecules take together, coloured by
// how many molecules take each where they can be counted, and the exact
// convex hull of the pairs always. A click on a point or a corner lists its
// molecules.

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

#include "engine/index_region.h"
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
  void setFirst(const DegreeIndex& index, const ThornSet& thorns);
  // The second index, by its word in the index table ("abc").
  void setSecond(const QString& word);
  void setVertices(int vertices);

  const DegreeIndex& first() const { return first_; }
  const DegreeIndex& second() const { return second_; }
  int vertices() const;
  bool known() const { return known_; }
  const IndexRegion& region() const { return region_; }
  QChart* chart() const;
  QChartView* chartView() const;
  QString statusText() const;

  // A pick is (kind, place): kind kCorner for a corner of the hull, kPair for
  // a pair of values; place its position in the hull or among the pairs.
  static constexpr int kCorner = 0, kPair = 1;
  QString pointText(int kind, int place) const;
  void choose(int kind, int place);
  // The molecules taking the pair (a, b).
  ListRequest pairRequest(const RegionPoint& point) const;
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

  DegreeIndex first_, second_;
  ThornSet thorns_;
  IndexRegion region_;
  bool known_ = false;
  QString problem_;
  QComboBox* secondList_;
  QSpinBox* verticesBox_;
  QLabel* status_;
  PointPickingView* view_;
  LatestResult work_;
};

}  // namespace thornring::ui
