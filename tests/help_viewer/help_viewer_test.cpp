// The viewer's window: the contents, a topic, links between topics, the
// index, and a topic or link the file lacks named in the viewer's own
// problem line.

#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include "help_files.h"
#include "help_viewer/help_viewer.h"

using thornring::help::HelpFile;
using thornring::help::HelpViewer;

namespace {

// The widgets are found by object name, so renaming HelpText, HelpTopics or HelpFinder in the
// viewer makes these lookups return null.
QTextBrowser* textOf(const HelpViewer& viewer) { return viewer.findChild<QTextBrowser*>("HelpText"); }

// The finder hides rows and does not remove them, so count() stays the same and the hidden flag
// has to be read row by row.
int visibleRows(const QListWidget* list) {
  int visible = 0;
  for (int row = 0; row < list->count(); ++row) visible += list->item(row)->isHidden() ? 0 : 1;
  return visible;
}

// Writes the bytes to a file of its own and opens a viewer on it. Any failure on the way ends the
// program, so a test that has one of these has a working viewer.
struct ViewerOfFile {
  explicit ViewerOfFile(const QByteArray& bytes) {
    path = helpFileIn(folder.path());
    if (!writeFile(path, bytes)) qFatal("cannot write %s", qPrintable(path));
    QString problem;
    auto file = HelpFile::load(path, &problem);
    if (!file) qFatal("%s", qPrintable(problem));
    viewer = std::make_unique<HelpViewer>(*std::move(file), path);
  }
  // Members are destroyed in reverse order, so the viewer goes first and the folder with its file
  // is removed last. Keep the folder above the viewer.
  QTemporaryDir folder;
  QString path;
  std::unique_ptr<HelpViewer> viewer;
};

}  // namespace

class HelpViewerTest : public QObject {
  Q_OBJECT

 private slots:
  void opensAtATopicOrTheContents() {
    ViewerOfFile v(helpFileOf({helpTopic(7, "<h2>Seven</h2><p>Sieben.</p>"), helpTopic(9, "<h2>Nine</h2>")}));
    QVERIFY(v.viewer->showTopic(9));
    QCOMPARE(v.viewer->currentTopic(), 9);
    QVERIFY(textOf(*v.viewer)->toPlainText().startsWith("Nine"));
    auto* list = v.viewer->findChild<QListWidget*>("HelpTopics");
    // The list must follow the text: showing topic 9 selects its row too, and the contents are row
    // 0 and topic 0.
    QCOMPARE(list->currentItem()->text(), QString("Nine"));
    v.viewer->showContents();
    QCOMPARE(v.viewer->currentTopic(), 0);
    QCOMPARE(list->currentRow(), 0);
    QVERIFY(v.viewer->problem().isEmpty());
  }

  void aTopicTheFileLacksOpensTheContentsAndSaysSo() {
    ViewerOfFile v(helpFileOf({helpTopic(7, "<h2>Seven</h2>")}));
    // A missing topic returns false and falls back to the contents, and the problem stays until a
    // topic is shown successfully.
    QVERIFY(!v.viewer->showTopic(1101));
    QCOMPARE(v.viewer->currentTopic(), 0);
    QCOMPARE(v.viewer->problem(), QString("The help file %1 has no topic 1101.").arg(v.path));
    QVERIFY(v.viewer->showTopic(7));
    QVERIFY(v.viewer->problem().isEmpty());
  }

  void linksMoveBetweenTopics() {
    ViewerOfFile v(helpFileOf({helpTopic(7, "<h2>Seven</h2><p><a href=\"#4242\">on</a></p>")}));
    v.viewer->showContents();
    QTextBrowser* text = textOf(*v.viewer);
    // Emitting the signal stands for a click, so the test needs no link position on the screen.
    emit text->anchorClicked(QUrl("#7"));
    QCOMPARE(v.viewer->currentTopic(), 7);
    emit text->anchorClicked(QUrl("#4242"));
    QCOMPARE(v.viewer->problem(), QString("The help file %1 has no topic 4242.").arg(v.path));
    // A dead link leaves the reader on topic 7, unlike showTopic() with a missing number, which
    // goes to the contents.
    QCOMPARE(v.viewer->currentTopic(), 7);
    emit text->anchorClicked(QUrl("#contents"));
    QCOMPARE(v.viewer->currentTopic(), 0);
  }

  void theIndexKeepsTopicsThatHoldEveryWord() {
    ViewerOfFile v(helpFileOfTopics(300));
    auto* list = v.viewer->findChild<QListWidget*>("HelpTopics");
    // Row 0 is the contents, so 300 topics give 301 rows and topic N is in row N.
    QCOMPARE(list->count(), 301);
    QCOMPARE(list->item(300)->text(), QString("Topic 300"));
    auto* finder = v.viewer->findChild<QLineEdit*>("HelpFinder");
    finder->setText("word299");
    QCOMPARE(visibleRows(list), 2);  // the contents and the one topic
    QVERIFY(!list->item(299)->isHidden());
    // The words are looked for one by one and without regard to case: "topic" finds "Topic 300",
    // and all 300 topics hold both words.
    finder->setText("topic this");
    QCOMPARE(visibleRows(list), 301);
    finder->setText("Topic 12 nowhere");
    // No topic holds "nowhere", although some hold the other words. Only the contents row is left,
    // which the finder keeps in view.
    QCOMPARE(visibleRows(list), 1);
  }

  // As the program's other side windows: Escape or Ctrl+W closes the viewer,
  // wherever the focus is in it.
  void escapeOrCtrlWClosesTheViewer_data() {
    QTest::addColumn<QString>("focused");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Escape in the text") << "HelpText" << int(Qt::Key_Escape) << int(Qt::NoModifier);
    QTest::newRow("Escape in the finder") << "HelpFinder" << int(Qt::Key_Escape) << int(Qt::NoModifier);
    QTest::newRow("Ctrl+W in the topics") << "HelpTopics" << int(Qt::Key_W) << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+W in the finder") << "HelpFinder" << int(Qt::Key_W) << int(Qt::ControlModifier);
  }
  void escapeOrCtrlWClosesTheViewer() {
    QFETCH(QString, focused);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    ViewerOfFile v(helpFileOf({helpTopic(7, "<h2>Seven</h2>")}));
    v.viewer->show();
    // A widget gets the keyboard focus only in an active window, so the focus set below would not
    // count before this.
    QVERIFY(QTest::qWaitForWindowActive(v.viewer.get()));
    auto* target = v.viewer->findChild<QWidget*>(focused);
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Retries for a while, so the window may also close on a later turn of the event loop.
    QTRY_VERIFY(!v.viewer->isVisible());
  }

  void otherKeysLeaveTheViewerOpen() {
    ViewerOfFile v(helpFileOf({helpTopic(7, "<h2>Seven</h2>")}));
    v.viewer->show();
    QVERIFY(QTest::qWaitForWindowActive(v.viewer.get()));
    auto* finder = v.viewer->findChild<QLineEdit*>("HelpFinder");
    finder->setFocus();
    // Without Ctrl the same key is ordinary text, and it must reach the finder.
    QTest::keyClicks(finder, "w");
    QVERIFY(v.viewer->isVisible());
    QCOMPARE(finder->text(), QString("w"));
  }
};

QTEST_MAIN(HelpViewerTest)
#include "help_viewer_test.moc"
