#include "ui/molecule_list_view.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <exception>
#include <string>

#include "chem/rdkit_adapter.h"
#include "engine/count.h"
#include "molecule/value_table.h"
#include "ui/count_text.h"
#include "ui/example_view.h"
#include "ui/save_file.h"

namespace thornring::ui {

namespace {

// A CSV field, quoted when it holds a separator, a quote or a line break.
QByteArray csvField(const std::string& text) {
  QByteArray field = QByteArray::fromStdString(text);
  if (field.contains(',') || field.contains('"') || field.contains('\n') || field.contains('\r'))
    field = '"' + field.replace('"', "\"\"") + '"';
  return field;
}

QByteArray csvTable(const std::vector<Molecule>& molecules, const QStringList& smiles) {
  QByteArray text = "smiles";
  for (const MoleculeValue& value : moleculeValues(MoleculeInvariants{}))
    text += ',' + csvField(std::string(value.key));
  text += '\n';
  for (std::size_t i = 0; i < molecules.size(); ++i) {
    text += csvField(smiles[static_cast<qsizetype>(i)].toStdString());
    for (const MoleculeValue& value : moleculeValues(molecules[i].invariants())) text += ',' + csvField(value.text);
    text += '\n';
  }
  return text;
}

// One molecule a line, its SMILES and then its number in the list as its
// name, the way SMILES files are read by chemists' software.
QByteArray smilesFile(const QStringList& smiles) {
  QByteArray text;
  for (qsizetype i = 0; i < smiles.size(); ++i) text += smiles[i].toUtf8() + ' ' + QByteArray::number(i + 1) + '\n';
  return text;
}

}  // namespace

struct MoleculeListView::Listing {
  Choice choice = Choice::First;
  int limit = 0;
  std::uint64_t seed = 0;
  std::vector<Molecule> molecules;
  QStringList smiles;
  std::optional<BigCount> total;  // every molecule answering, when countable
  bool stoppedEarly = false;
  QString error;
};

MoleculeListView::MoleculeListView(QWidget* parent)
    : QWidget(parent),
      title_(new QLabel(this)),
      choice_(new QComboBox(this)),
      limit_(new QSpinBox(this)),
      seedLabel_(new QLabel(tr("seed"), this)),
      seed_(new QSpinBox(this)),
      listButton_(new QPushButton(tr("List"), this)),
      status_(new QLabel(this)),
      table_(new QTableWidget(0, 1, this)),
      selected_(new ExampleView(this)),
      exportButton_(new QPushButton(tr("Export…"), this)) {
  setObjectName(QStringLiteral("MoleculeListView"));
  title_->setObjectName(QStringLiteral("ListTitle"));
  title_->setWordWrap(true);
  title_->setTextFormat(Qt::PlainText);
  choice_->setObjectName(QStringLiteral("ListChoice"));
  choice_->addItem(tr("The first, in canonical order,"));
  choice_->addItem(tr("A random sample of"));
  limit_->setObjectName(QStringLiteral("ListLimit"));
  limit_->setRange(1, kMaxListed);
  limit_->setValue(kDefaultListed);
  seed_->setObjectName(QStringLiteral("ListSeed"));
  seed_->setRange(1, 999999);
  seed_->setToolTip(tr("The same seed draws the same sample"));
  listButton_->setObjectName(QStringLiteral("ListButton"));
  status_->setObjectName(QStringLiteral("ListStatus"));
  status_->setWordWrap(true);
  status_->setTextFormat(Qt::PlainText);
  exportButton_->setObjectName(QStringLiteral("ListExport"));
  exportButton_->setToolTip(tr("Save the list as a SMILES file (.smi) or as a table of every value (.csv)"));

  table_->setObjectName(QStringLiteral("ListTable"));
  table_->setHorizontalHeaderLabels({tr("SMILES")});
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('C')) * 40);
  selected_->setObjectName(QStringLiteral("ListSelected"));

  auto* choiceRow = new QHBoxLayout;
  choiceRow->addWidget(choice_);
  choiceRow->addWidget(limit_);
  choiceRow->addWidget(new QLabel(tr("molecules"), this));
  choiceRow->addWidget(seedLabel_);
  choiceRow->addWidget(seed_);
  choiceRow->addWidget(listButton_);
  choiceRow->addStretch();
  auto* splitter = new QSplitter(this);
  splitter->addWidget(table_);
  splitter->addWidget(selected_);
  splitter->setStretchFactor(1, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(status_, 1);
  bottom->addWidget(exportButton_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title_);
  layout->addLayout(choiceRow);
  layout->addWidget(splitter, 1);
  layout->addLayout(bottom);

  connect(choice_, &QComboBox::currentIndexChanged, this, [this](int index) {
    seedLabel_->setVisible(index == 1);
    seed_->setVisible(index == 1);
  });
  connect(listButton_, &QPushButton::clicked, this, &MoleculeListView::listAsChosen);
  connect(table_, &QTableWidget::currentCellChanged, this, [this](int row) { selectRow(row); });
  connect(exportButton_, &QPushButton::clicked, this, &MoleculeListView::chooseExportFile);
  seedLabel_->hide();
  seed_->hide();
  clear();
}

void MoleculeListView::showQuestion(const Question& question, const QString& title) {
  question_ = question;
  title_->setText(title);
  listAsChosen();
}

void MoleculeListView::listAsChosen() {
  list(choice_->currentIndex() == 1 ? Choice::Sample : Choice::First, limit_->value(),
       static_cast<std::uint64_t>(seed_->value()));
}

