/*
 * Shows which values a molecular index can take at each number of vertices, how many molecules
 * share each value, and panes for two indices, the edge-type polytope and range questions. What is
 * shown is held in index_, general_, distance_ and thorns_; rebuild tests distance_ first, then
 * general_, and falls back to index_. The setters change that state and call rebuild, which drops
 * the running workers, draws what is known at once and starts new work. For the five listed first,
 * the counts come back through showCounts, which redraws both charts. A click travels as a pair of
 * ints from a picker to choosePoint, which emits a question or hands over to the chosen index's
 * own handler.
 */
#include "ui/value_plot_view.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QBuffer>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QCategoryAxis>
#include <QAbstractItemView>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScatterSeries>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QSvgGenerator>
#include <QTabWidget>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <functional>

#include "chem/index_tables.h"
#include "core/errors.h"
#include "engine/spectrum_plot.h"
#include "molecule/thorns.h"
#include "ui/count_text.h"
#include "ui/evidence_strip.h"
#include "ui/molecule_list_view.h"
#include "ui/region_pane.h"
#include "ui/file_names.h"
#include "ui/plot_style.h"
#include "ui/point_picking_view.h"
#include "ui/polytope_pane.h"
#include "ui/save_file.h"
#include "core/limits.h"

namespace thornring::ui {

namespace {

constexpr int kFirstSize = SpectrumPlotData::kFirstSize;
constexpr int kLastSize = SpectrumPlotData::kLastSize;
// Both the legend text of the mark and the key by which showMarker finds its series again, so no
// other series of the value chart may carry this name.
const QString kCurrentSeriesName = QStringLiteral("current question");
// Room for the range answer's reasons below the chart, which keeps its height.
constexpr int kEvidenceLines = 3;

QString fromStd(const std::string& text) { return QString::fromStdString(text); }
// A string_view need not end in a zero byte, so the length is passed along rather than searched
// for.
QString fromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString valueText(SpectrumIndex index, int value) { return fromStd(spectrumValueText(index, value)); }

// "42.9 %"; a share too small for one decimal keeps two significant digits.
QString percentText(double share) {
  const double percent = share * 100;
  // Zero takes this branch too and reads "0.0 %". A share of 0.000123 is 0.0123 percent; it falls
  // through to the next line and reads "0.012 %", where one decimal would have shown 0.0.
  if (percent == 0 || percent >= 0.1) return QString::number(percent, 'f', 1) + QStringLiteral(" %");
  return QString::number(percent, 'g', 2) + QStringLiteral(" %");
}

QString axisTitle(SpectrumIndex index) { return QObject::tr("%1 index").arg(fromView(spectrumIndexName(index))); }

}  // namespace


ValuePlotView::ValuePlotView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ValuePlotView"));
  setWindowTitle(tr("Plot of attainable values"));
  // The controls come first: rebuild writes into the labels, the list, the charts and the panes
  // made here.
  buildControls();
  rebuild();
}

ValuePlotView::~ValuePlotView() = default;

