// thornring-help as the window starts it: its arguments, and the status and
// words it ends with when the file cannot be shown.

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "help_files.h"
#include "help_viewer/help_request.h"

using thornring::help::readHelpRequest;

namespace {

// A status of -1 means that the viewer did not finish by itself. The rows below expect 1 or 2, so
// such a run cannot pass for a proper refusal.
struct Ended {
  int status = -1;
  QString errors;
};

// Runs the viewer as a separate process, so the exit status and the standard error are those a
// caller would really get.
Ended run(const QStringList& arguments) {
  QProcess viewer;
  viewer.start(THORNRING_HELP_VIEWER, arguments);
  // The wait is in milliseconds, so 30 seconds at most, and it is also false when the program
  // could not be started. The second wait lets the kill take effect before the QProcess is
  // destroyed.
  if (!viewer.waitForFinished(30000)) {
    viewer.kill();
    viewer.waitForFinished();
    return {};
  }
  // Qt's own notes may come before the viewer's reason, which is the last line.
  const QStringList lines = QString::fromLocal8Bit(viewer.readAllStandardError()).trimmed().split(u'\n');
  // Trimming removes the final newline, which would otherwise make the last line empty. Splitting
  // an empty text still gives one empty string, so back() has an element even when nothing was
  // written.
  return {viewer.exitCode(), lines.back()};
}

}  // namespace

class HelpProgramTest : public QObject {
  Q_OBJECT

 private slots:
  // An empty problem means that the arguments must be accepted. In the refused rows the topic and
  // pop-up columns are only fillers, because requests() returns before comparing them.
  void requests_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("topic");
    QTest::addColumn<bool>("popup");
    QTest::addColumn<QString>("problem");
    QTest::newRow("contents") << QStringList{"Hlp01.hlp"} << 0 << false << "";
    QTest::newRow("a topic") << QStringList{"Hlp01.hlp", "--topic", "1101"} << 1101 << false << "";
    // The file name may stand between the options, and -3 must be taken as part of the point
    // although it begins with a dash.
    QTest::newRow("a pop-up") << QStringList{"--popup", "1007", "Hlp01.hlp", "--at", "10,-3"} << 1007 << true << "";
    QTest::newRow("no file") << QStringList{"--topic", "7"} << 0 << false << "name the help file";
    QTest::newRow("two files") << QStringList{"a.hlp", "b.hlp"} << 0 << false << "unknown argument \"b.hlp\"";
    QTest::newRow("no number") << QStringList{"a.hlp", "--topic"} << 0 << false << "--topic needs a value";
    QTest::newRow("not a number") << QStringList{"a.hlp", "--popup", "x"} << 0 << false
                                  << "--popup takes a positive topic number, not \"x\"";
    // Topic 0 is what a request without a topic carries, as in the first row, so a 0 given by hand
    // is refused.
    QTest::newRow("zero") << QStringList{"a.hlp", "--topic", "0"} << 0 << false
                          << "--topic takes a positive topic number, not \"0\"";
    QTest::newRow("both") << QStringList{"a.hlp", "--topic", "1", "--popup", "2"} << 0 << false
                          << "give one of --topic and --popup, once";
    QTest::newRow("a place without a pop-up") << QStringList{"a.hlp", "--at", "1,2"} << 0 << false
                                              << "--at places a pop-up: give --popup N";
    QTest::newRow("a bad place") << QStringList{"a.hlp", "--popup", "2", "--at", "1"} << 0 << false
                                 << "--at takes a point X,Y, not \"1\"";
    QTest::newRow("a place twice") << QStringList{"a.hlp", "--popup", "2", "--at", "1,2", "--at", "3,4"} << 0 << false
                                   << "--at is given more than once";
    QTest::newRow("a topic twice") << QStringList{"a.hlp", "--topic", "2", "--topic", "2"} << 0 << false
                                   << "give one of --topic and --popup, once";
    QTest::newRow("an unknown option") << QStringList{"a.hlp", "--help"} << 0 << false
                                       << "unknown argument \"--help\"";
  }
  void requests() {
    QFETCH(QStringList, arguments);
    QFETCH(int, topic);
    QFETCH(bool, popup);
    QFETCH(QString, problem);
    QString said;
    const auto request = readHelpRequest(arguments, &said);
    QCOMPARE(said, problem);
    QCOMPARE(request.has_value(), problem.isEmpty());
    // A refused request holds no value to look into; its wording has been compared above.
    if (!request) return;
    // The name is fixed here, so a new row that is to be accepted must use Hlp01.hlp.
    QCOMPARE(request->file, QString("Hlp01.hlp"));
    QCOMPARE(request->topic, topic);
    QCOMPARE(request->popup, popup);
  }

  // Empty bytes stand for a file that is not written at all. Status 1 goes with a file that cannot
  // be shown, status 2 with arguments that cannot be read.
  void endsWithTheReasonWhenTheFileCannotBeShown_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("words");
    const QByteArray fine = helpFileOf({helpTopic(7, "<h2>Seven</h2>")});
    QTest::newRow("missing") << QByteArray() << QStringList{} << 1 << "cannot be opened: No such file or directory.";
    QTest::newRow("damaged") << QByteArray("\x01\x02") << QStringList{} << 1 << "is damaged: it holds binary data.";
    QTest::newRow("a pop-up the file lacks") << fine << QStringList{"--popup", "1101"} << 1 << "has no topic 1101.";
    QTest::newRow("wrong arguments") << fine << QStringList{"--topic"} << 2 << "";
  }
  void endsWithTheReasonWhenTheFileCannotBeShown() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, options);
    QFETCH(int, status);
    QFETCH(QString, words);
    QTemporaryDir folder;
    const QString path = helpFileIn(folder.path());
    if (!bytes.isEmpty()) QVERIFY(writeFile(path, bytes));
    const Ended ended = run(QStringList{path} + options);
    QCOMPARE(ended.status, status);
    // For status 1 the whole last line must match, path included. For status 2 the words column is
    // unused and only the start of the usage line is checked.
    if (status == 1)
      QCOMPARE(ended.errors, QString("The help file %1 %2").arg(path, words));
    else
      QVERIFY2(ended.errors.startsWith("usage: thornring-help FILE"), qPrintable(ended.errors));
  }
};

QTEST_MAIN(HelpProgramTest)
#include "help_program_test.moc"
