/*
 * Lists the molecules of a request in a table beside a drawing of the selected one, and exports
 * them. A request or a press of "List" leads through list() to makeListing on a worker, whose
 * result showListing puts in place on the window's thread. molecules_ and smiles_ run in parallel,
 * and a table row is an index into both, so they must be filled and emptied together. Starting a
 * new list or clearing the view discards whatever a worker still has under way. Export writes the
 * molecules held and does not search again.
 */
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

#include <algorithm>
#include <exception>
#include <optional>
#include <string>

#include "chem/list_formats.h"
#include "chem/rdkit_adapter.h"
#include "engine/count.h"
#include "molecule/value_table.h"
#include "ui/count_text.h"
#include "ui/example_view.h"
#include "ui/file_names.h"
#include "ui/save_file.h"

namespace thornring::ui {

namespace {

// The list in one of the formats of chem/list_formats.h, the records
// numbered in the list's order; the question's title heads an SD file.
QByteArray listFile(ListFormat format, const std::vector<Molecule>& molecules, const QStringList& smiles,
                    const std::string& title) {
  // Both lists are read with the same index, so smiles must have an entry for each molecule.
  // Records are numbered from 1: table row 0 becomes record 1.
  std::string text = listHeader(format);
  for (std::size_t i = 0; i < molecules.size(); ++i)
    text += listRecord(format, molecules[i], i + 1, title, smiles[static_cast<qsizetype>(i)].toStdString());
  return QByteArray::fromStdString(text);
}

}  // namespace

// All that a worker hands back to the window. The choice and seed travel with the result, so the
// status line describes the list that was made even if the controls have been changed meanwhile.
struct MoleculeListView::Listing {
  Choice choice = Choice::First;
  int limit = 0;
  std::uint64_t seed = 0;
  std::vector<Molecule> molecules;
  QStringList smiles;
  std::optional<BigCount> total;  // every molecule answering, when countable
  bool stoppedEarly = false;
  // When this is not empty, showListing shows it and ignores the molecules.
  QString error;
};

// Builds the controls, connects them, and ends in clear(), which leaves the list empty and both
// "List" and "Export…" disabled until a request comes.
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
  // The order matters: row 0 is Choice::First and row 1 is Choice::Sample, as listAsChosen and the
  // seed's visibility read the row's number.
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
  exportButton_->setToolTip(
      tr("Save the list as a SMILES file (.smi), a table of every value (.csv), an SD file (.sdf) or graph6 (.g6)"));

  table_->setObjectName(QStringLiteral("ListTable"));
  table_->setHorizontalHeaderLabels({tr("SMILES")});
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Keeps room for about 40 characters of SMILES when the splitter is dragged.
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
  // Extra width goes to the drawing and its values (index 1), not to the table.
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
  // Follows the current cell, so the arrow keys change the drawing just as a click does. Emptying
  // the table can also bring a row of -1, which selectRow ignores.
  connect(table_, &QTableWidget::currentCellChanged, this, [this](int row) { selectRow(row); });
  connect(exportButton_, &QPushButton::clicked, this, &MoleculeListView::chooseExportFile);
  // Row 0 was already current before the signal was connected, so the seed has to be hidden by
  // hand the first time.
  seedLabel_->hide();
  seed_->hide();
  clear();
}

// Each function captures its own copy of the question, since it runs later and on a worker, when
// the caller's question may be gone. The question is stored as well, which is what question()
// returns.
ListRequest questionListRequest(const Question& question) {
  return {[question] { return moleculeSource(question); },
          [question](std::uint64_t seed) { return sampleSource(question, seed); },
          [question] { return countMolecules(question); }, questionFileStem(question), std::nullopt, question};
}

// Without conditions there is no index to put first, and asked stays empty. The request's question
// keeps its default of nothing, so the view's question() reports none for such a list.
ListRequest indexListRequest(const IndexQuestion& question, const QString& fileStem) {
  std::optional<DegreeIndex> asked;
  if (!question.conditions.empty()) asked = question.conditions.front().index;
  return {[question] { return moleculeSource(question); },
          [question](std::uint64_t seed) { return sampleSource(question, seed); },
          [question] { return countMolecules(question); }, fileStem, asked};
}

// The file stem and first index are read before the request is moved from. The listing then starts
// at once, with the choice, limit and seed standing in the controls.
void MoleculeListView::showRequest(ListRequest request, const QString& title) {
  selected_->setFileStem(request.fileStem + QStringLiteral("-molecule"));
  selected_->setFirstIndex(request.firstIndex);
  request_ = std::move(request);
  titleText_ = title;
  title_->setText(title);
  listAsChosen();
}

const QString& MoleculeListView::title() const { return titleText_; }

