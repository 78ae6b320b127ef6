#include "ui/example_view.h"

#include <QClipboard>
#include <QBuffer>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QWheelEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <string>

#include "chem/rdkit_adapter.h"
#include "molecule/value_table.h"
#include "ui/file_names.h"
#include "ui/save_file.h"

namespace thornring::ui {

namespace {

// The drawing is made at this size and scaled to the pane; a saved raster
// picture is rendered at twice it.
constexpr int kDrawingWidth = 600;
constexpr int kDrawingHeight = 450;
constexpr int kRasterScale = 2;

// An SVG drawn in proportion, centred (QSvgWidget itself stretches the
// drawing to its own shape), fitted to the window at first; the wheel zooms
// about the mouse, dragging moves the drawing, a double click fits it again.
// The zoom is kept as the property "zoom" (1: fitted).
class ProportionalSvgWidget : public QSvgWidget {
 public:
  explicit ProportionalSvgWidget(QWidget* parent) : QSvgWidget(parent) {
    setToolTip(QObject::tr("Turn the wheel to zoom, drag to move the drawing, double-click to fit it to the window"));
    fitToWindow();
  }

  void fitToWindow() {
    setZoom(1, {});
    update();
  }

  // Room for the drawing at four fifths of the size it is made at.
  QSize sizeHint() const override { return QSize(kDrawingWidth, kDrawingHeight) * 4 / 5; }

 protected:
  // The whole pane is the drawing's white sheet, not only the part the
  // drawing's proportions cover.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!renderer()->isValid()) return;
    const QSizeF fitted = renderer()->defaultSize().scaled(size(), Qt::KeepAspectRatio);
    QRectF target(QPointF(0, 0), fitted * zoom_);
    target.moveCenter(QRectF(rect()).center() + offset_);
    renderer()->render(&painter, target);
  }

  void wheelEvent(QWheelEvent* event) override {
    const double factor = event->angleDelta().y() > 0 ? 1.25 : 0.8;
    const double zoom = std::clamp(zoom_ * factor, 1.0, kMostZoom);
    // The point under the mouse stays where it is.
    const QPointF mouse = event->position(), centre = QRectF(rect()).center() + offset_;
    const QPointF moved = mouse + (centre - mouse) * (zoom / zoom_);
    setZoom(zoom, moved - QRectF(rect()).center());
    update();
    event->accept();
  }

  void mousePressEvent(QMouseEvent* event) override { dragFrom_ = event->position(); }

  void mouseMoveEvent(QMouseEvent* event) override {
    if (!(event->buttons() & Qt::LeftButton) || zoom_ == 1) return;
    setZoom(zoom_, offset_ + event->position() - dragFrom_);
    dragFrom_ = event->position();
    update();
  }

  void mouseDoubleClickEvent(QMouseEvent*) override { fitToWindow(); }

 private:
  static constexpr double kMostZoom = 16;

  void setZoom(double zoom, QPointF offset) {
    zoom_ = zoom;
    offset_ = zoom == 1 ? QPointF() : offset;
    setProperty("zoom", zoom_);
  }

  double zoom_ = 1;
  QPointF offset_;
  QPointF dragFrom_;
};

// The values table asks for room for all its rows, so that a window opened
// at its own size shows every value at once; with less room it scrolls.
class ValuesTable : public QTableWidget {
 public:
  using QTableWidget::QTableWidget;

  QSize sizeHint() const override {
    const int rows = rowCount() * verticalHeader()->defaultSectionSize() + 2 * frameWidth();
    return {minimumWidth(), std::max(rows, minimumHeight())};
  }
};

}  // namespace

struct ExampleView::Depiction {
  QString smiles;
  QByteArray svg;
  QString error;
};

