// The question button: what the window hands to the engines, the answer it
// writes, and how a question without an answer is reported.

#include <QCheckBox>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "engine/dispatch.h"
#include "core/errors.h"
#include "window_under_test.h"

using thornring::Question;
using thornring::QuestionKind;
using thornring::ThornSet;

namespace {

// An entry to choose in a list, by the list's object name. In the lists used here position n
// stands for the value n: Cm44 at 250 is read as m44 = 250.
struct Selection {
  const char* list;
  int position;
};

// Clicks come first, then the selections, then the question button, all in a fresh window. The
// question is returned by value because the window ends with the function. QVERIFY cannot be used
// in a function that returns a value, so qFatal stops the run before front() could read an empty
// list.
Question askedWith(std::initializer_list<const char*> clicks,
                   std::initializer_list<Selection> selections) {
  WindowUnderTest w;
  for (const char* click : clicks) w.click(click);
  for (const Selection& s : selections) w.choose(s.list, s.position);
  w.click("Bttn");
  if (w.questions.size() != 1) qFatal("the button must ask exactly once");
  return w.questions.front();
}

}  // namespace

// The first tests compare the whole Question the window hands over, so a field set by mistake
// fails as well as one left out. The later ones replace the verdict or the decider to see how
// answers and exceptions are shown, and the last two let the real engine decide.
class QuestionButtonTest : public QObject {
  Q_OBJECT

 private slots:
  void startUpAsksTheEdgeTypesWithNothing() {
    const Question asked = askedWith({}, {});
    QCOMPARE(asked, Question{});
    QCOMPARE(asked.kind, QuestionKind::EdgeTypes);
  }

  void edgeTypesAreReadInTheirOrder() {
    // Every list gets a different value, so two lists read in the wrong order would show.
    const Question asked = askedWith({}, {{"Cm11", 1}, {"Cm12", 2}, {"Cm13", 3}, {"Cm14", 4},
                                          {"Cm22", 5}, {"Cm23", 6}, {"Cm24", 7}, {"Cm33", 8},
                                          {"Cm34", 9}, {"Cm44", 250}});
    Question want;
    want.kind = QuestionKind::EdgeTypes;
    want.m11 = 1, want.m12 = 2, want.m13 = 3, want.m14 = 4, want.m22 = 5;
    want.m23 = 6, want.m24 = 7, want.m33 = 8, want.m34 = 9, want.m44 = 250;
    QCOMPARE(asked, want);
  }

  void edgeIndexQuestions_data() {
    QTest::addColumn<QByteArray>("option");
    QTest::addColumn<int>("indeks");
    QTest::addColumn<int>("v");
    QTest::addColumn<int>("br");
    QTest::newRow("Zagreb") << QByteArray("OEZg") << 1 << 100 << 1600;
    // A fraction is handed over as one whole number of parts: 3 + 5/144 becomes 3 * 144 + 5 = 437,
    // and 2 + 37/100 becomes 2 * 100 + 37 = 237.
    QTest::newRow("modified Zagreb 3 + 5/144") << QByteArray("OEModZg") << 2 << 10 << 437;
    QTest::newRow("Randic 2 + 37/100") << QByteArray("OERandic") << 3 << 10 << 237;
  }
  void edgeIndexQuestions() {
    QFETCH(QByteArray, option);
    QFETCH(int, indeks);
    QFETCH(int, v);
    QFETCH(int, br);
    // Every index list is set, so the wrong row's lists would show.
    const Question asked =
        askedWith({option.constData(), "XT1"},
                  {{"CEZg", 1600}, {"CEZgNV", 100}, {"CEModZg1", 3}, {"CEModZg2", 5},
                   {"CEModZgNV", 10}, {"CERandic1", 2}, {"CERandic2", 37}, {"CERandicNV", 10}});
    Question want;
    want.kind = QuestionKind::EdgeIndex;
    want.indeks = std::int16_t(indeks);
    want.v = std::int16_t(v);
    want.br = std::int16_t(br);
    want.thorns.i1 = 1;
    QCOMPARE(asked, want);
  }

