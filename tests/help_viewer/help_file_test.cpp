// Splitting the help file at its topic markers, and what a page's title and
// text are as Qt reads them.

#include <QDir>
#include <QTest>

#include "help_files.h"
#include "help_viewer/help_file.h"

using thornring::help::HelpFile;
using thornring::help::HelpTopic;

namespace {

// Feeds short pieces of markup to HelpFile::parse and compares the topics, titles, plain text and
// nesting depth that come out. Two tests instead load the program's own help file, through the
// path in the macro THORNRING_HELP_FILE, and check what its pages must contain. Parsing gives a
// HelpFile directly, while loading can fail and then leaves its reason in a string that the tests
// print. Here the heading is added in front of the body, so the title is "Seven" whatever the body
// holds.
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
    // What stands before the first marker becomes the contents page.
    QVERIFY(file.contents().html.contains("Contents"));
    QCOMPARE(file.topics().size(), 2);
    QCOMPARE(file.topic(7)->title, QString("Seven"));
    QCOMPARE(file.topic(12)->title, QString("Twelve bold"));
    QVERIFY(!file.topic(7)->html.contains("Twelve"));
    // The last topic has no following marker to end it, so the closing tags of the page have to be
    // cut off separately.
    QVERIFY(!file.topic(12)->html.contains("</body>"));
    QVERIFY(file.topic(8) == nullptr);
    // The index is the place in the list, counted from 0, not the topic's number: topic 12 is the
    // second of two.
    QCOMPARE(file.indexOfTopic(12), 1);
  }

  void manyTopicsAreSplitInOrder() {
    const HelpFile file = HelpFile::parse(QString::fromUtf8(helpFileOfTopics(2000)));
    QCOMPARE(file.topics().size(), 2000);
    // Both ends with their neighbours, and one from the middle, where a slip of one in the
    // splitting would show.
    for (int n : {1, 2, 1000, 1999, 2000}) {
      const HelpTopic* topic = file.topic(n);
      QVERIFY2(topic, qPrintable(QString::number(n)));
      QCOMPARE(topic->title, QString("Topic %1").arg(n));
      QCOMPARE(topic->plainText, QString("Topic %1\nThis is word%1.").arg(n));
      // Compares addresses: topic() must point into the list itself, not at a copy. Numbers start
      // at 1, so topic n is at index n - 1.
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
      // A topic is cut out of the page without its head, so pageHtml has to put the style sheet in
      // front of it for the topic to look like the contents page.
      QVERIFY2(file->pageHtml(topic).startsWith(file->styleSheet()), qPrintable(topic.title));
      QVERIFY2(!topic.title.isEmpty(), qPrintable(QString::number(topic.number)));
    }
    // The contents page must come back without the style sheet put in front.
    QVERIFY(!file->pageHtml(file->contents()).startsWith("<style>"));
  }

  // The list window's topic names every format its Export writes.
  void theListTopicNamesEveryExportFormat() {
    QString problem;
    const auto file = HelpFile::load(THORNRING_HELP_FILE, &problem);
    QVERIFY2(file, qPrintable(problem));
    const HelpTopic* listTopic = file->topic(1020);
    QVERIFY(listTopic);
    // The search is in the plain text, so a suffix that occurs only inside a tag, such as in a
    // link's target, does not count.
    for (const char* suffix : {".smi", ".csv", ".sdf", ".g6"})
      QVERIFY2(listTopic->plainText.contains(QLatin1String(suffix)), suffix);
  }

  void plainTextIsWhatAReaderSees() {
    // The line break and spaces after the comma shrink to one space, and the named, decimal and
    // hexadecimal entities each become one character. The heading, the paragraph and the two items
    // give four lines, even though the items are never closed.
    const HelpFile file = fileWithTopicSeven("<p>A &amp; B,\n   x&ndash;y &#8776; &#x3A3; <i>z</i></p>"
                                             "<ul><li>one<li>two</ul>");
    QCOMPARE(file.topic(7)->plainText, QString("Seven\nA & B, x–y ≈ Σ z\none\ntwo"));
  }

  void aTopicWithoutAHeadingHasNoTitle() {
    const HelpFile file = fileWithTopicSeven("");
    // Text without a heading must not be taken as a title. Topic 7 is the counterpart: a heading
    // and no text still give one.
    const HelpFile untitled = HelpFile::parse(QString::fromUtf8(helpFileOf({helpTopic(8, "<p>text</p>")})));
    QCOMPARE(untitled.topic(8)->title, QString());
    QCOMPARE(file.topic(7)->title, QString("Seven"));
  }

  void markersNeedAPositiveNumberThatFitsAnInt_data() {
    QTest::addColumn<QByteArray>("marker");
    // Zero stands for a marker that must not be recognised.
    QTest::addColumn<int>("number");
    QTest::newRow("plain") << QByteArray("<!-- topic 12 -->") << 12;
    QTest::newRow("tight") << QByteArray("<!--topic 12-->") << 12;
    QTest::newRow("nine digits") << QByteArray("<!-- topic 123456789 -->") << 123456789;
    QTest::newRow("ten digits") << QByteArray("<!-- topic 9999999999 -->") << 0;
    QTest::newRow("zero") << QByteArray("<!-- topic 0 -->") << 0;
    QTest::newRow("no space") << QByteArray("<!-- topic12 -->") << 0;
    // These are decimal digits in Unicode but not ASCII ones, so a pattern that takes any Unicode
    // digit would wrongly accept them.
    QTest::newRow("other digits") << QByteArray("<!-- topic ١٢ -->") << 0;
  }
  void markersNeedAPositiveNumberThatFitsAnInt() {
    QFETCH(QByteArray, marker);
    QFETCH(int, number);
    const HelpFile file = HelpFile::parse(
        QString::fromUtf8("<body><!-- topic 7 --><h2>Seven</h2>" + marker + "<h2>More</h2></body>"));
    // A rejected marker remains an ordinary comment inside topic 7, which leaves one topic; an
    // accepted one starts a second topic with the heading "More".
    QCOMPARE(file.topics().size(), number == 0 ? 1 : 2);
    if (number != 0) QCOMPARE(file.topic(number)->title, QString("More"));
  }

  // Elements that enclose others, counted as Qt would nest them: void
  // elements and those whose end tag may be left out open no level.
  void nestingDepthCountsEnclosingElements_data() {
    QTest::addColumn<QString>("html");
    QTest::addColumn<int>("depth");
    QTest::newRow("nested and closed") << "<div><b>a</b><div><i>b</i></div></div><div></div>" << 3;
    QTest::newRow("any case") << "<DIV><Span>x</SPAN></div>" << 2;
    QTest::newRow("left open") << "<div><div><div>" << 3;
    QTest::newRow("void and self-closing") << "<br><img src=a.png><hr/><div/><meta charset=utf-8>" << 0;
    // Only the ul and the table count here, which makes 2; the html, body, p, li, tr and td around
    // and between them add nothing.
    QTest::newRow("optional end tags") << "<html><body><p>a<p>b<ul><li>c<li>d<table><tr><td>e<td>f</table></ul>" << 2;
    // Tags inside comments are ignored, and a comment that is never closed runs to the end of the
    // text, so only the b counts.
    QTest::newRow("comments") << "<!-- <div><div><div> --><b>x</b><!-- unclosed <div>" << 1;
    // End tags with nothing open must not push the count below zero, or the div after them would
    // come out as -1 instead of 1.
    QTest::newRow("stray end tags") << "</div></div><div>" << 1;
    // A tag needs a letter right after the "<", so "< b" and "<4" are plain text and only the h1
    // counts.
    QTest::newRow("no tags") << "a < b and 3<4, <h1>" << 1;
  }
  void nestingDepthCountsEnclosingElements() {
    QFETCH(QString, html);
    QFETCH(int, depth);
    QCOMPARE(HelpFile::nestingDepth(html), depth);
  }

  void nestingDepthStopsOncePastTheLimit() {
    // With a limit of 10 the count stops at 11, although a million divs are open. A result above
    // the limit therefore means only "too deep" and is not the real depth.
    QCOMPARE(HelpFile::nestingDepth(QString("<div>").repeated(1000000), 10), 11);
    // Topics that follow one another and close their elements must not add up.
    QVERIFY(HelpFile::nestingDepth(QString::fromUtf8(helpFileOfTopics(3))) <= 3);
  }
};

QTEST_MAIN(HelpFileTest)
#include "help_file_test.moc"
