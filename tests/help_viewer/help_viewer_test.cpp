// The help viewer with damaged or hostile help files: every problem reaches
// the window's problem reporter, the window stays usable, and a page the
// HTML importer cannot take quickly is shown as plain text.

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFrame>

#include "help_files.h"
#include "ui/help_viewer.h"
#include "window_under_test.h"

using thornring::ui::HelpViewer;

namespace {

QTextBrowser* textOf(const HelpViewer& viewer) { return viewer.findChild<QTextBrowser*>("HelpText"); }

bool hasBoldText(const QTextDocument* document) {
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
      if (fragment.fragment().charFormat().fontWeight() > QFont::Normal) return true;
  return false;
}

int visibleRows(const QListWidget* list) {
  int visible = 0;
  for (int row = 0; row < list->count(); ++row) visible += list->item(row)->isHidden() ? 0 : 1;
  return visible;
}

// A window started from `folder`, so that it finds its help file there.
struct WindowInFolder {
  explicit WindowInFolder(const QString& folder) {
    w.form->setProgramFolder([folder] { return folder; });
  }
  void chooseHelp() { w.form->findChild<QAction*>("MnuHelp")->trigger(); }
  HelpViewer* viewer() const { return w.form->helpViewer(); }
  WindowUnderTest w;
};

}  // namespace

class HelpViewerTest : public QObject {
  Q_OBJECT

