#pragma once
// The molecules answering a question, listed: their canonical SMILES, the
// drawing and values of the one selected, and export of the list as a SMILES
// file or a CSV table of every value. Listing can take seconds, so the list
// is made on a worker thread; a list for a question no longer shown is dropped.

#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/question.h"
#include "count/question_count.h"
#include "engine/index/questions.h"
#include "molecule/degree_index.h"
#include "molecule/molecule.h"
#include "ui/latest_result.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace thornring::ui {

class ExampleView;

// Where a list's molecules come from: each of them checked against its
// question by the source, in canonical order or drawn at random, and how
// many there are in all. Called on a worker thread.
struct ListRequest {
  std::function<std::unique_ptr<MoleculeSource>()> first;
  std::function<std::unique_ptr<MoleculeSource>(std::uint64_t seed)> sample;
  std::function<CountResult()> count;
  QString fileStem;  // what export proposes to name the files
  // The index the list was asked about: its value leads the values table.
  std::optional<DegreeIndex> firstIndex = {};
  // The window's question, when the list is of one.
  std::optional<Question> question = {};
};

// The molecules of the window's question.
ListRequest questionListRequest(const Question& question);
// The molecules of a question about any index; the value of its first
// condition's index leads the values table.
ListRequest indexListRequest(const IndexQuestion& question, const QString& fileStem);

class MoleculeListView : public QWidget {
  Q_OBJECT

 public:
  enum class Choice { First, Sample };

  // How many molecules a list may hold: enough to page through, few enough
  // to draw their SMILES within a few seconds.
  static constexpr int kMaxListed = 10000;
  static constexpr int kDefaultListed = 100;

  explicit MoleculeListView(QWidget* parent = nullptr);

  // Lists the molecules of a request (the window's question, a question about
  // any index, the extremes of one size, a pair of values), described by
  // `title`, with the choice made in the window.
  void showRequest(ListRequest request, const QString& title);
  // The first `limit` molecules in canonical order, or `limit` drawn at
  // random from the seed, for the question shown.
  void list(Choice choice, int limit, std::uint64_t seed = 1);
  void clear();

  // The window's question listed, if the list is of one.
  std::optional<Question> question() const;
  const QString& title() const;
  int moleculeCount() const { return static_cast<int>(molecules_.size()); }
  const QStringList& smiles() const { return smiles_; }
  const std::vector<Molecule>& molecules() const { return molecules_; }
  // Shows the molecule of a row (0-based) in the pane beside the list.
  void selectRow(int row);
  ExampleView* selectedView() const { return selected_; }
  QString statusText() const;

  // Writes the list; the format follows the suffix: ".smi" (one SMILES and
  // its number a line) or ".csv" (a header, then the SMILES and every value).
  // False with the reason in errorString() when it cannot.
  bool exportList(const QString& path);
  const QString& errorString() const { return error_; }

 signals:
  // The list of the question shown is in place (or its refusal is shown).
  void listed();

 private:
  struct Listing;
  static Listing makeListing(const ListRequest& request, Choice choice, int limit, std::uint64_t seed);

  void listAsChosen();
  void showListing(const Listing& listing);
  void setBusy(bool busy);
  void chooseExportFile();
  bool fail(const QString& reason);

  QLabel* title_;
  QComboBox* choice_;
  QSpinBox* limit_;
  QLabel* seedLabel_;
  QSpinBox* seed_;
  QPushButton* listButton_;
  QLabel* status_;
  QTableWidget* table_;
  ExampleView* selected_;
  QPushButton* exportButton_;

  std::optional<ListRequest> request_;
  QString titleText_;
  std::vector<Molecule> molecules_;
  QStringList smiles_;
  QString error_;
  // Counts the lists started and the clearings: a worker's result is used
  // only if nothing came since it was started.
  LatestResult listing_;
};

}  // namespace thornring::ui
