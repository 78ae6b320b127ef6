// What a help page may load: pictures and style sheets from the help file's
// own folder or written into the page, never from elsewhere, however the
// page names them, and never from a FIFO or a device.

#include <QBuffer>
#include <QDir>
#include <QHelpEvent>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>

#include <sys/stat.h>

#include "help_files.h"
#include "help_viewer/help_viewer.h"

using thornring::help::HelpFile;
using thornring::help::HelpPopup;
using thornring::help::HelpViewer;

namespace {

// The colour is of no importance: the tests tell pictures apart by their size alone.
bool savePicture(const QString& path, QSize size) {
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(Qt::red);
  return picture.save(path, "PNG");
}

// Gives a picture that needs no file, so a page can show it without any access to the folder.
QByteArray pictureAsDataUrl(QSize size) {
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  QBuffer png;
  png.open(QIODevice::WriteOnly);
  picture.save(&png, "PNG");
  return "data:image/png;base64," + png.data().toBase64();
}

// The size of the picture the page shows for `source`, however the document holds it.
QSize shownPictureSize(QTextDocument* document, const QString& source) {
  // Asks the document with the same source text the page uses, so the answer is what that image
  // tag gets, whether already held or loaded now.
  const QVariant picture = document->resource(QTextDocument::ImageResource, QUrl(source));
  if (picture.userType() == QMetaType::QImage) return picture.value<QImage>().size();
  if (picture.userType() == QMetaType::QPixmap) return picture.value<QPixmap>().size();
  if (picture.userType() == QMetaType::QByteArray) return QImage::fromData(picture.toByteArray()).size();
  // A default QSize is -1 by -1, so a missing picture matches neither a real one nor the 1 by 1
  // expected for a refused one.
  return {};
}


// A file that does not load ends the whole test program through qFatal, so callers can use the
// result without a check.
HelpFile loaded(const QString& path) {
  QString problem;
  auto file = HelpFile::load(path, &problem);
  if (!file) qFatal("%s", qPrintable(problem));
  return *std::move(file);
}

}  // namespace

// The folders are made once and shared by the tests. Each test writes its own help file into help_
// before loading it, so none depends on what an earlier one left there.
class HelpResourcesTest : public QObject {
  Q_OBJECT

 private slots:
  // root/help holds the help file, a picture, a FIFO and links; root/outside a secret.
  void initTestCase() {
    QVERIFY(root_.isValid());
    // The folder sub must exist, or the path sub/../../outside would fail for want of a folder and
    // not because it leads out.
    QDir(root_.path()).mkpath("help/sub");
    QDir(root_.path()).mkpath("outside");
    help_ = QDir(root_.path()).filePath("help");
    outside_ = QDir(root_.path()).filePath("outside");
    // Each picture has its own size: 37 by 23 for the secret, 400 by 300 for the large one, 20 by
    // 10 inside. The size found therefore tells which file was read.
    QVERIFY(savePicture(QDir(outside_).filePath("secret.png"), kSecretSize));
    QVERIFY(savePicture(QDir(outside_).filePath("large.png"), QSize(400, 300)));
    QVERIFY(writeFile(QDir(outside_).filePath("secret.css"), "p { color: red; }"));
    QVERIFY(savePicture(QDir(help_).filePath("inside.png"), kInsideSize));
    QVERIFY(writeFile(QDir(help_).filePath("inside.css"), "p { color: green; }"));
    // The target is relative to the folder the link lies in, so it leads from help to outside
    // while the link's own name stays inside.
    QVERIFY(QFile::link("../outside/secret.png", QDir(help_).filePath("escape.png")));
    // Reading /dev/zero has no end, so a loader that read this to the end would not return.
    QVERIFY(QFile::link("/dev/zero", QDir(help_).filePath("zero.png")));
    // Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
    // here does. A viewer that tried would hang the test.
    QVERIFY(::mkfifo(QFile::encodeName(QDir(help_).filePath("pipe.png")).constData(), 0600) == 0);
  }

