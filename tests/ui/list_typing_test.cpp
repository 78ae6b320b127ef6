// Typing a number into a value list, closed or open, selects exactly that
// number; a pause starts a new number; a number the list does not offer is
// ignored.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>

#include "window_under_test.h"

namespace {

// Long enough that no pause between the test's keys ever counts.
constexpr int kNoPause = 60'000;

// A closed list takes the keys itself and needs the focus for that; an open one takes them through
// the view of its popup. The popup is left open, so the caller can look at it and has to hide it.
void typeInto(QComboBox* list, bool open, const QString& keys) {
  if (!open) {
    list->setFocus();
    QTest::keyClicks(list, keys);
    return;
  }
  list->showPopup();
  QTest::keyClicks(list->view(), keys);
}

}  // namespace

class ListTypingTest : public QObject {
  Q_OBJECT

 private slots:
  // The input interval belongs to the whole application, so the platform's value is kept once and
  // put back after each test, including one that set its own.
  void initTestCase() { platformInterval_ = QApplication::keyboardInputInterval(); }
  void init() { QApplication::setKeyboardInputInterval(kNoPause); }
  void cleanup() { QApplication::setKeyboardInputInterval(platformInterval_); }

  void typedNumberIsSelected_data() {
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("selected");
    struct Row {
      const char* name;
      const char* list;
      int before;
      const char* keys;
      int selected;
    };
    // Each row runs twice, closed and open. In "2510" the entries go 2, 25, then 251 is not
    // offered and its 1 is dropped, so the 0 makes 250. "1" starts from entry 5, where a search by
    // first letter would go on to 10.
    const Row rows[] = {
        {"42", "Cm23", 0, "42", 42},
        {"1 is one, not the next entry starting with 1", "Cm23", 5, "1", 1},
        {"11 is eleven, not the entry after 10", "Cm23", 0, "11", 11},
        {"0", "Cm23", 9, "0", 0},
        {"the last", "Cm23", 0, "250", 250},
        {"a digit beyond the last is ignored", "Cm23", 0, "251", 25},
        {"and the number goes on after it", "Cm23", 0, "2510", 250},
        {"Zagreb 1600", "CEZg", 0, "1600", 1600},
        {"Zagreb 16001", "CEZg", 0, "16001", 1600},
        {"hundredths 99", "CERandic2", 0, "99", 99},
        {"hundredths 100", "CERandic2", 0, "100", 10},
        {"Randic whole 72", "CERandic1", 0, "72", 7},
        {"144ths 143", "CVModZg2", 0, "143", 143},
        {"vertices 100", "CVNV", 0, "100", 100},
    };
    for (const Row& row : rows)
      for (bool open : {false, true})
        QTest::addRow("%s, %s", row.name, open ? "open" : "closed")
            << QByteArray(row.list) << row.before << QString(row.keys) << row.selected;
  }
  void typedNumberIsSelected() {
    QFETCH(QByteArray, list);
    QFETCH(int, before);
    QFETCH(QString, keys);
    QFETCH(int, selected);
    // The data tag carries the way of typing: it ends in "open" or "closed".
    const bool open = QByteArray(QTest::currentDataTag()).endsWith("open");
    WindowUnderTest w;
    w.bringOnScreen(list);
    w.choose(list, before);
    QComboBox* box = w.find<QComboBox>(list);
    typeInto(box, open, keys);
    QCOMPARE(box->currentIndex(), selected);
    // With the popup open, the box and the highlighted row must agree, and hiding the popup must
    // not bring the earlier entry back.
    if (open) {
      QVERIFY(box->view()->isVisible());
      QCOMPARE(box->view()->currentIndex().row(), selected);
      box->hidePopup();
      QCOMPARE(box->currentIndex(), selected);
    }
  }

  void pauseStartsANewNumber_data() {
    QTest::addColumn<bool>("open");
    QTest::newRow("closed") << false;
    QTest::newRow("open") << true;
  }
  void pauseStartsANewNumber() {
    QFETCH(bool, open);
    WindowUnderTest w;
    QComboBox* box = w.find<QComboBox>("Cm23");
    typeInto(box, open, "4");
    QCOMPARE(box->currentIndex(), 4);
    // Any wait is a pause once the interval is zero.
    QApplication::setKeyboardInputInterval(0);
    // If the 4 still counted, the 2 below would make 42 and not 2.
    QTest::qWait(5);
    // The view and the box are unrelated pointer types, so one is cast to their common base for
    // the conditional to compile.
    QTest::keyClick(open ? static_cast<QWidget*>(box->view()) : box, Qt::Key_2);
    QCOMPARE(box->currentIndex(), 2);
    if (open) box->hidePopup();
  }

  // Keypad digits arrive with a modifier set. Two presses of 1 must still join into 11.
  void keypadDigitsCount() {
    WindowUnderTest w;
    QComboBox* box = w.find<QComboBox>("Cm23");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_1, Qt::KeypadModifier);
    QTest::keyClick(box, Qt::Key_1, Qt::KeypadModifier);
    QCOMPARE(box->currentIndex(), 11);
  }

  // After 42 is typed, Down goes on from there to 43 and Home goes to 0: keys that are not digits
  // keep their usual effect.
  void otherKeysStillMoveTheSelection() {
    WindowUnderTest w;
    QComboBox* box = w.find<QComboBox>("Cm23");
    typeInto(box, false, "42");
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(box->currentIndex(), 43);
    QTest::keyClick(box, Qt::Key_Home);
    QCOMPARE(box->currentIndex(), 0);
  }

 private:
  int platformInterval_ = 0;
};

QTEST_MAIN(ListTypingTest)
#include "list_typing_test.moc"
