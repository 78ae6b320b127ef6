// Reading the help file: only a regular file (links are followed) of at most
// 8 MB of UTF-8 text with topics is read. Anything else is refused at once,
// without reading it all, in a sentence that names the file.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include "help_files.h"
#include "help_viewer/help_file.h"

using thornring::help::HelpFile;

namespace {

// Puts one file, folder, fifo or link at the path the viewer would use, loads it with
// HelpFile::load and checks the outcome. A Made value carries the case: the data functions store
// it in a row as an int, and the test functions cast it back and pass it to make, which creates
// the thing on disk. A refusal must give no file and one exact sentence; an acceptance must give a
// readable topic 7. Link targets live in a second temporary folder, and the fifo and device cases
// need a Unix-like system.
constexpr qint64 kEightMegabytes = 8 * 1024 * 1024;

enum class Made {
  Nothing,
  Folder,
  Fifo,
  LinkToDevZero,
  LinkToDevNull,
  LinkToNothing,
  Empty,
  Blank,
  Picture,
  NulInText,
  Latin1,
  NoTopics,
  RepeatedTopic,
  OneByteTooMany,
  ExactlyEightMegabytes,
  LinkToAHelpFile,
  NestedDivs,
  NestedTables,
  DeepContentsPage,
  NestedAtTheLimit,
  ManyOpenParagraphs,
};

QByteArray repeated(const QByteArray& piece, int times) {
  QByteArray bytes;
  for (int i = 0; i < times; ++i) bytes += piece;
  return bytes;
}

// The padding goes after the closing html tag, so the topics stay as they are and only the length
// changes. The size must be at least that of the unpadded file, or the result is longer than
// asked.
QByteArray helpFileOfSize(qint64 size) {
  QByteArray bytes = helpFileOf({helpTopic(7, "<h2>Seven</h2>")});
  return bytes + QByteArray(size - bytes.size(), ' ');
}

// Puts at `path` what the case names; `elsewhere` is a folder for link targets.
bool make(Made what, const QString& path, const QString& elsewhere) {
  // The ü matters for the Latin-1 case: it is two bytes in UTF-8 but the single byte FC in
  // Latin-1, which is not valid UTF-8. Pure ASCII text would have the same bytes in both encodings
  // and be accepted.
  const QByteArray fine = helpFileOf({helpTopic(7, "<h2>Seven</h2><p>Sieben, für sieben.</p>")});
  switch (what) {
    case Made::Nothing: return true;
    case Made::Folder: return QDir().mkdir(path);
    // Opening a fifo for reading normally waits for a writer, and none ever comes here, so a
    // loader that did not look at the kind of file first would hang the test.
    case Made::Fifo: return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    // This device never reaches an end, so reading it to the end would not finish.
    case Made::LinkToDevZero: return QFile::link("/dev/zero", path);
    // It reads as empty, yet the expected sentence is about the kind of file, so that check has to
    // come before the one for emptiness.
    case Made::LinkToDevNull: return QFile::link("/dev/null", path);
    // The target is never created, but making the link still succeeds. Loading must then fail with
    // the same words as for a missing file.
    case Made::LinkToNothing: return QFile::link(QDir(elsewhere).filePath("gone.hlp"), path);
    case Made::Empty: return writeFile(path, "");
    case Made::Blank: return writeFile(path, " \n\t\r\n");
    case Made::Picture: return writeFile(path, QByteArray::fromHex("89504e470d0a1a0a0000000d49484452"));
    // The insertion works on a copy and only adds a byte. Position 40 falls inside the page's
    // head, before any topic, so the search for NUL must cover the whole file.
    case Made::NulInText: return writeFile(path, QByteArray(fine).insert(40, '\0'));
    case Made::Latin1: return writeFile(path, QString::fromUtf8(fine).toLatin1());
    case Made::NoTopics: return writeFile(path, "<html><body><h1>Contents</h1><p>Nothing else.</p></body></html>");
    case Made::RepeatedTopic:
      return writeFile(path, helpFileOf({helpTopic(7, "<h2>Seven</h2>"), helpTopic(7, "<h2>Again</h2>")}));
    // With the next case this pins the limit from both sides: 8,388,609 bytes are refused and
    // 8,388,608 are read.
    case Made::OneByteTooMany: return writeFile(path, helpFileOfSize(kEightMegabytes + 1));
    case Made::ExactlyEightMegabytes: return writeFile(path, helpFileOfSize(kEightMegabytes));
    case Made::NestedDivs: return writeFile(path, helpFileOf({helpTopic(7, repeated("<div>", 50000) + "x")}));
    case Made::NestedTables:
      // Topic 7 is fine and topic 8 is not, so the message must name the topic at fault and not
      // just the first one. Rows and cells open no level, which leaves one level per table, 50,000
      // in all.
      return writeFile(path, helpFileOf({helpTopic(7, "<h2>Seven</h2>"), helpTopic(8, repeated("<table><tr><td>", 50000))}));
    case Made::DeepContentsPage:
      // The spans stand before the first topic marker and so belong to the contents page. They are
      // never closed, and one more than the limit is enough.
      return writeFile(path, repeated("<span>", HelpFile::kMaxNesting + 1) + helpFileOf({helpTopic(7, "<h2>Seven</h2>")}));
    case Made::NestedAtTheLimit:
      // The divs alone reach the limit, and the br and img sit inside the innermost one. If either
      // counted as a level, the depth would be one too many and the file refused.
      return writeFile(path, helpFileOf({helpTopic(7, "<h2>Seven</h2>" + repeated("<div>", HelpFile::kMaxNesting) + "<br/><img src=x>" +
                                                           repeated("</div>", HelpFile::kMaxNesting) + "<div/>")}));
    case Made::ManyOpenParagraphs:
      // Thousands of items, paragraphs, rows and cells are left open, but their end tags are
      // optional, so only the list and the table count, one level each.
      return writeFile(path, helpFileOf({helpTopic(7, "<h2>Seven</h2><ul>" + repeated("<li><p>item", 5000) + "</ul><table>" +
                                                           repeated("<tr><td>cell<td>cell", 5000) + "</table>")}));
    case Made::LinkToAHelpFile: {
      const QString target = QDir(elsewhere).filePath("real.hlp");
      // The target is written first, and the link is made only if that worked.
      return writeFile(target, fine) && QFile::link(target, path);
    }
  }
  // Each enumerator returns from its own case, so this is reached only by an int cast to Made that
  // names none of them.
  return false;
}

}  // namespace