  void largestFixedPointValues() {
    // 50 * 144 + 143 = 7343 and, below, 71 * 100 + 99 = 7199, both well within 16 bits.
    QCOMPARE(askedWith({"OEModZg"}, {{"CEModZg1", 50}, {"CEModZg2", 143}}).br, std::int16_t(7343));
    QCOMPARE(askedWith({"OERandic"}, {{"CERandic1", 71}, {"CERandic2", 99}}).br, std::int16_t(7199));
  }

  void vertexModifiedZagreb() {
    const Question asked =
        askedWith({"OV", "XVModZg"}, {{"CVModZg1", 100}, {"CVModZg2", 143}});
    QCOMPARE(asked.kind, QuestionKind::VertexDegree);
    // 100 * 144 + 143 = 14543.
    QCOMPARE(asked.imod, std::int16_t(14543));
    QCOMPARE(asked.xmod, std::int16_t(1));
    QCOMPARE(asked.xtype + asked.xn + asked.xzg, 0);
  }

  // Lists whose box is unchecked are hidden, and still read.
  void vertexListsAreReadWithoutTheirFlags() {
    const Question asked = askedWith(
        {"OV"}, {{"CN1", 4}, {"CN2", 3}, {"CN3", 2}, {"CN4", 1}, {"CVNV", 10}, {"CVZg", 42},
                 {"CVModZg1", 1}, {"CVModZg2", 2}});
    Question want;
    want.kind = QuestionKind::VertexDegree;
    want.n1 = 4, want.n2 = 3, want.n3 = 2, want.n4 = 1;
    // The value imod is 1 * 144 + 2 = 146. The four x flags keep their defaults here, so a list
    // that set its flag would fail the comparison.
    want.n = 10, want.izg = 42, want.imod = 146;
    QCOMPARE(asked, want);
  }

  void everyPrescribedFlagIsOne() {
    const Question asked = askedWith({"OV", "XVTypes", "XVNV", "XVZg", "XVModZg"}, {});
    // Compared with exactly 1, since any other non-zero value would be a different Question.
    QCOMPARE(asked.xtype, std::int16_t(1));
    QCOMPARE(asked.xn, std::int16_t(1));
    QCOMPARE(asked.xzg, std::int16_t(1));
    QCOMPARE(asked.xmod, std::int16_t(1));
  }

  void eachThornBoxSetsItsOwnFlagToOne_data() {
    QTest::addColumn<QByteArray>("box");
    QTest::addColumn<int>("kind");
    for (int kind = 1; kind <= 8; ++kind)
      QTest::newRow(qPrintable(QString("XT%1").arg(kind)))
          << QString("XT%1").arg(kind).toLatin1() << kind;
  }
  void eachThornBoxSetsItsOwnFlagToOne() {
    QFETCH(QByteArray, box);
    QFETCH(int, kind);
    const Question asked = askedWith({box.constData()}, {});
    ThornSet want;
    want.flag(kind) = 1;
    // The whole set is compared, so a box that also set a neighbour's flag would fail.
    QCOMPARE(asked.thorns, want);
  }

  void verdictBecomesTheAnswer_data() {
    QTest::addColumn<int>("verdict");
    QTest::addColumn<QString>("answer");
    QTest::newRow("yes") << 1 << "Yes, there is.";
    QTest::newRow("no") << 0 << "No, there is not";
    // Keeps the window from testing for 1 or for a positive number only.
    QTest::newRow("any non-zero is yes") << -1 << "Yes, there is.";
  }
  void verdictBecomesTheAnswer() {
    QFETCH(int, verdict);
    QFETCH(QString, answer);
    WindowUnderTest w;
    w.verdict = std::int16_t(verdict);
    w.click("Bttn");
    QCOMPARE(w.answer(), answer);
    QVERIFY(w.problems.isEmpty());
  }

