// The list window with the real engines: opened beside a yes, it lists the
// molecules the counting layer gives, in their order or as a seeded sample,
// shows the one selected, and exports the list as SMILES or as a CSV table.

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMap>
#include <QStyle>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QToolButton>

#include <sys/stat.h>

#include <cmath>
#include <memory>

#include "chem/rdkit_adapter.h"
#include "core/index_kind.h"
#include "core/question.h"
#include "engine/count.h"
#include "engine/verify.h"
#include "molecule/degree_index.h"
#include "ui/example_view.h"
#include "ui/form_main.h"
#include "ui/evidence_strip.h"
#include "ui/molecule_list_view.h"
#include "ui/value_plot_view.h"
#include "test_questions.h"
#include "window_under_test.h"

// Makes Question usable as a column type in the data tables, for addColumn and QFETCH. The macro
// has to stand at global scope, outside every namespace.
Q_DECLARE_METATYPE(thornring::Question)

using thornring::indexNumber;
using thornring::IndexKind;
using thornring::Question;
using thornring::QuestionKind;
using thornring::ThornSet;
using thornring::ui::FormMain;
using namespace thornring::ui_tests;
using thornring::ui::MoleculeListView;

namespace {

// An upper limit for one wait, not a delay: a wait ends as soon as its signal arrives.
constexpr int kWorkerTimeoutMs = 60000;

// Entry i belongs to molecule i, so comparing the result with the view's SMILES checks the order
// as well as the contents.
QStringList canonicalSmilesOf(const std::vector<thornring::Molecule>& molecules) {
  QStringList smiles;
  for (const auto& molecule : molecules) smiles.append(QString::fromStdString(thornring::canonicalSmiles(molecule)));
  return smiles;
}

// A file that cannot be opened gives no lines, so the size checks of the callers fail. Only the
// one empty piece after a final newline is dropped: "a\nb\n" gives two lines, while a further
// blank line at the end would still be counted.
QStringList fileLines(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  return lines;
}

// A main window whose problems are collected in a list. Without a reporter the window shows a
// message box, and a test would stand still behind it.
struct RealWindow {
  RealWindow() {
    // The reporter holds the address of this struct, so a RealWindow has to stay where it was
    // built.
    form->setProblemReporter([this](const QString& message) { problems.append(message); });
    form->setHelpViewerProgram([] { return QStringLiteral(THORNRING_HELP_VIEWER); });
    form->show();
  }

  // Asks, opens the list from the evidence strip and waits for it.
  MoleculeListView* askAndList(const Question& q) {
    // QVERIFY can only return from a void function, so a failure is handed back as nullptr and
    // each test has to check for it. It means that the button is missing or hidden, that there is
    // no view, or that the list did not arrive in time.
    form->showQuestion(q);
    form->Bttn_Click();
    auto* button = form->findChild<QPushButton*>(QStringLiteral("EvidenceList"));
    if (!button || !button->isVisibleTo(form.get())) return nullptr;
    button->click();
    // The list is made on a worker, so it cannot be in place before the spy.
    MoleculeListView* view = form->listView();
    if (!view) return nullptr;
    QSignalSpy listed(view, &MoleculeListView::listed);
    if (!listed.wait(kWorkerTimeoutMs)) return nullptr;
    return view;
  }

  // Made by its initializer, before the constructor's body runs, since the body already uses it.
  std::unique_ptr<FormMain> form = std::make_unique<FormMain>();
  QStringList problems;
};

}  // namespace