 private slots:
  void damagedFileIsReportedAndTheWindowStaysUsable_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("words");
    const QByteArray fine = helpFileOf({helpTopic(7, "<h2>Seven</h2><p>Sieben, für sieben.</p>")});
    QTest::newRow("empty") << QByteArray() << "it is empty";
    QTest::newRow("binary") << QByteArray::fromHex("89504e470d0a1a0a0000000d49484452") << "it holds binary data";
    QTest::newRow("Latin-1") << QString::fromUtf8(fine).toLatin1() << "it is not UTF-8 text";
    QTest::newRow("no topics") << QByteArray("<html><body><p>Hello</p></body></html>") << "it holds no topics";
  }
  void damagedFileIsReportedAndTheWindowStaysUsable() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, words);
    QTemporaryDir folder;
    QVERIFY(writeFile(helpFileIn(folder.path()), bytes));
    WindowInFolder window(folder.path());
    window.w.showAnAnswer();
    window.chooseHelp();

    QCOMPARE(window.w.problems.size(), 1);
    QCOMPARE(window.w.problems.front(),
             QString("The help file %1 is damaged: %2.").arg(helpFileIn(folder.path()), words));
    QVERIFY(!window.viewer()->isVisible());
    QCOMPARE(window.w.answer(), QString("Yes, there is."));
    window.w.click("OEZg");
    QVERIFY(window.w.onScreen("CEZg"));
  }

  void f1ReportsATopicTheFileLacks() {
    QTemporaryDir folder;
    QVERIFY(writeFile(helpFileIn(folder.path()), helpFileOf({helpTopic(7, "<h2>Seven</h2>")})));
    WindowInFolder window(folder.path());
    window.w.click("OEZg");
    window.w.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.w.form.get()));
    window.w.find("CEZg")->setFocus();
    QTest::keyClick(window.w.find("CEZg"), Qt::Key_F1);

    QCOMPARE(window.w.problems, QStringList{
        QString("The help file %1 has no topic 1101.").arg(helpFileIn(folder.path()))});
    QVERIFY(window.viewer()->isVisible());
    QCOMPARE(window.viewer()->currentTopic(), 0);
  }

  void linkToATopicTheFileLacksIsReported() {
    QTemporaryDir folder;
    QVERIFY(writeFile(helpFileIn(folder.path()),
                      helpFileOf({helpTopic(7, "<h2>Seven</h2><p><a href=\"#4242\">on</a></p>")})));
    WindowInFolder window(folder.path());
    window.chooseHelp();
    QTextBrowser* text = textOf(*window.viewer());

    emit text->anchorClicked(QUrl("#7"));
    QCOMPARE(window.viewer()->currentTopic(), 7);
    emit text->anchorClicked(QUrl("#4242"));
    QCOMPARE(window.w.problems, QStringList{
        QString("The help file %1 has no topic 4242.").arg(helpFileIn(folder.path()))});
    QCOMPARE(window.viewer()->currentTopic(), 7);
    emit text->anchorClicked(QUrl("#contents"));
    QCOMPARE(window.viewer()->currentTopic(), 0);
    QCOMPARE(window.w.problems.size(), 1);
  }

  void tangledTopicIsShownAsPlainText_data() {
    QTest::addColumn<QByteArray>("tangle");
    QTest::addColumn<bool>("richText");
    QTest::newRow("tables 3 deep") << QByteArray("<table><tr><td>").repeated(3) << true;
    QTest::newRow("tables 24 deep") << QByteArray("<table><tr><td>").repeated(24) << false;
    QTest::newRow("headings left open") << QByteArray("<h1>deep").repeated(5000) << false;
    QTest::newRow("lists 2,000 deep") << QByteArray("<ul><li>").repeated(2000) << false;
    QTest::newRow("wide cells") << QByteArray("<table><tr><td colspan=100000>x</td></tr></table>").repeated(40) << false;
    QTest::newRow("tall cells") << "<table>" + QByteArray("<tr><td rowspan=64>x</td></tr>").repeated(2000) << false;
  }
  void tangledTopicIsShownAsPlainText() {
    QFETCH(QByteArray, tangle);
    QFETCH(bool, richText);
    QTemporaryDir folder;
    const QString path = helpFileIn(folder.path());
    QVERIFY(writeFile(path, helpFileOf({helpTopic(7, "<h2>Seven</h2><p><b>bold</b> words</p>" + tangle)})));
    HelpViewer viewer;
    QVERIFY2(viewer.showTopic(path, 7), qPrintable(viewer.errorString()));

    const QTextDocument* shown = textOf(viewer)->document();
    QVERIFY(shown->toPlainText().startsWith("Seven\nbold words"));
    QCOMPARE(hasBoldText(shown), richText);
    QCOMPARE(shown->rootFrame()->childFrames().isEmpty(), !richText);
  }

  void overlongTopicIsShownCutWithANote() {
    QTemporaryDir folder;
    const QString path = helpFileIn(folder.path());
    QVERIFY(writeFile(path, helpFileOf({helpTopic(7, "<h2>Seven</h2><p>" + QByteArray("word ").repeated(40000) + "</p>")})));
    HelpViewer viewer;
    QVERIFY(viewer.showTopic(path, 7));

    const QString shown = textOf(viewer)->toPlainText();
    QVERIFY(shown.startsWith("Seven\nword word"));
    QVERIFY(shown.size() < 70000);
    QVERIFY(shown.endsWith("(This page is too long to be shown in full.)"));
  }

  void fortyThousandTopicsAreListedAndFound() {
    QTemporaryDir folder;
    const QString path = helpFileIn(folder.path());
    QVERIFY(writeFile(path, helpFileOfTopics(40000)));
    HelpViewer viewer;
    QVERIFY2(viewer.showFinder(path), qPrintable(viewer.errorString()));
    auto* list = viewer.findChild<QListWidget*>("HelpTopics");
    QCOMPARE(list->count(), 40001);
    QCOMPARE(list->item(40000)->text(), QString("Topic 40000"));

    viewer.findChild<QLineEdit*>("HelpFinder")->setText("word39999");
    QCOMPARE(visibleRows(list), 2);  // the contents and the one topic
    QVERIFY(!list->item(39999)->isHidden());

    QVERIFY(viewer.showTopic(path, 39999));
    QCOMPARE(viewer.currentTopic(), 39999);
    QVERIFY(textOf(viewer)->toPlainText().contains("word39999"));
  }
};

QTEST_MAIN(HelpViewerTest)
#include "help_viewer_test.moc"