void ValuePlotView::buildControls() {
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  layout->addLayout(row);

  // The five first (their values come from the window's own lists), then
  // every other index of the table, then ten weights of the user's, then the
  // distance-based indices.
  indexList_ = new QComboBox(this);
  indexList_->setObjectName(QStringLiteral("PlotIndex"));
  // Keeps the order of kSpectrumIndices, because chooseListed uses a position in the list directly
  // as a position in that array and rebuild does the reverse. An entry put in front of these would
  // shift both.
  for (const SpectrumIndex index : kSpectrumIndices)
    indexList_->addItem(index == SpectrumIndex::VertexM1 || index == SpectrumIndex::VertexModifiedM1
                            ? tr("%1 (vertex degrees)").arg(fromView(spectrumIndexName(index)))
                            : tr("%1 (edges)").arg(fromView(spectrumIndexName(index))));
  // A separator takes up a row of its own. From here on entries are therefore known by the word
  // stored as their data, not by their position.
  indexList_->insertSeparator(indexList_->count());
  // The three words skipped keep indices that already stand among the five from being listed
  // twice. The word stored with each entry is what chooseListed reads and what rebuild looks for
  // with findData.
  for (const IndexPreset& preset : indexPresets())
    if (preset.word != "zagreb" && preset.word != "modified-zagreb" && preset.word != "randic")
      indexList_->addItem(tr("%1: %2").arg(fromView(preset.name), fromView(preset.formula)), fromView(preset.word));
  indexList_->addItem(tr("Custom weights w11 … w44"), QStringLiteral("custom"));
  indexList_->insertSeparator(indexList_->count());
  for (const DistanceIndex& index : distanceIndices())
    indexList_->addItem(tr("%1: %2").arg(fromView(index.name), fromView(index.formula)), fromView(index.word));
  // The activated signal comes only from the user's choice, not from setCurrentIndex, so rebuild
  // can select the matching entry without running chooseListed again.
  connect(indexList_, &QComboBox::activated, this, &ValuePlotView::chooseListed);
  // The list is as wide as a name, its entries with their formulas as wide as
  // they need when it opens: the longest formula does not widen the window.
  indexList_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  indexList_->setMinimumContentsLength(24);
  // The width of the widest entry, plus the popup's frame on both sides and room for a vertical
  // scroll bar, which would otherwise cover the ends of the formulas.
  indexList_->view()->setMinimumWidth(indexList_->view()->sizeHintForColumn(0) + 2 * indexList_->view()->frameWidth() +
                                      style()->pixelMetric(QStyle::PM_ScrollBarExtent));

  // The exponent of the general Randic index, or the ten custom weights.
  parameterLabel_ = new QLabel(this);
  parameterEdit_ = new QLineEdit(this);
  parameterEdit_->setObjectName(QStringLiteral("PlotParameter"));
  connect(parameterEdit_, &QLineEdit::returnPressed, this, &ValuePlotView::applyParameter);
  // textChanged also fires when the program sets the text, so the box is fitted to the numbers
  // that chooseListed fills in as well as to typed ones.
  connect(parameterEdit_, &QLineEdit::textChanged, this, &ValuePlotView::fitParameterBox);
  parameterLabel_->hide();
  parameterEdit_->hide();

  thornsLabel_ = new QLabel(this);
  thornsLabel_->setObjectName(QStringLiteral("PlotThorns"));
  thornsLabel_->setTextFormat(Qt::PlainText);
  // Eight thorn kinds take two lines rather than widening the window; the
  // two lines are kept for any thorns, so that the chart never moves with them.
  thornsLabel_->setWordWrap(true);
  thornsLabel_->setMinimumHeight(2 * thornsLabel_->fontMetrics().lineSpacing());

  verticesBox_ = new QSpinBox(this);
  verticesBox_->setObjectName(QStringLiteral("PlotVertices"));
  verticesBox_->setRange(kFirstSize, kLastSize);
  verticesBox_->setValue(kStartVertices);
  verticesBox_->setToolTip(tr("The number of vertices the histogram counts the molecules of"));
  // Connected after the range and the start value are set: either could emit valueChanged, and
  // rebuildHistogram needs the histogram view, which is only made further down.
  connect(verticesBox_, &QSpinBox::valueChanged, this, [this] { rebuildHistogram(); });

  auto* resetZoom = new QPushButton(tr("Reset zoom"), this);
  resetZoom->setObjectName(QStringLiteral("PlotResetZoom"));
  resetZoom->setToolTip(tr("Drag to zoom into a rectangle, turn the wheel to zoom, drag with the "
                           "right button to move; a double click also resets."));

  auto* exportButton = new QPushButton(tr("Export"), this);
  exportButton->setObjectName(QStringLiteral("PlotExport"));
  auto* exportMenu = new QMenu(exportButton);
  std::vector<QAction*> pictureActions;
  for (const QString& kind : {QStringLiteral("PNG"), QStringLiteral("SVG"), QStringLiteral("CSV")}) {
    QAction* action = exportMenu->addAction(tr("%1…").arg(kind));
    action->setObjectName(QStringLiteral("PlotExport") + kind);
    if (kind != QStringLiteral("CSV")) pictureActions.push_back(action);
    // kind is copied into the lambda because the loop variable is gone by the time the action is
    // triggered. tabs_ is not made yet at this point; it is read at the click, which also makes
    // the export follow the tab then open.
    connect(action, &QAction::triggered, this, [this, kind] { askExport(static_cast<Pane>(tabs_->currentIndex()), kind); });
  }
  exportButton->setMenu(exportMenu);

  row->addWidget(new QLabel(tr("Index:"), this));
  row->addWidget(indexList_, 1);
  row->addSpacing(12);
  row->addWidget(new QLabel(tr("Thorns:"), this));
  row->addWidget(thornsLabel_, 1);
  row->addWidget(resetZoom);
  row->addWidget(exportButton);

  // The exponent or the ten weights on a line of their own, under the index.
  auto* parameterRow = new QHBoxLayout;
  parameterRow->addWidget(parameterLabel_);
  parameterRow->addWidget(parameterEdit_);
  parameterRow->addStretch();
  layout->addLayout(parameterRow);

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("PlotTabs"));
  valueView_ = new PointPickingView(new QChart, tabs_);
  valueView_->setObjectName(QStringLiteral("PlotValues"));
  // The pair a picker returns is passed on unchanged to describe and choose, so the three must
  // agree on what its second number means for the index shown.
  valueView_->picker = [this](const QPointF& at) { return general_ || distance_ ? indexPointNear(at) : pointNear(at); };
  valueView_->describe = [this](int v, int value) { return pointText(v, value); };
  valueView_->choose = [this](int v, int value) { choosePoint(v, value); };
  valueView_->resetZoom = [this] { showWholePlot(); };
  connect(resetZoom, &QPushButton::clicked, this, [this] {
    // The region pane has a chart and a starting view of its own. From the other tabs the button
    // resets the value plot, which needs more than zoomReset; see showWholePlot.
    if (tabs_->currentIndex() == static_cast<int>(Pane::Region))
      region_->chartView()->chart()->zoomReset();
    else
      showWholePlot();
  });

  auto* histogramPane = new QWidget(tabs_);
  auto* histogramLayout = new QVBoxLayout(histogramPane);
  powerLabel_ = new QLabel(histogramPane);
  powerLabel_->setObjectName(QStringLiteral("PlotPower"));
  powerLabel_->setTextFormat(Qt::PlainText);
  powerLabel_->setWordWrap(true);
  auto* histogramView = new PointPickingView(new QChart, histogramPane);
  histogramView->picker = [this](const QPointF& at) { return stickNear(at); };
  histogramView->describe = [this](int v, int value) { return pointText(v, value); };
  histogramView->choose = [this](int v, int value) { choosePoint(v, value); };
  // The member has the base type QChartView, while the object is a PointPickingView. stickNear
  // casts it back, so nothing but a PointPickingView may be stored here.
  histogramView_ = histogramView;
  histogramView_->setObjectName(QStringLiteral("PlotHistogram"));
  histogramView_->setRenderHint(QPainter::Antialiasing);
  // The histogram's own size stands on its tab, apart from the sizes of the
  // range question and of the two indices.
  auto* histogramRow = new QHBoxLayout;
  auto* histogramSize = new QLabel(tr("Histogram of the molecules with"), histogramPane);
  histogramRow->addWidget(histogramSize);
  verticesBox_->setParent(histogramPane);
  histogramRow->addWidget(verticesBox_);
  histogramRow->addWidget(new QLabel(tr("vertices"), histogramPane));
  histogramRow->addStretch();
  histogramLayout->addLayout(histogramRow);
  histogramLayout->addWidget(inLinesOfItsOwn(powerLabel_, 2));
  histogramLayout->addWidget(histogramView_, 1);

  listView_ = new MoleculeListView(this);
  // With this flag the child opens as a window of its own, yet it still belongs to this view and
  // is deleted with it.
  listView_->setWindowFlag(Qt::Window);
  listView_->setWindowTitle(tr("Molecules of the plot"));
  region_ = new RegionPane(tabs_);
  region_->openList = [this](ListRequest request, const QString& title) { openList(std::move(request), title); };
  polytope_ = new PolytopePane(tabs_);
  polytope_->openList = [this](ListRequest request, const QString& title) { openList(std::move(request), title); };

  // In the order of Pane.
  tabs_->addTab(valueView_, tr("Attainable values"));
  // Besides the casts to and from Pane, exportImage takes this tab as widget(1) and showStatus
  // compares the open tab with 0. A change of the tab order has to be carried into those places
  // too.
  tabs_->addTab(histogramPane, tr("Molecules per value"));
  tabs_->addTab(region_, tr("Two indices"));
  tabs_->addTab(polytope_, tr("Edge-type polytope"));
  // The facets are a list: they go out as CSV, not as a picture.
  connect(tabs_, &QTabWidget::currentChanged, this, [this, pictureActions] {
    // Connected once the tabs are in place, so adding the first one does not run it. The handler
    // holds its own copy of the action pointers, since the local vector ends with buildControls.
    for (QAction* action : pictureActions) action->setEnabled(tabs_->currentIndex() != static_cast<int>(Pane::Polytope));
  });
  layout->addWidget(tabs_, 1);

  statusLabel_ = new QLabel(this);
  statusLabel_->setObjectName(QStringLiteral("PlotStatus"));
  statusLabel_->setTextFormat(Qt::PlainText);
  layout->addWidget(inLinesOfItsOwn(statusLabel_, 3));
  buildRangeRow(layout);
  // showStatus writes to statusLabel_, so it may be connected only after the label exists. The
  // first addTab already emits currentChanged, which would have come too early.
  connect(tabs_, &QTabWidget::currentChanged, this, &ValuePlotView::showStatus);
  resize(1000, 760);
}

