/*
 * Shows the polytope for one size and thorn set as a tree of equalities and facets, with the
 * corners under them. A change of size or thorns goes to recompute, which clears the old result
 * and, if the pane is visible, has work_ run findPolytope; the result is stored and show fills the
 * tree. While the pane is hidden only stale_ is set, and showEvent makes up for it. Corner items
 * carry their index, which a click passes through chooseCorner and cornerRequest to openList.
 */
#include "ui/polytope_pane.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <exception>
#include <vector>

#include "chem/index_tables.h"
#include "chem/rdkit_adapter.h"
#include "core/limits.h"
#include "engine/count.h"
#include "engine/example.h"
#include "ui/count_text.h"
#include "ui/molecule_list_view.h"
#include "ui/plot_style.h"

namespace thornring::ui {

namespace {

constexpr int kFirstPolytopeVertices = 10;
// Set on corner items only; facet and equality lines have no data under this role, which is how a
// click tells them apart.
constexpr int kCornerRole = Qt::UserRole + 1;

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

// Either a polytope with one SMILES per corner, in the order of its corners, or a null polytope
// with the reason in problem.
struct Found {
  std::shared_ptr<const EdgePolytope> polytope;
  std::vector<QString> smiles;
  QString problem;
};

// Does its work without touching a widget, and turns an exception into text so that the failure
// reaches the status line as an ordinary result. The SMILES are made here too, which spares show
// from computing them.
Found findPolytope(int vertices, const ThornSet& thorns) {
  try {
    Found found{edgePolytope(vertices, thorns), {}, {}};
    for (const PolytopeCorner& c : found.polytope->corners) found.smiles.push_back(fromStd(canonicalSmiles(c.example)));
    return found;
  } catch (const std::exception& e) {
    return {nullptr, {}, QString::fromUtf8(e.what())};
  }
}

// Corners count from 0 in the code and from 1 in what the user reads, file names included.
QString cornerText(const EdgePolytope& p, std::size_t corner) {
  return QObject::tr("corner %1: %2").arg(corner + 1).arg(fromStd(edgeCountsText(p.corners[corner].edges)));
}

}  // namespace

PolytopePane::PolytopePane(QWidget* parent)
    : QWidget(parent), verticesBox_(new QSpinBox(this)), status_(new QLabel(this)), facets_(new QTreeWidget(this)) {
  setObjectName(QStringLiteral("PolytopePane"));
  verticesBox_->setObjectName(QStringLiteral("PolytopeVertices"));
  verticesBox_->setRange(limits::kFewestVertices, limits::kMostTabledVertices);
  // Set before valueChanged is connected below, so the starting size does not set off a
  // computation.
  verticesBox_->setValue(kFirstPolytopeVertices);
  verticesBox_->setToolTip(tr("The number of vertices of the molecules whose edge-type vectors span the polytope"));
  status_->setObjectName(QStringLiteral("PolytopeStatus"));
  status_->setTextFormat(Qt::PlainText);
  status_->setWordWrap(true);
  facets_->setObjectName(QStringLiteral("PolytopeFacets"));
  facets_->setColumnCount(2);
  facets_->setHeaderLabels({tr("Sharp inequality (facet) and the corners on it"), tr("Count")});
  // Each column as wide as its longest line, the list scrolling sideways
  // where they do not fit: no SMILES or inequality is cut short.
  facets_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  facets_->header()->setStretchLastSection(true);
  facets_->setUniformRowHeights(true);
  facets_->setToolTip(tr("Every degree-based index is least and greatest at a corner. Open a facet to see its "
                         "corners; click a corner to list its molecules."));

  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(tr("Edge-type vectors (m11 … m44) of the molecules with"), this));
  row->addWidget(verticesBox_);
  row->addWidget(new QLabel(tr("vertices"), this));
  row->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  // inLinesOfItsOwn moves the label into its scroll area, so the box is what goes into the layout.
  layout->addWidget(inLinesOfItsOwn(status_, 2));
  layout->addWidget(facets_, 1);

  connect(verticesBox_, &QSpinBox::valueChanged, this, &PolytopePane::recompute);
  connect(facets_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    const QVariant corner = item->data(0, kCornerRole);
    if (corner.isValid()) chooseCorner(corner.toULongLong());
  });
}

int PolytopePane::vertices() const { return verticesBox_->value(); }
QString PolytopePane::statusText() const { return status_->text(); }

void PolytopePane::setThorns(const ThornSet& thorns) {
  // The same thorns need no new work unless the result is still owed from a time when the pane was
  // hidden.
  if (thorns == thorns_ && !stale_) return;
  thorns_ = thorns;
  recompute();
}

// Recomputes through valueChanged, so not when the size stays the same; the spin box pulls a size
// outside its range to the nearest limit.
void PolytopePane::setVertices(int vertices) { verticesBox_->setValue(vertices); }

// The pane already counts as visible here, so recompute goes ahead instead of marking it stale
// again. A result that is still current is kept when the tab comes back.
void PolytopePane::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (stale_) recompute();
}

