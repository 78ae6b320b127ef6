#pragma once
// Starting from a molecule the chemist already has: a SMILES pasted or a
// molfile opened, read by RDKit and checked against the class. The view shows
// why a molecule is not of the class, or its drawing, canonical SMILES,
// values and thorn kinds; "Ask about it" puts the molecule's question of the
// chosen family into the main window and asks it there.

#include <QString>
#include <QWidget>

#include <optional>
#include <string>

#include "core/index_kind.h"
#include "core/question.h"
#include "molecule/molecule.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace thornring::ui {

class ExampleView;
class FormMain;

class MoleculeInputView : public QWidget {
  Q_OBJECT

 public:
  // A window of its own, owned by the form whose question it fills.
  explicit MoleculeInputView(FormMain* form);

  // Each shows the molecule read, or the message why there is none, and
  // returns whether a molecule was read.
  bool readSmiles(const QString& smiles);
  bool readMolfile(const QString& path);
  // A molfile's text, as opened or pasted.
  bool readMolfileText(const std::string& text);

  // The family "Ask about it" uses: 0 vertex degrees, 1 edge types, 2 ... 4
  // edge index Zagreb, modified Zagreb, Randic (the order of the choice).
  void chooseFamily(int position);
  // Fills the form with the molecule's question and asks it; a molecule
  // whose values lie beyond the window's lists gets a message instead.
  void askAboutIt();

  const std::optional<Molecule>& molecule() const { return molecule_; }
  // The message shown: why the text was refused, or why it cannot be asked.
  QString message() const;
  ExampleView* exampleView() const { return example_; }

 private:
  void readTypedSmiles();
  void chooseMolfile();
  void showMolecule(const Molecule& molecule);
  // The message, and where the refusal names atoms, the molecule drawn with them highlighted.
  void showRefusal(const QString& message, const std::string& highlightedSvg = {});
  void showMessage(const QString& message);

  FormMain* form_;
  QLineEdit* smilesField_;
  QPushButton* readButton_;
  QPushButton* molfileButton_;
  QLabel* message_;
  QLabel* thorns_;
  ExampleView* example_;
  QComboBox* family_;
  QPushButton* askButton_;
  std::optional<Molecule> molecule_;
};

// Puts a "Molecule…" button in the corner of the form's menu bar, beside and
// apart from its one menu item; the view is made when it is first opened.
void addMoleculeInput(FormMain& form);

}  // namespace thornring::ui
