// The help command: the window starts the help viewer, a program of its own,
// on the help file beside the program, at a control's topic or its pop-up;
// a viewer that cannot start or ends with an error is named in the status
// bar, and a stalled viewer is replaced by the next request.

#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <malloc.h>

#include <algorithm>
#include <set>

#include "expected_window.h"
#include "help_files.h"
#include "help_viewer/help_file.h"
#include "window_under_test.h"

using thornring::help::HelpFile;
using thornring::ui::HelpLauncher;

namespace {

// An upper limit and not a delay: the waits that use it return as soon as their condition holds.
constexpr int kViewerTimeoutMs = 30000;

// Built from the folder of the running test program, not from the current folder, which one of the
// tests changes on purpose.
QString helpBesideThisProgram() {
  return QDir(QCoreApplication::applicationDirPath()).filePath("Hlp01.hlp");
}

// A failed QVERIFY leaves this helper but not the test that called it; the test then goes on and
// fails at its own checks. Focus is set first, so that the key press comes to the control as it
// would from a user.
void pressF1On(WindowUnderTest& w, const char* name) {
  w.form->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
  w.find(name)->setFocus();
  QTest::keyClick(w.find(name), Qt::Key_F1);
}

// Sends the event straight to the control, without the mouse. sendEvent() returns after the event
// was handled, so the event can live on the stack and callers can check the result at once.
void askWhatsThis(WindowUnderTest& w, const char* name) {
  QWidget* target = w.find(name);
  QHelpEvent ask(QEvent::WhatsThis, QPoint(2, 2), target->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(target, &ask);
}

QString statusMessage(const WindowUnderTest& w) { return w.form->statusBar()->currentMessage(); }

// Returns true for any message, so callers compare the text afterwards. While it waits, events are
// processed, which lets the end of the viewer process be noticed.
bool waitForStatusMessage(const WindowUnderTest& w) {
  return QTest::qWaitFor([&] { return !statusMessage(w).isEmpty(); }, kViewerTimeoutMs);
}

// A stand-in viewer: a shell script that does what `body` says.
QString scriptIn(const QTemporaryDir& folder, const QByteArray& body) {
  const QString path = QDir(folder.path()).filePath("viewer.sh");
  QFile script(path);
  // A failure gives a null path.
  if (!script.open(QIODevice::WriteOnly) || script.write("#!/bin/sh\n" + body + "\n") < 0) return {};
  // Closing writes out what is still buffered, and Linux refuses to execute a file that is open
  // for writing.
  script.close();
  // The script is started directly as a program, so its owner needs the right to execute it.
  script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return path;
}

// The bytes the process holds from malloc now: Qt's buffers come from it.
std::size_t heapInUse() {
  // Large blocks are mapped one by one and counted in hblkhd, not in uordblks; without adding
  // both, a big buffer could go unseen.
  const struct mallinfo2 info = ::mallinfo2();
  return info.uordblks + info.hblkhd;
}

// The launcher has one process for each place, and running() gives null where there is none.
// kill() only sends the signal and does not wait for the end.
void stopTheViewers(WindowUnderTest& w) {
  for (auto place : {HelpLauncher::Place::Viewer, HelpLauncher::Place::Popup})
    if (QProcess* viewer = w.form->helpLauncher()->running(place)) viewer->kill();
}

}  // namespace

// The tests look at three things: the arguments the viewer was started with, the message in the
// status bar, and the state of the window afterwards. setProgramFolder() changes where the help
// file is looked for, and setHelpViewerProgram() puts a script in place of the viewer. Both take a
// function instead of a path.
class HelpCommandTest : public QObject {
  Q_OBJECT

 private slots:
  void menuOpensTheFileBesideTheProgramFromAnyFolder() {
    QTemporaryDir elsewhere;
    const QString before = QDir::currentPath();
    // The window is built and help is requested from an unrelated folder, so a lookup relative to
    // the current folder would fail.
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    WindowUnderTest w;
    w.showAnAnswer();
    w.form->findChild<QAction*>("MnuHelp")->trigger();
    // The current folder belongs to the whole process. It is restored before the checks because a
    // failing check returns at once and would leave it changed for later tests.
    QDir::setCurrent(before);

    QCOMPARE(w.form->helpFilePath(), helpBesideThisProgram());
    QCOMPARE(helpViewerArguments(*w.form), QStringList{helpBesideThisProgram()});
    QProcess* viewer = w.form->helpLauncher()->running(HelpLauncher::Place::Viewer);
    QVERIFY(viewer->waitForStarted(kViewerTimeoutMs));
    QVERIFY(!viewer->waitForFinished(500));  // the viewer stays open on a sound file
    QVERIFY(statusMessage(w).isEmpty());
    QCOMPARE(w.answer(), QString("Yes, there is."));
    stopTheViewers(w);
  }