// A range question about the index shown, answered with its evidence.
void ValuePlotView::buildRangeRow(QBoxLayout* layout) {
  auto* row = new QHBoxLayout;
  // This size is independent of the histogram's box and has limits of its own; changing it redraws
  // nothing and counts only when a question is asked.
  rangeVertices_ = new QSpinBox(this);
  rangeVertices_->setObjectName(QStringLiteral("RangeVertices"));
  rangeVertices_->setRange(limits::kFewestVertices, limits::kMostTabledVertices);
  rangeVertices_->setValue(kStartVertices);
  rangeVertices_->setToolTip(tr("The number of vertices the range question asks about"));
  rangeLow_ = new QLineEdit(this);
  rangeLow_->setObjectName(QStringLiteral("RangeLow"));
  rangeHigh_ = new QLineEdit(this);
  rangeHigh_->setObjectName(QStringLiteral("RangeHigh"));
  for (QLineEdit* edit : {rangeLow_, rangeHigh_}) {
    edit->setPlaceholderText(tr("open"));
    edit->setToolTip(tr("A decimal (9.5) or a fraction (19/2); left empty, that end is open"));
    edit->setMaximumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 14);
  }
  auto* ask = new QPushButton(tr("Ask"), this);
  ask->setObjectName(QStringLiteral("RangeAsk"));
  // Reads the three fields when a signal arrives, not now, so the button and the Return key in
  // either field ask exactly what stands there at that moment.
  const auto askTyped = [this] { askRange(rangeVertices_->value(), rangeLow_->text(), rangeHigh_->text()); };
  connect(ask, &QPushButton::clicked, this, askTyped);
  connect(rangeLow_, &QLineEdit::returnPressed, this, askTyped);
  connect(rangeHigh_, &QLineEdit::returnPressed, this, askTyped);
  row->addWidget(new QLabel(tr("Range question: is there a molecule with"), this));
  row->addWidget(rangeVertices_);
  row->addWidget(new QLabel(tr("vertices and the index from"), this));
  row->addWidget(rangeLow_);
  row->addWidget(new QLabel(tr("to"), this));
  row->addWidget(rangeHigh_);
  row->addWidget(ask);
  row->addStretch();
  layout->addLayout(row);

  evidence_ = new EvidenceStrip(kEvidenceLines, this);
  evidence_->openList = [this](ListRequest request, const QString& title) { openList(std::move(request), title); };
  evidence_->askSuggested = [this](const Suggestion& suggestion) {
    const IndexQuestion& question = suggestion.question;
    // A suggestion changes the size or the range: the row shows its words.
    const auto words = [](const auto& end) {
      // An open end gives an empty field, a rational end its exact words, and an irrational one
      // such as a square root only a decimal form. The decimal is there to be read; it is not
      // turned back into the question.
      return !end ? QString() : end->isRational() ? fromStd(rationalWords(end->rational())) : fromStd(end->decimal(9));
    };
    rangeVertices_->setValue(question.fewestVertices);
    // A question carries its range in one of two lists. If the distance list is empty, the other
    // one must have an entry, because front() is called on it without a further test.
    if (!question.distanceConditions.empty()) {
      rangeLow_->setText(words(question.distanceConditions.front().low));
      rangeHigh_->setText(words(question.distanceConditions.front().high));
    } else {
      rangeLow_->setText(words(question.conditions.front().range.low));
      rangeHigh_->setText(words(question.conditions.front().range.high));
    }
    // Passes the suggested question itself and the field texts merely as its words. Going through
    // askRange would parse the decimals and ask about a slightly different range when an end is
    // irrational.
    askRangeQuestion(question, rangeLow_->text(), rangeHigh_->text());
  };
  layout->addWidget(evidence_);
}

QChart* ValuePlotView::valueChart() const { return valueView_->chart(); }
QChart* ValuePlotView::histogramChart() const { return histogramView_->chart(); }
QChartView* ValuePlotView::valueChartView() const { return valueView_; }
QChartView* ValuePlotView::histogramChartView() const { return histogramView_; }
int ValuePlotView::histogramVertices() const { return verticesBox_->value(); }

// Works because the tabs were added in the order of Pane's enumerators.
void ValuePlotView::showPane(Pane pane) { tabs_->setCurrentIndex(static_cast<int>(pane)); }

void ValuePlotView::focusIndexQuestions() { indexList_->setFocus(Qt::ShortcutFocusReason); }

// Takes over index, thorns, size and mark from a question. A question that yields no spectrum
// point leaves the index as it is but still brings its thorns and removes the mark. If the point's
// index equals index_, general_ and distance_ stay, so an index chosen in this view survives
// further questions about the same one of the five.
void ValuePlotView::follow(const Question& question) {
  const auto point = spectrumPointOf(question);
  // Both comparisons need the old state, so they must come before index_ and thorns_ are
  // overwritten below.
  const bool newIndex = point && point->index != index_;
  const bool newThorns = !(question.thorns == thorns_);
  // A point with a negative number of vertices still names an index but has no place in the plot:
  // the index is followed and no mark is kept.
  current_ = point && point->vertices >= 0 ? point : std::nullopt;
  if (point) index_ = point->index;
  // A new index in the main window's question replaces the one chosen here.
  if (newIndex) {
    general_.reset();
    distance_ = nullptr;
  }
  thorns_ = question.thorns;
  if (point && point->vertices >= kFirstSize && point->vertices <= kLastSize) {
    // Without the blocker, setting the box would emit valueChanged and draw the histogram once
    // with the new size alone, before the redraw below that also knows the new index and thorns.
    const QSignalBlocker quiet(verticesBox_);
    verticesBox_->setValue(point->vertices);
  }
  if (newIndex || newThorns) {
    rebuild();
  } else {
    // Only the mark moves, so a zoomed view stays as it is.
    showMarker();
    rebuildHistogram();
  }
}

// Undoing the zoom is not enough, because the plot opens on a narrowed range. After zoomReset the
// axes are therefore set to the full range that was stored in wholeValues_.
void ValuePlotView::showWholePlot() {
  QChart* chart = valueView_->chart();
  chart->zoomReset();
  const auto horizontal = chart->axes(Qt::Horizontal), vertical = chart->axes(Qt::Vertical);
  // A chart without axes has nothing to set, and front() on an empty list would be invalid.
  if (horizontal.isEmpty() || vertical.isEmpty()) return;
  // wholeValues_ is used as a pair of ranges, not as a screen rectangle: left and right hold the x
  // range, top holds the lowest y value and bottom the highest.
  horizontal.front()->setRange(wholeValues_.left(), wholeValues_.right());
  vertical.front()->setRange(wholeValues_.top(), wholeValues_.bottom());
}

// Moves the ring without touching axes or other series, so a zoom stays in place. follow uses it
// when neither index nor thorns changed, and rebuildValueChart to fill the ring it has just made.
void ValuePlotView::showMarker() {
  for (QAbstractSeries* series : valueChart()->series()) {
    if (series->name() != kCurrentSeriesName) continue;
    // The cast is unchecked. It holds as long as the name belongs to a point series;
    // rebuildValueChart gives it to a QScatterSeries, which is a QXYSeries.
    auto* marked = static_cast<QXYSeries*>(series);
    marked->clear();
    // The old mark is cleared first, so a question about another index leaves the ring empty
    // rather than at a height that means nothing on this scale.
    if (current_ && current_->index == index_)
      marked->append(current_->vertices, data_.inWholes(current_->value));
  }
}

void ValuePlotView::setIndex(SpectrumIndex index) {
  // The same index is left alone only if it is really the one on show. While a general or a
  // distance index covers it, index_ already has this value and the plot must still be rebuilt.
  if (index == index_ && !general_ && !distance_) return;
  general_.reset();
  distance_ = nullptr;
  index_ = index;
  // A mark belongs to the index it was made for; its integer value would stand for something else
  // under the new one.
  if (current_ && current_->index != index) current_.reset();
  rebuild();
}

void ValuePlotView::setThorns(const ThornSet& thorns) {
  if (thorns == thorns_) return;
  thorns_ = thorns;
  rebuild();
}

// Goes through the box, whose valueChanged redraws the histogram. A size outside the box's range
// is clamped to it, and an unchanged size redraws nothing.
void ValuePlotView::setHistogramVertices(int vertices) { verticesBox_->setValue(vertices); }

// One of the five is recognised by its weights and its name together. Weights typed by hand that
// happen to equal one of the five but carry another name therefore stay a general index under that
// name.
void ValuePlotView::setDegreeIndex(const DegreeIndex& index) {
  // The five are shown from the window's own lists, with their notation.
  for (const SpectrumIndex five : kSpectrumIndices)
    if (degreeIndexOf(five).sameAs(index) && degreeIndexOf(five).name == index.name) return setIndex(five);
  general_ = index;
  distance_ = nullptr;
  rebuild();
}

// Keeps the address of the argument, not a copy, so the index must live as long as it is shown.
// chooseListed passes the entry that findDistanceIndex points to; a temporary would leave
// distance_ dangling.
void ValuePlotView::setDistanceIndex(const DistanceIndex& index) {
  general_.reset();
  distance_ = &index;
  rebuild();
}

// Does not look at distance_: with a distance index on show it still answers with a degree index.
// rebuild and askRange test distance_ before they call it.
DegreeIndex ValuePlotView::degreeIndex() const { return general_ ? *general_ : degreeIndexOf(index_); }