// Empty in two cases: nothing has been requested, or the request is not one about the window's
// question.
std::optional<Question> MoleculeListView::question() const {
  return request_ ? request_->question : std::nullopt;
}

void MoleculeListView::listAsChosen() {
  list(choice_->currentIndex() == 1 ? Choice::Sample : Choice::First, limit_->value(),
       static_cast<std::uint64_t>(seed_->value()));
}

// Runs on a worker: it never touches the window.
MoleculeListView::Listing MoleculeListView::makeListing(const ListRequest& request, Choice choice, int limit,
                                                        std::uint64_t seed) {
  Listing listing;
  listing.choice = choice;
  listing.limit = limit;
  listing.seed = seed;
  try {
    const std::unique_ptr<MoleculeSource> source = choice == Choice::First ? request.first() : request.sample(seed);
    // Ends at the limit or when the source has no more: with a limit of 100 and 37 answers, 37
    // molecules are kept.
    while (listing.molecules.size() < static_cast<std::size_t>(limit)) {
      std::optional<Molecule> molecule = source->next();
      if (!molecule) break;
      listing.molecules.push_back(std::move(*molecule));
    }
    // Asked after the loop, since a source that yields nothing does not show by that alone whether
    // it refused or simply ran out. The SMILES and the total are still unset here, so only the
    // molecules need clearing.
    if (!source->refusal().empty()) {
      listing.molecules.clear();
      listing.error = QString::fromStdString(source->refusal());
      return listing;
    }
    listing.stoppedEarly = source->stoppedEarly();
    for (const Molecule& molecule : listing.molecules)
      listing.smiles.append(QString::fromStdString(canonicalSmiles(molecule)));
    // Counting also runs on the worker, after the SMILES are made. If it throws, the handler below
    // gives up the whole list and reports the reason, so a half-made list is never shown.
    listing.total = request.count().count;
  } catch (const std::exception& e) {
    listing.molecules.clear();
    listing.smiles.clear();
    listing.total.reset();
    listing.error = tr("The molecules could not be listed: %1").arg(QString::fromUtf8(e.what()));
  }
  return listing;
}

// Empties the old list before the new one is started, so that nothing of the earlier question can
// be selected or exported meanwhile. Without a request it does nothing.
void MoleculeListView::list(Choice choice, int limit, std::uint64_t seed) {
  if (!request_) return;
  molecules_.clear();
  smiles_.clear();
  table_->setRowCount(0);
  selected_->clear();
  setBusy(true);

  // The worker gets a copy of the request, because request_ may be replaced or reset while it
  // runs, and makeListing is static, so it has no access to the view. Only the second function,
  // run on the window's thread, uses this.
  listing_.start(
      this,
      [request = *request_, choice, limit, seed] { return makeListing(request, choice, limit, seed); },
      [this](const Listing& listing) { showListing(listing); });
}

void MoleculeListView::showListing(const Listing& listing) {
  // molecules_ is still empty at this point, so "Export…" stays disabled; it is enabled further
  // down once molecules are in place.
  setBusy(false);
  if (!listing.error.isEmpty()) {
    status_->setText(listing.error);
    // Sent after a failure too, so whoever waits for the list is always told that the work has
    // ended.
    emit listed();
    return;
  }
  // Must be filled before a cell is made current below, as that leads to selectRow, which reads
  // molecules_.
  molecules_ = listing.molecules;
  smiles_ = listing.smiles;
  table_->setRowCount(static_cast<int>(smiles_.size()));
  for (int row = 0; row < table_->rowCount(); ++row) table_->setItem(row, 0, new QTableWidgetItem(smiles_[row]));
  exportButton_->setEnabled(!molecules_.empty());

  const int shown = moleculeCount();
  const QString total = listing.total ? moleculesText(*listing.total) : QString();
  // The cases go from special to general. With no sample drawn, 37 shown of a total of 37 reads
  // "All 37 molecules", 100 shown of a larger total reads "The first 100 of" that total, and 1 of
  // 1 has its own sentence. An empty list is caught first, or a total of 0 would read "All 0
  // molecules".
  if (shown == 0) {
    status_->setText(tr("No molecule answers the question."));
  } else if (listing.choice == Choice::Sample) {
    // The total is added only when it is known: 20 molecules from seed 7 read "20 drawn at random
    // (seed 7)", with or without "from" and the total.
    QString text = tr("%1 drawn at random (seed %2)").arg(shown).arg(listing.seed);
    if (!total.isEmpty()) text += tr(" from %1").arg(total);
    status_->setText(text + tr(", each molecule as likely as any other; repeats are possible."));
  } else if (listing.total && *listing.total == shown) {
    status_->setText(shown == 1 ? tr("The only molecule answering the question.")
                                : tr("All %1 molecules answering the question.").arg(shown));
  } else if (listing.total) {
    status_->setText(tr("The first %1 of %2, in canonical order.").arg(shown).arg(total));
  } else {
    // Without a total, the text says that more molecules may exist only if the source reported
    // that it stopped early.
    status_->setText(listing.stoppedEarly
                         ? tr("The first %1 molecules, in canonical order; the search stopped there, and more "
                              "may answer the question.")
                               .arg(shown)
                         : tr("The first %1 molecules, in canonical order.").arg(shown));
  }
  // The table was emptied before, so this changes the current cell, and the signal makes selectRow
  // draw the first molecule.
  if (shown > 0) table_->setCurrentCell(0, 0);
  emit listed();
}

