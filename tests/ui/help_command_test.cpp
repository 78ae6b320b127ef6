// The help command: the help file beside the program, its topics, and help on
// a single control.

#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <set>

#include "expected_window.h"
#include "ui/help_file.h"
#include "ui/help_viewer.h"
#include "window_under_test.h"

using thornring::ui::HelpFile;

namespace {

QString helpBesideThisProgram() {
  return QDir(QCoreApplication::applicationDirPath()).filePath("Hlp01.hlp");
}

void pressF1On(WindowUnderTest& w, const char* name) {
  w.form->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
  w.find(name)->setFocus();
  QTest::keyClick(w.find(name), Qt::Key_F1);
}

}  // namespace

class HelpCommandTest : public QObject {
  Q_OBJECT

 private slots:
  void menuOpensTheFileBesideTheProgramFromAnyFolder() {
    QTemporaryDir elsewhere;
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    WindowUnderTest w;
    w.showAnAnswer();
    w.form->findChild<QAction*>("MnuHelp")->trigger();
    QDir::setCurrent(before);

    QCOMPARE(w.form->helpFilePath(), helpBesideThisProgram());
    QVERIFY2(w.problems.isEmpty(), qPrintable(w.problems.join('\n')));
    QVERIFY(w.form->helpViewer()->isVisible());
    QCOMPARE(w.form->helpViewer()->filePath(), helpBesideThisProgram());
    QCOMPARE(w.form->helpViewer()->currentTopic(), 0);
    QCOMPARE(w.answer(), QString("Yes, there is."));
  }

  void missingHelpFileIsReportedByItsPath() {
    QTemporaryDir emptyFolder;
    WindowUnderTest w;
    w.form->setProgramFolder([&] { return emptyFolder.path(); });
    w.showAnAnswer();
    w.form->findChild<QAction*>("MnuHelp")->trigger();

    const QString missing = QDir(emptyFolder.path()).filePath("Hlp01.hlp");
    QCOMPARE(w.problems.size(), 1);
    QVERIFY2(w.problems.front().contains(missing), qPrintable(w.problems.front()));
    QVERIFY(!w.form->helpViewer()->isVisible());
    QCOMPARE(w.answer(), QString("Yes, there is."));
    QVERIFY(w.form->isVisible());
    w.click("OEZg");
    QVERIFY(w.onScreen("CEZg"));
  }

  void everyTopicOfTheWindowIsInTheHelpFile() {
    QString reason;
    const auto file = HelpFile::load(helpBesideThisProgram(), &reason);
    QVERIFY2(file, qPrintable(reason));
    std::set<int> numbers;
    for (const ExpectedTopics& control : kExpectedTopics)
      for (int topic : {control.context, control.popup})
        if (topic != 0) numbers.insert(topic);
    QCOMPARE(numbers.size(), std::size_t(33));
    for (int number : numbers) {
      const thornring::ui::HelpTopic* topic = file->topic(number);
      QVERIFY2(topic, qPrintable(QString::number(number)));
      QVERIFY2(!topic->title.isEmpty(), qPrintable(QString::number(number)));
      QVERIFY2(topic->plainText.size() > topic->title.size() + 80,
               qPrintable(QString::number(number)));
    }
  }

  void fileIsSplitAtItsTopicMarkers() {
    const HelpFile file = HelpFile::parse(
        "<html><body><h1>Contents</h1>\n<!-- topic 7 -->\n<h2>Seven</h2><p>a</p>\n"
        "<!--topic 12-->\n<h2>Twelve <b>bold</b></h2><p>b</p></body></html>");
    QVERIFY(file.contentsHtml().contains("Contents"));
    QCOMPARE(file.topics().size(), 2);
    QCOMPARE(file.topic(7)->title, QString("Seven"));
    QCOMPARE(file.topic(12)->title, QString("Twelve bold"));
    QVERIFY(!file.topic(7)->html.contains("Twelve"));
    QVERIFY(!file.topic(12)->html.contains("</body>"));
    QVERIFY(file.topic(8) == nullptr);
  }