// An entry of the index list: one of the five, a named index, or custom
// weights; the general Randic index and custom weights wait for their numbers.
void ValuePlotView::chooseListed(int position) {
  // Positions below the number of the five are positions in kSpectrumIndices; the entries after
  // them are told apart by their stored word.
  if (position < static_cast<int>(std::size(kSpectrumIndices))) return setIndex(kSpectrumIndices[position]);
  const QString word = indexList_->itemData(position).toString();
  if (const DistanceIndex* distance = findDistanceIndex(word.toStdString())) return setDistanceIndex(*distance);
  const bool custom = word == QStringLiteral("custom");
  const auto& presets = indexPresets();
  const bool alpha = std::any_of(presets.begin(), presets.end(),
                                 [&](const IndexPreset& p) { return p.takesAlpha && fromView(p.word) == word; });
  // Also hides the box again when a named index without a parameter follows one that has it.
  parameterLabel_->setVisible(custom || alpha);
  parameterEdit_->setVisible(custom || alpha);
  if (custom || alpha) {
    parameterLabel_->setText(custom ? tr("w11 … w44:") : tr("α:"));
    parameterEdit_->setPlaceholderText(custom ? tr("ten numbers, commas between") : tr("for example -0.5"));
    if (parameterEdit_->text().isEmpty()) parameterEdit_->setText(custom ? QStringLiteral("1,1,1,1,1,1,1,1,1,1") : QStringLiteral("-0.5"));
    fitParameterBox();
    // Applied at once, so that choosing the entry already changes the plot; Return is needed only
    // after the numbers are edited.
    return applyParameter();
  }
  setDegreeIndex(presetIndex(word.toStdString()));
}

// As wide as the numbers typed, so that ten weights such as "0.125, 1/12,
// 3.5, 4.75, 2/7, 0.25, 1.5, 3/11, 2.25, 1/9" show whole.
void ValuePlotView::fitParameterBox() {
  const QFontMetrics metrics = parameterEdit_->fontMetrics();
  // An empty box is measured by its placeholder, so the hint can be read in full.
  const QString shown = parameterEdit_->text().isEmpty() ? parameterEdit_->placeholderText() : parameterEdit_->text();
  QStyleOptionFrame frame;
  frame.initFrom(parameterEdit_);
  const int least = metrics.horizontalAdvance(QLatin1Char('0')) * 12;
  const int most = metrics.horizontalAdvance(QLatin1Char('0')) * 100;
  // One average character wider than the text, so that the last digit and the cursor behind it do
  // not touch the edge.
  const int text = metrics.horizontalAdvance(shown) + metrics.averageCharWidth();
  // Asks the style to add its own frame and padding to the bare text size. These differ between
  // platforms, so no fixed number would do.
  const QSize fitted = parameterEdit_->style()->sizeFromContents(QStyle::CT_LineEdit, &frame, QSize(text, metrics.height()), parameterEdit_);
  // Between 12 and 100 zeros wide. Longer input scrolls inside the box instead of widening the
  // window further.
  parameterEdit_->setFixedWidth(std::clamp(fitted.width(), least, most));
}

// Reads which entry is selected and takes the text as ten weights for "custom" and as the exponent
// for a named index. It expects an entry with a parameter, the only kind for which chooseListed
// shows the box.
void ValuePlotView::applyParameter() {
  const QString word = indexList_->currentData().toString();
  try {
    if (word == QStringLiteral("custom")) {
      // The text is parsed while the argument is being made, before setDegreeIndex changes a
      // member. Input that cannot be read thus leaves index and plot untouched.
      setDegreeIndex(customIndex("w11 … w44", parameterEdit_->text().toStdString()));
    } else {
      setDegreeIndex(presetIndex(word.toStdString(), parseRational("α", parameterEdit_->text().trimmed().toStdString())));
    }
  } catch (const InputError& e) {
    // The plot stays as it was; the line says what to mend.
    statusLabel_->setText(QString::fromUtf8(e.what()));
  }
}

// One list window serves the region pane, the polytope pane and the evidence strip, so a new
// request replaces the list shown before.
void ValuePlotView::openList(ListRequest request, const QString& title) {
  listView_->showRequest(std::move(request), title);
  listView_->show();
  // show() does nothing for a window that is already open; raising and activating bring it forward
  // when it lies behind another.
  listView_->raise();
  listView_->activateWindow();
}

// Turns the typed ends into a question about exactly one size, with the index and thorns now
// shown. Its own complaints are thrown as InputError like those of the parsers, so that all of
// them reach the evidence strip through the one catch.
void ValuePlotView::askRange(int vertices, const QString& low, const QString& high) {
  IndexQuestion question;
  question.fewestVertices = question.mostVertices = vertices;
  question.thorns = thorns_;
  const QString from = low.trimmed(), to = high.trimmed();
  const std::string goesDown = tr("The range goes down: write the smaller number first.").toStdString();
  try {
    // Tests the trimmed text, so a field holding only spaces counts as empty. One open end is
    // allowed, two are not, since every value would lie in such a range.
    if (from.isEmpty() && to.isEmpty())
      throw InputError(tr("Give the range: a lower end, an upper end or both.").toStdString());
    if (distance_) {
      // A distance-based index's ends are whole numbers or fractions, as on the command line.
      DistanceCondition condition{distance_, {}, {}};
      // An empty field leaves its end unset, which means open. The fraction is wrapped in a
      // SquareRootSum because the condition and compare work on that type.
      if (!from.isEmpty()) condition.low = SquareRootSum(parseRational("from", from.toStdString()));
      if (!to.isEmpty()) condition.high = SquareRootSum(parseRational("to", to.toStdString()));
      // Equal ends are allowed and ask for a single value: 9.5 and 19/2 are the same number and
      // pass, while 5 to 4 is turned down.
      if (condition.low && condition.high && compare(*condition.low, *condition.high) > 0) throw InputError(goesDown);
      question.distanceConditions = {condition};
    } else {
      ValueCondition condition{degreeIndex(), {}};
      // The parser is given the index as well as the text, so the condition must already hold the
      // index when its ends are read.
      if (!from.isEmpty()) condition.range.low = parseIndexValue(condition.index, "from", from.toStdString());
      if (!to.isEmpty()) condition.range.high = parseIndexValue(condition.index, "to", to.toStdString());
      if (condition.range.low && condition.range.high && compare(*condition.range.low, *condition.range.high) > 0)
        throw InputError(goesDown);
      question.conditions = {condition};
    }
  } catch (const InputError& e) {
    // The problem takes the place of an answer, and returning here keeps the half-filled question
    // from being asked.
    evidence_->showProblem(QString::fromUtf8(e.what()));
    return;
  }
  askRangeQuestion(question, from, to);
}

// The question is asked as it stands (a suggestion's ends may be irrational);
// the words typed only name it.
void ValuePlotView::askRangeQuestion(const IndexQuestion& question, const QString& low, const QString& high) {
  // Decides which list holds the condition. The other one must be filled if this is empty, as
  // askRange ensures; the lines below call front() without testing.
  const bool distance = !question.distanceConditions.empty();
  const QString name = distance ? fromView(question.distanceConditions.front().index->name)
                                : fromStd(question.conditions.front().index.name);
  const QString word = distance ? fromView(question.distanceConditions.front().index->word)
                                : fromStd(question.conditions.front().index.word);
  // An empty low text reads as "at most", an empty high text as "at least": "" and "19/2" give "at
  // most 19/2".
  const QString from = low.isEmpty()    ? tr("at most %1").arg(high)
                       : high.isEmpty() ? tr("at least %1").arg(low)
                                        : tr("from %1 to %2").arg(low, high);
  const QString title = tr("%1 %2, %3 vertices, thorns: %4")
                            .arg(name, from)
                            .arg(question.fewestVertices)
                            .arg(thornsText(question.thorns));
  // A plain name for files: the word "randic" at 12 vertices gives "randic-12v-range".
  const QString stem = QStringLiteral("%1-%2v-range").arg(word).arg(question.fewestVertices);
  evidence_->ask(question, title, stem);
}