ExampleView::ExampleView(QWidget* parent)
    : QWidget(parent),
      drawing_(new ProportionalSvgWidget(this)),
      smilesField_(new QLineEdit(this)),
      copyButton_(new QPushButton(tr("Copy"), this)),
      values_(new ValuesTable(this)),
      status_(new QLabel(this)),
      savePictureButton_(new QPushButton(tr("Save picture…"), this)),
      saveMolfileButton_(new QPushButton(tr("Save molfile…"), this)) {
  setObjectName(QStringLiteral("ExampleView"));
  drawing_->setObjectName(QStringLiteral("ExampleDrawing"));
  drawing_->setMinimumSize(kDrawingWidth / 2, kDrawingHeight / 2);
  drawing_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  smilesField_->setObjectName(QStringLiteral("ExampleSmiles"));
  smilesField_->setReadOnly(true);
  copyButton_->setObjectName(QStringLiteral("ExampleCopySmiles"));
  copyButton_->setToolTip(tr("Copy the canonical SMILES to the clipboard"));
  status_->setObjectName(QStringLiteral("ExampleStatus"));
  savePictureButton_->setObjectName(QStringLiteral("ExampleSavePicture"));
  saveMolfileButton_->setObjectName(QStringLiteral("ExampleSaveMolfile"));

  values_->setObjectName(QStringLiteral("ExampleValues"));
  values_->horizontalHeader()->hide();
  values_->verticalHeader()->hide();
  values_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  values_->setColumnCount(2);
  setRows(moleculeValueRows());
  values_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  values_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);

  auto* randicNote = new QLabel(
      tr("The window adds up each bond's Randic value rounded to hundredths, so its Randic index may differ "
         "from the exact one in the last digits."),
      this);
  randicNote->setObjectName(QStringLiteral("ExampleRandicNote"));
  randicNote->setWordWrap(true);

  auto* top = new QHBoxLayout;
  top->addWidget(drawing_, 1);
  top->addWidget(values_);
  auto* smilesRow = new QHBoxLayout;
  auto* smilesLabel = new QLabel(tr("Canonical SMILES:"), this);
  smilesLabel->setBuddy(smilesField_);
  smilesRow->addWidget(smilesLabel);
  smilesRow->addWidget(smilesField_, 1);
  smilesRow->addWidget(copyButton_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(status_, 1);
  buttons->addWidget(savePictureButton_);
  buttons->addWidget(saveMolfileButton_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addLayout(smilesRow);
  layout->addWidget(randicNote);
  layout->addLayout(buttons);

  connect(copyButton_, &QPushButton::clicked, this, &ExampleView::copySmiles);
  connect(savePictureButton_, &QPushButton::clicked, this, &ExampleView::choosePictureFile);
  connect(saveMolfileButton_, &QPushButton::clicked, this, &ExampleView::chooseMolfile);
  clear();
}

// The rows of the shared values table, in its order; values come with a molecule.
void ExampleView::setRows(const std::vector<MoleculeValue>& rows) {
  values_->setRowCount(static_cast<int>(rows.size()));
  for (int row = 0; row < values_->rowCount(); ++row) {
    const std::string& caption = rows[static_cast<std::size_t>(row)].caption;
    values_->setItem(row, 0, new QTableWidgetItem(tr(caption.c_str())));
    values_->setItem(row, 1, new QTableWidgetItem());
    values_->item(row, 1)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  fitValueTable();
}

void ExampleView::setFirstIndex(const std::optional<DegreeIndex>& index) {
  firstIndex_ = index;
  setRows(index ? moleculeValueRows(*index) : moleculeValueRows());
  if (molecule_) fillValues(*molecule_);
}

// Compact rows, read side by side: as many in sight as the window has room
// for, at least twelve (the rest a scroll away, never drawn over the SMILES
// below). Both columns as wide as their widest text can be (the value column
// sized on the longest values the class has, 100+143/144 and 100.000000),
// and the table as wide as both with room for a scroll bar: nothing is ever
// cut. Measured on every row: the view itself would measure only the rows in
// sight. Done again whenever the font changes, and for each molecule: a
// decimal with its exact fraction ("27.375000 (219/8)") can be wider still.
void ExampleView::fitValueTable() {
  const QFontMetrics metrics = values_->fontMetrics();
  constexpr int kRowsAlwaysInSight = 12;
  values_->verticalHeader()->setDefaultSectionSize(metrics.height() + 6);
  values_->setMinimumHeight(std::min(values_->rowCount(), kRowsAlwaysInSight) * (metrics.height() + 6) +
                            2 * values_->frameWidth());
  const int margins = 2 * (values_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, values_) + 1) +
                      metrics.averageCharWidth();
  int captions = 0;
  for (int row = 0; row < values_->rowCount(); ++row)
    captions = std::max(captions, metrics.horizontalAdvance(values_->item(row, 0)->text()));
  QHeaderView* header = values_->horizontalHeader();
  header->setSectionResizeMode(QHeaderView::Fixed);
  header->resizeSection(0, captions + margins);
  int values = metrics.horizontalAdvance(QStringLiteral("100+143/144"));
  for (int row = 0; row < values_->rowCount(); ++row)
    values = std::max(values, metrics.horizontalAdvance(values_->item(row, 1)->text()));
  header->resizeSection(1, values + margins);
  header->setStretchLastSection(true);
  const int scrollBar = values_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, values_);
  values_->setMinimumWidth(header->sectionSize(0) + header->sectionSize(1) + scrollBar + 2 * values_->frameWidth());
}

void ExampleView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) fitValueTable();
  QWidget::changeEvent(event);
}

ExampleView::Depiction ExampleView::depict(const Molecule& molecule) {
  try {
    return {QString::fromStdString(canonicalSmiles(molecule)),
            QByteArray::fromStdString(drawingSvg(molecule, kDrawingWidth, kDrawingHeight)), {}};
  } catch (const std::exception& e) {
    return {{}, {}, tr("The molecule could not be drawn: %1").arg(QString::fromUtf8(e.what()))};
  }
}

void ExampleView::showMolecule(const Molecule& molecule) {
  molecule_ = molecule;
  smiles_.clear();
  svg_.clear();
  smilesField_->clear();
  drawing_->load(QByteArray());
  fillValues(molecule);
  setBusy(true);

  // The worker gets its own copy of the molecule and never touches the pane.
  depicting_.start(
      this, [molecule] { return depict(molecule); },
      [this](const Depiction& depiction) { showDepiction(depiction); });
}

