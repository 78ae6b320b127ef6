// What choosing a family, an edge alternative, a check box, or opening or
// changing a list does to the window: which controls are shown, and that the
// answer goes.

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTest>
#include <QWheelEvent>

#include "expected_window.h"
#include "window_under_test.h"

namespace {

// The names are the object names by which the controls are looked up. A control missing from its
// group here is not checked by verifyOnlyShown.
const QStringList kEdgeTypeGroup = {"Lm11", "Lm12", "Lm13", "Lm14", "Lm22", "Lm23", "Lm24",
                                    "Lm33", "Lm34", "Lm44", "Cm11", "Cm12", "Cm13", "Cm14",
                                    "Cm22", "Cm23", "Cm24", "Cm33", "Cm34", "Cm44"};
const QStringList kZagrebGroup = {"LEZg", "CEZg", "LEZgNV", "CEZgNV"};
const QStringList kModifiedZagrebGroup = {"LEModZg1", "CEModZg1", "LEModZg2", "CEModZg2",
                                          "LeModZg3", "LEModZgNV", "CEModZgNV"};
const QStringList kRandicGroup = {"LERandic1", "CERandic1", "LERandic2", "CERandic2",
                                  "LERandic3", "LERandicNV", "CERandicNV"};
// The union lets a test check that the other groups are hidden as well as that its own is shown.
// It has to follow the four lists, as they are initialized in the order written.
const QStringList kEdgeGroups = kEdgeTypeGroup + kZagrebGroup + kModifiedZagrebGroup + kRandicGroup;

// A cleared answer is a single blank, not an empty text.
const QString kCleared = " ";

// Checks both directions: names in shown must not be hidden, the rest of all must be. isHidden
// looks at the control's own state, so a hidden parent does not make a control count as hidden. A
// failed check leaves this function but not the test that called it, which goes on, already marked
// as failed.
void verifyOnlyShown(const WindowUnderTest& w, const QStringList& all, const QStringList& shown) {
  for (const QString& name : all) {
    const bool wanted = shown.contains(name);
    QVERIFY2(w.find(name.toLatin1())->isHidden() == !wanted, qPrintable(name));
  }
}

}  // namespace

// The tests follow one pattern: put an answer on screen, do one thing, then look at the answer and
// the controls. Without a fresh showAnAnswer before each step, an answer cleared earlier would let
// the next check pass for nothing.
class ModeSwitchingTest : public QObject {
  Q_OBJECT

 private slots:
  void edgeAlternativeShowsItsOwnGroup_data() {
    QTest::addColumn<QByteArray>("option");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("OEZg") << QByteArray("OEZg") << kZagrebGroup;
    QTest::newRow("OEModZg") << QByteArray("OEModZg") << kModifiedZagrebGroup;
    QTest::newRow("OERandic") << QByteArray("OERandic") << kRandicGroup;
  }
  void edgeAlternativeShowsItsOwnGroup() {
    QFETCH(QByteArray, option);
    QFETCH(QStringList, shown);
    WindowUnderTest w;
    w.showAnAnswer();
    w.click(option);
    QCOMPARE(w.answer(), kCleared);
    verifyOnlyShown(w, kEdgeGroups, shown);

    // and back to the edge types
    w.showAnAnswer();
    // The way back is tested too, as a switch that shows the new group but leaves the old one
    // standing would show up only here for the edge types.
    w.click("OETypes");
    QCOMPARE(w.answer(), kCleared);
    verifyOnlyShown(w, kEdgeGroups, kEdgeTypeGroup);
  }

  // There are two independent sets of options. Choosing among the edge alternatives unchecks the
  // other three, and OV unchecks OE but must leave OEModZg checked, which would fail if they all
  // shared one set.
  void optionsOfAGroupExcludeEachOther() {
    WindowUnderTest w;
    w.click("OEModZg");
    for (const char* other : {"OETypes", "OEZg", "OERandic"})
      QVERIFY(!w.find<QRadioButton>(other)->isChecked());
    w.click("OV");
    QVERIFY(!w.find<QRadioButton>("OE")->isChecked());
    QVERIFY(w.find<QRadioButton>("OEModZg")->isChecked());
  }

