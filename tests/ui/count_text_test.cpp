// Counts as people read them: grouped digits, the noun in the right number,
// and the order of magnitude of a count too long to take in at a glance.

#include <QTest>

#include "ui/count_text.h"

using thornring::BigCount;

class CountTextTest : public QObject {
  Q_OBJECT

 private slots:
  void moleculesText_data() {
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("text");
    QTest::newRow("one") << "1" << "1 molecule";
    QTest::newRow("none") << "0" << "0 molecules";
    QTest::newRow("thousands") << "7589" << "7,589 molecules";
    QTest::newRow("twelve digits stand alone") << "999999999999" << "999,999,999,999 molecules";
    QTest::newRow("thirteen digits") << "1000000000000" << "1,000,000,000,000 molecules (≈ 1.0 × 10¹²)";
    QTest::newRow("rounded half up") << "2150000000000000" << "2,150,000,000,000,000 molecules (≈ 2.2 × 10¹⁵)";
    QTest::newRow("rounding carries into the exponent")
        << "9960000000000" << "9,960,000,000,000 molecules (≈ 1.0 × 10¹³)";
    QTest::newRow("every thorn, 100 vertices, Zagreb 600")
        << "2160479504885069967401721626855207"
        << "2,160,479,504,885,069,967,401,721,626,855,207 molecules (≈ 2.2 × 10³³)";
  }
  void moleculesText() {
    QFETCH(QString, digits);
    QFETCH(QString, text);
    QCOMPARE(thornring::ui::moleculesText(BigCount(digits.toStdString())), text);
  }
};

QTEST_GUILESS_MAIN(CountTextTest)
#include "count_text_test.moc"
