// The example pane: the values of a named molecule in the window's units, the
// SMILES on the clipboard, the picture and the molfile saved, clearing, and
// results of the worker that come too late.

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QWheelEvent>

#include <vector>

#include "ui/example_view.h"

using thornring::Molecule;
using thornring::RingVertex;
using thornring::ui::ExampleView;

namespace {

// A ceiling for the slowest drawing; a wait ends as soon as the signal comes.
constexpr int kDrawingTimeoutMs = 20000;

// One entry per ring carbon, in ring order: an empty one carries no thorn, and 8 stands for a
// tert-butyl, as the SMILES checked below confirms.
Molecule tertButylcyclohexane() { return Molecule({{8}, {}, {}, {}, {}, {}}); }

// Twenty ring carbons, each with a tert-butyl: 100 carbons.
Molecule twentyTertButyls() { return Molecule(std::vector<RingVertex>(20, RingVertex(8))); }

// A missing caption comes back as "no row ..." and not as an empty string, so a renamed row cannot
// pass for one that was cleared.
QString valueOf(const ExampleView& view, const QString& caption) {
  const auto* table = view.findChild<QTableWidget*>("ExampleValues");
  for (int row = 0; row < table->rowCount(); ++row)
    if (table->item(row, 0)->text() == caption) return table->item(row, 1)->text();
  return QStringLiteral("no row ") + caption;
}

QString smilesField(const ExampleView& view) { return view.findChild<QLineEdit*>("ExampleSmiles")->text(); }

// The renderer is valid only while it holds a picture it could load, so this also turns false when
// the pane is emptied.
bool drawingShown(const ExampleView& view) {
  return view.findChild<QSvgWidget*>("ExampleDrawing")->renderer()->isValid();
}

// Call this right after showMolecule, before any events are processed. The spy sees only signals
// sent after it is made, and the drawing is delivered through the event loop.
bool waitUntilDrawn(ExampleView& view) {
  QSignalSpy drawn(&view, &ExampleView::drawn);
  return drawn.wait(kDrawingTimeoutMs);
}

// Lets every worker finish and every result reach the pane.
void settle() {
  // The order matters: once the workers have ended, their results are waiting as events. The
  // second round is for events posted while the first was handled.
  QThreadPool::globalInstance()->waitForDone();
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

}  // namespace

class ExampleViewTest : public QObject {
  Q_OBJECT