// On a worker: up to about ten seconds at the largest sizes, at once when kept.
void PolytopePane::recompute() {
  work_.drop();
  // From here until a result arrives known() is false and csvText() empty. The tree is cleared
  // along with it, so no item is left whose index refers to a polytope that is gone.
  polytope_.reset();
  facets_->clear();
  stale_ = !isVisible();
  if (stale_) {
    status_->clear();
    return;
  }
  status_->setText(tr("Finding the polytope of the edge-type vectors at %1 vertices…").arg(vertices()));
  // The size and thorns are copied into the first lambda, so it reads neither the spin box nor
  // thorns_ while it runs. The second one fills the members and widgets.
  work_.start(this, [v = vertices(), thorns = thorns_] { return findPolytope(v, thorns); }, [this](const Found& found) {
    polytope_ = found.polytope;
    smiles_ = found.smiles;
    if (!polytope_) {
      status_->setText(found.problem);
      return;
    }
    // The pane's own show(), which fills the tree, not QWidget's.
    show();
    emit polytopeShown();
  });
}

// Needs polytope_ set and a corner within range, with smiles_ from the same result. The item has
// no parent yet; the caller adds it to the tree.
QTreeWidgetItem* PolytopePane::cornerItem(std::size_t corner) const {
  auto* item = new QTreeWidgetItem({cornerText(*polytope_, corner),
                                    tr("%1, e.g. %2").arg(moleculesText(polytope_->corners[corner].molecules), smiles_[corner])});
  item->setData(0, kCornerRole, QVariant::fromValue<qulonglong>(corner));
  item->setToolTip(0, tr("Click to list the molecules with these edge types"));
  return item;
}

// Hides QWidget::show() within this class. Needs polytope_ to be set.
void PolytopePane::show() {
  const EdgePolytope& p = *polytope_;
  facets_->clear();
  status_->setText(tr("%1 vertices, thorns %2: %3 dimensions, %4 corners, %5 facets. Each facet is a sharp "
                      "inequality (some molecule meets it with equality); every degree-based index is least "
                      "and greatest at a corner.")
                       .arg(p.vertices)
                       .arg(thornsText(p.thorns))
                       .arg(p.dimension)
                       .arg(p.corners.size())
                       .arg(p.facets.size()));
  auto* equalities = new QTreeWidgetItem({tr("Every molecule: %n equalities", nullptr, static_cast<int>(p.equalities.size()))});
  for (const EdgeRelation& e : p.equalities) equalities->addChild(new QTreeWidgetItem({fromStd(relationText(e, true))}));
  facets_->addTopLevelItem(equalities);
  // Without a facet (a single corner), the corner under the equalities.
  if (p.facets.empty())
    for (std::size_t c = 0; c < p.corners.size(); ++c) equalities->addChild(cornerItem(c));
  for (std::size_t f = 0; f < p.facets.size(); ++f) {
    const EdgeRelation& facet = p.facets[f];
    auto* item = new QTreeWidgetItem({tr("facet %1: %2").arg(f + 1).arg(fromStd(relationText(facet, false))),
                                      tr("%n corners", nullptr, static_cast<int>(facet.corners.size()))});
    // A corner gets an item under each facet it lies on, all with the same index: a square's 4
    // corners, each on 2 facets, make 8 items.
    for (const std::size_t c : facet.corners) item->addChild(cornerItem(c));
    facets_->addTopLevelItem(item);
  }
}

QString PolytopePane::csvText() const { return polytope_ ? fromStd(polytopeCsv(*polytope_)) + QLatin1Char('\n') : QString(); }

QString PolytopePane::fileStem() const { return QStringLiteral("polytope-%1v").arg(vertices()); }

// The lambdas hold copies of the question and the count, so the request stays usable after
// recompute has dropped the polytope. The count is already known from the corner, so the third one
// only hands it over. The corner is not checked here; chooseCorner does that before calling.
// thorns_ matches the polytope because setThorns drops the old one whenever it changes them.
ListRequest PolytopePane::cornerRequest(std::size_t corner) const {
  const Question question = edgeTypesQuestion(thorns_, polytope_->corners[corner].edges);
  const BigCount molecules = polytope_->corners[corner].molecules;
  return {[question] { return moleculeSource(question); },
          [question](std::uint64_t seed) { return sampleSource(question, seed); },
          [molecules] { return CountResult{molecules, {}}; },
          fileStem() + QStringLiteral("-corner%1").arg(corner + 1)};
}

void PolytopePane::chooseCorner(std::size_t corner) {
  // Without a result, with an index past the corners or with no openList set, a click does
  // nothing.
  if (!polytope_ || corner >= polytope_->corners.size() || !openList) return;
  openList(cornerRequest(corner), tr("%1, %2 vertices").arg(cornerText(*polytope_, corner)).arg(polytope_->vertices));
}

}  // namespace thornring::ui
