#pragma once
// The plot window's "Edge-type polytope" tab: for one size and the plot's
// thorn kinds, the convex hull of the molecules' edge-type vectors as a list
// of sharp inequalities between the counts m11 … m44 (its facets), each with
// the corners on it; the equalities every molecule meets above them. A
// click on a corner lists the molecules having its counts.

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "engine/polytope.h"
#include "ui/latest_result.h"

class QLabel;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace thornring::ui {

struct ListRequest;

class PolytopePane : public QWidget {
  Q_OBJECT

 public:
  explicit PolytopePane(QWidget* parent = nullptr);

  void setThorns(const ThornSet& thorns);
  void setVertices(int vertices);
  int vertices() const;

  bool known() const { return polytope_ != nullptr; }
  const EdgePolytope* polytope() const { return polytope_.get(); }
  QTreeWidget* facetList() const { return facets_; }
  QString statusText() const;
  // The command line's polytope CSV.
  QString csvText() const;
  QString fileStem() const;

  // The molecules having a corner's counts.
  ListRequest cornerRequest(std::size_t corner) const;
  void chooseCorner(std::size_t corner);

  std::function<void(ListRequest, QString)> openList;

 signals:
  void polytopeShown();

 private:
  void showEvent(QShowEvent* event) override;
  // Found again when shown: a polytope takes seconds at the largest sizes,
  // so none is computed for a tab out of sight.
  void recompute();
  void show();
  QTreeWidgetItem* cornerItem(std::size_t corner) const;

  ThornSet thorns_;
  std::shared_ptr<const EdgePolytope> polytope_;
  std::vector<QString> smiles_;  // of each corner's molecule
  bool stale_ = true;
  QSpinBox* verticesBox_;
  QLabel* status_;
  QTreeWidget* facets_;
  LatestResult work_;
};

}  // namespace thornring::ui
