// Starting from a molecule: a SMILES pasted into the view is read and shown
// with its values and thorn kinds, "Ask about it" fills the main window's
// lists and thorn boxes with the molecule's question of the chosen family and
// the real engines answer yes; refusals show the reader's message.

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QAction>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QToolButton>

#include <sys/stat.h>

#include <fstream>

#include "chem/rdkit_adapter.h"
#include "engine/dispatch.h"
#include "engine/molecule_question.h"
#include "ui/example_view.h"
#include "help_viewer/help_file.h"
#include "ui/molecule_input_view.h"
#include "window_under_test.h"

using thornring::IndexKind;
using thornring::Molecule;
using thornring::QuestionKind;
using thornring::RingVertex;
using thornring::ui::MoleculeInputView;

namespace {

// The window with the real engines behind its button.
struct AnsweringWindow : WindowUnderTest {
  // The base part, with its form, is built before this body runs, so the answerer can be set here.
  // Questions asked in the window then go to the engines, not to a canned reply.
  AnsweringWindow() {
    form->setAnswerer([](const thornring::Question& q) { return thornring::answer(q); });
  }

  // Goes the way a user goes, by a click on the corner button, and then looks for the view among
  // the form's children. The result is null when there is no such button or view. A further call
  // clicks again and gives the same view.
  MoleculeInputView* openView() {
    auto* button = qobject_cast<QToolButton*>(form->menuBar()->cornerWidget(Qt::TopRightCorner));
    if (!button) return nullptr;
    QTest::mouseClick(button, Qt::LeftButton);
    return form->findChild<MoleculeInputView*>("MoleculeInputView");
  }

  QString listText(const char* name) const { return find<QComboBox>(name)->currentText(); }
};

void paste(MoleculeInputView& view, const QString& smiles) {
  auto* field = view.findChild<QLineEdit*>("MoleculeSmilesInput");
  // setText replaces what was in the field, and the Return key sets off the reading, so the
  // field's own wiring is tested as well.
  field->setText(smiles);
  QTest::keyClick(field, Qt::Key_Return);
}

// Looks for the caption in the first column and gives the text of the second. A missing row gives
// a text that names the caption, so a failed comparison says what was missing, and an empty result
// means that the row is there but has no value.
QString valueOf(const MoleculeInputView& view, const QString& caption) {
  const auto* table = view.exampleView()->findChild<QTableWidget*>("ExampleValues");
  for (int row = 0; row < table->rowCount(); ++row)
    if (table->item(row, 0)->text() == caption) return table->item(row, 1)->text();
  return QStringLiteral("no row ") + caption;
}

// Lets the drawing workers finish before the window goes.
void settle() {
  // The order matters: first the workers end, then the events they have posted are delivered while
  // the view is still alive.
  QThreadPool::globalInstance()->waitForDone();
  QCoreApplication::processEvents();
}

}  // namespace

// Each test builds its own window and view, so nothing read in one test is left for the next.
// Tests that have read a molecule end with settle, before the window is destroyed.
class MoleculeInputTest : public QObject {
  Q_OBJECT