  void viewerShowsPicturesOnlyFromTheHelpFolder_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QSize>("shown");
    const QString secret = QDir(outside_).filePath("secret.png");
    // A refused picture is expected as a 1 by 1 image, not as a missing resource.
    const QSize nothing(1, 1);
    QTest::newRow("in the folder") << "inside.png" << kInsideSize;
    QTest::newRow("in the folder, by ./") << "./inside.png" << kInsideSize;
    QTest::newRow("written into the page") << QString::fromLatin1(pictureAsDataUrl(QSize(5, 4))) << QSize(5, 4);
    QTest::newRow("absolute path") << secret << nothing;
    QTest::newRow("file URL") << QUrl::fromLocalFile(secret).toString() << nothing;
    QTest::newRow("up and out") << "../outside/secret.png" << nothing;
    // This path begins with a real subfolder, so looking only for a leading ".." would not catch
    // it.
    QTest::newRow("down, up and out") << "sub/../../outside/secret.png" << nothing;
    // %2e is the encoded form of a dot, so the path leads out only once it is decoded.
    QTest::newRow("up and out, encoded") << "%2e%2e/outside/secret.png" << nothing;
    QTest::newRow("a link leading out") << "escape.png" << nothing;
    QTest::newRow("a FIFO in the folder") << "pipe.png" << nothing;
    QTest::newRow("a link to /dev/zero") << "zero.png" << nothing;
    QTest::newRow("/dev/zero") << "/dev/zero" << nothing;
    QTest::newRow("Qt's own resources") << ":/qt-project.org/styles/commonstyle/images/file-16.png" << nothing;
  }
  void viewerShowsPicturesOnlyFromTheHelpFolder() {
    QFETCH(QString, source);
    QFETCH(QSize, shown);
    const QString path = helpFileIn(help_);
    QVERIFY(writeFile(path, helpFileOf({helpTopic(7, "<h2>Seven</h2><p>See <img src=\"" + source.toUtf8() + "\"></p>")})));
    HelpViewer viewer(loaded(path), path);
    QVERIFY(viewer.showTopic(7));
    viewer.show();
    viewer.grab();  // lays the page out and paints it, pictures and all

    // The source is asked for exactly as the page wrote it. An escaped secret would show up here
    // as 37 by 23.
    QCOMPARE(shownPictureSize(viewer.findChild<QTextBrowser*>("HelpText")->document(), source), shown);
  }

  void viewerReadsStyleSheetsOnlyFromTheHelpFolder_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("read");
    QTest::newRow("in the folder") << "inside.css" << "p { color: green; }";
    QTest::newRow("absolute path") << QDir(outside_).filePath("secret.css") << "";
    QTest::newRow("up and out") << "../outside/secret.css" << "";
  }
  void viewerReadsStyleSheetsOnlyFromTheHelpFolder() {
    QFETCH(QString, source);
    QFETCH(QString, read);
    const QString path = helpFileIn(help_);
    QVERIFY(writeFile(path, helpFileOf({helpTopic(7, "<link rel=\"stylesheet\" href=\"" + source.toUtf8() +
                                                         "\"><h2>Seven</h2><p>text</p>")})));
    HelpViewer viewer(loaded(path), path);
    QVERIFY(viewer.showTopic(7));
    // A sheet that was not loaded turns into empty bytes, which is what the refused rows expect.
    const QVariant sheet = viewer.findChild<QTextBrowser*>("HelpText")->document()->resource(
        QTextDocument::StyleSheetResource, QUrl(source));
    QCOMPARE(QString::fromUtf8(sheet.toByteArray()), read);
  }

  // A pop-up loads from the help folder only, as the viewer does.
  void popUpShowsPicturesOnlyFromTheHelpFolder() {
    const QString path = helpFileIn(help_);
    const QByteArray outside = QDir(outside_).filePath("large.png").toUtf8();
    QVERIFY(writeFile(path, helpFileOf({helpTopic(1007, "<h2>Thorns</h2><p><img src=\"inside.png\"><img src=\"" +
                                                           outside + "\"></p>")})));
    const HelpFile file = loaded(path);
    // The file is a local declared before the pop-up, so it outlives the pop-up and the topic
    // taken from it stays valid.
    HelpPopup popUp(file, *file.topic(1007), help_);
    popUp.showAt(QPoint(10, 10));
    popUp.grab();
    QCOMPARE(shownPictureSize(popUp.document(), "inside.png"), kInsideSize);
    QCOMPARE(shownPictureSize(popUp.document(), QString::fromUtf8(outside)), QSize(1, 1));
    // The outside picture is 300 pixels high, so a pop-up that had made room for it could not stay
    // below that. This checks the layout as well as the resource.
    QVERIFY2(popUp.height() < 300, qPrintable(QString::number(popUp.height())));
  }

 private:
  static constexpr QSize kSecretSize{37, 23};
  static constexpr QSize kInsideSize{20, 10};
  QTemporaryDir root_;
  QString help_;
  QString outside_;
};

QTEST_MAIN(HelpResourcesTest)
#include "help_resources_test.moc"