// Qt Test runs refusedFiles and acceptedFiles once per row of the function with the same name plus
// _data. As the class is defined in a .cpp file, its generated .moc has to be included at the end.
class HelpFileReadingTest : public QObject {
  Q_OBJECT

 private slots:
  void refusedFiles_data() {
    QTest::addColumn<int>("made");
    QTest::addColumn<QString>("words");
    // The values must be streamed in the order in which the columns were added. The words are only
    // the end of the sentence; the test puts the file's path in front.
    const auto row = [](const char* name, Made made, const char* words) {
      QTest::newRow(name) << int(made) << QString::fromUtf8(words);
    };
    row("missing", Made::Nothing, "cannot be opened: No such file or directory.");
    row("a folder", Made::Folder, "cannot be opened: it is not a regular file.");
    row("a fifo", Made::Fifo, "cannot be opened: it is not a regular file.");
    row("a link to /dev/zero", Made::LinkToDevZero, "cannot be opened: it is not a regular file.");
    row("a link to /dev/null", Made::LinkToDevNull, "cannot be opened: it is not a regular file.");
    row("a link to nothing", Made::LinkToNothing, "cannot be opened: No such file or directory.");
    row("over 8 MB", Made::OneByteTooMany, "cannot be opened: it is larger than 8 MB.");
    row("empty", Made::Empty, "is damaged: it is empty.");
    row("blank", Made::Blank, "is damaged: it is empty.");
    row("a picture", Made::Picture, "is damaged: it holds binary data.");
    row("a NUL in the text", Made::NulInText, "is damaged: it holds binary data.");
    row("Latin-1", Made::Latin1, "is damaged: it is not UTF-8 text.");
    row("no topics", Made::NoTopics, "is damaged: it holds no topics.");
    row("a topic twice", Made::RepeatedTopic, "is damaged: it holds topic 7 more than once.");
    row("50,000 nested div", Made::NestedDivs, "is damaged: topic 7 nests elements more than 200 deep.");
    row("50,000 nested tables", Made::NestedTables, "is damaged: topic 8 nests elements more than 200 deep.");
    row("a deep contents page", Made::DeepContentsPage, "is damaged: its contents page nests elements more than 200 deep.");
  }
  void refusedFiles() {
    QFETCH(int, made);
    QFETCH(QString, words);
    QTemporaryDir folder;
    QTemporaryDir elsewhere;
    const QString path = helpFileIn(folder.path());
    // A setup that fails must stop the row here. Otherwise a fifo that could not be made, say,
    // would be reported as a wrong message from the loader.
    QVERIFY(make(Made(made), path, elsewhere.path()));

    QString problem;
    const auto file = HelpFile::load(path, &problem);
    QVERIFY(!file);
    // Passing both texts to one arg() call fills the two places at once, so a percent sign and
    // digit in the path could not be taken for a place to fill.
    QCOMPARE(problem, QString("The help file %1 %2").arg(path, words));
  }

  void acceptedFiles_data() {
    QTest::addColumn<int>("made");
    QTest::newRow("exactly 8 MB") << int(Made::ExactlyEightMegabytes);
    QTest::newRow("a link to a help file") << int(Made::LinkToAHelpFile);
    QTest::newRow("nested as deep as allowed") << int(Made::NestedAtTheLimit);
    QTest::newRow("paragraphs, items and cells left open") << int(Made::ManyOpenParagraphs);
  }
  void acceptedFiles() {
    QFETCH(int, made);
    QTemporaryDir folder;
    QTemporaryDir elsewhere;
    const QString path = helpFileIn(folder.path());
    QVERIFY(make(Made(made), path, elsewhere.path()));

    QString problem;
    const auto file = HelpFile::load(path, &problem);
    QVERIFY2(file, qPrintable(problem));
    // Checked first because topic() gives a null pointer for an unknown number, and the next line
    // reads through it.
    QVERIFY(file->topic(7));
    QCOMPARE(file->topic(7)->title, QString("Seven"));
  }
};

QTEST_MAIN(HelpFileReadingTest)
#include "help_file_reading_test.moc"
