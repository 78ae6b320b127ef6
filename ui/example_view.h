#pragma once
// The example pane: one molecule that answers a question, drawn, with its
// canonical SMILES and every value the window asks about, and the ways to take
// it elsewhere (clipboard, picture, molfile). Drawing a large molecule takes
// longer than the window may stall, so the drawing and the SMILES are made on
// a worker thread; a result for a molecule no longer shown is dropped.

#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

#include "molecule/value_table.h"
#include "molecule/molecule.h"
#include "ui/latest_result.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSvgWidget;
class QTableWidget;

namespace thornring::ui {

class ExampleView : public QWidget {
  Q_OBJECT

 public:
  explicit ExampleView(QWidget* parent = nullptr);

  // The values appear at once; the drawing and the SMILES when drawn() is
  // emitted.
  void showMolecule(const Molecule& molecule);
  void clear();
  // A drawing without a molecule of the class (one refused, its faults
  // highlighted): no values, nothing to save.
  void showPicture(const QByteArray& svg);

  const std::optional<Molecule>& molecule() const { return molecule_; }
  // Empty until the molecule shown is drawn.
  const QString& smiles() const { return smiles_; }

  void copySmiles() const;

  // The index a list was asked about: its value leads the values table
  // (none: the table's own order).
  void setFirstIndex(const std::optional<DegreeIndex>& index);

  // What the save dialogs name the files: "randic-20v-9.57" gives
  // "randic-20v-9.57.svg" and ".mol"; "example" unless set.
  void setFileStem(const QString& stem);

  // Each writes a file for the molecule shown, and returns false with the
  // reason in errorString() when nothing is shown or the file cannot be
  // written. The picture's format follows the file's suffix: "svg" for the
  // drawing itself, or any raster format Qt writes, such as "png".
  bool savePicture(const QString& path);
  bool saveMolfile(const QString& path);
  const QString& errorString() const { return error_; }

 signals:
  // The drawing and the canonical SMILES of the molecule shown are in place.
  void drawn();

 protected:
  // A new font or style (the window it is put in may bring one) sizes the values table anew.
  void changeEvent(QEvent* event) override;

 private:
  struct Depiction;
  static Depiction depict(const Molecule& molecule);

  void setRows(const std::vector<MoleculeValue>& rows);
  void fitValueTable();
  void fillValues(const Molecule& molecule);
  void showDepiction(const Depiction& depiction);
  void setBusy(bool busy);
  QByteArray currentSvg() const;
  bool fail(const QString& reason);
  void choosePictureFile();
  void chooseMolfile();

  QSvgWidget* drawing_;
  QLineEdit* smilesField_;
  QPushButton* copyButton_;
  QTableWidget* values_;
  QLabel* status_;
  QPushButton* savePictureButton_;
  QPushButton* saveMolfileButton_;

  std::optional<Molecule> molecule_;
  std::optional<DegreeIndex> firstIndex_;
  QString smiles_;
  QByteArray svg_;
  QString error_;
  QString fileStem_ = QStringLiteral("example");
  // Counts the molecules shown and the clearings: a worker's result carries
  // the count it was started at, and is used only if nothing came since.
  LatestResult depicting_;
};

}  // namespace thornring::ui