  // In the build tree the viewer lies beside the program and is taken first.
  void theViewerBesideTheProgramComesFirst() {
    QTemporaryDir prefix;
    QVERIFY(QDir(prefix.path()).mkpath("bin") && QDir(prefix.path()).mkpath("libexec/thornring"));
    const QString beside = QDir(prefix.path()).filePath("bin/thornring-help");
    QVERIFY(writeFile(beside, "#!/bin/sh\n"));
    // Both places hold a viewer here, so the result shows which one is preferred and not merely
    // which one exists.
    QVERIFY(writeFile(QDir(prefix.path()).filePath("libexec/thornring/thornring-help"), "#!/bin/sh\n"));
    thornring::ui::FormMain form;
    // The function captures the folder by reference, so the folder is declared before the form and
    // outlives it.
    form.setProgramFolder([&] { return QDir(prefix.path()).filePath("bin"); });
    QCOMPARE(form.helpViewerProgram(), beside);
  }

  // Installed, the viewer lies in libexec/thornring beside bin.
  void anInstalledViewerIsFoundInLibexec() {
    QTemporaryDir prefix;
    QVERIFY(QDir(prefix.path()).mkpath("bin") && QDir(prefix.path()).mkpath("libexec/thornring"));
    const QString installed = QDir(prefix.path()).filePath("libexec/thornring/thornring-help");
    QVERIFY(writeFile(installed, "#!/bin/sh\n"));
    thornring::ui::FormMain form;
    form.setProgramFolder([&] { return QDir(prefix.path()).filePath("bin"); });
    QCOMPARE(form.helpViewerProgram(), installed);
  }

  void missingHelpFileIsReportedByItsPath() {
    QTemporaryDir emptyFolder;
    WindowUnderTest w;
    w.form->setProgramFolder([&] { return emptyFolder.path(); });
    w.showAnAnswer();
    w.form->findChild<QAction*>("MnuHelp")->trigger();

    QVERIFY(waitForStatusMessage(w));
    const QString missing = QDir(emptyFolder.path()).filePath("Hlp01.hlp");
    QCOMPARE(statusMessage(w), QString("The help file %1 cannot be opened: No such file or directory.").arg(missing));
    // The failure is told in the status bar alone.
    QVERIFY(w.problems.isEmpty());
    QCOMPARE(w.answer(), QString("Yes, there is."));
    // A click after the failure shows that the form still responds: choosing OEZg must bring its
    // list into view.
    w.click("OEZg");
    QVERIFY(w.onScreen("CEZg"));
  }

  void damagedHelpFileIsReportedAndTheWindowStaysUsable() {
    QTemporaryDir folder;
    // The file exists and can be read but has no topics, so the message must differ from the one
    // for a file that cannot be opened.
    QVERIFY(writeFile(helpFileIn(folder.path()), "<html><body><p>Hello</p></body></html>"));
    WindowUnderTest w;
    w.form->setProgramFolder([&] { return folder.path(); });
    pressF1On(w, "Cm11");
    QVERIFY(waitForStatusMessage(w));
    QCOMPARE(statusMessage(w), QString("The help file %1 is damaged: it holds no topics.").arg(helpFileIn(folder.path())));
    w.click("OV");
    QVERIFY(w.onScreen("XVTypes"));
  }