  void familySwitchShowsOneFrameAndKeepsTheEdgeAlternative() {
    WindowUnderTest w;
    w.click("OEZg");
    w.showAnAnswer();
    w.click("OV");
    QCOMPARE(w.answer(), kCleared);
    QVERIFY(w.find("FE")->isHidden());
    QVERIFY(!w.find("FV")->isHidden());
    // CEZg belongs to the alternative still chosen, so it must go out of sight with its frame, not
    // through a change of alternative.
    QVERIFY(!w.onScreen("CEZg"));

    w.showAnAnswer();
    w.click("OE");
    QCOMPARE(w.answer(), kCleared);
    QVERIFY(!w.find("FE")->isHidden());
    QVERIFY(w.find("FV")->isHidden());
    QVERIFY(w.onScreen("CEZg"));
    QVERIFY(w.find<QRadioButton>("OEZg")->isChecked());
    // The return to OE must bring back the Zagreb group chosen before, not the edge types.
    verifyOnlyShown(w, kEdgeGroups, kZagrebGroup);
  }

  void vertexBoxShowsItsGroupWhileChecked_data() {
    QTest::addColumn<QByteArray>("box");
    QTest::addColumn<QStringList>("group");
    QTest::newRow("XVTypes") << QByteArray("XVTypes")
                             << QStringList{"LN1", "LN2", "LN3", "LN4", "CN1", "CN2", "CN3", "CN4"};
    QTest::newRow("XVNV") << QByteArray("XVNV") << QStringList{"CVNV"};
    QTest::newRow("XVZg") << QByteArray("XVZg") << QStringList{"CVZg"};
    QTest::newRow("XVModZg") << QByteArray("XVModZg")
                             << QStringList{"CVModZg1", "LVModZG1", "CVModZg2", "LVModZg2"};
  }
  // The first click checks the box and shows its group, the second unchecks it and hides the
  // group. Both must clear the answer, so one is put up again in between.
  void vertexBoxShowsItsGroupWhileChecked() {
    QFETCH(QByteArray, box);
    QFETCH(QStringList, group);
    WindowUnderTest w;
    w.click("OV");
    w.showAnAnswer();
    w.click(box);
    QCOMPARE(w.answer(), kCleared);
    for (const QString& name : group) QVERIFY2(w.onScreen(name.toLatin1()), qPrintable(name));

    w.showAnAnswer();
    w.click(box);
    QCOMPARE(w.answer(), kCleared);
    for (const QString& name : group) QVERIFY2(w.find(name.toLatin1())->isHidden(), qPrintable(name));
  }

  void greyedVertexBoxHidesItsGroup() {
    WindowUnderTest w;
    w.click("OV");
    w.click("XVZg");
    QVERIFY(w.onScreen("CVZg"));
    // The third state is set from code, which does not emit the clicked signal, so the handler is
    // called directly below. The answer is put up after the state is set, so that its clearing can
    // be put down to the handler. Partly checked must count as not checked, although the group was
    // on screen just before.
    auto* box = w.find<QCheckBox>("XVZg");
    box->setTristate(true);
    box->setCheckState(Qt::PartiallyChecked);
    w.showAnAnswer();
    w.form->XVZg_Click();
    QVERIFY(w.find("CVZg")->isHidden());
    QCOMPARE(w.answer(), kCleared);
  }

  void hiddenListKeepsItsEntry() {
    WindowUnderTest w;
    w.click("OV");
    w.click("XVZg");
    // An entry other than the first is chosen, so that a list reset on hiding or showing would be
    // noticed: 37 must still be there after two more clicks on the box.
    w.choose("CVZg", 37);
    w.click("XVZg");
    QVERIFY(w.find("CVZg")->isHidden());
    w.click("XVZg");
    QCOMPARE(w.find<QComboBox>("CVZg")->currentText(), QString("37"));
  }

  void thornBoxClearsTheAnswerInEitherFamily_data() {
    QTest::addColumn<QByteArray>("box");
    QTest::addColumn<QByteArray>("family");
    // Eight boxes in two families give 16 rows.
    for (const char* box : {"XT1", "XT2", "XT3", "XT4", "XT5", "XT6", "XT7", "XT8"})
      for (const char* family : {"OE", "OV"})
        QTest::addRow("%s in %s", box, family) << QByteArray(box) << QByteArray(family);
  }
  void thornBoxClearsTheAnswerInEitherFamily() {
    QFETCH(QByteArray, box);
    QFETCH(QByteArray, family);
    WindowUnderTest w;
    w.click(family);
    w.showAnAnswer();
    w.click(box);
    QCOMPARE(w.answer(), kCleared);
    QVERIFY(w.find<QCheckBox>(box)->isChecked());
  }

