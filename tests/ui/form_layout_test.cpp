// The window at start-up: its controls, texts, lists, focus order and geometry.

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QTest>

#include <algorithm>
#include <vector>

#include "expected_window.h"
#include "ui/window_units.h"
#include "window_under_test.h"

namespace {

// A widget that is neither label nor button yields a null string, which compares equal to an empty
// caption in the table, so frames and lists go through the same check as captioned controls.
QString captionOf(QWidget* widget) {
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
  return {};
}

bool isCaptioned(QWidget* widget) {
  return qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget);
}

// Decides which rows of the table take part in the focus order test; labels and frames are left
// out.
bool takesFocus(QWidget* widget) {
  return qobject_cast<QAbstractButton*>(widget) || qobject_cast<QComboBox*>(widget);
}

}  // namespace

// Each test builds a window of its own, so a click or selection in one cannot reach the next. Most
// checks loop over the tables of expected_window.h and pass the control's name as the failure
// message, since the line number alone would not tell which row failed.
class FormLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  // Help first, as it always was; the road to the index questions after it.
  void titleAndTheMenuItems() {
    WindowUnderTest w;
    QCOMPARE(w.form->windowTitle(), QString("Form1"));
    const QList<QAction*> items = w.form->menuBar()->actions();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0]->objectName(), QString("MnuHelp"));
    QCOMPARE(items[0]->text(), QString("Help"));
    QCOMPARE(items[1]->objectName(), QString("MnuIndexQuestions"));
    QCOMPARE(items[1]->text(), QString("&Index questions…"));
    // An item without a submenu acts by itself when it is triggered, which is how the help tests
    // use MnuHelp.
    for (const QAction* item : items) {
      QVERIFY(item->menu() == nullptr);
      QVERIFY(item->shortcut().isEmpty());
    }
  }

  void everyControlHasItsContainerCaptionAndStartState() {
    WindowUnderTest w;
    for (const ExpectedControl& want : kExpectedControls) {
      const QByteArray where = QByteArray("control ") + want.name;
      QWidget* widget = w.find(want.name);
      QVERIFY2(widget, where);
      // An empty container name in the table stands for the client area of the window.
      const QString container =
          *want.container ? QString(want.container) : QString("FormMainClient");
      QCOMPARE(widget->parentWidget()->objectName(), container);
      QVERIFY2(captionOf(widget) == QString::fromUtf8(want.caption), where);
      // isHidden() tells whether the control itself was hidden, not whether it can be seen: a
      // control may count as shown here although the frame around it is hidden. What is really in
      // view is checked by the next test.
      QVERIFY2(widget->isHidden() == !want.shown, where);
      if (auto* button = qobject_cast<QAbstractButton*>(widget))
        QVERIFY2(button->isChecked() == want.on, where);
    }
    QCOMPARE(w.answer(), QString());
  }

  // Only the edge family with its edge-type lists is in view at start-up.
  void whatIsInViewAtStartUp() {
    WindowUnderTest w;
    const QStringList inView = {"FEV", "Bttn", "LAnswer", "FE", "OE", "OV", "LThorn", "FT",
                                "OETypes", "OEZg", "OEModZg", "OERandic", "XT1", "XT2", "XT3",
                                "XT4", "XT5", "XT6", "XT7", "XT8"};
    for (const ExpectedControl& want : kExpectedControls) {
      const QString name(want.name);
      // The captions and lists of the edge types are matched by their prefixes instead of being
      // listed one by one.
      const bool edgeTypeRow = name.startsWith("Lm") || name.startsWith("Cm");
      // The comparison works both ways: a control that is not named above must be off screen, or
      // the test fails.
      QVERIFY2(w.onScreen(want.name) == (inView.contains(name) || edgeTypeRow), want.name);
    }
  }

  void toolTips() {
    WindowUnderTest w;
    for (const ExpectedToolTip& want : kExpectedToolTips)
      QVERIFY2(w.find(want.name)->toolTip() == QString::fromUtf8(want.toolTip), want.name);
    for (const char* frame : {"FEV", "FE", "FV", "FT"}) QVERIFY(w.find(frame)->toolTip().isEmpty());
  }

  void helpTopicsOfEveryControl() {
    WindowUnderTest w;
    for (const ExpectedTopics& want : kExpectedTopics) {
      QWidget* widget = w.find(want.name);
      // A property that was never set reads as 0, the same number the table uses for a control
      // without a topic.
      QVERIFY2(widget->property("helpContextTopic").toInt() == want.context, want.name);
      QVERIFY2(widget->property("helpPopupTopic").toInt() == want.popup, want.name);
    }
  }

  void valueLists() {
    WindowUnderTest w;
    // The loop below goes from the table to the window; this count covers the other direction and
    // fails when the window has a list that the table lacks.
    QCOMPARE(w.form->findChildren<QComboBox*>().size(), int(std::size(kExpectedLists)));
    for (const ExpectedList& want : kExpectedLists) {
      QComboBox* list = w.find<QComboBox>(want.name);
      QVERIFY2(list, want.name);
      QVERIFY2(!list->isEditable(), want.name);
      // The numbers start at 0, so a list whose last number is 12 holds 13 items and each position
      // equals its number.
      QVERIFY2(list->count() == want.last + 1, want.name);
      QVERIFY2(list->itemText(0) == "0", want.name);
      QVERIFY2(list->itemText(want.last) == QString::number(want.last), want.name);
      QVERIFY2(list->currentIndex() == 0 && list->currentText() == "0", want.name);
      for (int position = 0; position < list->count(); ++position)
        QVERIFY2(list->itemText(position) == QString::number(position), want.name);
    }
  }

  // Lists that offer the same numbers share one model that nothing can edit,
  // and each still keeps a selection of its own.
  void listsWithTheSameLastNumberShareOneModel() {
    WindowUnderTest w;
    for (const ExpectedList& one : kExpectedLists) {
      QComboBox* list = w.find<QComboBox>(one.name);
      QVERIFY2(!(list->model()->flags(list->model()->index(1, 0)) & Qt::ItemIsEditable), one.name);
      for (const ExpectedList& other : kExpectedLists) {
        const bool shared = list->model() == w.find<QComboBox>(other.name)->model();
        // Checked for every pair and in both directions: equal last numbers must give the same
        // model object, different ones must not.
        QVERIFY2(shared == (one.last == other.last),
                 qPrintable(QString("%1 and %2").arg(one.name, other.name)));
      }
    }
    // The current index belongs to the combo box and not to the model, so choosing 5 here must
    // leave the other lists at 0.
    w.choose("Cm11", 5);
    QCOMPARE(w.find<QComboBox>("Cm12")->currentIndex(), 0);
    QCOMPARE(w.find<QComboBox>("CN4")->currentText(), QString("0"));
    QCOMPARE(w.find<QComboBox>("Cm11")->currentText(), QString("5"));
  }

  // The controls that take focus follow each other in the focus chain in the
  // order of their tab positions, across every frame.
  void focusOrderFollowsTheTabPositions() {
    WindowUnderTest w;
    std::vector<ExpectedControl> focusable;
    for (const ExpectedControl& want : kExpectedControls)
      if (takesFocus(w.find(want.name))) focusable.push_back(want);
    // The sort does not keep the order of equal keys, so focusable controls need distinct tab
    // positions for the expected order to be definite.
    std::ranges::sort(focusable, {}, &ExpectedControl::tab);

    QStringList expected;
    for (const ExpectedControl& want : focusable) expected.append(want.name);

    QStringList chain;
    QWidget* first = w.find(focusable.front().name);
    QWidget* step = first;
    // The focus chain is a ring, so the walk ends when it is back at its start. It begins at the
    // lowest tab position to line up with the expected list, and skips widgets that are not in the
    // table. Hidden controls are part of the chain too, unlike in the key tests below.
    do {
      if (expected.contains(step->objectName())) chain.append(step->objectName());
      step = step->nextInFocusChain();
    } while (step != first);
    QCOMPARE(chain, expected);
  }

  // Tab reads the window as a reader does: the family's option, its first
  // choice, then m11 … m44 left to right and row by row; after the Ask button
  // it comes back to the top, and Shift+Tab walks the same way back.
  void tabKeyWalksTheVisibleControlsInOrder_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QStringList>("walk");
    QTest::newRow("from the family") << "OE" << false << QStringList{"OE", "OETypes", "Cm11", "Cm12", "Cm13"};
    QTest::newRow("row to row") << "Cm22" << false << QStringList{"Cm22", "Cm23", "Cm24", "Cm33", "Cm34"};
    QTest::newRow("back to m11") << "Cm13" << true << QStringList{"Cm13", "Cm12", "Cm11", "OETypes", "OE"};
  }
  void tabKeyWalksTheVisibleControlsInOrder() {
    QFETCH(QString, start);
    QFETCH(bool, backwards);
    QFETCH(QStringList, walk);
    WindowUnderTest w;
    w.form->activateWindow();
    // Without an active window there is no focus widget, and the key clicks below would have no
    // target.
    QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
    w.find(qPrintable(start))->setFocus();
    QStringList walked = {start};
    // The start is already in the list, so a walk of five names takes four key presses.
    for (int i = 1; i < walk.size(); ++i) {
      // Shift+Tab reaches a widget as Key_Backtab with the Shift modifier. The target is looked up
      // again for each press because the focus has just moved.
      QTest::keyClick(QApplication::focusWidget(), backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                      backwards ? Qt::ShiftModifier : Qt::NoModifier);
      walked.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(walked, walk);
  }

  // m11 is no longer reached only after the Ask button.
  void tabAfterTheAskButtonReachesM11BeforeM12() {
    WindowUnderTest w;
    w.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
    w.find("Bttn")->setFocus();
    QStringList walked;
    // The limit of eight presses ends the loop when Cm12 is never reached.
    for (int i = 0; i < 8 && !walked.contains("Cm12"); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      walked.append(QApplication::focusWidget()->objectName());
    }
    // The contains() check is needed because indexOf() gives -1 for a missing name, which would
    // pass as "before Cm12".
    QVERIFY2(walked.contains("Cm11") && walked.indexOf("Cm11") < walked.indexOf("Cm12"),
             qPrintable(walked.join(' ')));
  }

  // Every rectangle is the designed one in pixels of this screen, widened
  // alike where the font needs it; heights only ever grow to fit the text.
  void geometryComesFromTheDesign() {
    WindowUnderTest w;
    const double scale = w.form->layoutScale();
    QVERIFY(scale >= 1.0);
    const double dpiX = w.form->logicalDpiX();
    const double dpiY = w.form->logicalDpiY();
    for (const ExpectedControl& want : kExpectedControls) {
      // A twip is 1/1440 inch. At 96 dpi and a scale of 1, the client area checked below, 11910 by
      // 8220 twips, comes to 794 by 548 pixels.
      const QRect designed = thornring::ui::twipsToPixels(
          {want.rect.left, want.rect.top, want.rect.width, want.rect.height}, dpiX, dpiY, scale);
      const QRect actual = w.find(want.name)->geometry();
      QVERIFY2(actual.topLeft() == designed.topLeft(), want.name);
      QVERIFY2(actual.width() == designed.width(), want.name);
      QVERIFY2(actual.height() >= designed.height(), want.name);
    }
    const QSize client = w.form->centralWidget()->size();
    QCOMPARE(client.width(), thornring::ui::twipsToPixels(11910, dpiX, scale));
    QCOMPARE(client.height(), thornring::ui::twipsToPixels(8220, dpiY, scale));
  }

  void noCaptionOrNumberIsCutOff() {
    WindowUnderTest w;
    for (const ExpectedControl& want : kExpectedControls) {
      QWidget* widget = w.find(want.name);
      // Frames have no text to cut off and are skipped. Controls hidden at start-up are measured
      // as well, since a size hint does not depend on being shown.
      if (!isCaptioned(widget) && !qobject_cast<QComboBox*>(widget)) continue;
      QVERIFY2(widget->sizeHint().width() <= widget->width(), want.name);
      QVERIFY2(widget->sizeHint().height() <= widget->height(), want.name);
    }
  }
};

// Widgets need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(FormLayoutTest)
#include "form_layout_test.moc"