// The attainable values at once (they are quick); the counts on a worker.
void ValuePlotView::rebuild() {
  // Both workers are dropped before anything else, so that no late result of the old index can be
  // drawn under the new title.
  counting_.drop();  // asked for another index or thorns since
  indexWork_.drop();
  // The last answer was about the former index or thorns and would mislead beside the new plot.
  evidence_->clear();
  // An axis holds either a degree index or a pointer to a distance index, with the other left
  // empty. distance_ must be tested here because degreeIndex() ignores it.
  region_->setFirst(distance_ ? RegionAxis{std::nullopt, distance_} : RegionAxis{degreeIndex(), nullptr}, thorns_);
  polytope_->setThorns(thorns_);
  thornsLabel_->setText(thornsText(thorns_));
  if (distance_) {
    parameterLabel_->hide();
    parameterEdit_->hide();
    indexList_->setCurrentIndex(indexList_->findData(fromView(distance_->word)));
    // As below: nothing of the old index stands while the new values are found.
    startDistanceWork();
    rebuildIndexChart();
    rebuildIndexHistogram();
    return;
  }
  if (general_) {
    const int custom = indexList_->findData(QStringLiteral("custom"));
    // Custom weights may carry a word that is in no entry. findData then returns -1 and the
    // "custom" entry is selected instead.
    const int named = indexList_->findData(fromStd(general_->word));
    indexList_->setCurrentIndex(named >= 0 ? named : custom);
    // The old index's values are forgotten before anything is drawn: its dots
    // must never stand under the new index's title while the new ones are found.
    startIndexWork();
    rebuildIndexChart();
    rebuildIndexHistogram();
    return;
  }
  parameterLabel_->hide();
  parameterEdit_->hide();
  indexList_->setCurrentIndex(static_cast<int>(std::find(std::begin(kSpectrumIndices), std::end(kSpectrumIndices), index_) -
                                               std::begin(kSpectrumIndices)));
  // Must precede both charts, which read data_. The values are ready at once while the counts are
  // not, so the dots first appear in one colour and gain their classes when showCounts runs.
  data_.reset(index_, thornMask());
  rebuildValueChart();
  rebuildHistogram();
  startCounting();
  startFormulas();
}

// The five's least and greatest as formulas in v, for the lines' points.
void ValuePlotView::startFormulas() {
  // The formulas of the old index are dropped at once. Until the new ones arrive the lines' points
  // are described without any.
  formulas_.reset();
  // The worker gets copies of index and thorns and does not touch the view, which may change while
  // it runs. The second function, which receives the result, is the one that writes to a member.
  indexWork_.start(this, [index = degreeIndexOf(index_), thorns = thorns_]() -> std::optional<ExtremeFormulas> {
    try {
      return extremeFormulas(index, thorns, kFirstSize, kLastSize);
    } catch (const std::exception&) {
      return std::nullopt;  // the points keep their values and counts
    }
  }, [this](const std::optional<ExtremeFormulas>& found) { formulas_ = found; });
}

void ValuePlotView::startCounting() {
  // Index and mask are copied for the worker for the same reason as in startFormulas; showCounts
  // receives the result.
  counting_.start(
      this, [index = index_, mask = thornMask()] { return indexValueCountsBySize(index, mask); },
      [this](const std::vector<ValueCounts>& counts) { showCounts(counts); });
  // Called once the work has begun, so the line tells that counting is under way.
  showStatus();
}

// Redraws both charts from the same values, now with counts. The value chart gets new axes, so it
// returns to its starting range.
void ValuePlotView::showCounts(const std::vector<ValueCounts>& counts) {
  data_.setCounts(counts);
  rebuildValueChart();
  rebuildHistogram();
  // Emitted last, so a listener finds both charts and the texts already up to date.
  emit countsArrived();
}

QString ValuePlotView::statusText() const { return statusLabel_->text(); }

// The open tab decides first, then the kind of index, then how far the work has come. It is called
// on a change of tab as well as after new results, so it reads the present state and keeps none of
// its own.
void ValuePlotView::showStatus() {
  if (tabs_->currentIndex() == static_cast<int>(Pane::Region)) {
    statusLabel_->setText(tr("The region the shown index and a second index reach together at one size."));
    return;
  }
  if (tabs_->currentIndex() == static_cast<int>(Pane::Polytope)) {
    statusLabel_->setText(tr("The edge-type vectors of every molecule of one size: the corners hold the least and "
                             "greatest molecules of every degree-based index, the facets are sharp inequalities."));
    return;
  }
  if (distance_) {
    statusLabel_->setText(distanceStatusText());
    return;
  }
  if (general_) {
    // A problem outranks progress, and the extremes come before the full spectra. The first
    // spectrum belongs to 3 vertices, so n of them reach size n + 2: with 18 found the text says
    // "3 … 20".
    if (!indexProblem_.empty())
      statusLabel_->setText(fromStd(indexProblem_));
    else if (!extremesKnown_)
      statusLabel_->setText(tr("Finding the least and the greatest value at every size…"));
    else if (!spectraDone_)
      statusLabel_->setText(tr("Least and greatest values at 3 … 100 vertices; finding every value, size by size "
                               "(%1 so far)…").arg(spectra_.empty() ? tr("none") : tr("3 … %1 vertices").arg(spectra_.size() + 2)));
    else
      statusLabel_->setText(tr("Lines: the least and the greatest value at each size, exact; click a point of them to "
                               "list its molecules. Points: every value at 3 … %1 vertices, coloured by how many "
                               "molecules take it. %2")
                                .arg(spectra_.size() + 2)
                                .arg(fromStd(spectraRefusal_)));
    return;
  }
  // Without this test first, an unfinished count would be taken for a finished one with nothing
  // refused.
  if (!data_.countsKnown())
    statusLabel_->setText(tr("Counting the molecules of every value…"));
  else if (!data_.refusal().empty())
    statusLabel_->setText(fromStd(data_.refusal()));
  else if (tabs_->currentIndex() != 0)  // the colours and the points are the first tab's
    statusLabel_->setText(tr("Click a stick to ask its question."));
  else
    statusLabel_->setText(tr("Colour: how many molecules share the value, in classes by powers of ten "
                             "(each from the lower power up to below the higher). Click a point to ask "
                             "its question."));
}

// Returns a null pointer when there is no count for the value; callers test it before they read
// it.
const BigCount* ValuePlotView::countOf(int vertices, int value) const { return data_.countOf(vertices, value); }