 private slots:
  void theMenuBarKeepsItsItemsAndGainsACornerButton() {
    AnsweringWindow w;
    const QList<QAction*> items = w.form->menuBar()->actions();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0]->objectName(), QString("MnuHelp"));
    QCOMPARE(items[1]->objectName(), QString("MnuIndexQuestions"));
    auto* button = qobject_cast<QToolButton*>(w.form->menuBar()->cornerWidget(Qt::TopRightCorner));
    QVERIFY(button);
    QCOMPARE(button->objectName(), QString("MoleculeInputButton"));
    // Looked for before the first click, as the view must not exist until then.
    QVERIFY(!w.form->findChild<MoleculeInputView*>());  // made when first opened
    MoleculeInputView* view = w.openView();
    QVERIFY(view);
    QVERIFY(view->isVisible());
    QCOMPARE(w.openView(), view);  // one view, reused
  }

  void pastedSmilesShowsItsValuesAndThorns() {
    AnsweringWindow w;
    MoleculeInputView& view = *w.openView();
    paste(view, "C1CCCCCCCC1C");
    QVERIFY(view.molecule());
    // The SMILES puts the methyl on the last ring atom, the molecule here on the first of nine
    // ring vertices, so the comparison cannot depend on where the numbering starts.
    QVERIFY(view.molecule()->sameMoleculeAs(Molecule({{1}, {}, {}, {}, {}, {}, {}, {}, {}})));
    QCOMPARE(view.message(), QString());
    QCOMPARE(view.findChild<QLabel*>("MoleculeThorns")->text(), QString("Thorns: Methyl-thorn"));
    // The ten bonds join degrees 1 and 3 once, 2 and 3 twice, and 2 and 2 seven times. The Randic
    // index is 1/√3 + 2/√6 + 7/2 = 4.893847, shown by the window as 4.90. M1 is 1 + 9 + 8·4 = 42,
    // and the Zagreb index is 3 + 2·6 + 7·4 = 43.
    QCOMPARE(valueOf(view, "Randic index"), QString("4.90"));
    QCOMPARE(valueOf(view, "Randic index, exact"), QString("4.893847"));
    QCOMPARE(valueOf(view, "Zagreb M1 index"), QString("42"));
    QCOMPARE(valueOf(view, "Zagreb index"), QString("43"));
    QVERIFY(view.findChild<QPushButton*>("MoleculeAsk")->isEnabled());
    // At the window's own size the values table lies over neither the input
    // nor the SMILES and its Copy button.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The widgets may sit in different parents, so their rectangles are brought into the view's
    // coordinates before they are compared.
    const auto placed = [&](const QWidget* widget) { return QRect(widget->mapTo(&view, QPoint(0, 0)), widget->size()); };
    const auto* table = view.findChild<QTableWidget*>("ExampleValues");
    for (const char* other : {"MoleculeSmilesInput", "MoleculeRead", "ExampleSmiles", "ExampleCopySmiles"}) {
      const auto* widget = view.findChild<QWidget*>(QString::fromLatin1(other));
      QVERIFY(widget && widget->isVisible());
      QVERIFY2(!placed(table).intersects(placed(widget)), other);
    }
    settle();
  }

  void askingFillsTheWindowAndAnswersYes_data() {
    QTest::addColumn<QString>("smiles");
    // The family is the position in the view's family list: 0 vertex degrees, 1 edge types, 2
    // Zagreb, 3 modified Zagreb, 4 Randic.
    QTest::addColumn<int>("family");
    QTest::newRow("methylcyclononane, Randic") << "CC1CCCCCCCC1" << 4;
    QTest::newRow("methylcyclononane, vertex degrees") << "CC1CCCCCCCC1" << 0;
    QTest::newRow("tert-butyl and ethyl, edge types") << "CC(C)(C)C1CCC(CC)C1" << 1;
    QTest::newRow("sec-butyl and isobutyl, Zagreb") << "CCC(C)C1CC(CC(C)C)C1" << 2;
    QTest::newRow("two propyls on one carbon, modified Zagreb") << "CCCC1(CCC)CCCC1" << 3;
    QTest::newRow("butyl and isopropyl, Randic") << "CCCCC1CCC(C(C)C)CC1" << 4;
  }

  void askingFillsTheWindowAndAnswersYes() {
    QFETCH(QString, smiles);
    QFETCH(int, family);
    AnsweringWindow w;
    MoleculeInputView& view = *w.openView();
    paste(view, smiles);
    QVERIFY2(view.molecule(), qPrintable(view.message()));
    view.findChild<QComboBox*>("MoleculeFamily")->setCurrentIndex(family);
    QTest::mouseClick(view.findChild<QPushButton*>("MoleculeAsk"), Qt::LeftButton);
    QCOMPARE(w.answer(), QString("Yes, there is."));
    QVERIFY(w.problems.isEmpty());
    // Both arrays are indexed by family and have to keep the order of the family list. Families 0
    // and 1 ask about no edge index, but questionAbout takes one in each case, so Zagreb fills
    // their places.
    constexpr QuestionKind kinds[] = {QuestionKind::VertexDegree, QuestionKind::EdgeTypes, QuestionKind::EdgeIndex,
                                      QuestionKind::EdgeIndex, QuestionKind::EdgeIndex};
    constexpr IndexKind indices[] = {IndexKind::Zagreb, IndexKind::Zagreb, IndexKind::Zagreb,
                                     IndexKind::ModifiedZagreb, IndexKind::Randic};
    // A yes alone could belong to another question. The question read back from the window's lists
    // and boxes must therefore equal the one built straight from the molecule.
    QCOMPARE(w.form->readQuestion(), thornring::questionAbout(*view.molecule(), kinds[family], indices[family]));
    settle();
  }

  // Methylcyclononane asked as Randic: the lists show 10 vertices and 4.90,
  // and only the methyl box is ticked.
  void theListsAndThornBoxesShowTheMolecule() {
    AnsweringWindow w;
    MoleculeInputView& view = *w.openView();
    paste(view, "CC1CCCCCCCC1");
    view.chooseFamily(4);
    view.askAboutIt();
    QCOMPARE(w.answer(), QString("Yes, there is."));
    QVERIFY(w.find<QAbstractButton>("OERandic")->isChecked());
    QCOMPARE(w.listText("CERandicNV"), QString("10"));
    // The index is spread over two lists: 4.90 is 4 in the one for the whole part and 90 in the
    // one for the hundredths.
    QCOMPARE(w.listText("CERandic1"), QString("4"));
    QCOMPARE(w.listText("CERandic2"), QString("90"));
    for (int kind = 1; kind <= 8; ++kind)
      QCOMPARE(w.find<QCheckBox>(qPrintable(QString("XT%1").arg(kind)))->isChecked(), kind == 1);

    // The second question is asked from the same view, without reading the molecule again, and has
    // to switch the window from the edge family to the vertex family.
    view.chooseFamily(0);
    view.askAboutIt();
    QCOMPARE(w.answer(), QString("Yes, there is."));
    // One vertex has degree 1, eight have degree 2 and one has degree 3, which makes 10 vertices.
    // Their squares add up to 1 + 8·4 + 9 = 42.
    QCOMPARE(w.listText("CN1"), QString("1"));
    QCOMPARE(w.listText("CN2"), QString("8"));
    QCOMPARE(w.listText("CN3"), QString("1"));
    QCOMPARE(w.listText("CVNV"), QString("10"));
    QCOMPARE(w.listText("CVZg"), QString("42"));
    // The vertex question uses all four conditions, so each of their boxes must have been ticked.
    for (const char* box : {"XVTypes", "XVNV", "XVZg", "XVModZg"}) QVERIFY(w.find<QCheckBox>(box)->isChecked());
    settle();
  }

  void refusalsShowTheReadersMessage_data() {
    QTest::addColumn<QString>("smiles");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("drawn");  // refused for what it is: drawn, the faulty atoms highlighted
    QTest::newRow("aromatic") << "c1ccccc1"
                              << "The bond between atoms 1 and 2 is an aromatic bond: every bond must be single" << true;
    // Messages count atoms from 1 in the order of the SMILES, so the oxygen is atom 2.
    QTest::newRow("ether") << "COC1CC1" << "Atom 2 (O) is not carbon: every atom must be a carbon" << true;
    // Seven atoms with eight bonds make 8 - 7 + 1 = 2 rings.
    QTest::newRow("bicyclic") << "C1CC2CCC1C2" << "The molecule has 2 rings: it must have exactly one ring" << true;
    // Atoms 1 to 5 are the chain and atoms 6 to 8 the ring. The branch is described from the ring
    // outwards, so it starts at atom 5, the neighbour of ring atom 6.
    QTest::newRow("no thorn") << "CCCCCC1CC1"
                              << "The branch on ring atom 6 (C) starting at atom 5 is a branch of 5 carbons, a chain: "
                                 "none of the eight thorn kinds, which have one to four carbons" << true;
    QTest::newRow("two molecules") << "CC.C1CC1" << "The input holds 2 separate molecules: give one molecule" << true;
    QTest::newRow("unreadable") << "C1CC(" << "RDKit cannot read 'C1CC(' as a SMILES: syntax error" << false;
    QTest::newRow("a letter RDKit would stop at")
        << QString::fromUtf8("C\u00e9C1CC1")
        << QString::fromUtf8("Character 2 ('\u00e9') cannot be part of a SMILES (a name may follow the SMILES after a blank)")
        << false;
    // The ring has 2001 atoms, the first one and 2000 more, well over the limit of 1000. It is
    // refused for its size and not drawn.
    QTest::newRow("a ring of two thousand")
        << "C1" + QString(2000, 'C') + "1"
        << "The SMILES has more than 1000 atoms: molecules are read up to 1000 atoms, and those of the class have a "
           "few hundred at most"
        << false;
  }

  void refusalsShowTheReadersMessage() {
    QFETCH(QString, smiles);
    QFETCH(QString, message);
    QFETCH(bool, drawn);
    AnsweringWindow w;
    MoleculeInputView& view = *w.openView();
    // A good molecule is read first, so that the checks below show it being removed and not just a
    // view that was empty from the start.
    paste(view, "C1CC1");
    QVERIFY(view.molecule());
    paste(view, smiles);
    QVERIFY(!view.molecule());
    QCOMPARE(view.message(), message);
    // A molecule refused for what it is is drawn, its faults highlighted; no
    // values are shown for it, and nothing is left of the one before.
    QCOMPARE(view.exampleView()->findChild<QSvgWidget*>("ExampleDrawing")->renderer()->isValid(), drawn);
    // The row itself must remain: were it gone, valueOf would give "no row n2" and not an empty
    // text.
    QCOMPARE(valueOf(view, "n2"), QString());
    QVERIFY(!view.findChild<QPushButton*>("MoleculeAsk")->isEnabled());
    QVERIFY(!view.exampleView()->molecule());
    QCOMPARE(view.findChild<QLabel*>("MoleculeThorns")->text(), QString());
    settle();
  }

  // The SMILES typed in and the canonical SMILES shown are labelled apart.
  void theTwoSmilesFieldsAreNamedApart() {
    AnsweringWindow w;
    MoleculeInputView& view = *w.openView();
    QString input, output;
    // A label belongs to a field through its buddy, so the labels are found by the fields they
    // serve and not by their own names or places.
    for (const QLabel* label : view.findChildren<QLabel*>()) {
      if (!label->buddy()) continue;
      if (label->buddy()->objectName() == "MoleculeSmilesInput") input = label->text();
      if (label->buddy()->objectName() == "ExampleSmiles") output = label->text();
    }
    // Either text stays empty if its field has no label, and two missing labels would otherwise be
    // compared as if they were found.
    QVERIFY(!input.isEmpty() && !output.isEmpty());
    QVERIFY2(input != output, qPrintable(input));
    QVERIFY(output.contains("Canonical"));
  }

  // At the window's own size every row of the values stays in sight, before
  // and after a refusal whose message takes two lines: the message has its
  // room from the start. The drawing's white sheet fills its whole pane.
  void aRefusalTakesNoRoomFromTheValues_data() {
    QTest::addColumn<QString>("refused");
    QTest::newRow("drawn, a long message") << "CCCCCC1CC1";
    QTest::newRow("unreadable") << "C1CC(";
  }
  void aRefusalTakesNoRoomFromTheValues() {
    QFETCH(QString, refused);
    AnsweringWindow w;
    MoleculeInputView& view = *w.openView();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The screen off screen is too small for the window's own size; it is given it here.
    view.resize(view.sizeHint());
    const auto* table = view.findChild<QTableWidget*>("ExampleValues");
    // Two conditions, as either could fail alone: there is no scroll bar, and the last row lies
    // whole within the viewport. The item's rectangle is already in the viewport's coordinates, so
    // it needs no mapping.
    const auto allRowsInSight = [&] {
      const QRect last = table->visualItemRect(table->item(table->rowCount() - 1, 1));
      return !table->verticalScrollBar()->isVisible() && table->viewport()->rect().contains(last);
    };
    paste(view, "CC1CCCCCCCC1");
    // Gives the layout time to take up the new contents before places are measured.
    QTest::qWait(50);
    QVERIFY(allRowsInSight());
    paste(view, refused);
    QVERIFY(!view.message().isEmpty());
    QTest::qWait(50);
    QVERIFY(allRowsInSight());

    // A good molecule after the refusal must get its values and drawing back.
    paste(view, "CC1CCCCCCCC1");
    auto* drawing = view.exampleView()->findChild<QSvgWidget*>("ExampleDrawing");
    // The drawing is made by a worker and arrives later, so this waits for it, up to the macro's
    // time limit.
    QTRY_VERIFY(drawing->renderer()->isValid());
    // Corners of a tiny picture would be white too, so the drawing must first have a fair part of
    // the pane's height.
    QVERIFY(drawing->height() >= table->height() / 2);
    const QImage sheet = drawing->grab().toImage();
    // The corners are taken one pixel in from the edge, so a frame one pixel wide would not be
    // mistaken for the sheet.
    for (const QPoint corner : {QPoint(1, 1), QPoint(sheet.width() - 2, 1), QPoint(1, sheet.height() - 2),
                                QPoint(sheet.width() - 2, sheet.height() - 2)})
      QCOMPARE(sheet.pixelColor(corner), QColor(Qt::white));
    settle();
  }

  void aMoleculeBeyondTheListsIsNotAsked() {
    AnsweringWindow w;
    MoleculeInputView& view = *w.openView();
    // A bare ring of 101 vertices is one more than the lists offer. The view reads it without
    // complaint; the limit applies to asking.
    QVERIFY(view.readSmiles(QString::fromStdString(Molecule(std::vector<RingVertex>(101)).smiles())));
    // Question and answer are kept to show that the refusal leaves the window untouched, with no
    // list filled halfway.
    const thornring::Question before = w.form->readQuestion();
    const QString answerBefore = w.answer();
    view.chooseFamily(0);
    view.askAboutIt();
    QCOMPARE(view.message(), QString("The molecule's number of vertices is 101, beyond the window's lists, which go "
                                     "up to 100; it cannot be asked about in the window."));
    QVERIFY(w.form->readQuestion() == before);
    QCOMPARE(w.answer(), answerBefore);
    // Edge types have no number of vertices: that family can be asked.
    view.chooseFamily(1);
    view.askAboutIt();
    // The message of the refused question must be gone once another has been asked.
    QCOMPARE(view.message(), QString());
    QCOMPARE(w.answer(), QString("Yes, there is."));
    settle();
  }

  void aMolfileIsReadToo() {
    QTemporaryDir folder;
    const QString path = folder.filePath("methylcyclononane.mol");
    {
      // The inner block closes the stream, so the file is written out before the view reads it.
      std::ofstream file(path.toStdString());
      file << thornring::molfile(Molecule({{1}, {}, {}, {}, {}, {}, {}, {}, {}}));
    }
    AnsweringWindow w;
    MoleculeInputView& view = *w.openView();
    auto* input = view.findChild<QLineEdit*>(QStringLiteral("MoleculeSmilesInput"));
    QVERIFY(input);
    // A SMILES is put into the field without being read, so that the field's emptying after the
    // file is read can be seen.
    input->setText(QStringLiteral("C1CC1"));
    QVERIFY(view.readMolfile(path));
    QCOMPARE(valueOf(view, "Randic index"), QString("4.90"));
    // The input names the file now, not the SMILES typed before.
    QCOMPARE(input->text(), QString());
    QCOMPARE(input->placeholderText(), "Molfile: " + QFileInfo(path).fileName());
    QVERIFY(!view.readMolfile(folder.filePath("missing.mol")));
    QCOMPARE(view.message(), "'" + folder.filePath("missing.mol") + "': no such file");
    settle();
  }

  // Nothing the user names or pastes can stall the window or be cut short unsaid.
  void whatCannotBeReadIsSaid() {
    QTemporaryDir folder;
    const QString fifo = folder.filePath("waiting.mol");
    // Opening a FIFO for reading normally blocks until something opens it for writing, which
    // nothing does here. A reader that did not look at the kind of file first would hang the test.
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    AnsweringWindow w;
    MoleculeInputView& view = *w.openView();
    QVERIFY(!view.readMolfile(fifo));
    QCOMPARE(view.message(), "'" + fifo + "' is a FIFO, not a regular file");
    QVERIFY(!view.readMolfile(folder.path()));
    QCOMPARE(view.message(), "'" + folder.path() + "' is a directory, not a file");

    auto* field = view.findChild<QLineEdit*>("MoleculeSmilesInput");
    // 1 << 20 is 1048576 characters. A line edit holds 32767 unless told otherwise and cuts off
    // the rest, so the message about 100000 shows that the field passed on more than that.
    field->setText(QString(1 << 20, 'C'));
    QVERIFY(!view.readSmiles(field->text()));
    QCOMPARE(view.message(), QString("The SMILES is longer than 100000 characters"));
    // The first line is a good SMILES by itself; reading it and dropping the second would lose
    // input without a word.
    QVERIFY(!view.readSmiles("C1CC1\nCCCC"));
    QCOMPARE(view.message(), QString("The input holds a line break: give one molecule on one line"));
    settle();
  }

  // A molfile pasted whole into the field is read as one.
  void aPastedMolfileIsRead() {
    AnsweringWindow w;
    MoleculeInputView& view = *w.openView();
    const std::string text = thornring::molfile(Molecule({{1}, {}, {}, {}, {}, {}, {}, {}, {}}));
    // A molfile has many lines, yet it goes through the same call that refuses a SMILES with a
    // line break, so the two have to be told apart before that check.
    QVERIFY(view.readSmiles(QString::fromStdString(text)));
    QCOMPARE(valueOf(view, "Randic index"), QString("4.90"));
    settle();
  }

  // The help file beside the program explains the view in a topic of its own.
  void theHelpFileHasATopicOnIt() {
    QString problem;
    // The help file is looked for next to the test program, so it has to be there when the test
    // runs. If loading fails, the reason is in problem and becomes the test's message.
    const auto file = thornring::help::HelpFile::load(QCoreApplication::applicationDirPath() + "/Hlp01.hlp", &problem);
    QVERIFY2(file, qPrintable(problem));
    const thornring::help::HelpTopic* topic = file->topic(1022);
    QVERIFY(topic);
    QCOMPARE(topic->title, QString("Starting from a molecule"));
    // The topic must name the view's buttons and repeat results seen in the tests above, 4.90 and
    // the refused branch of 5 carbons, so a change to those texts has to be made in the help too.
    // The ellipsis is not ASCII, hence the conversion from UTF-8.
    for (const char* words : {"Molecule…", "Open molfile…", "Ask about it", "4.90", "a branch of 5 carbons, a chain"})
      QVERIFY2(topic->plainText.contains(QString::fromUtf8(words)), words);
  }
};

QTEST_MAIN(MoleculeInputTest)
#include "molecule_input_test.moc"