  void everyTopicOfTheWindowIsInTheHelpFile() {
    // Reads the help file in this process with the HelpFile class; no viewer is started.
    QString reason;
    const auto file = HelpFile::load(helpBesideThisProgram(), &reason);
    QVERIFY2(file, qPrintable(reason));
    // Controls may share a topic, so a set keeps each number once; 0 means no topic and is left
    // out.
    std::set<int> numbers;
    for (const ExpectedTopics& control : kExpectedTopics)
      for (int topic : {control.context, control.popup})
        if (topic != 0) numbers.insert(topic);
    // A topic number added to or removed from the table changes this count, which then has to be
    // updated here.
    QCOMPARE(numbers.size(), std::size_t(33));
    for (int number : numbers) {
      const thornring::help::HelpTopic* topic = file->topic(number);
      QVERIFY2(topic, qPrintable(QString::number(number)));
      QVERIFY2(!topic->title.isEmpty(), qPrintable(QString::number(number)));
      // The plain text must be over 80 characters longer than the title, so a topic that is little
      // more than a heading fails.
      QVERIFY2(topic->plainText.size() > topic->title.size() + 80, qPrintable(QString::number(number)));
    }
  }

  void f1OpensTheControlsTopic_data() {
    QTest::addColumn<QList<QByteArray>>("clicksToShowIt");
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<int>("topic");
    using Clicks = QList<QByteArray>;
    // This list is not in view at start-up, so its option has to be clicked before the list can
    // take the focus.
    QTest::newRow("CEZg") << Clicks{"OEZg"} << QByteArray("CEZg") << 1101;
    // F1 prefers the context topic, 1105 here, while "What's This?" on the same control shows
    // 1102, as a row further below expects.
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
    // The check covers the command line given to the viewer, not the page it then displays.
    QCOMPARE(helpViewerArguments(*w.form),
             (QStringList{helpBesideThisProgram(), "--topic", QString::number(topic)}));
    QVERIFY(w.problems.isEmpty());
    stopTheViewers(w);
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
    askWhatsThis(w, control);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.front().front().toInt(), topic);
    // This has to be the same point askWhatsThis() uses, because the pop-up is told where to open:
    // a screen position of 140, 75 is passed as "140,75".
    const QPoint at = w.find(control)->mapToGlobal(QPoint(2, 2));
    QCOMPARE(helpViewerArguments(*w.form, HelpLauncher::Place::Popup),
             (QStringList{helpBesideThisProgram(), "--popup", QString::number(topic), "--at",
                          QString("%1,%2").arg(at.x()).arg(at.y())}));
    QVERIFY(w.problems.isEmpty());
    stopTheViewers(w);
  }

  // The menu, F1 and "What's This?" all look beside the program as it is now,
  // not where it was when the window opened.
  void everyHelpRequestFollowsTheProgramFolder() {
    QTemporaryDir movedTo;
    const QString moved = QDir(movedTo.path()).filePath("Hlp01.hlp");
    WindowUnderTest w;
    // Set after the window was opened, so a path stored at opening would show up as the old
    // folder. The new folder holds no help file, which does not matter since the arguments are all
    // that is compared.
    w.form->setProgramFolder([&] { return movedTo.path(); });
    w.form->findChild<QAction*>("MnuHelp")->trigger();
    QCOMPARE(helpViewerArguments(*w.form).front(), moved);
    pressF1On(w, "Cm11");
    QCOMPARE(helpViewerArguments(*w.form), (QStringList{moved, "--topic", "1201"}));
    askWhatsThis(w, "Cm11");
    QCOMPARE(helpViewerArguments(*w.form, HelpLauncher::Place::Popup).front(), moved);
    stopTheViewers(w);
  }

  void aViewerThatCannotStartIsReported() {
    QTemporaryDir folder;
    const QString nowhere = QDir(folder.path()).filePath("thornring-help");
    WindowUnderTest w;
    w.form->setHelpViewerProgram([&] { return nowhere; });
    w.showAnAnswer();
    w.form->findChild<QAction*>("MnuHelp")->trigger();
    QVERIFY(waitForStatusMessage(w));
    // Only the beginning is compared, because the reason after the colon is left open here.
    QVERIFY2(statusMessage(w).startsWith(QString("The help viewer %1 cannot be started: ").arg(nowhere)),
             qPrintable(statusMessage(w)));
    QCOMPARE(w.answer(), QString("Yes, there is."));
  }