// Builds the chart of the five anew: points sorted into colour classes, the two extreme lines, the
// ring of the current question and the axes. The series are added in drawing order, so the ring
// lies on top of the dots and the dots on top of the lines.
void ValuePlotView::rebuildValueChart() {
  QChart* chart = valueView_->chart();
  emptyChart(chart);
  chart->setTitle(tr("Attainable %1 values, thorns: %2")
                      .arg(fromView(spectrumIndexName(index_)), thornsText(thorns_)));

  const bool counted = !data_.counts().empty();
  // With counts there is one list per colour class, without them a single list for all values.
  std::vector<QList<QPointF>> bands(counted ? kColourBands : 1);
  // The view starts on the sizes up to the question's (at least 3 … 20), so
  // that small molecules are not squeezed into a corner; Reset zoom shows all.
  const int startSize = std::max(20, current_ && current_->index == index_ ? current_->vertices + 5 : 20);
  double low = 0, high = 1, startLow = 0, startHigh = 1;
  bool first = true;
  for (int v = kFirstSize; v <= kLastSize; ++v)
    for (const int value : data_.valuesAt(v)) {
      // Stays 0 while the counts are missing, the only place in the one-list case.
      std::size_t band = 0;
      if (const BigCount* count = countOf(v, value)) band = colourClassOf(decadeOf(*count));
      // The values are kept as whole numbers of a unit that depends on the index; inWholes turns
      // them into the index's own scale, which the axis shows.
      const double y = data_.inWholes(value);
      bands[band].append(QPointF(v, y));
      if (first) low = high = y;
      low = std::min(low, y);
      high = std::max(high, y);
      if (v <= startSize) startHigh = first ? y : std::max(startHigh, y);
      startLow = first ? y : std::min(startLow, y);
      first = false;
    }

  auto* xAxis = new QValueAxis;
  xAxis->setRange(0, kLastSize + 2);
  styleAxis(xAxis, tr("number of vertices"));
  auto* yAxis = new QValueAxis;
  // Three percent of the span but at least 0.5, so that a single value still gets an axis with
  // some height. Values from 8 to 108 give a margin of 3 and an axis from 5 to 111; the lower end
  // never goes below 0.
  const double margin = std::max(0.5, (high - low) * 0.03);
  yAxis->setRange(std::max(0.0, low - margin), high + margin);
  styleAxis(yAxis, axisTitle(index_));
  chart->addAxis(xAxis, Qt::AlignBottom);
  chart->addAxis(yAxis, Qt::AlignLeft);

  // The least and the greatest value at each size, as two lines under the points.
  QList<QPointF> least, greatest;
  for (int v = kFirstSize; v <= kLastSize; ++v)
    if (const std::vector<int>& values = data_.valuesAt(v); !values.empty()) {
      // Takes the first value as the least and the last as the greatest, so the values of a size
      // must be in ascending order. Sizes without values are left out of the lines.
      least.append(QPointF(v, data_.inWholes(values.front())));
      greatest.append(QPointF(v, data_.inWholes(values.back())));
    }
  const std::array<QLineSeries*, 2> lines = {extremeLine(true, least), extremeLine(false, greatest)};
  for (QLineSeries* line : lines) {
    line->setPointsVisible(false);  // the points are the values' own dots
    chart->addSeries(line);
    line->attachAxis(xAxis);
    line->attachAxis(yAxis);
  }
  for (std::size_t b = 0; b < bands.size(); ++b) {
    if (counted && bands[b].isEmpty()) continue;  // the legend names the classes present
    const QColor colour = counted ? kBandColours[b] : kUncountedColour;
    const QString name = counted ? colourClassName(b) : tr("attainable value");
    QLineSeries* series = pointSeries(name, colour, 4.5);
    series->replace(bands[b]);
    // A series has to be in the chart before it can be attached to one of the chart's axes, which
    // is why addSeries comes before attachAxis throughout.
    chart->addSeries(series);
    series->attachAxis(xAxis);
    series->attachAxis(yAxis);
  }
  // Added empty and filled by showMarker below. It is there even without a current question, so
  // that follow can move the mark later without rebuilding the chart.
  auto* marked = new QScatterSeries;
  marked->setName(kCurrentSeriesName);
  marked->setMarkerShape(QScatterSeries::MarkerShapeCircle);
  marked->setMarkerSize(16);
  marked->setBrush(Qt::NoBrush);
  marked->setPen(QPen(kCurrentColour, 2.5));
  chart->addSeries(marked);
  marked->attachAxis(xAxis);
  marked->attachAxis(yAxis);
  showMarker();
  chart->legend()->setAlignment(Qt::AlignBottom);
  // Colour classes as round dots of legend size, the current question as the red ring it is drawn with.
  chart->legend()->setMarkerShape(QLegend::MarkerShapeCircle);
  for (QAbstractSeries* series : {static_cast<QAbstractSeries*>(marked), static_cast<QAbstractSeries*>(lines[0]),
                                  static_cast<QAbstractSeries*>(lines[1])})
    for (QLegendMarker* entry : chart->legend()->markers(series)) entry->setShape(QLegend::MarkerShapeFromSeries);
  // Reset zoom shows the whole plot; the view starts on the question's sizes.
  wholeValues_ = QRectF(QPointF(xAxis->min(), yAxis->min()), QPointF(xAxis->max(), yAxis->max()));
  // wholeValues_ has just been read from the axes, so the narrowing below must stay after it or
  // Reset zoom would lose the full range. The view then ends five sizes past the question but not
  // below 20: a question at 30 vertices opens on 0 to 35.5, one at 12 on 0 to 20.5.
  const double startMargin = std::max(0.5, (startHigh - startLow) * 0.05);
  // Half a size of room on the right: the dots at the last size shown stand
  // whole, and those of the next lie wholly outside rather than cut in half.
  xAxis->setRange(0, startSize + 0.5);
  yAxis->setRange(std::max(0.0, startLow - startMargin), startHigh + startMargin);
  keepNiceTicks(xAxis, 10, true);
  keepNiceTicks(yAxis, 8, false);
  showStatus();
}

// Redraws the sticks and the sentence above them for the size in the box. It runs on a change of
// that box, on a new question and when counts arrive.
void ValuePlotView::rebuildHistogram() {
  if (general_ || distance_) return rebuildIndexHistogram();
  const int v = histogramVertices();
  histogramChart()->setTitle(tr("Molecules per %1 value, %2 vertices, thorns: %3")
                                 .arg(fromView(spectrumIndexName(index_)))
                                 .arg(v)
                                 .arg(thornsText(thorns_)));
  powerLabel_->setText(discriminatingPowerText());
  std::vector<std::pair<double, BigCount>> sticks;
  // While there are no counts the pointer is null and the list stays empty, for which drawSticks
  // leaves a blank chart.
  if (const ValueCounts* counted = data_.countsAt(v))
    for (const ValueCount& entry : counted->values) sticks.emplace_back(data_.inWholes(entry.value), entry.count);
  // The least margin is three units of the index's integer scale: with 1 unit to the whole it is
  // 3, with 12 units it is 0.25. Labels without decimals are used only when a unit is a whole.
  drawSticks(sticks, axisTitle(index_), 3.0 / spectrumUnitsPerWhole(index_), spectrumUnitsPerWhole(index_) == 1);
}

