// Splitting the help file and judging its pages: in one pass however many
// topics it holds, and a page goes to the HTML importer only when the
// importer can take it quickly; anything else is shown as its plain text.

#include <QDir>
#include <QTest>

#include "help_files.h"
#include "ui/help_file.h"

using thornring::ui::HelpFile;
using thornring::ui::HelpPage;
using thornring::ui::HelpTopic;
using thornring::ui::ShownIn;

namespace {

HelpFile fileWithTopicSeven(const QByteArray& body) {
  return HelpFile::parse(QString::fromUtf8(helpFileOf({helpTopic(7, "<h2>Seven</h2>" + body)})));
}

QByteArray repeated(const QByteArray& piece, int times) { return piece.repeated(times); }

}  // namespace

class HelpFileTest : public QObject {
  Q_OBJECT

 private slots:
  void fortyThousandTopicsAreSplitInOrder() {
    const HelpFile file = HelpFile::parse(QString::fromUtf8(helpFileOfTopics(40000)));
    QCOMPARE(file.topics().size(), 40000);
    for (int n : {1, 2, 20000, 39999, 40000}) {
      const HelpTopic* topic = file.topic(n);
      QVERIFY2(topic, qPrintable(QString::number(n)));
      QCOMPARE(topic->number, n);
      QCOMPARE(topic->title, QString("Topic %1").arg(n));
      QCOMPARE(topic->plainText, QString("Topic %1\nThis is word%1.").arg(n));
      QVERIFY(topic->fitsRichText);
      QCOMPARE(&file.topics()[n - 1], topic);
    }
    QVERIFY(!file.topic(40001));
    QVERIFY(file.contentsHtml().contains("Contents"));
  }

  void everyPageOfTheProgramsHelpIsShownAsRichText() {
    QString problem;
    const auto file = HelpFile::load(QDir(QCoreApplication::applicationDirPath()).filePath("Hlp01.hlp"), &problem);
    QVERIFY2(file, qPrintable(problem));
    QVERIFY(file->pageOf(file->contents(), ShownIn::Viewer).isRichText);
    for (const HelpTopic& topic : file->topics()) {
      const HelpPage page = file->pageOf(topic, ShownIn::PopUp);
      QVERIFY2(page.isRichText, qPrintable(topic.title));
      QVERIFY2(page.text.startsWith(file->styleSheet()), qPrintable(topic.title));
      QVERIFY(page.text.contains("<h2>"));
    }
    QVERIFY(file->styleSheet().startsWith("<style>"));
  }