// Each test builds its own window, asks a question through it and compares what the list window
// holds with what the engine returns for the same question when called directly. A slot ending in
// _data supplies the rows for the slot of the same name, which runs once per row.
class MoleculeListTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs after every test and every data row, failed ones too, when the test's window is already
  // gone. Waiting here keeps a worker of one test from running on into the next or past the end of
  // the program.
  void cleanup() { QThreadPool::globalInstance()->waitForDone(); }

  // A few molecules are listed whole; many are cut to the first hundred,
  // the status saying of how many.
  void listsTheFirstMoleculesInCanonicalOrder_data() {
    QTest::addColumn<Question>("question");
    QTest::addColumn<QString>("status");
    // With methyl as the only thorn, 5 vertices give cyclopentane, methylcyclobutane,
    // 1,1-dimethylcyclopropane and 1,2-dimethylcyclopropane; 3 vertices leave just the bare ring
    // of three, which has a wording of its own.
    QTest::newRow("all four") << verticesQuestion(5, 0b1) << QStringLiteral("All 4 molecules answering the question.");
    QTest::newRow("the only one") << verticesQuestion(3, 0b1) << QStringLiteral("The only molecule answering the question.");
    QTest::newRow("first hundred") << edgeIndexQuestion(IndexKind::Zagreb, 20, 100, 0xFF)
                                   << QStringLiteral("The first 100 of 6,783 molecules, in canonical order.");
  }
  void listsTheFirstMoleculesInCanonicalOrder() {
    QFETCH(Question, question);
    QFETCH(QString, status);
    RealWindow w;
    MoleculeListView* view = w.askAndList(question);
    QVERIFY(view);
    QVERIFY(view->isWindow());
    QVERIFY(view->isVisible());
    QVERIFY(view->question() == question);

    // Asked with the view's own default limit, so the comparison holds for the short lists and for
    // the one cut at that limit.
    const thornring::MoleculeList expected = thornring::listMolecules(question, MoleculeListView::kDefaultListed);
    QCOMPARE(view->molecules(), expected.molecules);
    QCOMPARE(view->smiles(), canonicalSmilesOf(expected.molecules));
    auto* table = view->findChild<QTableWidget*>(QStringLiteral("ListTable"));
    // Comes before the loop, which uses the row number as an index into the SMILES.
    QCOMPARE(table->rowCount(), view->moleculeCount());
    for (int row = 0; row < table->rowCount(); ++row) QCOMPARE(table->item(row, 0)->text(), view->smiles()[row]);
    // Row numbers are shown from 1, as the list is exported.
    QCOMPARE(table->model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("1"));

    QCOMPARE(view->statusText(), status);
    QVERIFY(w.problems.isEmpty());
  }

  void theSelectedMoleculeIsShownBesideTheList() {
    RealWindow w;
    const Question question = verticesQuestion(6, 0b11);
    MoleculeListView* view = w.askAndList(question);
    QVERIFY(view);
    // Row 3 is selected below, so at least four molecules are needed. Methyl alone gives seven at
    // 6 vertices, and ethyl adds more.
    QVERIFY(view->moleculeCount() > 3);
    thornring::ui::ExampleView* pane = view->selectedView();
    QVERIFY(pane->molecule() == view->molecules().front());  // the first is selected at once

    // The pane takes the molecule at once but draws it later. The spy is therefore made before the
    // selection, and the pane's SMILES is compared only once the drawing is done.
    QSignalSpy drawn(pane, &thornring::ui::ExampleView::drawn);
    view->selectRow(3);
    QVERIFY(pane->molecule() == view->molecules()[3]);
    QVERIFY(thornring::answersQuestion(*pane->molecule(), question));
    QVERIFY(drawn.wait(kWorkerTimeoutMs));
    QCOMPARE(pane->smiles(), view->smiles()[3]);
    QCOMPARE(view->findChild<QTableWidget*>(QStringLiteral("ListTable"))->currentRow(), 3);
  }

  // Beside the window's own values, the selected molecule's values table
  // holds every named index of the index table that needs no parameter, each
  // as the index table writes it; the Sombor index is summed here again from
  // the molecule's own bonds.
  void theValuesHoldEveryIndexOfTheTable() {
    RealWindow w;
    MoleculeListView* view = w.askAndList(verticesQuestion(6, 0b11));
    QVERIFY(view);
    // Nothing is waited for after this, so the values table has to be filled by the time selectRow
    // returns.
    view->selectRow(2);
    const thornring::Molecule& molecule = view->molecules()[2];
    const auto* table = view->findChild<QTableWidget*>(QStringLiteral("ExampleValues"));
    QMap<QString, QString> shown;
    for (int row = 0; row < table->rowCount(); ++row) shown.insert(table->item(row, 0)->text(), table->item(row, 1)->text());
    // Inserting a caption a second time replaces its value, so a repeated caption leaves the map
    // smaller than the table.
    QCOMPARE(shown.size(), table->rowCount());  // no caption twice
    // These four are left out of the loop because the window shows them in rows of its own; the
    // two Randic captions are looked up at the end.
    const QStringList heldByTheWindowsRows = {"zagreb", "modified-zagreb", "randic", "randic-exact"};
    int named = 0;
    for (const thornring::IndexPreset& preset : thornring::indexPresets()) {
      // The length is passed along because the word is not assumed to end in a zero byte.
      const QString word = QString::fromUtf8(preset.word.data(), static_cast<qsizetype>(preset.word.size()));
      if (preset.takesAlpha || heldByTheWindowsRows.contains(word)) continue;
      const thornring::DegreeIndex index = thornring::presetIndex(preset.word);
      QString caption = QString::fromStdString(index.name);
      // The table starts its captions with a capital, the index names need not. The name must not
      // be empty, as its first character is written to.
      caption[0] = caption[0].toUpper();
      // Has to come before shown[caption], which would quietly insert an empty value for a caption
      // that is missing.
      QVERIFY2(shown.contains(caption), qPrintable(caption));
      QCOMPARE(shown[caption], QString::fromStdString(indexValueText(index, indexValue(index, molecule.invariants()))));
      ++named;
    }
    // Shows that the loop really compared something, since it would also pass with no preset left.
    // A new preset that needs no parameter changes this number.
    QCOMPARE(named, 10);
    const thornring::MoleculeGraph graph = molecule.graph();
    double sombor = 0;
    for (const auto& [u, v] : graph.edges) {
      // The degree of an atom is the number of its neighbours. A bond between degrees 3 and 4 adds
      // the square root of 9 + 16, which is 5.
      const double i = static_cast<double>(graph.adjacency[u].size()), j = static_cast<double>(graph.adjacency[v].size());
      sombor += std::sqrt(i * i + j * j);
    }
    // Compared as text with six decimals, so a sum of exactly 5 would have to read "5.000000".
    QCOMPARE(shown[QStringLiteral("Sombor index")], QString::number(sombor, 'f', 6));
    for (const char* caption : {"Randic index", "Randic index, exact", "Wiener index"})
      QVERIFY2(shown.contains(QString::fromLatin1(caption)), caption);
  }

  void aSampleIsTheSeededDrawOfTheCountingLayer() {
    RealWindow w;
    const Question question = edgeIndexQuestion(IndexKind::Zagreb, 20, 100, 0xFF);
    MoleculeListView* view = w.askAndList(question);
    QVERIFY(view);
    QSignalSpy listed(view, &MoleculeListView::listed);
    // Seven molecules with seed 42. The engine is given the same limit and seed below and must
    // return the same molecules in the same order, so the draw may depend on nothing else.
    view->list(MoleculeListView::Choice::Sample, 7, 42);
    QVERIFY(listed.wait(kWorkerTimeoutMs));
    const thornring::MoleculeList expected = thornring::sampleMolecules(question, 7, 42);
    QCOMPARE(view->molecules(), expected.molecules);
    for (const auto& molecule : view->molecules()) QVERIFY(thornring::answersQuestion(molecule, question));
    // The total is left open; only the count, the seed and the wording before it are fixed.
    QVERIFY(view->statusText().startsWith(QStringLiteral("7 drawn at random (seed 42) from ")));
  }

  void theWindowsChoiceListsASample() {
    RealWindow w;
    const Question question = verticesQuestion(8, 0b1);
    MoleculeListView* view = w.askAndList(question);
    QVERIFY(view);
    // Entry 1 is the sample, and choosing it brings up the seed box.
    view->findChild<QComboBox*>(QStringLiteral("ListChoice"))->setCurrentIndex(1);
    QVERIFY(view->findChild<QSpinBox*>(QStringLiteral("ListSeed"))->isVisibleTo(view));
    // A spin box silently limits a value to its range. If 5 or 3 did not fit, the list would
    // differ from the engine's draw at the end.
    view->findChild<QSpinBox*>(QStringLiteral("ListLimit"))->setValue(5);
    view->findChild<QSpinBox*>(QStringLiteral("ListSeed"))->setValue(3);
    QSignalSpy listed(view, &MoleculeListView::listed);
    view->findChild<QPushButton*>(QStringLiteral("ListButton"))->click();
    QVERIFY(listed.wait(kWorkerTimeoutMs));
    QCOMPARE(view->molecules(), thornring::sampleMolecules(question, 5, 3).molecules);
  }

  // The ending of the file name picks the format, and the capitals in molecules.CSV show that its
  // case does not matter. Sizes are compared before lines are indexed, so an export that wrote
  // nothing fails instead of reading past the end.
  void exportsSmilesAndEveryValue() {
    RealWindow w;
    const Question question = verticesQuestion(5, 0b1);
    MoleculeListView* view = w.askAndList(question);
    QVERIFY(view);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    const QString smi = dir.filePath(QStringLiteral("molecules.smi"));
    QVERIFY2(view->exportList(smi), qPrintable(view->errorString()));
    const QStringList smiLines = fileLines(smi);
    QCOMPARE(smiLines.size(), view->moleculeCount());
    // Each line is the SMILES, a space and the molecule's number counted from 1, like the row
    // numbers in the table.
    for (int i = 0; i < smiLines.size(); ++i)
      QCOMPARE(smiLines[i], view->smiles()[i] + QStringLiteral(" %1").arg(i + 1));

    const QString csv = dir.filePath(QStringLiteral("molecules.CSV"));
    QVERIFY2(view->exportList(csv), qPrintable(view->errorString()));
    const QStringList csvLines = fileLines(csv);
    // One line more than there are molecules, for the header.
    QCOMPARE(csvLines.size(), view->moleculeCount() + 1);
    QCOMPARE(csvLines[0], QStringLiteral("smiles,vertices,n1,n2,n3,n4,m1,modified_m1,modified_m1_decimal,m11,m12,m13,m14,"
                                         "m22,m23,m24,m33,m34,m44,zagreb,modified_zagreb,modified_zagreb_decimal,randic,"
                                         "randic_true,first-zagreb,forgotten,harmonic,sum-connectivity,"
                                         "geometric-arithmetic,abc,augmented-zagreb,sombor,inverse-sum-indeg,"
                                         "symmetric-division-deg,wiener,hyper-wiener,szeged,pi,mostar,degree-distance,"
                                         "gutman,harary,balaban-j,eccentric-connectivity"));
    for (int i = 0; i < view->moleculeCount(); ++i) {
      const QStringList fields = csvLines[i + 1].split(QLatin1Char(','));
      QCOMPARE(fields.size(), 44);
      QCOMPARE(fields[0], view->smiles()[i]);
      QCOMPARE(fields[1], QStringLiteral("5"));
      const auto values = view->molecules()[static_cast<std::size_t>(i)].invariants();
      // Field 6 is m1: the SMILES, the vertices and n1 to n4 take fields 0 to 5.
      QCOMPARE(fields[6], QString::number(values.zagrebM1));
    }

    // One SD record per molecule, the question's title heading the first;
    // one graph6 line per molecule, each a graph of 5 vertices ('D').
    const QString sdf = dir.filePath(QStringLiteral("molecules.sdf"));
    QVERIFY2(view->exportList(sdf), qPrintable(view->errorString()));
    const QStringList sdfLines = fileLines(sdf);
    QCOMPARE(sdfLines.count(QStringLiteral("$$$$")), view->moleculeCount());
    QCOMPARE(sdfLines[0], QStringLiteral("1"));
    // A record opens with three header lines, and the third is the comment line, which carries the
    // title. The first holds the molecule's number.
    QCOMPARE(sdfLines[2], view->findChild<QLabel*>(QStringLiteral("ListTitle"))->text());
    const QString g6 = dir.filePath(QStringLiteral("molecules.g6"));
    QVERIFY2(view->exportList(g6), qPrintable(view->errorString()));
    const QStringList g6Lines = fileLines(g6);
    QCOMPARE(g6Lines.size(), view->moleculeCount());
    // graph6 writes a small vertex count as one character, the count plus 63: 5 + 63 = 68, which
    // is 'D'.
    for (const QString& line : g6Lines) QVERIFY2(line.startsWith(QLatin1Char('D')), qPrintable(line));
  }

  void exportRefusesWhatItCannotWrite_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown format") << QStringLiteral("molecules.txt") << QStringLiteral("unknown list format");
    // The temporary folder's path differs from run to run, so the expected text begins with the
    // end of the path.
    QTest::newRow("missing folder") << QStringLiteral("no/such/folder/molecules.smi")
                                    << QStringLiteral("molecules.smi': its folder does not exist.");
    QTest::newRow("a FIFO in its place") << QStringLiteral("fifo.smi") << QStringLiteral("fifo.smi' is a FIFO, not a regular file.");
  }
  void exportRefusesWhatItCannotWrite() {
    QFETCH(QString, file);
    QFETCH(QString, message);
    RealWindow w;
    MoleculeListView* view = w.askAndList(verticesQuestion(4, 0b1));
    QVERIFY(view);
    QTemporaryDir dir;
    const QString path = dir.filePath(file);
    const bool fifo = file.startsWith(QStringLiteral("fifo"));
    // Opening a FIFO for writing waits until someone reads from it. The export must therefore look
    // at what is in its place first, or this test would hang.
    if (fifo) QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    QVERIFY(!view->exportList(path));
    QVERIFY2(view->errorString().contains(message), qPrintable(view->errorString()));
    if (fifo) {
      // Fails too if the export had put a regular file where the FIFO was.
      QVERIFY2(QFileInfo(path).exists() && !QFileInfo(path).isFile(), "the FIFO stays a FIFO");
    } else {
      // A refused export must not leave an empty or half-written file behind.
      QVERIFY(!QFile::exists(path));
    }
  }

  void aNoOffersNoList() {
    RealWindow w;
    // Randic values are given in hundredths, so 489 asks for 4.89 at 10 vertices.
    w.form->showQuestion(edgeIndexQuestion(IndexKind::Randic, 10, 489, 0b1));
    w.form->Bttn_Click();
    // Makes sure the engine said no; the button would also be hidden if the question had not been
    // answered at all.
    QCOMPARE(w.form->findChild<QLabel*>(QStringLiteral("LAnswer"))->text(), QStringLiteral("No, there is not"));
    QVERIFY(!w.form->findChild<QPushButton*>(QStringLiteral("EvidenceList"))->isVisibleTo(w.form.get()));
  }

  // Each window beside the main one opens its own help topic on F1, from
  // wherever the focus is in it.
  void f1InASideWindowOpensItsTopic_data() {
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("topic");
    // The list and the example share one topic, while the plot and the molecule input each have
    // their own.
    QTest::newRow("list") << QStringLiteral("EvidenceList") << QStringLiteral("MoleculeListView") << 1020;
    QTest::newRow("example") << QStringLiteral("EvidenceExample") << QStringLiteral("ExampleView") << 1020;
    QTest::newRow("plot") << QStringLiteral("PlotButton") << QStringLiteral("ValuePlotView") << 1021;
    QTest::newRow("molecule") << QStringLiteral("MoleculeInputButton") << QStringLiteral("MoleculeInputView") << 1022;
  }
  void f1InASideWindowOpensItsTopic() {
    QFETCH(QString, opener);
    QFETCH(QString, window);
    QFETCH(int, topic);
    RealWindow w;
    w.form->showQuestion(verticesQuestion(5, 0b1));
    w.form->Bttn_Click();
    // Looked up by the common base class, so the row may name any kind of button.
    auto* button = w.form->findChild<QAbstractButton*>(opener);
    QVERIFY(button);
    button->click();
    auto* side = w.form->findChild<QWidget*>(window);
    QVERIFY(side && side->isWindow() && side->isVisible());
    side->activateWindow();
    // Qt matches shortcuts only in the active window, so a key sent earlier could be lost.
    QVERIFY(QTest::qWaitForWindowActive(side));
    // A window in which nothing has taken the focus yet has no focus widget; the key then goes to
    // the window itself.
    QWidget* inside = side->focusWidget() ? side->focusWidget() : side;
    QTest::keyClick(inside, Qt::Key_F1);
    // The first argument is left out of the comparison. The extra parentheses keep the macro from
    // splitting the braced list at its comma.
    QCOMPARE(helpViewerArguments(*w.form).mid(1), (QStringList{"--topic", QString::number(topic)}));
    QVERIFY(w.problems.isEmpty());
  }

  // At the list window's own size the selected molecule's values are not
  // cut ("3+…"): each text fits its column and both columns fit the table.
  void theValuesFitTheirColumns() {
    RealWindow w;
    MoleculeListView* view = w.askAndList(verticesQuestion(12, 0xFF));
    QVERIFY(view);
    // The column widths and positions are read only after the window has been shown and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(view));
    const auto* table = view->findChild<QTableWidget*>(QStringLiteral("ExampleValues"));
    QVERIFY(table && table->isVisible());
    // The item delegate leaves the style's focus margin plus one pixel free on each side of a
    // text. With a margin of 2 that makes 6 pixels.
    const int margins = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
    for (int row = 0; row < table->rowCount(); ++row)
      for (int column = 0; column < 2; ++column) {
        const QString text = table->item(row, column)->text();
        QVERIFY2(table->fontMetrics().horizontalAdvance(text) + margins <= table->columnWidth(column), qPrintable(text));
      }
    QVERIFY(table->columnWidth(0) + table->columnWidth(1) <= table->viewport()->width());
    // Nor does the table lie over the SMILES and its Copy button below it.
    const auto placed = [&](const QWidget* widget) { return QRect(widget->mapTo(view, QPoint(0, 0)), widget->size()); };
    for (const char* below : {"ExampleSmiles", "ExampleCopySmiles"}) {
      const auto* widget = view->findChild<QWidget*>(QString::fromLatin1(below));
      QVERIFY(widget && widget->isVisible());
      QVERIFY2(!placed(table).intersects(placed(widget)), below);
    }
  }

  // Escape and Ctrl+W close each window beside the main one; Ctrl+Q, from
  // any of them, closes them all.
  void closingKeysCloseASideWindow_data() {
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QKeySequence>("key");
    const QList<QPair<QString, QString>> windows = {
        {QStringLiteral("EvidenceList"), QStringLiteral("MoleculeListView")},
        {QStringLiteral("EvidenceExample"), QStringLiteral("ExampleView")},
        {QStringLiteral("PlotButton"), QStringLiteral("ValuePlotView")},
        {QStringLiteral("MoleculeInputButton"), QStringLiteral("MoleculeInputView")}};
    // Four windows with three keys each make twelve rows.
    for (const auto& [opener, window] : windows) {
      QTest::newRow(qPrintable(window + " Escape")) << opener << window << QKeySequence(Qt::Key_Escape);
      QTest::newRow(qPrintable(window + " Ctrl+W")) << opener << window << QKeySequence(Qt::CTRL | Qt::Key_W);
      QTest::newRow(qPrintable(window + " Ctrl+Q")) << opener << window << QKeySequence(Qt::CTRL | Qt::Key_Q);
    }
  }
  void closingKeysCloseASideWindow() {
    QFETCH(QString, opener);
    QFETCH(QString, window);
    QFETCH(QKeySequence, key);
    RealWindow w;
    w.form->showQuestion(verticesQuestion(5, 0b1));
    w.form->Bttn_Click();
    auto* button = w.form->findChild<QAbstractButton*>(opener);
    QVERIFY(button);
    button->click();
    auto* side = w.form->findChild<QWidget*>(window);
    QVERIFY(side && side->isWindow() && side->isVisible());
    side->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(side));
    QWidget* inside = side->focusWidget() ? side->focusWidget() : side;
    QTest::keySequence(inside, key);
    QTRY_VERIFY(!side->isVisible());
    // Escape and Ctrl+W must leave the main window open, while Ctrl+Q takes it along. This is
    // checked once without waiting, so the main window must have closed by the time the side
    // window is hidden.
    const bool quits = key == QKeySequence(Qt::CTRL | Qt::Key_Q);
    QCOMPARE(w.form->isVisible(), !quits);
  }

  // The plot window's own list and example windows close on Escape and
  // open the topic of any index on F1.
  void thePlotsSideWindowsTakeTheKeys() {
    RealWindow w;
    w.form->findChild<QAbstractButton*>(QStringLiteral("PlotButton"))->click();
    thornring::ui::ValuePlotView* plot = w.form->valuePlotView();
    QVERIFY(plot);
    // Both windows exist before the plot has listed or drawn anything, so they are shown directly.
    // The casts give the two types the one type a braced list needs.
    for (QWidget* side : {static_cast<QWidget*>(plot->listView()),
                          static_cast<QWidget*>(plot->rangeEvidence()->exampleView())}) {
      side->show();
      side->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(side));
      QTest::keyClick(side->focusWidget() ? side->focusWidget() : side, Qt::Key_F1);
      // The same kinds of window open topic 1020 when they belong to the main window.
      QCOMPARE(helpViewerArguments(*w.form).mid(1), (QStringList{"--topic", "1023"}));
      QTest::keyClick(side->focusWidget() ? side->focusWidget() : side, Qt::Key_Escape);
      QTRY_VERIFY(!side->isVisible());
    }
    QVERIFY(w.problems.isEmpty());
  }

  // The list names its question, so it stays right when the user asks on.
  void theListKeepsItsQuestionWhenTheAnswerClears() {
    RealWindow w;
    const Question question = verticesQuestion(5, 0b1);
    MoleculeListView* view = w.askAndList(question);
    QVERIFY(view);
    const QString title = view->findChild<QLabel*>(QStringLiteral("ListTitle"))->text();
    QVERIFY2(title.contains(QStringLiteral("5")), qPrintable(title));
    // Only shows the new question without asking it. That already clears the answer and hides the
    // button, while the open list keeps the old question and its four molecules.
    w.form->showQuestion(verticesQuestion(7, 0b1));
    QVERIFY(!w.form->findChild<QPushButton*>(QStringLiteral("EvidenceList"))->isVisibleTo(w.form.get()));
    QVERIFY(view->question() == question);
    QCOMPARE(view->moleculeCount(), 4);
  }
};

// Supplies main with an application object. The moc file is included below the class because
// Q_OBJECT is used in a source file and the generated code needs the full class.
QTEST_MAIN(MoleculeListTest)
#include "molecule_list_test.moc"