// One stick per value, as high as its count of molecules.
void ValuePlotView::drawSticks(const std::vector<std::pair<double, BigCount>>& values, const QString& axis,
                               double leastMargin, bool wholeValues) {
  // Expects the values in ascending order, since the x range is taken from the first and the last
  // of them.
  QChart* chart = histogramView_->chart();
  emptyChart(chart);
  chart->legend()->hide();
  // Leaves before any axis is made: front() and back() need at least one value.
  if (values.empty()) return;
  int most = 0;
  for (const auto& [x, count] : values) most = std::max(most, decadeOf(count));
  // Counts up to 10^35 need a logarithmic scale: the sticks then reach up to
  // log10 of the count, from a floor below 1 molecule so that 1 shows too.
  const bool logarithmic = most >= 2;
  // The logarithm of 1 is 0, so from a floor of -0.5 a single molecule still gets a stick half a
  // unit high. On the plain scale the sticks start at 0.
  const double floor = logarithmic ? -0.5 : 0.0;
  const auto height = [logarithmic](const BigCount& count) {
    const double value = count.convert_to<double>();
    return logarithmic ? std::log10(value) : value;
  };
  auto* sticks = new QLineSeries;
  sticks->setName(tr("molecules"));
  sticks->setPen(QPen(kUncountedColour, 2));
  QList<QPointF> points;
  // One line draws all the sticks: it goes from the floor up to the top, back down, and along the
  // floor to the next value. A value 4 with 7 molecules gives (4, 0), (4, 7), (4, 0) on the plain
  // scale.
  for (const auto& [x, count] : values) points << QPointF(x, floor) << QPointF(x, height(count)) << QPointF(x, floor);
  sticks->replace(points);
  chart->addSeries(sticks);

  auto* xAxis = new QValueAxis;
  const double first = values.front().first, last = values.back().first;
  // With a single value the span is 0, and the least margin keeps the axis from shrinking to a
  // point.
  const double margin = std::max(leastMargin, (last - first) * 0.04);
  xAxis->setRange(std::max(0.0, first - margin), last + margin);
  xAxis->applyNiceNumbers();
  xAxis->setLabelFormat(wholeValues ? QStringLiteral("%d") : QStringLiteral("%.1f"));
  styleAxis(xAxis, axis);
  chart->addAxis(xAxis, Qt::AlignBottom);
  sticks->attachAxis(xAxis);
  if (logarithmic) {
    auto* yAxis = new QCategoryAxis;
    // The axis holds plain exponents and carries the powers of ten as labels. They must sit at
    // their values, since category labels otherwise stand in the middle between two.
    yAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    yAxis->setRange(floor, most + 1);
    // Rounds up so that about ten labels remain: for a greatest exponent of 35 the step is (35 + 1
    // + 9) / 10 = 4, giving 0, 4, … 36; for 5 it is 1.
    const int step = std::max(1, (most + 1 + 9) / 10);
    for (int decade = 0; decade <= most + 1; decade += step) yAxis->append(powerOfTen(decade), decade);
    styleAxis(yAxis, tr("molecules (log scale)"));
    chart->addAxis(yAxis, Qt::AlignLeft);
    sticks->attachAxis(yAxis);
  } else {
    auto* yAxis = new QValueAxis;
    int highest = 1;
    // The conversion to int cannot overflow, because large counts have already gone to the
    // logarithmic branch.
    for (const auto& [x, count] : values) highest = std::max(highest, count.convert_to<int>());
    // Counts are whole: ticks step by 1, 2 or 5 × 10^k from 0, and the top is a tick.
    const double step = niceStep(highest + 1, 8, true);
    // The added 1 keeps the tallest stick off the top edge, and rounding up makes the top a tick:
    // a highest count of 42 with a step of 10 ends at ceil(43 / 10) × 10 = 50.
    yAxis->setRange(0, std::ceil((highest + 1) / step) * step);
    keepNiceTicks(yAxis, 8, true);
    styleAxis(yAxis, tr("molecules"));
    chart->addAxis(yAxis, Qt::AlignLeft);
    sticks->attachAxis(yAxis);
  }
}

// Gives the share of molecules whose value no other molecule of the same size has. For a general
// or distance index it adds this up from the values found; for the five it reads it from the
// counts.
QString ValuePlotView::discriminatingPowerText() const {
  const int v = histogramVertices();
  if (general_ || distance_) {
    const QString name = fromStd(shownName());
    // Sizes start at kFirstSize, which is place 0. The box allows nothing smaller, so the
    // subtraction cannot go below zero.
    const auto s = static_cast<std::size_t>(v - kFirstSize);
    // Nothing is stored for this size: either the search has ended and the size is out of reach,
    // or it is still to come. spectraDone_ tells the two apart.
    if (s >= sizesFound())
      return spectraDone_ ? tr("Every value of the %1 at %2 vertices is beyond reach. %3")
                                .arg(name)
                                .arg(v)
                                .arg(distance_ ? distanceReachText() : fromStd(spectraRefusal_))
                          : tr("Finding every value of the %1 at %2 vertices…").arg(name).arg(v);
    BigCount molecules = 0, alone = 0;
    for (std::size_t i = 0; i < valuesFoundAt(s); ++i) {
      // Each value adds its molecules to the total, and those with exactly one molecule are also
      // counted as alone. With counts 1, 1, 1 and 4 that is 3 of 7, shown as "42.9 %".
      molecules += moleculesFound(s, i);
      if (moleculesFound(s, i) == 1) alone += 1;
    }
    // Also keeps the division below from having a zero divisor.
    if (molecules == 0) return tr("No molecule of the class has %1 vertices.").arg(v);
    return tr("Discriminating power of the %1 at %2 vertices: %3 — %4 of %5 have a value no other molecule of "
              "that size has (%6 values).")
        .arg(name)
        .arg(v)
        .arg(percentText(alone.convert_to<double>() / molecules.convert_to<double>()))
        .arg(groupedThousands(alone), moleculesText(molecules))
        .arg(valuesFoundAt(s));
  }
  if (!data_.countsKnown()) return tr("Counting the molecules with %1 vertices…").arg(v);
  if (!data_.refusal().empty()) return fromStd(data_.refusal());
  // The pointer is read without a test; the two returns above are what rule out missing counts, so
  // they must stay in front.
  const ValueCounts& size = *data_.countsAt(v);
  if (size.molecules == 0) return tr("No molecule of the class has %1 vertices.").arg(v);
  // Leaves exactly one marker open in either wording, "%1" in the first and "%2" in the second.
  // The arg call further down fills the lowest marker left, so one call serves both.
  const QString alone = size.alone == 1 ? tr("1 of %1 has a value no other molecule of that size has")
                                        : tr("%1 of %2 have a value no other molecule of that size has")
                                              .arg(groupedThousands(size.alone));
  const QString values = size.values.size() == 1 ? tr("1 value") : tr("%1 values").arg(size.values.size());
  return tr("Discriminating power of the %1 index at %2 vertices: %3 — %4 (%5).")
      .arg(fromView(spectrumIndexName(index_)))
      .arg(v)
      .arg(percentText(size.discriminatingPower()))
      .arg(alone.arg(moleculesText(size.molecules)), values);
}

QString ValuePlotView::pointText(int vertices, int value) const {
  if (distance_) return distancePointText(vertices, value);
  if (general_) return indexPointText(vertices, value);
  QString text = tr("%1 = %2\n%3 vertices").arg(fromView(spectrumIndexName(index_)), valueText(index_, value)).arg(vertices);
  // A point of either line: the extreme as a formula in v.
  const std::vector<int>& values = data_.valuesAt(vertices);
  if (!values.empty() && (value == values.front() || value == values.back())) {
    // A size with a single value has it as both least and greatest; the test passed here then
    // picks the formula of the least.
    const QString formula = formulaLine(value == values.front(), vertices);
    if (!formula.isEmpty()) text += QLatin1Char('\n') + formula;
  }
  if (const BigCount* count = countOf(vertices, value))
    text += QLatin1Char('\n') + moleculesText(*count);
  else if (!data_.countsKnown())
    text += tr("\ncounting…");
  return text;
}

std::optional<std::pair<int, int>> ValuePlotView::pointNear(const QPointF& viewPos) const {
  const QPointF at = valueView_->valueAt(viewPos);
  // Shifts the position by the pick radius in pixels and reads it again, which turns the radius
  // into plot units. The two directions are kept apart because sizes and values have different
  // scales, and so the reach also shrinks as the user zooms in.
  const QPointF aside = valueView_->valueAt(viewPos + QPointF(kPickRadius, kPickRadius));
  return data_.pointNear(at.x(), at.y(), std::abs(aside.x() - at.x()), std::abs(aside.y() - at.y()));
}

// A stick is picked anywhere above or below it within the pick radius.
std::optional<std::pair<int, int>> ValuePlotView::stickNear(const QPointF& viewPos) const {
  // The cast relies on buildControls having stored a PointPickingView in this member.
  const auto* view = static_cast<const PointPickingView*>(histogramView_);
  // The plot area is known in the chart's coordinates, so the point is taken from the view to the
  // scene and on to the chart. A click on the title or the axis labels picks nothing.
  if (!view->chart()->plotArea().contains(view->chart()->mapFromScene(view->mapToScene(viewPos.toPoint()))))
    return std::nullopt;
  const double at = view->valueAt(viewPos).x();
  // Only the horizontal distance counts, measured in the units of the x axis.
  const double reach = std::abs(view->valueAt(viewPos + QPointF(kPickRadius, 0)).x() - at);
  const int v = histogramVertices();
  if (general_) {
    if (const auto place = indexStickNear(v, at, reach)) return std::make_pair(v, *place);
  } else if (const auto value = data_.stickNear(v, at, reach)) {
    return std::make_pair(v, *value);
  }
  return std::nullopt;
}

