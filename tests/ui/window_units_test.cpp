// Conversions between the window's design units and Qt's.

#include <QTest>

#include "ui/window_units.h"

using thornring::ui::checkBoxValue;
using thornring::ui::twipsToPixels;

// Checks two conversions, lengths in twips to pixels and check states to numbers. Qt Test pairs a
// slot with the one of the same name ending in _data and runs it once for each row added there.
class WindowUnitsTest : public QObject {
  Q_OBJECT

 private slots:
  void twipsBecomePixelsAtTheScreensDpi_data() {
    QTest::addColumn<int>("twips");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<double>("scale");
    // At 1440 twips to the inch, pixels are twips * dpi / 1440 * scale: 855 * 96 / 1440 = 57, and
    // a scale of 1.5 turns 96 into 144.
    QTest::addColumn<int>("pixels");
    QTest::newRow("one inch at 96 dpi") << 1440 << 96.0 << 1.0 << 96;
    QTest::newRow("one inch at 120 dpi") << 1440 << 120.0 << 1.0 << 120;
    QTest::newRow("a list's width") << 855 << 96.0 << 1.0 << 57;
    QTest::newRow("a row's height rounds to nearest") << 255 << 96.0 << 1.0 << 17;
    QTest::newRow("the window's width") << 11910 << 96.0 << 1.0 << 794;
    QTest::newRow("widened by half") << 1440 << 96.0 << 1.5 << 144;
    QTest::newRow("zero") << 0 << 144.0 << 1.0 << 0;
  }
  void twipsBecomePixelsAtTheScreensDpi() {
    QFETCH(int, twips);
    QFETCH(double, dpi);
    QFETCH(double, scale);
    QFETCH(int, pixels);
    QCOMPARE(twipsToPixels(twips, dpi, scale), pixels);
  }

  // Two controls that touch in the design still touch on screen.
  void neighboursStillTouchAfterRounding() {
    const QRect left = twipsToPixels({120, 240, 2655, 255}, 96.0, 96.0);
    const QRect right = twipsToPixels({2775, 240, 2655, 255}, 96.0, 96.0);
    // QRect::right() is left + width - 1, hence the + 1: 120 twips become 8 and 2655 become 177,
    // so the left one ends at 184 and the right one starts at 185.
    QCOMPARE(left.right() + 1, right.left());
  }

  void checkBoxStatesBecomeTheSystemsValues_data() {
    QTest::addColumn<Qt::CheckState>("state");
    QTest::addColumn<int>("value");
    QTest::newRow("unchecked") << Qt::Unchecked << 0;
    QTest::newRow("checked is 1, not Qt's 2") << Qt::Checked << 1;
    QTest::newRow("greyed is 2, not Qt's 1") << Qt::PartiallyChecked << 2;
  }
  void checkBoxStatesBecomeTheSystemsValues() {
    QFETCH(Qt::CheckState, state);
    QFETCH(int, value);
    // The braces refuse a narrowing conversion at compile time.
    QCOMPARE(int{checkBoxValue(state)}, value);
  }
};

QTEST_MAIN(WindowUnitsTest)
#include "window_units_test.moc"
