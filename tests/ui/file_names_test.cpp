// The names the save dialogs propose: the question in a few words, in the
// folder chosen last.

#include <QTest>

#include "ui/file_names.h"

using thornring::Question;
using thornring::QuestionKind;

namespace {

// Fills just the fields an edge-index question needs; the rest keep the defaults of Question. The
// unit of value depends on the index, as the rows below show.
Question edgeIndex(std::int16_t index, std::int16_t v, std::int16_t value) {
  Question q;
  q.kind = QuestionKind::EdgeIndex;
  q.indeks = index;
  q.v = v;
  q.br = value;
  return q;
}

}  // namespace

// addColumn and QFETCH find the type through Qt's meta-type system. The macro has to stand outside
// any namespace and before the first use.
Q_DECLARE_METATYPE(Question)

class FileNamesTest : public QObject {
  Q_OBJECT

 private slots:
  void stemsNameTheQuestion_data() {
    QTest::addColumn<Question>("question");
    QTest::addColumn<QString>("stem");
    // For this index the value counts hundredths: 957 becomes 9.57 in the stem.
    QTest::newRow("Randic") << edgeIndex(3, 20, 957) << "randic-20v-9.57";
    QTest::newRow("Zagreb") << edgeIndex(1, 5, 23) << "zagreb-5v-23";
    QTest::newRow("modified Zagreb: no slash in a file name") << edgeIndex(2, 4, 144) << "modified-zagreb-4v-1+0-144";
    Question types;
    types.kind = QuestionKind::EdgeTypes;
    types.m13 = 1;
    types.m22 = 2;
    types.m23 = 2;
    QTest::newRow("edge types") << types << "edge-types-m13-1-m22-2-m23-2";
    Question degrees;
    degrees.kind = QuestionKind::VertexDegree;
    degrees.xn = 1;
    degrees.n = 6;
    degrees.xzg = 1;
    degrees.izg = 24;
    QTest::newRow("vertex degrees") << degrees << "vertex-degree-6v-m1-24";
    // The same object is changed and reused, since a row keeps its own copy. n and izg still hold
    // 6 and 24, but with xn and xzg at 0 neither may appear in the stem.
    degrees.xtype = 1;
    degrees.n1 = 1;
    degrees.n2 = 3;
    degrees.n3 = 1;
    degrees.xzg = 0;
    degrees.xn = 0;
    QTest::newRow("degree counts") << degrees << "vertex-degree-n1-3-1-0";
  }
  void stemsNameTheQuestion() {
    QFETCH(Question, question);
    QFETCH(QString, stem);
    QCOMPARE(thornring::ui::questionFileStem(question), stem);
  }

  void theLastFolderChosenIsProposed() {
    QCOMPARE(thornring::ui::proposedPath("a.svg"), QStringLiteral("a.svg"));
    // Takes a whole file path and keeps its folder. The check above must come first, while no
    // folder is remembered yet.
    thornring::ui::rememberFolder("/tmp/plots/first.png");
    QCOMPARE(thornring::ui::proposedPath("a.svg"), QStringLiteral("/tmp/plots/a.svg"));
    thornring::ui::rememberFolder({});  // a cancelled dialog
    QCOMPARE(thornring::ui::proposedPath("b.mol"), QStringLiteral("/tmp/plots/b.mol"));
  }
};

QTEST_GUILESS_MAIN(FileNamesTest)
#include "file_names_test.moc"
