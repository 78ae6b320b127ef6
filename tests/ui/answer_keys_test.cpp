// Asking from the keyboard and taking the answer away: Return or Enter in a
// list asks the question, the answer can be selected, and Ctrl+C copies the
// question with its answer as one line.

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>

#include "expected_window.h"
#include "window_under_test.h"

namespace {

using Clicks = QList<QByteArray>;
using Selections = QList<QPair<QByteArray, int>>;

}  // namespace

// Each test works on a window of its own. The verdict is set before the question is asked: 1 shows
// "Yes, there is." and 0 shows "No, there is not". The window under test also records the
// questions asked, so a test can tell how often and with what it was asked.
class AnswerKeysTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs a function ending in _data first and then the test of the same name once for each
  // row, so each list is tried with both keys.
  void returnOrEnterInAListAsks_data() {
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<int>("key");
    for (const ExpectedList& list : kExpectedLists) {
      QTest::addRow("Return in %s", list.name) << QByteArray(list.name) << int(Qt::Key_Return);
      QTest::addRow("Enter in %s", list.name) << QByteArray(list.name) << int(Qt::Key_Enter);
    }
  }
  void returnOrEnterInAListAsks() {
    QFETCH(QByteArray, list);
    QFETCH(int, key);
    WindowUnderTest w;
    w.bringOnScreen(list);
    // Position 3 is away from the top of the list, so the last check notices if the key moves the
    // choice.
    w.choose(list, 3);
    w.verdict = 1;
    QComboBox* box = w.find<QComboBox>(list);
    box->setFocus();
    // Qt reports the Enter key of the number pad with the keypad modifier, and Return without it.
    QTest::keyClick(box, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    // Exactly one: a key handled both by the list and by the window would ask twice.
    QCOMPARE(w.questions.size(), 1);
    QCOMPARE(w.questions.front(), w.form->readQuestion());
    QCOMPARE(w.answer(), QString("Yes, there is."));
    QCOMPARE(box->currentIndex(), 3);
  }

  void answerCanBeSelectedByMouseAndKeyboard() {
    WindowUnderTest w;
    w.showAnAnswer();
    auto* answer = w.find<QLabel>("LAnswer");
    QVERIFY(answer->textInteractionFlags().testFlags(Qt::TextSelectableByMouse |
                                                     Qt::TextSelectableByKeyboard));
    // The arguments are start and length, so this takes the first three characters, "Yes".
    answer->setSelection(0, 3);
    QCOMPARE(answer->selectedText(), QString("Yes"));

    // A double click selects the word under it. The width of "Ye" puts the click inside "Yes", and
    // the selection must end before the comma.
    QTest::mouseDClick(answer, Qt::LeftButton, {},
                       QPoint(answer->fontMetrics().horizontalAdvance("Ye"), answer->height() / 2));
    QCOMPARE(answer->selectedText(), QString("Yes"));
  }

  void ctrlCCopiesTheQuestionAndItsAnswer_data() {
    QTest::addColumn<Clicks>("clicks");
    // The column type needs an alias because QFETCH is a macro, and the comma inside
    // QPair<QByteArray, int> would split its argument.
    QTest::addColumn<Selections>("selections");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("line");
    QTest::newRow("edge types, answered")
        << Clicks{"XT1"} << Selections{{"Cm13", 1}, {"Cm22", 2}, {"Cm23", 2}} << true
        << QString("edge types m13=1 m22=2 m23=2, thorns methyl → Yes, there is.");
    QTest::newRow("edge types, not asked")
        << Clicks{"XT1"} << Selections{{"Cm13", 1}, {"Cm22", 2}, {"Cm23", 2}} << false
        << QString("edge types m13=1 m22=2 m23=2, thorns methyl");
    // Without any click or choice the line still states a question: all zero and no thorns,
    // instead of ten zero counts.
    QTest::newRow("start-up question")
        << Clicks{} << Selections{} << false << QString("edge types all zero, no thorns");
    QTest::newRow("every edge type and every thorn")
        << Clicks{"XT1", "XT2", "XT3", "XT4", "XT5", "XT6", "XT7", "XT8"}
        << Selections{{"Cm11", 1}, {"Cm12", 2}, {"Cm13", 3}, {"Cm14", 4}, {"Cm22", 5},
                      {"Cm23", 6}, {"Cm24", 7}, {"Cm33", 8}, {"Cm34", 9}, {"Cm44", 250}}
        << true
        << QString(
               "edge types m11=1 m12=2 m13=3 m14=4 m22=5 m23=6 m24=7 m33=8 m34=9 m44=250, "
               "thorns methyl ethyl propyl isopropyl butyl (2-methyl-propyl) "
               "(1-methyl-propyl) (1,1-dimethyl-ethyl) → Yes, there is.");
    QTest::newRow("Zagreb") << Clicks{"OEZg", "XT2"} << Selections{{"CEZg", 23}, {"CEZgNV", 5}}
                            << true
                            << QString(
                                   "Zagreb index 23, 5 vertices, thorns ethyl → Yes, there is.");
    // The two lists make one value, a whole part and a numerator over 144: 3 and 5 give 3+5/144. A
    // vertex count of 1 takes the singular.
    QTest::newRow("modified Zagreb")
        << Clicks{"OEModZg"} << Selections{{"CEModZg1", 3}, {"CEModZg2", 5}, {"CEModZgNV", 1}}
        << true << QString("modified Zagreb index 3+5/144, 1 vertex, no thorns → Yes, there is.");
    // Here the second list holds hundredths: 2 and 37 give 2.37.
    QTest::newRow("Randic") << Clicks{"OERandic", "XT8"}
                            << Selections{{"CERandic1", 2}, {"CERandic2", 37}, {"CERandicNV", 10}}
                            << false
                            << QString(
                                   "Randic index 2.37, 10 vertices, thorns "
                                   "(1,1-dimethyl-ethyl)");
    // CN1 is set to 4, but the box XVTypes is not ticked, so the line leaves the number out.
    QTest::newRow("vertex degrees, nothing prescribed")
        << Clicks{"OV"} << Selections{{"CN1", 4}} << true
        << QString("vertex degrees, nothing prescribed, no thorns → Yes, there is.");
    QTest::newRow("vertex degrees, everything prescribed")
        << Clicks{"OV", "XVTypes", "XVNV", "XVZg", "XVModZg", "XT6"}
        << Selections{{"CN1", 4},   {"CN2", 3},   {"CN3", 2},      {"CN4", 1},
                      {"CVNV", 10}, {"CVZg", 42}, {"CVModZg1", 1}, {"CVModZg2", 2}}
        << true
        << QString(
               "vertex degrees n1=4 n2=3 n3=2 n4=1, 10 vertices, Zagreb M1 index 42, "
               "modified Zagreb M1 index 1+2/144, thorns (2-methyl-propyl) → Yes, there is.");
    QTest::newRow("vertex degrees, only the Zagreb M1 index")
        << Clicks{"OV", "XVZg"} << Selections{{"CN1", 4}, {"CVZg", 42}} << false
        << QString("vertex degrees, Zagreb M1 index 42, no thorns");
  }
  void ctrlCCopiesTheQuestionAndItsAnswer() {
    QFETCH(Clicks, clicks);
    QFETCH(Selections, selections);
    QFETCH(bool, asked);
    QFETCH(QString, line);
    WindowUnderTest w;
    for (const QByteArray& click : clicks) w.click(click);
    for (const auto& [list, position] : selections) w.choose(list, position);
    w.verdict = 1;
    // An unasked question has no answer yet, so its line ends before the arrow.
    if (asked) w.click("Bttn");
    // Cleared so that text copied by an earlier row cannot pass for this one's.
    QGuiApplication::clipboard()->clear();
    w.form->activateWindow();
    // The window system activates the window in its own time, and the key press has to wait for
    // that.
    QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
    QTest::keyClick(w.form.get(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), line);
  }

  // Wherever the focus is, Ctrl+C copies the whole line.
  void ctrlCCopiesFromEveryControl_data() {
    QTest::addColumn<QByteArray>("focused");
    // Takes in a list, the button, options and the answer itself; with nothing selected in the
    // answer, Ctrl+C there copies the whole line too.
    for (const char* name : {"Cm23", "Bttn", "OE", "OETypes", "XT3", "LAnswer"})
      QTest::newRow(name) << QByteArray(name);
  }
  void ctrlCCopiesFromEveryControl() {
    QFETCH(QByteArray, focused);
    WindowUnderTest w;
    w.choose("Cm23", 2);
    w.verdict = 0;
    w.click("Bttn");
    QGuiApplication::clipboard()->clear();
    w.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
    QWidget* target = w.find(focused);
    target->setFocus();
    QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QString("edge types m23=2, no thorns → No, there is not"));
  }

  // Part of the answer selected by the user is what Ctrl+C copies while the
  // answer has the focus.
  void ctrlCCopiesTheSelectedPartOfTheAnswer() {
    WindowUnderTest w;
    w.showAnAnswer();
    w.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
    auto* answer = w.find<QLabel>("LAnswer");
    answer->setFocus();
    // Start 5, length 8: in "Yes, there is." the "t" is at index 5, and eight characters from
    // there give "there is" without the full stop.
    answer->setSelection(5, 8);
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(answer, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("there is"));
  }
};

// Makes the QApplication that widgets need and runs the slots. The .moc file included after it
// holds the meta-object code of the class above, which Q_OBJECT calls for in a class defined in a
// source file.
QTEST_MAIN(AnswerKeysTest)
#include "answer_keys_test.moc"