 private slots:
  // A large molecule can be looked at closely: the wheel zooms about the
  // mouse, a double click fits the drawing to the window again, and a new
  // molecule starts fitted.
  void theDrawingZoomsAndFits() {
    ExampleView view;
    view.resize(900, 600);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.showMolecule(twentyTertButyls());
    QVERIFY(waitUntilDrawn(view));
    auto* drawing = view.findChild<QSvgWidget*>("ExampleDrawing");
    // Reads the factor from the widget's property, where 1.0 means fitted to the window.
    const auto zoom = [&] { return drawing->property("zoom").toDouble(); };
    QCOMPARE(zoom(), 1.0);
    const QPointF centre = QRectF(drawing->rect()).center();
    for (int notch = 0; notch < 3; ++notch) {
      // An angle of 120 is one notch of an ordinary wheel. sendEvent handles it at once, so the
      // factor can be read straight afterwards.
      QWheelEvent wheel(centre, drawing->mapToGlobal(centre), {}, QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
      QCoreApplication::sendEvent(drawing, &wheel);
    }
    // Each notch multiplies by 1.25, so three give 1.953125 and one back gives 1.5625. The
    // tolerance allows for rounding in the steps.
    QVERIFY(qAbs(zoom() - 1.25 * 1.25 * 1.25) < 1e-9);
    QWheelEvent back(centre, drawing->mapToGlobal(centre), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(drawing, &back);
    QVERIFY(qAbs(zoom() - 1.25 * 1.25) < 1e-9);
    QTest::mouseDClick(drawing, Qt::LeftButton, {}, centre.toPoint());
    QCOMPARE(zoom(), 1.0);
    // Zooming out stops at the fitted drawing.
    QCoreApplication::sendEvent(drawing, &back);
    QCOMPARE(zoom(), 1.0);
    settle();
  }

  // At the window's own size no caption and no value is cut ("3+…"), for
  // the largest molecules too: each text fits its column, and both columns
  // fit the table.
  void everyValueFitsItsColumn_data() {
    QTest::addColumn<int>("which");
    QTest::newRow("tert-butylcyclohexane") << 0;
    QTest::newRow("a hundred carbons") << 1;
  }
  void everyValueFitsItsColumn() {
    QFETCH(int, which);
    ExampleView view;
    view.showMolecule(which == 0 ? tertButylcyclohexane() : twentyTertButyls());
    // The size hint is taken after the molecule is shown, so it can take account of the values in
    // the table.
    view.resize(view.sizeHint());
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const auto* table = view.findChild<QTableWidget*>("ExampleValues");
    // Item views keep the focus frame margin plus one pixel free on either side of a text; a
    // margin of 2 makes 2 * (2 + 1) = 6 pixels. Without this a text could seem to fit and still be
    // cut.
    const int margins = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
    for (int row = 0; row < table->rowCount(); ++row)
      for (int column = 0; column < 2; ++column) {
        const QString text = table->item(row, column)->text();
        QVERIFY2(table->fontMetrics().horizontalAdvance(text) + margins <= table->columnWidth(column), qPrintable(text));
      }
    // The viewport leaves out the frame and any scroll bar, so this is the width that can really
    // be seen.
    QVERIFY(table->columnWidth(0) + table->columnWidth(1) <= table->viewport()->width());
    settle();
  }

  void showsTheValuesOfANamedMolecule() {
    ExampleView view;
    view.showMolecule(tertButylcyclohexane());
    // Worked out by hand: a tert-butyl (one quaternary carbon, three methyls)
    // on a six-ring.
    struct Row {
      const char* caption;
      const char* value;
    };
    // The degrees give M1 as 3 + 5 * 4 + 9 + 16 = 48. The edges give the Zagreb index as 3 * 4 + 4
    // * 4 + 2 * 6 + 12 = 52, and Randic in hundredths as 3 * 50 + 4 * 50 + 2 * 41 + 29 = 461. The
    // exact row sums the unrounded terms.
    const Row rows[] = {
        {"n1", "3"}, {"n2", "5"}, {"n3", "1"}, {"n4", "1"}, {"Number of vertices", "10"},
        {"Zagreb M1 index", "48"}, {"Modified Zagreb M1 index", "4+61/144"},
        {"m11", "0"}, {"m12", "0"}, {"m13", "0"}, {"m14", "3"}, {"m22", "4"}, {"m23", "2"}, {"m24", "0"},
        {"m33", "0"}, {"m34", "1"}, {"m44", "0"},
        {"Zagreb index", "52"}, {"Modified Zagreb index", "2+24/144"},
        {"Randic index", "4.61"}, {"Randic index, exact", "4.605172"},
    };
    // Read before any waiting: the values are in the table when showMolecule returns, and only the
    // SMILES and the drawing come later.
    for (const Row& row : rows) {
      const QString shown = valueOf(view, row.caption);
      QVERIFY2(shown == row.value, qPrintable(QStringLiteral("%1: %2, not %3").arg(row.caption, shown, row.value)));
    }
    QVERIFY(!view.findChild<QLabel*>("ExampleRandicNote")->text().isEmpty());

    QVERIFY(waitUntilDrawn(view));
    QCOMPARE(smilesField(view), QString("CC(C)(C)C1CCCCC1"));
    QVERIFY(drawingShown(view));
  }

  void smallValuesInHundredthsAndIn144thsKeepTheirZeros() {
    ExampleView view;
    view.showMolecule(Molecule({{}, {}, {}}));  // cyclopropane: Randic 3 × 0.50
    QCOMPARE(valueOf(view, "Randic index"), QString("1.50"));
    // Three carbons of degree two give 3 * 1/4 = 108/144. The whole part is written even when it
    // is zero.
    QCOMPARE(valueOf(view, "Modified Zagreb M1 index"), QString("0+108/144"));
    QCOMPARE(valueOf(view, "Randic index, exact"), QString("1.500000"));
    settle();
  }

  void copyPutsTheSmilesOnTheClipboard() {
    ExampleView view;
    view.showMolecule(Molecule({{1}, {}, {}}));
    QVERIFY(waitUntilDrawn(view));
    // Puts a known other text there first, so a SMILES left by an earlier copy cannot make the
    // test pass.
    QGuiApplication::clipboard()->setText("something else");
    QTest::mouseClick(view.findChild<QPushButton*>("ExampleCopySmiles"), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("CC1CC1"));
  }

  void savesThePictureAndTheMolfile() {
    // Declared before the view, so the folder is removed last, after the view is gone.
    QTemporaryDir folder;
    ExampleView view;
    view.showMolecule(tertButylcyclohexane());
    QVERIFY(waitUntilDrawn(view));

    const QString svgPath = folder.filePath("example.svg");
    // The file name's ending chooses the format.
    QVERIFY2(view.savePicture(svgPath), qPrintable(view.errorString()));
    QSvgRenderer svg(svgPath);
    QVERIFY(svg.isValid());

    const QString pngPath = folder.filePath("example.png");
    QVERIFY2(view.savePicture(pngPath), qPrintable(view.errorString()));
    QImage png(pngPath);
    QVERIFY(!png.isNull());
    // The bitmap has twice the drawing's default width and height.
    QCOMPARE(png.size(), svg.defaultSize() * 2);
    // A picture of the right size may still be blank, so one pixel darker than mid grey is looked
    // for, and both loops stop at the first.
    bool anyInk = false;
    for (int y = 0; y < png.height() && !anyInk; ++y)
      for (int x = 0; x < png.width() && !anyInk; ++x) anyInk = qGray(png.pixel(x, y)) < 128;
    QVERIFY2(anyInk, "the picture shows the bonds");

    const QString molPath = folder.filePath("example.mol");
    QVERIFY2(view.saveMolfile(molPath), qPrintable(view.errorString()));
    QFile mol(molPath);
    QVERIFY(mol.open(QIODevice::ReadOnly));
    // A molfile starts with three header lines, so the counts are in lines[3]. Each count is three
    // characters wide, and a molecule with one ring has as many bonds as atoms.
    const QList<QByteArray> lines = mol.readAll().split('\n');
    QVERIFY(lines.size() > 4);
    // The counts line: ten atoms, ten bonds.
    QVERIFY2(lines[3].startsWith(" 10 10") && lines[3].contains("V2000"), lines[3].constData());

    // An unknown ending is refused before anything is written, so not even an empty file is left.
    QVERIFY(!view.savePicture(folder.filePath("example.xyz")));
    QVERIFY(!QFile::exists(folder.filePath("example.xyz")));
    // A path that cannot be opened must give false and a message for the user.
    QVERIFY(!view.saveMolfile(folder.filePath("no such folder/example.mol")));
    QVERIFY(!view.errorString().isEmpty());
  }

  void clearEmptiesThePane() {
    QTemporaryDir folder;
    ExampleView view;
    view.showMolecule(tertButylcyclohexane());
    QVERIFY(waitUntilDrawn(view));
    view.clear();
    QVERIFY(!view.molecule());
    QCOMPARE(smilesField(view), QString());
    // The rows stay and only their values go: a removed row would give "no row ..." here.
    QCOMPARE(valueOf(view, "Number of vertices"), QString());
    QCOMPARE(valueOf(view, "Randic index"), QString());
    QVERIFY(!drawingShown(view));
    QVERIFY(!view.findChild<QPushButton*>("ExampleCopySmiles")->isEnabled());
    QVERIFY(!view.findChild<QPushButton*>("ExampleSavePicture")->isEnabled());
    QVERIFY(!view.findChild<QPushButton*>("ExampleSaveMolfile")->isEnabled());
    // Disabled buttons stop the user but not a direct call, so saving has to refuse by itself when
    // there is no molecule.
    QVERIFY(!view.savePicture(folder.filePath("example.svg")));
    QVERIFY(!QFile::exists(folder.filePath("example.svg")));
  }

  void aDrawingThatArrivesAfterClearIsDropped() {
    ExampleView view;
    // Set up before showMolecule, so that the count covers every drawing from the start.
    QSignalSpy drawn(&view, &ExampleView::drawn);
    view.showMolecule(twentyTertButyls());
    // No events run between the two calls. Even if the worker has already finished, its result can
    // reach the pane only in settle, after the clearing.
    view.clear();
    settle();
    QCOMPARE(drawn.count(), 0);
    QCOMPARE(smilesField(view), QString());
    QVERIFY(!drawingShown(view));
  }

  void aDrawingOfAnOlderMoleculeIsDropped() {
    ExampleView view;
    QSignalSpy drawn(&view, &ExampleView::drawn);
    view.showMolecule(twentyTertButyls());
    view.showMolecule(Molecule({{1}, {}, {}}));
    settle();
    // Two drawings were asked for and one is announced. The SMILES and the four vertices, three in
    // the ring and one methyl, show that it is the later one.
    QCOMPARE(drawn.count(), 1);
    QCOMPARE(smilesField(view), QString("CC1CC1"));
    QCOMPARE(valueOf(view, "Number of vertices"), QString("4"));
  }

  void aHundredCarbonMoleculeIsShown() {
    ExampleView view;
    view.resize(900, 600);
    view.show();
    view.showMolecule(twentyTertButyls());
    QCOMPARE(valueOf(view, "Number of vertices"), QString("100"));
    // Each tert-butyl brings one carbon of degree four, and the ring carbons have degree three.
    // With five carbons to each ring position, twenty positions make the hundred.
    QCOMPARE(valueOf(view, "n4"), QString("20"));
    QVERIFY(waitUntilDrawn(view));
    QCOMPARE(smilesField(view), view.smiles());
    // Hydrogens are left implicit and there are no other elements, so each capital C is one carbon
    // and a shortened string would be noticed.
    QVERIFY(view.smiles().count('C') == 100);
    QVERIFY(drawingShown(view));
  }
};

QTEST_MAIN(ExampleViewTest)
#include "example_view_test.moc"