  void engineFailureIsReportedAndTheWindowGoesOn_data() {
    QTest::addColumn<bool>("arithmetic");
    QTest::addColumn<QString>("reason");
    QTest::newRow("overflow") << true << "16-bit overflow: 40000 is outside -32768 ... 32767";
    QTest::newRow("input") << false << "index value 7501 is out of range 0 ... 7500";
  }
  void engineFailureIsReportedAndTheWindowGoesOn() {
    QFETCH(bool, arithmetic);
    QFETCH(QString, reason);
    WindowUnderTest w;
    // Puts an answer in place first, so that the failure is seen to clear it.
    w.showAnAnswer();
    w.form->setDecider([&](const Question&) -> std::int16_t {
      if (arithmetic)
        throw thornring::ArithmeticError(thornring::ArithmeticError::Kind::Overflow,
                                         reason.toStdString());
      throw thornring::InputError(reason.toStdString());
    });
    w.click("Bttn");
    // A cleared answer is a single space, not an empty text.
    QCOMPARE(w.answer(), QString(" "));
    QCOMPARE(w.problems.size(), 1);
    QVERIFY2(w.problems.front().contains(reason), qPrintable(w.problems.front()));
    QVERIFY(w.problems.front().contains("no answer") || w.problems.front().contains("cannot"));

    // After a failure the same window must take another question and answer it normally.
    w.form->setDecider([](const Question&) -> std::int16_t { return 0; });
    w.click("OV");
    w.click("Bttn");
    QCOMPARE(w.answer(), QString("No, there is not"));
  }

  // Without a reporter of its own the window shows a message box.
  void failureShowsAMessageBox() {
    thornring::ui::FormMain form;
    form.setDecider([](const Question&) -> std::int16_t {
      throw thornring::InputError("thorn mask 256 names kinds beyond the eight");
    });
    form.show();
    QString shown;
    QTimer closer;
    // The box is modal, so Bttn_Click does not return until it is closed. The timer still fires
    // inside the box's own event loop: it looks every 20 ms, returns while there is no box yet,
    // then keeps the text and accepts. Without it the test would hang.
    connect(&closer, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      shown = box->text();
      box->accept();
      closer.stop();
    });
    closer.start(20);
    form.Bttn_Click();
    QVERIFY2(shown.contains("thorn mask 256 names kinds beyond the eight"), qPrintable(shown));
    QCOMPARE(form.findChild<QLabel*>("LAnswer")->text(), QString(" "));
  }

  // The real engines answer: a five-vertex ring with a methyl thorn has Zagreb index 23.
  void engineAnswersAnEdgeIndexQuestion_data() {
    QTest::addColumn<int>("zagreb");
    QTest::addColumn<QString>("answer");
    // The molecule is methylcyclobutane. Its bonds add the products of their end degrees: 3 * 1
    // for the methyl, twice 3 * 2 and twice 2 * 2, so 3 + 12 + 8 = 23.
    QTest::newRow("23") << 23 << "Yes, there is.";
    QTest::newRow("24") << 24 << "No, there is not";
  }
  void engineAnswersAnEdgeIndexQuestion() {
    QFETCH(int, zagreb);
    QFETCH(QString, answer);
    WindowUnderTest w;
    w.form->setDecider([](const Question& q) { return thornring::decide(q); });
    w.click("OEZg");
    w.click("XT1");
    w.choose("CEZgNV", 5);
    w.choose("CEZg", zagreb);
    w.click("Bttn");
    QCOMPARE(w.answer(), answer);
  }

  // A question with no edges at all counts as a valid one: it is answered no, not reported as a
  // problem.
  void engineAnswersTheStartUpQuestionNo() {
    WindowUnderTest w;
    w.form->setDecider([](const Question& q) { return thornring::decide(q); });
    w.click("Bttn");
    QVERIFY(w.problems.isEmpty());
    QCOMPARE(w.answer(), QString("No, there is not"));
  }
};

QTEST_MAIN(QuestionButtonTest)
#include "question_button_test.moc"