  void aViewerThatEndsWithAnErrorIsReported_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");
    // Text on standard error takes precedence over the exit status: the message is "It broke." and
    // does not mention 3.
    QTest::newRow("in its own words") << QByteArray("echo 'It broke.' >&2; exit 3") << "It broke.";
    QTest::newRow("without words") << QByteArray("exit 4") << "The help viewer viewer.sh ended with status 4.";
    // The shell kills itself, so there is no exit status to report and the message has its own
    // wording.
    QTest::newRow("killed") << QByteArray("kill -9 $$") << "The help viewer viewer.sh ended unexpectedly.";
  }
  void aViewerThatEndsWithAnErrorIsReported() {
    QFETCH(QByteArray, body);
    QFETCH(QString, message);
    QTemporaryDir folder;
    const QString script = scriptIn(folder, body);
    WindowUnderTest w;
    w.form->setHelpViewerProgram([&] { return script; });
    pressF1On(w, "Cm11");
    QVERIFY(waitForStatusMessage(w));
    QCOMPARE(statusMessage(w), message);
  }

  // A viewer stalled on a damaged file does not keep the next request waiting.
  void aSecondRequestReplacesAStalledViewer() {
    QTemporaryDir folder;
    // exec puts sleep in place of the shell, so stopping the process ends the sleep itself and
    // leaves no child behind.
    const QString script = scriptIn(folder, "exec sleep 60");
    WindowUnderTest w;
    w.form->setHelpViewerProgram([&] { return script; });
    w.form->findChild<QAction*>("MnuHelp")->trigger();
    // A QPointer turns null if the launcher deletes the replaced process, which makes the check on
    // its state below possible in either case.
    QPointer<QProcess> stalled = w.form->helpLauncher()->running(HelpLauncher::Place::Viewer);
    QVERIFY(stalled->waitForStarted(kViewerTimeoutMs));

    pressF1On(w, "Cm11");
    QProcess* next = w.form->helpLauncher()->running(HelpLauncher::Place::Viewer);
    QVERIFY(next != stalled);
    QVERIFY(!stalled || stalled->state() == QProcess::NotRunning);
    QCOMPARE(next->arguments(), (QStringList{helpBesideThisProgram(), "--topic", "1201"}));
    // That no message comes cannot be waited for, so events are processed for a moment to give a
    // late report from the replaced viewer time to arrive.
    QTest::qWait(100);
    QVERIFY(statusMessage(w).isEmpty());  // the replaced viewer's end is no problem
    stopTheViewers(w);
  }

  // A viewer that writes without end costs the window only a bounded tail of
  // its standard error, whose last line is still its reason.
  void aViewerWritingWithoutEndIsKeptToItsLastLines() {
    QTemporaryDir folder;
    // Writes 128 MiB of x as one unbroken line, then a short last line, and ends with an error so
    // that a problem is reported. Keeping everything would far exceed the 32 MiB allowed below.
    const QString script =
        scriptIn(folder, "head -c 134217728 /dev/zero | tr '\\0' x >&2; printf '\\nThe last words.\\n' >&2; exit 3");
    HelpLauncher launcher;
    QSignalSpy problems(&launcher, &HelpLauncher::problem);
    const std::size_t before = heapInUse();
    std::size_t most = before;
    QTimer sampler;
    // Memory is sampled while the viewer writes, because a buffer freed at its end would not show
    // afterwards. The timer fires while problems.wait() runs the event loop.
    connect(&sampler, &QTimer::timeout, [&] { most = std::max(most, heapInUse()); });
    sampler.start(5);
    launcher.start(HelpLauncher::Place::Viewer, script, {});
    QVERIFY(problems.wait(kViewerTimeoutMs));
    QCOMPARE(problems.front().front().toString(), QString("The last words."));
    QVERIFY2(most - before < 32 * 1024 * 1024, qPrintable(QString::number(most - before)));
  }

  void labelWithoutATopicShowsNothing() {
    WindowUnderTest w;
    QSignalSpy shown(w.form.get(), &thornring::ui::FormMain::popupTopicShown);
    // The event is handled before the call returns, so the missing signal and the missing process
    // can be checked right away.
    askWhatsThis(w, "Lm23");
    QCOMPARE(shown.size(), 0);
    QVERIFY(!w.form->helpLauncher()->running(HelpLauncher::Place::Popup));
  }
};

QTEST_MAIN(HelpCommandTest)
#include "help_command_test.moc"