  // The two number-of-vertices lists of the modified Zagreb and Randic rows
  // clear the answer like all the others.
  void openingAListClearsTheAnswer_data() {
    QTest::addColumn<QByteArray>("list");
    // The clicks are made in the order given. For the vertex lists OV comes first, as the box that
    // shows the list is clicked in the vertex family. An empty list of clicks means that the list
    // is on screen from the start.
    QTest::addColumn<QList<QByteArray>>("clicksToShowIt");
    using Clicks = QList<QByteArray>;
    for (const char* list : {"Cm11", "Cm12", "Cm13", "Cm14", "Cm22", "Cm23", "Cm24", "Cm33",
                             "Cm34", "Cm44"})
      QTest::newRow(list) << QByteArray(list) << Clicks{};
    for (const char* list : {"CEZg", "CEZgNV"})
      QTest::newRow(list) << QByteArray(list) << Clicks{"OEZg"};
    for (const char* list : {"CEModZg1", "CEModZg2", "CEModZgNV"})
      QTest::newRow(list) << QByteArray(list) << Clicks{"OEModZg"};
    for (const char* list : {"CERandic1", "CERandic2", "CERandicNV"})
      QTest::newRow(list) << QByteArray(list) << Clicks{"OERandic"};
    for (const char* list : {"CN1", "CN2", "CN3", "CN4"})
      QTest::newRow(list) << QByteArray(list) << Clicks{"OV", "XVTypes"};
    QTest::newRow("CVNV") << QByteArray("CVNV") << Clicks{"OV", "XVNV"};
    QTest::newRow("CVZg") << QByteArray("CVZg") << Clicks{"OV", "XVZg"};
    QTest::newRow("CVModZg1") << QByteArray("CVModZg1") << Clicks{"OV", "XVModZg"};
    QTest::newRow("CVModZg2") << QByteArray("CVModZg2") << Clicks{"OV", "XVModZg"};
  }
  void openingAListClearsTheAnswer() {
    QFETCH(QByteArray, list);
    QFETCH(QList<QByteArray>, clicksToShowIt);
    WindowUnderTest w;
    for (const QByteArray& click : clicksToShowIt) w.click(click);
    // A list that is not on screen could not be opened by a click, so this is checked before the
    // answer is put up.
    QVERIFY(w.onScreen(list));
    w.showAnAnswer();
    QComboBox* box = w.find<QComboBox>(list);
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(w.answer(), kCleared);
    box->hidePopup();
    // The entry is still the first, so it was the opening that cleared the answer and not a change
    // of value.
    QCOMPARE(box->currentIndex(), 0);
  }

  // A shown answer belongs to the question on screen, so every change of a
  // list's value clears it, however the change is made.
  void changingAListsValueClearsTheAnswer_data() {
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QByteArray>("way");
    // Each expected list is tried in four ways, starting from a new window each time.
    for (const ExpectedList& list : kExpectedLists)
      for (const char* way : {"Down key", "End key", "mouse wheel", "digit typed"})
        QTest::addRow("%s by %s", list.name, way) << QByteArray(list.name) << QByteArray(way);
  }
  void changingAListsValueClearsTheAnswer() {
    QFETCH(QByteArray, list);
    QFETCH(QByteArray, way);
    WindowUnderTest w;
    w.bringOnScreen(list);
    QVERIFY(w.onScreen(list));
    w.showAnAnswer();
    QComboBox* box = w.find<QComboBox>(list);
    box->setFocus();
    // The list stands at its first entry, so each way has to move forward to change anything: Up
    // or Home would leave it where it is.
    if (way == "Down key") {
      QTest::keyClick(box, Qt::Key_Down);
    } else if (way == "End key") {
      QTest::keyClick(box, Qt::Key_End);
    } else if (way == "mouse wheel") {
      const QPointF middle(box->width() / 2.0, box->height() / 2.0);
      // An angle delta of 120 is one notch of a usual wheel. The negative sign turns it towards
      // the user, which moves a list on to a later entry. The position is given both in the box
      // and on the screen, as the event carries both.
      QWheelEvent wheel(middle, box->mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(box, &wheel);
    } else {
      QTest::keyClick(box, Qt::Key_7);
    }
    // Makes sure that the value did change, as otherwise the check of the answer would say nothing
    // about changes.
    QVERIFY(box->currentIndex() != 0);
    QCOMPARE(w.answer(), kCleared);
  }

  // The counterpart of the tests above: Up on the first entry has nowhere to go, so the value
  // stays and the answer must stay with it. Clearing on any key press would fail here.
  void keyThatLeavesTheValueKeepsTheAnswer() {
    WindowUnderTest w;
    w.showAnAnswer();
    QComboBox* list = w.find<QComboBox>("Cm23");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(list->currentIndex(), 0);
    QCOMPARE(w.answer(), QString("Yes, there is."));
  }
};

QTEST_MAIN(ModeSwitchingTest)
#include "mode_switching_test.moc"