// For the five the click becomes a question, sent out as a signal; it is left to the receiver to
// answer it. The other two kinds have handlers of their own.
void ValuePlotView::choosePoint(int vertices, int value) {
  if (distance_) return chooseDistancePoint(vertices, value);
  if (general_) return chooseIndexPoint(vertices, value);
  emit questionChosen(spectrumQuestion(index_, thorns_, vertices, value));
}

// Whatever is not Values or Histogram gets the region's chart, Polytope included. exportImage
// therefore turns Polytope away before it asks for a chart.
QChart* ValuePlotView::chartOf(Pane pane) const {
  return pane == Pane::Values ? valueChart() : pane == Pane::Histogram ? histogramChart() : region_->chart();
}

QString ValuePlotView::csvText(Pane pane) const {
  if (pane == Pane::Region) return region_->csvText();
  if (pane == Pane::Polytope) return polytope_->csvText();
  if (distance_ && pane == Pane::Values) return distanceValuesCsv();
  if (distance_) {
    const int v = histogramVertices();
    // A size that has not been worked out gives an empty text instead of a read past the end of
    // the list.
    if (static_cast<std::size_t>(v - kFirstSize) >= distanceSpectra_.size()) return {};
    return fromStd(distanceSpectrumCsv(distanceSpectra_[static_cast<std::size_t>(v - kFirstSize)], v, true)) + QLatin1Char('\n');
  }
  if (general_ && pane == Pane::Values) return indexValuesCsv();
  if (general_) {
    const int v = histogramVertices();
    if (static_cast<std::size_t>(v - kFirstSize) >= spectra_.size()) return {};
    return fromStd(spectrumCsv(spectra_[static_cast<std::size_t>(v - kFirstSize)], v, true)) + QLatin1Char('\n');
  }
  // The histogram exports just the size in its box; the value plot passes no size.
  return fromStd(data_.csv(pane == Pane::Histogram ? std::optional<int>(histogramVertices()) : std::nullopt));
}

// Returns false on failure and puts the reason into problem, which may be null and is tested
// before each message is written.
bool ValuePlotView::exportImage(Pane pane, const QString& path, QString* problem) const {
  if (pane == Pane::Polytope) {
    if (problem) *problem = tr("The facets of the polytope are a list: export them as CSV.");
    return false;
  }
  // The histogram goes out with the discriminating power above it.
  QWidget* view = pane == Pane::Values ? static_cast<QWidget*>(valueView_)
                  : pane == Pane::Histogram ? tabs_->widget(1)
                                            : static_cast<QWidget*>(region_->chartView());
  const QString title = chartOf(pane)->title();
  const QString suffix = QFileInfo(path).suffix().toLower();
  // Drawn into memory first: the file is written only once the picture is whole.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // The file's suffix alone decides: "svg" in any case gives a vector drawing, every other suffix
  // PNG data.
  if (suffix == QStringLiteral("svg")) {
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(view->size());
    svg.setViewBox(QRect(QPoint(0, 0), view->size()));
    svg.setTitle(title);
    QPainter painter;
    if (!painter.begin(&svg)) {
      if (problem) *problem = tr("The SVG drawing of the plot could not be made.");
      return false;
    }
    {
      // Lives just for the render call: its scope closes before the painter ends and before the
      // function returns, so its effect on the chart lasts no longer than the drawing.
      const VectorDotsForExport vectorDots(chartOf(pane));
      view->render(&painter);
    }
    // The generator writes its document to the buffer when painting ends, so this must come before
    // the bytes are saved.
    painter.end();
  } else if (!pngPicture(pane).save(&buffer, "PNG")) {
    if (problem) *problem = tr("The PNG picture of the plot could not be made.");
    return false;
  }
  return saveUserFile(path, bytes, problem);
}

// The chart alone on white at twice the window's resolution, for print and
// slides: none of the window's grey around it; the histogram with its
// discriminating power written above.
QImage ValuePlotView::pngPicture(Pane pane) const {
  constexpr qreal kScale = 2;
  const QChart* chart = chartOf(pane);
  // The chart's area is rounded up to whole pixels for the image, so a fraction at the right or
  // lower edge is not cut off.
  const QRectF area = chart->sceneBoundingRect();
  const QString caption = pane == Pane::Histogram ? powerLabel_->text() : QString();
  const QFontMetrics metrics(powerLabel_->font());
  const int width = static_cast<int>(std::ceil(area.width()));
  // Wraps the caption to the chart's width less 16 and moves it by 8, which leaves 8 on either
  // side. The height of 10000 only stands for "as many lines as needed"; the result is the box
  // really used.
  const QRect captionBox = caption.isEmpty() ? QRect()
                                             : metrics.boundingRect(QRect(0, 0, width - 16, 10000),
                                                                    Qt::TextWordWrap, caption).translated(8, 8);
  const int top = caption.isEmpty() ? 0 : captionBox.bottom() + 8;
  // The size is in device pixels, twice the logical one: 800 by 600 becomes 1600 by 1200. With the
  // pixel ratio set below, all further drawing keeps using logical units.
  QImage image(QSize(width, top + static_cast<int>(std::ceil(area.height()))) * kScale, QImage::Format_ARGB32);
  image.setDevicePixelRatio(kScale);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  if (!caption.isEmpty()) {
    // The same font the box was measured with; another could wrap differently and run into the
    // chart.
    painter.setFont(powerLabel_->font());
    painter.setPen(Qt::black);
    painter.drawText(captionBox, Qt::TextWordWrap, caption);
  }
  // Source and target have the same logical size, so nothing is stretched, and the chart starts
  // below the caption.
  chart->scene()->render(&painter, QRectF(0, top, area.width(), area.height()), area);
  // Painting has to be over before the image is handed out, since the painter would otherwise
  // still be at work on it.
  painter.end();
  return image;
}

bool ValuePlotView::exportCsv(Pane pane, const QString& path, QString* problem) const {
  return saveUserFile(path, csvText(pane).toUtf8(), problem);
}

void ValuePlotView::askExport(Pane pane, const QString& kind) {
  const QString suffix = kind.toLower();
  // Tests distance_ before general_, as rebuild does, so the file is named after the index on
  // show. The names of the five become lower case with hyphens for spaces.
  const QString index = distance_  ? fromView(distance_->word)
                      : general_ ? fromStd(general_->word)
                                 : fromView(spectrumIndexName(index_)).toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
  // An index word "randic" gives "randic-values", or "randic-20v-histogram" for the histogram at
  // 20 vertices; the last two panes supply names of their own.
  const QString stem = pane == Pane::Values      ? index + QStringLiteral("-values")
                       : pane == Pane::Histogram ? QStringLiteral("%1-%2v-histogram").arg(index).arg(histogramVertices())
                       : pane == Pane::Region    ? region_->fileStem() + QStringLiteral("-region")
                                                 : polytope_->fileStem();
  const QString path = QFileDialog::getSaveFileName(this, tr("Export %1").arg(kind),
                                                    proposedPath(stem + QLatin1Char('.') + suffix),
                                                    tr("%1 files (*.%2)").arg(kind, suffix));
  rememberFolder(path);
  // The dialog returns an empty path when the user cancels, which is no failure and so brings no
  // warning.
  if (path.isEmpty()) return;
  QString problem;
  const bool written = kind == QStringLiteral("CSV") ? exportCsv(pane, path, &problem)
                                                     : exportImage(pane, path, &problem);
  // Both exports fill in problem when they fail, so the box states the reason and not just the
  // failure.
  if (!written) QMessageBox::warning(this, windowTitle(), problem);
}

}  // namespace thornring::ui