// Called both by the table's signal and directly. A direct call for another row moves the table's
// current cell, which calls back here; by then the molecule is already shown and the row is
// current, so the second pass changes nothing. Rows out of range are ignored.
void MoleculeListView::selectRow(int row) {
  if (row < 0 || row >= moleculeCount()) return;
  const Molecule& molecule = molecules_[static_cast<std::size_t>(row)];
  if (selected_->molecule() != molecule) selected_->showMolecule(molecule);
  if (table_->currentRow() != row) table_->setCurrentCell(row, 0);
}

void MoleculeListView::clear() {
  // Dropped first, so that a list still being made cannot fill the view again after it was
  // cleared.
  listing_.drop();
  request_.reset();
  titleText_.clear();
  molecules_.clear();
  smiles_.clear();
  title_->clear();
  table_->setRowCount(0);
  selected_->clear();
  status_->clear();
  // Comes after the request and molecules are gone, since setBusy decides from them that both
  // buttons are to be disabled.
  setBusy(false);
}

// Reads request_ and molecules_ as they stand, so callers change those first. Only becoming busy
// writes the status; when the work ends, the caller sets the text.
void MoleculeListView::setBusy(bool busy) {
  if (busy) status_->setText(tr("Listing…"));
  listButton_->setEnabled(!busy && request_.has_value());
  exportButton_->setEnabled(!busy && !molecules_.empty());
}

QString MoleculeListView::statusText() const { return status_->text(); }

// Returns false so that a caller can store the reason and fail in one statement. The reason stays
// until the next failure, so it is meaningful only right after a false result.
bool MoleculeListView::fail(const QString& reason) {
  error_ = reason;
  return false;
}

bool MoleculeListView::exportList(const QString& path) {
  if (molecules_.empty()) return fail(tr("There is no molecule to export."));
  // Lower case makes "LIST.CSV" count as csv.
  const QString suffix = QFileInfo(path).suffix().toLower();
  const std::optional<ListFormat> format = listFormatNamed(suffix.toStdString());
  // The word graph6 is turned down as a suffix whatever listFormatNamed makes of it; .g6 is the
  // ending for that format.
  if (!format || suffix == QLatin1String("graph6"))
    return fail(tr("%1: unknown list format; use .smi, .csv, .sdf or .g6").arg(path));
  QString problem;
  // fail runs only when saving returned false, and by then problem has been passed to the save for
  // its reason.
  return saveUserFile(path, listFile(*format, molecules_, smiles_, title_->text().toStdString()), &problem) ||
         fail(problem);
}

void MoleculeListView::chooseExportFile() {
  const QStringList filters = {tr("SMILES file (*.smi)"), tr("CSV table with every value (*.csv)"),
                               tr("SD file with coordinates and every value (*.sdf)"),
                               tr("graph6, nauty's format (*.g6)")};
  // Parallel to filters: the suffix for a filter stands at the same position.
  const QStringList suffixes = {QStringLiteral(".smi"), QStringLiteral(".csv"), QStringLiteral(".sdf"),
                                QStringLiteral(".g6")};
  QString chosenFilter = filters.front();
  const QString stem = request_ ? request_->fileStem : QStringLiteral("molecules");
  QString path = QFileDialog::getSaveFileName(this, tr("Export the list"), proposedPath(stem + QStringLiteral(".smi")),
                                              filters.join(QStringLiteral(";;")), &chosenFilter);
  rememberFolder(path);
  if (path.isEmpty()) return;
  // A suffix the user typed wins over the filter. "list" with the CSV filter, at position 1,
  // becomes "list.csv"; a filter that is not found gives -1, which is raised to 0 and so adds
  // ".smi".
  if (QFileInfo(path).suffix().isEmpty()) path += suffixes[std::max<qsizetype>(0, filters.indexOf(chosenFilter))];
  if (!exportList(path)) QMessageBox::warning(this, tr("Export the list"), error_);
}

}  // namespace thornring::ui