void ExampleView::clear() {
  depicting_.drop();
  molecule_.reset();
  smiles_.clear();
  svg_.clear();
  smilesField_->clear();
  drawing_->load(QByteArray());
  for (int row = 0; row < values_->rowCount(); ++row) values_->item(row, 1)->setText(QString());
  status_->clear();
  copyButton_->setEnabled(false);
  savePictureButton_->setEnabled(false);
  saveMolfileButton_->setEnabled(false);
}

void ExampleView::showPicture(const QByteArray& svg) {
  clear();
  drawing_->load(svg);
  static_cast<ProportionalSvgWidget*>(drawing_)->fitToWindow();
}

void ExampleView::fillValues(const Molecule& molecule) {
  const std::vector<MoleculeValue> rows = firstIndex_ ? moleculeValues(molecule, *firstIndex_) : moleculeValues(molecule);
  for (int row = 0; row < values_->rowCount(); ++row)
    values_->item(row, 1)->setText(QString::fromStdString(rows[static_cast<std::size_t>(row)].text));
  fitValueTable();
}

void ExampleView::setBusy(bool busy) {
  status_->setText(busy ? tr("Drawing…") : QString());
  copyButton_->setEnabled(!busy);
  savePictureButton_->setEnabled(molecule_.has_value());
  saveMolfileButton_->setEnabled(molecule_.has_value());
}

void ExampleView::showDepiction(const Depiction& depiction) {
  setBusy(false);
  if (!depiction.error.isEmpty()) {
    status_->setText(depiction.error);
    copyButton_->setEnabled(false);
    return;
  }
  smiles_ = depiction.smiles;
  svg_ = depiction.svg;
  smilesField_->setText(smiles_);
  smilesField_->setCursorPosition(0);
  drawing_->load(svg_);
  static_cast<ProportionalSvgWidget*>(drawing_)->fitToWindow();
  emit drawn();
}

void ExampleView::setFileStem(const QString& stem) { fileStem_ = stem.isEmpty() ? QStringLiteral("example") : stem; }

void ExampleView::copySmiles() const {
  if (!smiles_.isEmpty()) QGuiApplication::clipboard()->setText(smiles_);
}

bool ExampleView::fail(const QString& reason) {
  error_ = reason;
  return false;
}

// The drawing shown, or one made now when the worker has not delivered yet.
QByteArray ExampleView::currentSvg() const {
  if (!svg_.isEmpty()) return svg_;
  return QByteArray::fromStdString(drawingSvg(*molecule_, kDrawingWidth, kDrawingHeight));
}

bool ExampleView::savePicture(const QString& path) {
  if (!molecule_) return fail(tr("There is no molecule to save."));
  const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
  const bool vector = format == "svg";
  if (!vector && !QImageWriter::supportedImageFormats().contains(format))
    return fail(tr("%1: unknown picture format; use .svg or .png").arg(path));
  const QByteArray svg = currentSvg();
  QString problem;
  if (vector) return saveUserFile(path, svg, &problem) || fail(problem);
  QSvgRenderer renderer(svg);
  QImage image(renderer.defaultSize() * kRasterScale, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  renderer.render(&painter);
  painter.end();
  QByteArray encoded;
  QBuffer buffer(&encoded);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (!writer.write(image)) return fail(tr("%1: %2").arg(path, writer.errorString()));
  return saveUserFile(path, encoded, &problem) || fail(problem);
}

bool ExampleView::saveMolfile(const QString& path) {
  if (!molecule_) return fail(tr("There is no molecule to save."));
  QString problem;
  return saveUserFile(path, QByteArray::fromStdString(molfile(*molecule_)), &problem) || fail(problem);
}

void ExampleView::choosePictureFile() {
  const QString svgFilter = tr("SVG drawing (*.svg)"), pngFilter = tr("PNG picture (*.png)");
  QString chosenFilter = svgFilter;
  QString path = QFileDialog::getSaveFileName(this, tr("Save picture"), proposedPath(fileStem_ + QStringLiteral(".svg")),
                                              svgFilter + QStringLiteral(";;") + pngFilter, &chosenFilter);
  rememberFolder(path);
  if (path.isEmpty()) return;
  if (QFileInfo(path).suffix().isEmpty()) path += chosenFilter == pngFilter ? ".png" : ".svg";
  if (!savePicture(path)) QMessageBox::warning(this, tr("Save picture"), error_);
}

void ExampleView::chooseMolfile() {
  QString path = QFileDialog::getSaveFileName(this, tr("Save molfile"), proposedPath(fileStem_ + QStringLiteral(".mol")),
                                              tr("MDL molfile (*.mol)"));
  rememberFolder(path);
  if (path.isEmpty()) return;
  if (QFileInfo(path).suffix().isEmpty()) path += ".mol";
  if (!saveMolfile(path)) QMessageBox::warning(this, tr("Save molfile"), error_);
}

}  // namespace thornring::ui