  void markupTheImporterCannotTakeIsPlainText_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("richText");
    QTest::newRow("a paragraph") << QByteArray("<p>deep <b>and bold</b></p>") << true;
    QTest::newRow("tables 4 deep") << repeated("<table><tr><td>", 4) + "deep" << true;
    QTest::newRow("tables 5 deep") << repeated("<table><tr><td>", 5) + "deep" << false;
    QTest::newRow("tables 24 deep") << repeated("<table><tr><td>", 24) + "deep" << false;
    QTest::newRow("cells outside rows make tables") << repeated("<td>deep</tr>", 5) << false;
    QTest::newRow("tables never closed") << repeated("<td><table>", 5) + "deep" << false;
    QTest::newRow("many tables side by side") << repeated("<table><tr><td>deep</td></tr></table>", 100) << true;
    QTest::newRow("lists 30 deep") << repeated("<ul><li>", 30) + "deep" << true;
    QTest::newRow("lists 33 deep") << repeated("<ul><li>", 33) + "deep" << false;
    QTest::newRow("paragraphs left open") << repeated("<p>deep", 500) << true;
    QTest::newRow("list items left open") << "<ul>" + repeated("<li>deep", 500) << true;
    QTest::newRow("headings left open") << repeated("<h1>deep", 5000) << false;
    QTest::newRow("style sheets left open") << repeated("<style>deep", 5000) << false;
    QTest::newRow("unknown tags left open") << repeated("<x>deep", 100) << false;
    QTest::newRow("closed with a slash") << repeated("<x/>deep", 100) << true;
    QTest::newRow("a wide cell") << QByteArray("<table><tr><td colspan=\"100000\">deep</td></tr></table>") << false;
    QTest::newRow("a wide cell by entities") << QByteArray("<table><tr><td colspan=\"&#49;&#48;&#48;\">deep</td></tr></table>") << false;
    QTest::newRow("tables left by a body") << repeated("<td>deep</tr><body>", 5) << false;
    QTest::newRow("40 rows of 40 cells") << "<table>" + repeated("<tr>" + repeated("<td>deep</td>", 40) + "</tr>", 40) + "</table>" << true;
    QTest::newRow("a wide row above a tall column")
        << "<table><tr>" + repeated("<td>deep</td>", 50) + "</tr>" + repeated("<tr><td>deep</td></tr>", 50) + "</table>" << false;
    QTest::newRow("cells of 16 rows") << "<table>" + repeated("<tr><td rowspan=16>deep</td></tr>", 16) + "</table>" << true;
    QTest::newRow("cells of 64 rows") << "<table>" + repeated("<tr><td rowspan=64>deep</td></tr>", 32) + "</table>" << false;
    QTest::newRow("nested tables of 30 cells") << repeated("<table><tr>" + repeated("<td>deep</td>", 30) + "<td>", 3) << true;
    QTest::newRow("nested tables of 300 cells") << repeated("<table><tr>" + repeated("<td>deep</td>", 300) + "<td>", 3) << false;
    QTest::newRow("4,000 line breaks") << repeated("deep<br>", 4000) << true;
    QTest::newRow("5,000 line breaks") << repeated("deep<br>", 5000) << false;
    QTest::newRow("too long") << "<p>" + repeated("deep ", 14000) + "</p>" << false;
    QTest::newRow("a tag hidden in a comment") << "<!-- <table> -->" + repeated("<table><tr><td>", 4) << true;
    QTest::newRow("a comment hidden in a quote") << "<b title=\"<!--\">" + repeated("<table><tr><td>", 5) + "-->" << false;
    QTest::newRow("a quote read two ways") << "<b title='a\\'>" + repeated("<table><tr><td>", 2) + "'>" << false;
  }
  void markupTheImporterCannotTakeIsPlainText() {
    QFETCH(QByteArray, body);
    QFETCH(bool, richText);
    const HelpFile file = fileWithTopicSeven(body);
    QVERIFY(file.topic(7));
    const HelpPage page = file.pageOf(*file.topic(7), ShownIn::Viewer);
    QCOMPARE(page.isRichText, richText);
    if (!richText) {
      QVERIFY(page.text.startsWith("Seven"));
      QVERIFY(!page.text.contains('<'));
    }
  }

  void plainTextIsWhatAReaderSees() {
    const HelpFile file = fileWithTopicSeven(
        "<p>A &amp; B,\n   x&ndash;y &#8776; &#x3A3; &bogus; <i>z</i></p><style>p { color: red }</style>"
        "<ul><li>one<li>two</ul><table><tr><td>a<td>b</table>");
    QCOMPARE(file.topic(7)->plainText, QString("Seven\nA & B, x–y ≈ Σ &bogus; z\none\ntwo\na b"));
  }

  void headingLeftOpenGivesABoundedTitle() {
    const HelpFile file = HelpFile::parse(QString::fromUtf8(helpFileOf(
        {helpTopic(7, "<h2>Seven " + repeated("and more ", 10000)), helpTopic(8, "<h3>Eight</h3><p>text</p>")})));
    QCOMPARE(file.topics().size(), 2);
    QCOMPARE(file.topic(7)->title.size(), 200);
    QVERIFY(file.topic(7)->title.startsWith("Seven and more"));
    QCOMPARE(file.topic(8)->title, QString("Eight"));
  }

  void overlongPageIsCutWithANote() {
    const HelpFile file = fileWithTopicSeven("<p>" + repeated("deep ", 100000) + "</p>");
    const HelpPage page = file.pageOf(*file.topic(7), ShownIn::Viewer);
    QVERIFY(!page.isRichText);
    QVERIFY(page.text.size() < HelpFile::kMaxPlainTextCharacters + 100);
    QVERIFY(page.text.endsWith("(This page is too long to be shown in full.)"));
    QVERIFY(file.topic(7)->plainText.size() > 500000);
  }

  // A pop-up cannot be told where to load pictures from, so it is given none.
  void popUpGetsNoMarkupThatNamesResources_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("richText");
    QTest::newRow("text") << QByteArray("<p>deep <b>bold</b></p>") << true;
    QTest::newRow("a picture") << QByteArray("<p>deep <img src=\"/etc/shadow\"></p>") << false;
    QTest::newRow("a picture in capitals") << QByteArray("<p>deep <IMG SRC=\"x.png\"></p>") << false;
    QTest::newRow("a background") << QByteArray("<table background=\"x.png\"><tr><td>deep</td></tr></table>") << false;
    QTest::newRow("a url in a style") << QByteArray("<p style=\"background-image: url(x.png)\">deep</p>") << false;
    QTest::newRow("a url spelt in entities") << QByteArray("<p style=\"background-image: &#117;rl(x.png)\">deep</p>") << false;
    QTest::newRow("a style sheet in the page") << QByteArray("<style>p { background-image: URL(x.png) }</style><p>deep</p>") << false;
    QTest::newRow("a linked style sheet") << QByteArray("<link rel=\"stylesheet\" href=\"x.css\"><p>deep</p>") << false;
  }
  void popUpGetsNoMarkupThatNamesResources() {
    QFETCH(QByteArray, body);
    QFETCH(bool, richText);
    const HelpFile file = fileWithTopicSeven(body);
    const HelpPage popUp = file.pageOf(*file.topic(7), ShownIn::PopUp);
    QVERIFY(popUp.isRichText);
    QCOMPARE(popUp.text.contains("<b>"), richText);
    QVERIFY(!popUp.text.contains("src", Qt::CaseInsensitive));
    QVERIFY(!popUp.text.contains("url(", Qt::CaseInsensitive));
    QVERIFY(popUp.text.contains("deep"));
    QVERIFY(file.pageOf(*file.topic(7), ShownIn::Viewer).isRichText);
  }

  void sharedStyleSheetThatNamesResourcesKeepsPopUpsPlain() {
    QByteArray html = helpFileOf({helpTopic(7, "<h2>Seven</h2><p><b>deep</b></p>")});
    html.replace("h2 { color: navy; }", "h2 { background-image: url(/etc/shadow) }");
    const HelpFile file = HelpFile::parse(QString::fromUtf8(html));
    QVERIFY(file.styleSheet().contains("url("));
    QVERIFY(!file.pageOf(*file.topic(7), ShownIn::PopUp).text.contains("<b>"));
    QVERIFY(file.pageOf(*file.topic(7), ShownIn::Viewer).text.contains("<b>"));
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
