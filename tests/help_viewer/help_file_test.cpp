// Splitting the help file at its topic markers, and what a page's title and
// text are as Qt reads them.

#include <QDir>
#include <QTest>

#include "help_files.h"
#include "help_viewer/help_file.h"

using thornring::help::HelpFile;
using thornring::help::HelpTopic;

namespace {

HelpFile fileWithTopicSeven(const QByteArray& body) {
  return HelpFile::parse(QString::fromUtf8(helpFileOf({helpTopic(7, "<h2>Seven</h2>" + body)})));
}

}  // namespace

class HelpFileTest : public QObject {
  Q_OBJECT

 private slots:
  void fileIsSplitAtItsTopicMarkers() {
    const HelpFile file = HelpFile::parse(
        "<html><body><h1>Contents</h1>\n<!-- topic 7 -->\n<h2>Seven</h2><p>a</p>\n"
        "<!--topic 12-->\n<h2>Twelve <b>bold</b></h2><p>b</p></body></html>");
    QVERIFY(file.contents().html.contains("Contents"));
    QCOMPARE(file.topics().size(), 2);
    QCOMPARE(file.topic(7)->title, QString("Seven"));
    QCOMPARE(file.topic(12)->title, QString("Twelve bold"));
    QVERIFY(!file.topic(7)->html.contains("Twelve"));
    QVERIFY(!file.topic(12)->html.contains("</body>"));
    QVERIFY(file.topic(8) == nullptr);
    QCOMPARE(file.indexOfTopic(12), 1);
  }

  void manyTopicsAreSplitInOrder() {
    const HelpFile file = HelpFile::parse(QString::fromUtf8(helpFileOfTopics(2000)));
    QCOMPARE(file.topics().size(), 2000);
    for (int n : {1, 2, 1000, 1999, 2000}) {
      const HelpTopic* topic = file.topic(n);
      QVERIFY2(topic, qPrintable(QString::number(n)));
      QCOMPARE(topic->title, QString("Topic %1").arg(n));
      QCOMPARE(topic->plainText, QString("Topic %1\nThis is word%1.").arg(n));
      QCOMPARE(&file.topics()[n - 1], topic);
    }
    QVERIFY(!file.topic(2001));
  }

  // Every topic of the program's own help file is shown with the contents page's style sheet.
  void theProgramsHelpSharesItsStyleSheet() {
    QString problem;
    const auto file = HelpFile::load(THORNRING_HELP_FILE, &problem);
    QVERIFY2(file, qPrintable(problem));
    QVERIFY(file->styleSheet().startsWith("<style>"));
    for (const HelpTopic& topic : file->topics()) {
      QVERIFY2(file->pageHtml(topic).startsWith(file->styleSheet()), qPrintable(topic.title));
      QVERIFY2(!topic.title.isEmpty(), qPrintable(QString::number(topic.number)));
    }
    QVERIFY(!file->pageHtml(file->contents()).startsWith("<style>"));
  }

  void plainTextIsWhatAReaderSees() {
    const HelpFile file = fileWithTopicSeven("<p>A &amp; B,\n   x&ndash;y &#8776; &#x3A3; <i>z</i></p>"
                                             "<ul><li>one<li>two</ul>");
    QCOMPARE(file.topic(7)->plainText, QString("Seven\nA & B, x–y ≈ Σ z\none\ntwo"));
  }

  void aTopicWithoutAHeadingHasNoTitle() {
    const HelpFile file = fileWithTopicSeven("");
    const HelpFile untitled = HelpFile::parse(QString::fromUtf8(helpFileOf({helpTopic(8, "<p>text</p>")})));
    QCOMPARE(untitled.topic(8)->title, QString());
    QCOMPARE(file.topic(7)->title, QString("Seven"));
  }

  void markersNeedAPositiveNumberThatFitsAnInt_data() {
    QTest::addColumn<QByteArray>("marker");
    QTest::addColumn<int>("number");
    QTest::newRow("plain") << QByteArray("<!-- topic 12 -->") << 12;
    QTest::newRow("tight") << QByteArray("<!--topic 12-->") << 12;
    QTest::newRow("nine digits") << QByteArray("<!-- topic 123456789 -->") << 123456789;
    QTest::newRow("ten digits") << QByteArray("<!-- topic 9999999999 -->") << 0;
    QTest::newRow("zero") << QByteArray("<!-- topic 0 -->") << 0;
    QTest::newRow("no space") << QByteArray("<!-- topic12 -->") << 0;
    QTest::newRow("other digits") << QByteArray("<!-- topic ١٢ -->") << 0;
  }
  void markersNeedAPositiveNumberThatFitsAnInt() {
    QFETCH(QByteArray, marker);
    QFETCH(int, number);
    const HelpFile file = HelpFile::parse(
        QString::fromUtf8("<body><!-- topic 7 --><h2>Seven</h2>" + marker + "<h2>More</h2></body>"));
    QCOMPARE(file.topics().size(), number == 0 ? 1 : 2);
    if (number != 0) QCOMPARE(file.topic(number)->title, QString("More"));
  }
};

QTEST_MAIN(HelpFileTest)
#include "help_file_test.moc"