// Runs on a worker: it never touches the window.
MoleculeListView::Listing MoleculeListView::makeListing(const Question& question, Choice choice, int limit,
                                                        std::uint64_t seed) {
  Listing listing;
  listing.choice = choice;
  listing.limit = limit;
  listing.seed = seed;
  try {
    const MoleculeList found = choice == Choice::First
                                   ? listMolecules(question, static_cast<std::size_t>(limit))
                                   : sampleMolecules(question, static_cast<std::size_t>(limit), seed);
    if (!found.refusal.empty()) {
      listing.error = QString::fromStdString(found.refusal);
      return listing;
    }
    listing.molecules = found.molecules;
    listing.stoppedEarly = found.stoppedEarly;
    for (const Molecule& molecule : listing.molecules)
      listing.smiles.append(QString::fromStdString(canonicalSmiles(molecule)));
    listing.total = countMolecules(question).count;
  } catch (const std::exception& e) {
    listing.molecules.clear();
    listing.smiles.clear();
    listing.total.reset();
    listing.error = tr("The molecules could not be listed: %1").arg(QString::fromUtf8(e.what()));
  }
  return listing;
}

void MoleculeListView::list(Choice choice, int limit, std::uint64_t seed) {
  if (!question_) return;
  molecules_.clear();
  smiles_.clear();
  table_->setRowCount(0);
  selected_->clear();
  setBusy(true);

  listing_.start(
      this,
      [question = *question_, choice, limit, seed] {
        return makeListing(question, choice, limit, seed);
      },
      [this](const Listing& listing) { showListing(listing); });
}

void MoleculeListView::showListing(const Listing& listing) {
  setBusy(false);
  if (!listing.error.isEmpty()) {
    status_->setText(listing.error);
    emit listed();
    return;
  }
  molecules_ = listing.molecules;
  smiles_ = listing.smiles;
  table_->setRowCount(static_cast<int>(smiles_.size()));
  for (int row = 0; row < table_->rowCount(); ++row) table_->setItem(row, 0, new QTableWidgetItem(smiles_[row]));
  exportButton_->setEnabled(!molecules_.empty());

  const int shown = moleculeCount();
  const QString total = listing.total ? groupedThousands(*listing.total) : QString();
  if (shown == 0) {
    status_->setText(tr("No molecule answers the question."));
  } else if (listing.choice == Choice::Sample) {
    QString text = tr("%1 drawn at random (seed %2)").arg(shown).arg(listing.seed);
    if (!total.isEmpty()) text += tr(" from %1").arg(total);
    status_->setText(text + tr(", each molecule as likely as any other; repeats are possible."));
  } else if (listing.total && *listing.total == shown) {
    status_->setText(shown == 1 ? tr("The only molecule answering the question.")
                                : tr("All %1 molecules answering the question.").arg(shown));
  } else if (listing.total) {
    status_->setText(tr("The first %1 of %2 molecules, in canonical order.").arg(shown).arg(total));
  } else {
    status_->setText(listing.stoppedEarly
                         ? tr("The first %1 molecules, in canonical order; the search stopped there, and more "
                              "may answer the question.")
                               .arg(shown)
                         : tr("The first %1 molecules, in canonical order.").arg(shown));
  }
  if (shown > 0) table_->setCurrentCell(0, 0);
  emit listed();
}

void MoleculeListView::selectRow(int row) {
  if (row < 0 || row >= moleculeCount()) return;
  const Molecule& molecule = molecules_[static_cast<std::size_t>(row)];
  if (selected_->molecule() != molecule) selected_->showMolecule(molecule);
  if (table_->currentRow() != row) table_->setCurrentCell(row, 0);
}

void MoleculeListView::clear() {
  listing_.drop();
  question_.reset();
  molecules_.clear();
  smiles_.clear();
  title_->clear();
  table_->setRowCount(0);
  selected_->clear();
  status_->clear();
  setBusy(false);
}

void MoleculeListView::setBusy(bool busy) {
  if (busy) status_->setText(tr("Listing…"));
  listButton_->setEnabled(!busy && question_.has_value());
  exportButton_->setEnabled(!busy && !molecules_.empty());
}

QString MoleculeListView::statusText() const { return status_->text(); }

bool MoleculeListView::fail(const QString& reason) {
  error_ = reason;
  return false;
}

bool MoleculeListView::exportList(const QString& path) {
  if (molecules_.empty()) return fail(tr("There is no molecule to export."));
  const QString suffix = QFileInfo(path).suffix().toLower();
  QByteArray text;
  if (suffix == QLatin1String("smi"))
    text = smilesFile(smiles_);
  else if (suffix == QLatin1String("csv"))
    text = csvTable(molecules_, smiles_);
  else
    return fail(tr("%1: unknown list format; use .smi or .csv").arg(path));
  QString problem;
  return saveUserFile(path, text, &problem) || fail(problem);
}

void MoleculeListView::chooseExportFile() {
  const QString smiFilter = tr("SMILES file (*.smi)"), csvFilter = tr("CSV table with every value (*.csv)");
  QString chosenFilter = smiFilter;
  QString path = QFileDialog::getSaveFileName(this, tr("Export the list"), QStringLiteral("molecules.smi"),
                                              smiFilter + QStringLiteral(";;") + csvFilter, &chosenFilter);
  if (path.isEmpty()) return;
  if (QFileInfo(path).suffix().isEmpty()) path += chosenFilter == csvFilter ? ".csv" : ".smi";
  if (!exportList(path)) QMessageBox::warning(this, tr("Export the list"), error_);
}

}  // namespace thornring::ui
