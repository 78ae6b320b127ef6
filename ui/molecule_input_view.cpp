/*
 * Turns a SMILES or a molfile into a molecule or a refusal, and hands the molecule's question to
 * the main window. Typed text, pasted text and opened files go through the two readers, each
 * ending in showMolecule on success or showRefusal on failure. Those two functions alone change
 * molecule_, and they set the drawing, the thorn line and the ask button along with it, so the
 * button is enabled just while a molecule is held. askAboutIt then builds a question from that
 * molecule and the chosen family, fills the form with it and presses the form's button.
 */
#include "ui/molecule_input_view.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <exception>

#include "chem/molecule_reader.h"
#include "core/errors.h"
#include "core/user_file.h"
#include "engine/molecule_question.h"
#include "molecule/thorns.h"
#include "ui/example_view.h"
#include "ui/file_names.h"
#include "ui/form_main.h"
#include "ui/plot_style.h"

namespace thornring::ui {

namespace {

// One row of the family choice. The index goes to questionAbout for every kind, but it tells rows
// apart only among the three EdgeIndex ones.
struct Family {
  const char* caption;
  QuestionKind kind;
  IndexKind index;
};

// The families in the window's own order: vertex options first, then edges.
constexpr std::array<Family, 5> kFamilies = {{
    {"Vertex degrees", QuestionKind::VertexDegree, IndexKind::Zagreb},
    {"Edge types", QuestionKind::EdgeTypes, IndexKind::Zagreb},
    {"Edge index: Zagreb", QuestionKind::EdgeIndex, IndexKind::Zagreb},
    {"Edge index: modified Zagreb", QuestionKind::EdgeIndex, IndexKind::ModifiedZagreb},
    {"Edge index: Randic", QuestionKind::EdgeIndex, IndexKind::Randic},
}};

// The reader's sentences are worded to follow a colon; standing alone they
// start with a capital.
QString sentence(const char* text) {
  // An empty text has no first character to change, so it is returned as it came.
  QString shown = QString::fromUtf8(text);
  if (!shown.isEmpty()) shown[0] = shown[0].toUpper();
  return shown;
}

// Bit number - 1 of the mask stands for the thorn kind with that number: a mask of 5 (binary 101)
// lists the captions of kinds 1 and 3, in catalogue order, and a mask of 0 gives "Thorns: none".
// The caption's length is passed along because its data need not end in a null character.
QString thornCaptions(unsigned mask) {
  QStringList captions;
  for (const ThornKind& kind : kThornCatalogue)
    if ((mask >> (kind.number - 1)) & 1u)
      captions << QString::fromUtf8(kind.caption.data(), static_cast<qsizetype>(kind.caption.size()));
  return captions.isEmpty() ? QObject::tr("Thorns: none") : QObject::tr("Thorns: %1").arg(captions.join(", "));
}

}  // namespace

namespace {
// The refused molecule's drawing, as large as the example pane draws.
constexpr int kPictureWidth = 600;
constexpr int kPictureHeight = 450;
}  // namespace

namespace {
// A function and not a constant, so that the translation is looked up when the text is needed, not
// during static initialisation.
QString kSmilesPlaceholder() { return QObject::tr("Paste a SMILES, e.g. CC1CCCCCCCC1"); }
}  // namespace

// Qt::Window makes this a separate window although it has a parent; the form still owns it and
// deletes it with its other children.
MoleculeInputView::MoleculeInputView(FormMain* form)
    : QWidget(form, Qt::Window),
      form_(form),
      smilesField_(new QLineEdit(this)),
      readButton_(new QPushButton(tr("Read"), this)),
      molfileButton_(new QPushButton(tr("Open molfile…"), this)),
      message_(new QLabel(this)),
      thorns_(new QLabel(this)),
      example_(new ExampleView(this)),
      family_(new QComboBox(this)),
      askButton_(new QPushButton(tr("Ask about it"), this)) {
  // addMoleculeInput finds an existing view by this name; if the two names differed, each click on
  // its button would build another view.
  setObjectName(QStringLiteral("MoleculeInputView"));
  setWindowTitle(tr("Start from a molecule"));
  smilesField_->setObjectName(QStringLiteral("MoleculeSmilesInput"));
  smilesField_->setPlaceholderText(kSmilesPlaceholder());
  // Longer than the reader takes, so that a longer paste is refused in words, never cut short unseen.
  smilesField_->setMaxLength(static_cast<int>(kMaxSmilesLength) + 1);
  readButton_->setObjectName(QStringLiteral("MoleculeRead"));
  molfileButton_->setObjectName(QStringLiteral("MoleculeOpenMolfile"));
  message_->setObjectName(QStringLiteral("MoleculeMessage"));
  message_->setTextFormat(Qt::PlainText);
  message_->setWordWrap(true);
  message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  thorns_->setObjectName(QStringLiteral("MoleculeThorns"));
  thorns_->setTextFormat(Qt::PlainText);
  example_->setObjectName(QStringLiteral("MoleculeExampleView"));
  family_->setObjectName(QStringLiteral("MoleculeFamily"));
  // Rows are added in the order of kFamilies, so a row's position is also its index in the array,
  // which askAboutIt relies on.
  for (const Family& family : kFamilies) family_->addItem(tr(family.caption));
  askButton_->setObjectName(QStringLiteral("MoleculeAsk"));
  askButton_->setToolTip(tr("Fill the main window's question from the molecule and ask it"));

  auto* input = new QHBoxLayout;
  // Named apart from the canonical SMILES the values come with below.
  auto* inputLabel = new QLabel(tr("SMILES to read:"), this);
  inputLabel->setBuddy(smilesField_);
  input->addWidget(inputLabel);
  input->addWidget(smilesField_, 1);
  input->addWidget(readButton_);
  input->addWidget(molfileButton_);
  auto* ask = new QHBoxLayout;
  ask->addWidget(thorns_, 1);
  ask->addWidget(new QLabel(tr("Question:"), this));
  ask->addWidget(family_);
  ask->addWidget(askButton_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(input);
  // The message keeps two lines whether it says anything or not, so that
  // a refusal never takes room from the values table (a longer one scrolls).
  layout->addWidget(inLinesOfItsOwn(message_, 2));
  layout->addWidget(example_, 1);
  layout->addLayout(ask);

  connect(smilesField_, &QLineEdit::returnPressed, this, &MoleculeInputView::readTypedSmiles);
  connect(readButton_, &QPushButton::clicked, this, &MoleculeInputView::readTypedSmiles);
  connect(molfileButton_, &QPushButton::clicked, this, &MoleculeInputView::chooseMolfile);
  connect(askButton_, &QPushButton::clicked, this, &MoleculeInputView::askAboutIt);
  // Starts in the state of a refusal without words: no molecule, an empty drawing and "Ask about
  // it" disabled.
  showRefusal({});
}

// Both a line break and the "M  END" line are required before the text counts as a molfile. A
// ClassRefusal has its own handler because it also supplies what the highlighted drawing needs;
// other failures show words alone. Showing happens inside the try too, so an exception from it
// ends in showRefusal, which drops the molecule again.
bool MoleculeInputView::readSmiles(const QString& smiles) {
  // A molfile pasted whole is read as one.
  if (smiles.contains(QLatin1Char('\n')) && smiles.contains(QLatin1String("M  END"))) return readMolfileText(smiles.toStdString());
  try {
    showMolecule(thornring::readSmiles(smiles.toStdString()));
    return true;
  } catch (const ClassRefusal& e) {
    showRefusal(sentence(e.what()), refusalDrawingSvg(smiles.toStdString(), false, e, kPictureWidth, kPictureHeight));
  } catch (const InputError& e) {
    showRefusal(sentence(e.what()));
  } catch (const std::exception& e) {
    showRefusal(tr("The SMILES could not be read: %1").arg(QString::fromUtf8(e.what())));
  }
  return false;
}

bool MoleculeInputView::readMolfile(const QString& path) {
  // The input names the file read, not the SMILES typed before it.
  smilesField_->clear();
  // A placeholder is visible only in an empty field, hence the clearing first. It stays until
  // readTypedSmiles puts the SMILES hint back.
  smilesField_->setPlaceholderText(tr("Molfile: %1").arg(QFileInfo(path).fileName()));
  std::string text;
  try {
    // Through the guard on named files: a FIFO or a device never stalls the window.
    text = readUserFile(QFile::encodeName(path).toStdString(), kMaxMolfileBytes);
  } catch (const InputError& e) {
    // A file that cannot be read also removes the molecule shown before, so the window never pairs
    // the new file's name with an older molecule.
    showRefusal(sentence(e.what()));
    return false;
  }
  return readMolfileText(text);
}

// Reached from an opened file and from a pasted molfile alike. The handlers mirror those of
// readSmiles; the true passed to refusalDrawingSvg says that the text is a molfile, where
// readSmiles passes false.
bool MoleculeInputView::readMolfileText(const std::string& text) {
  try {
    showMolecule(thornring::readMolfile(text));
    return true;
  } catch (const ClassRefusal& e) {
    showRefusal(sentence(e.what()), refusalDrawingSvg(text, true, e, kPictureWidth, kPictureHeight));
  } catch (const InputError& e) {
    showRefusal(sentence(e.what()));
  } catch (const std::exception& e) {
    showRefusal(tr("The molfile could not be read: %1").arg(QString::fromUtf8(e.what())));
  }
  return false;
}

// The position must be a row of kFamilies, 0 to 4, since askAboutIt uses the current row as an
// array index unchecked.
void MoleculeInputView::chooseFamily(int position) { family_->setCurrentIndex(position); }

void MoleculeInputView::askAboutIt() {
  if (!molecule_) return;
  const Family& family = kFamilies[static_cast<std::size_t>(family_->currentIndex())];
  Question question;
  try {
    question = questionAbout(*molecule_, family.kind, family.index);
  } catch (const InputError& e) {
    // Only the message changes here: the molecule, its drawing and the button stay, so another
    // family can be tried on the same molecule.
    showMessage(tr("%1; it cannot be asked about in the window.").arg(sentence(e.what())));
    return;
  }
  showMessage({});
  // The form must hold the question before its button is pressed, because the click takes no
  // question of its own. Raising the form comes last and brings the answer in front of this
  // window.
  form_->showQuestion(question);
  form_->Bttn_Click();
  form_->raise();
  form_->activateWindow();
}

QString MoleculeInputView::message() const { return message_->text(); }

void MoleculeInputView::readTypedSmiles() {
  // Undoes the file name that readMolfile may have left as placeholder, so that emptying the field
  // shows the hint again.
  smilesField_->setPlaceholderText(kSmilesPlaceholder());
  readSmiles(smilesField_->text());
}

void MoleculeInputView::chooseMolfile() {
  const QString path = QFileDialog::getOpenFileName(this, tr("Open molfile"), proposedPath(QString()),
                                                    tr("MDL molfile (*.mol *.sdf);;All files (*)"));
  rememberFolder(path);
  // A cancelled dialog gives an empty path, and the molecule shown before then stays.
  if (!path.isEmpty()) readMolfile(path);
}

// Keeps its own copy of the molecule for askAboutIt and clears any earlier refusal.
void MoleculeInputView::showMolecule(const Molecule& molecule) {
  molecule_ = molecule;
  showMessage({});
  thorns_->setText(thornCaptions(molecule.invariants().thornMask));
  example_->showMolecule(molecule);
  askButton_->setEnabled(true);
}

// Without a drawing the example pane is emptied, so that no earlier molecule stays beside the
// message. The constructor calls this with an empty message to set the starting state.
void MoleculeInputView::showRefusal(const QString& message, const std::string& highlightedSvg) {
  molecule_.reset();
  showMessage(message);
  thorns_->clear();
  if (highlightedSvg.empty()) example_->clear();
  else example_->showPicture(QByteArray::fromStdString(highlightedSvg));
  askButton_->setEnabled(false);
}

void MoleculeInputView::showMessage(const QString& message) {
  message_->setText(message);
}

// The help topic on starting from a molecule.
constexpr int kMoleculeTopic = 1022;

void addMoleculeInput(FormMain& form) {
  auto* button = new QToolButton(form.menuBar());
  button->setObjectName(QStringLiteral("MoleculeInputButton"));
  button->setText(QObject::tr("Molecule…"));
  button->setToolTip(QObject::tr("Start from a molecule: paste a SMILES or open a molfile, see its values, ask about it"));
  button->setAutoRaise(true);
  form.menuBar()->setCornerWidget(button, Qt::TopRightCorner);
  // The view is built at the first click and only shown again afterwards, so its text and molecule
  // survive closing the window, and its keys are attached once. The form is the connection's
  // context, which ends the connection before the captured reference could dangle.
  QObject::connect(button, &QToolButton::clicked, &form, [&form] {
    auto* view = form.findChild<MoleculeInputView*>(QStringLiteral("MoleculeInputView"));
    if (!view) {
      view = new MoleculeInputView(&form);
      form.attachWindowKeys(view, kMoleculeTopic);
    }
    view->show();
    view->raise();
    view->activateWindow();
  });
}

}  // namespace thornring::ui