  void f1OpensTheControlsTopic_data() {
    QTest::addColumn<QList<QByteArray>>("clicksToShowIt");
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<int>("topic");
    using Clicks = QList<QByteArray>;
    QTest::newRow("CEZg") << Clicks{"OEZg"} << QByteArray("CEZg") << 1101;
    QTest::newRow("OEModZg has its own context topic") << Clicks{} << QByteArray("OEModZg") << 1105;
    QTest::newRow("Cm13 falls back to its pop-up topic") << Clicks{} << QByteArray("Cm13") << 1203;
    QTest::newRow("XVNV") << Clicks{"OV"} << QByteArray("XVNV") << 1018;
    QTest::newRow("XT8") << Clicks{} << QByteArray("XT8") << 1015;
    QTest::newRow("Bttn") << Clicks{} << QByteArray("Bttn") << 1019;
  }
  void f1OpensTheControlsTopic() {
    QFETCH(QList<QByteArray>, clicksToShowIt);
    QFETCH(QByteArray, control);
    QFETCH(int, topic);
    WindowUnderTest w;
    for (const QByteArray& click : clicksToShowIt) w.click(click);
    pressF1On(w, control);
    QVERIFY2(w.problems.isEmpty(), qPrintable(w.problems.join('\n')));
    QVERIFY(w.form->helpViewer()->isVisible());
    QCOMPARE(w.form->helpViewer()->currentTopic(), topic);
  }

  void whatsThisShowsThePopUpTopic_data() {
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<int>("topic");
    QTest::newRow("LThorn") << QByteArray("LThorn") << 1007;
    QTest::newRow("LAnswer") << QByteArray("LAnswer") << 1019;
    QTest::newRow("Lm34") << QByteArray("Lm34") << 1208;
    QTest::newRow("OEModZg") << QByteArray("OEModZg") << 1102;
  }
  void whatsThisShowsThePopUpTopic() {
    QFETCH(QByteArray, control);
    QFETCH(int, topic);
    WindowUnderTest w;
    QSignalSpy shown(w.form.get(), &thornring::ui::FormMain::popupTopicShown);
    QWidget* target = w.find(control);
    QHelpEvent ask(QEvent::WhatsThis, QPoint(2, 2), target->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(target, &ask);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.front().front().toInt(), topic);
    QVERIFY(w.problems.isEmpty());
  }

  // The menu, F1 and "What's This?" all look beside the program as it is now,
  // not where it was when the window opened.
  void everyHelpRequestFollowsTheProgramFolder() {
    QTemporaryDir movedTo;
    QVERIFY(QFile::copy(helpBesideThisProgram(), QDir(movedTo.path()).filePath("Hlp01.hlp")));
    const QString moved = QDir(movedTo.path()).filePath("Hlp01.hlp");
    WindowUnderTest w;
    w.form->setProgramFolder([&] { return movedTo.path(); });

    w.form->findChild<QAction*>("MnuHelp")->trigger();
    QCOMPARE(w.form->helpViewer()->filePath(), moved);
    w.form->helpViewer()->hide();
    pressF1On(w, "Cm11");
    QCOMPARE(w.form->helpViewer()->filePath(), moved);
    QCOMPARE(w.form->helpViewer()->currentTopic(), 1201);
    QVERIFY2(w.problems.isEmpty(), qPrintable(w.problems.join('\n')));
  }

  void everyHelpRequestReportsTheMissingFileBesideTheProgram_data() {
    QTest::addColumn<QByteArray>("request");
    QTest::newRow("menu") << QByteArray("menu");
    QTest::newRow("F1") << QByteArray("F1");
    QTest::newRow("What's This?") << QByteArray("What's This?");
  }
  void everyHelpRequestReportsTheMissingFileBesideTheProgram() {
    QFETCH(QByteArray, request);
    QTemporaryDir emptyFolder;
    WindowUnderTest w;
    w.form->setProgramFolder([&] { return emptyFolder.path(); });
    if (request == "menu") {
      w.form->findChild<QAction*>("MnuHelp")->trigger();
    } else if (request == "F1") {
      pressF1On(w, "Cm11");
    } else {
      QWidget* target = w.find("Cm11");
      QHelpEvent ask(QEvent::WhatsThis, QPoint(2, 2), target->mapToGlobal(QPoint(2, 2)));
      QApplication::sendEvent(target, &ask);
    }
    const QString missing = QDir(emptyFolder.path()).filePath("Hlp01.hlp");
    QCOMPARE(w.problems.size(), 1);
    QVERIFY2(w.problems.front().contains(missing), qPrintable(w.problems.front()));
  }

  void labelWithoutATopicShowsNothing() {
    WindowUnderTest w;
    QSignalSpy shown(w.form.get(), &thornring::ui::FormMain::popupTopicShown);
    QWidget* target = w.find("Lm23");
    QHelpEvent ask(QEvent::WhatsThis, QPoint(2, 2), target->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(target, &ask);
    QCOMPARE(shown.size(), 0);
  }
};

QTEST_MAIN(HelpCommandTest)
#include "help_command_test.moc"
