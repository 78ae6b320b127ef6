// The evidence strip with the real engines: the example of a yes in its own
// window, the count made on a worker, the reason and the suggestions of a no,
// showing a question in the controls, the strip clearing with the answer, and
// the main window and the plot window wording one answer alike.

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QThreadPool>
#include <QPushButton>

#include <memory>

#include "core/index_kind.h"
#include "core/question.h"
#include "engine/answer.h"
#include "engine/count.h"
#include "engine/family_form.h"
#include "engine/verify.h"
#include "ui/evidence_strip.h"
#include "ui/example_view.h"
#include "ui/form_main.h"
#include "ui/value_plot_view.h"
#include "test_questions.h"

// Drives a FormMain that runs its own engines, and reads what it shows through child widgets
// looked up by object name. Most tests put a Question into the controls, press the button and
// compare the labels, menus and example view that result. The verdict is there as soon as the
// button handler returns, while counts and drawings need the event loop to run, so those tests
// wait with a spy or a retrying check. One test asks the plot window's strip the same question,
// and another swaps the engines for a fixed answer to test the layout.
Q_DECLARE_METATYPE(thornring::Question)

using thornring::indexNumber;
using thornring::IndexKind;
using thornring::Question;
using thornring::QuestionKind;
using thornring::ThornSet;
using thornring::ui::EvidenceStrip;
using thornring::ui::ExampleView;
using thornring::ui::FormMain;
using thornring::ui::ValuePlotView;
using namespace thornring::ui_tests;

namespace {

// An upper limit only: the waits return as soon as the signal or the text arrives.
constexpr int kWorkerTimeoutMs = 30000;
constexpr unsigned kMethylOnly = 0b1;

// The counts are of edges by the degrees of their ends. Methylcyclobutane fits 1, 2, 2: one edge
// from the methyl to the branching carbon, two from there into the ring, and two between ring
// carbons of degree two.
Question edgeTypes(std::int16_t m13, std::int16_t m22, std::int16_t m23) {
  return edgeTypesQuestion(kMethylOnly, m13, m22, m23);
}

// The value is in the index's own whole units: Randic in hundredths, so 489 is 4.89, and modified
// Zagreb in 144ths, so 3 * 144 + 25 is 3+25/144.
Question edgeIndex(IndexKind index, std::int16_t vertices, std::int16_t value) {
  return edgeIndexQuestion(index, vertices, value, kMethylOnly);
}

// Allows two kinds of thorn, one more than the two helpers above.
Question vertexDegrees(std::int16_t n1, std::int16_t n2, std::int16_t n3, std::int16_t n4) {
  return vertexCountsQuestion(n1, n2, n3, n4, 0b11);
}

// Separators are left out, so that two menus can be compared entry by entry even when they are
// divided differently.
QStringList menuLabels(const QPushButton& button) {
  QStringList labels;
  for (const QAction* action : button.menu()->actions())
    if (!action->isSeparator()) labels << action->text();
  return labels;
}

// Finds suggestions by object name, since the same menu also holds entries for the nearest
// molecules.
QList<QAction*> suggestionActions(const QPushButton& button) {
  return button.menu()->findChildren<QAction*>("EvidenceSuggestion");
}

// The window with the engines it ships with; problems are collected.
struct RealWindow {
  // The reporter keeps a pointer to this struct, so a RealWindow has to stay where it was built.
  // Both members are already initialised when this body runs.
  RealWindow() {
    form->setProblemReporter([this](const QString& message) { problems.append(message); });
    form->show();
  }

  // Gives null when no child has that name and type. The helpers below use the result unchecked,
  // so an object renamed in the form has to be renamed here too.
  template <typename Widget = QWidget>
  Widget* find(const char* name) const {
    return form->findChild<Widget*>(QString::fromLatin1(name));
  }

  // Goes through the controls as a user would: the question is written into them and the button's
  // handler reads it back, so a fault in either direction shows up in the answer.
  void ask(const Question& q) {
    form->showQuestion(q);
    form->Bttn_Click();
  }

  QString answer() const { return find<QLabel>("LAnswer")->text(); }
  QString countText() const { return find<QLabel>("EvidenceCount")->text(); }
  QString reason() const { return find<QLabel>("EvidenceReason")->text(); }

  QStringList tries() const { return menuLabels(*find<QPushButton>("EvidenceTry")); }

  // isVisibleTo asks whether a button would show if the form did, so the result does not hang on
  // the form itself being on screen.
  bool stripEmpty() const {
    return !find("EvidenceExample")->isVisibleTo(form.get()) &&
           !find("EvidenceTry")->isVisibleTo(form.get()) && countText().isEmpty() &&
           reason().isEmpty();
  }

  std::unique_ptr<FormMain> form = std::make_unique<FormMain>();
  QStringList problems;
};

}  // namespace

class EvidenceTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this after each test function and each data row. The thread pool is shared by
  // the whole process, so a count still running would otherwise overlap the next row.
  void cleanup() { QThreadPool::globalInstance()->waitForDone(); }

  void showQuestionIsTheInverseOfReadQuestion_data() {
    QTest::addColumn<Question>("question");
    QTest::newRow("edge types") << edgeTypes(1, 2, 2);
    QTest::newRow("Zagreb") << edgeIndex(IndexKind::Zagreb, 9, 40);
    QTest::newRow("modified Zagreb") << edgeIndex(IndexKind::ModifiedZagreb, 7, 3 * 144 + 25);
    QTest::newRow("Randic") << edgeIndex(IndexKind::Randic, 10, 489);
    QTest::newRow("vertex degrees") << vertexDegrees(3, 4, 1, 1);
  }
  void showQuestionIsTheInverseOfReadQuestion() {
    QFETCH(Question, question);
    RealWindow w;
    w.form->showQuestion(question);
    // The way back goes through the list boxes, so a value that they round, clip or put in the
    // wrong box makes the two questions differ.
    QVERIFY(w.form->readQuestion() == question);
    // Showing a question must not answer it; that takes the button.
    QCOMPARE(w.answer().trimmed(), QString());
  }

  void aYesOffersItsExample() {
    RealWindow w;
    const Question q = edgeTypes(1, 2, 2);
    w.ask(q);
    QCOMPARE(w.answer(), QStringLiteral("Yes, there is."));
    auto* button = w.find<QPushButton>("EvidenceExample");
    QVERIFY(button->isVisibleTo(w.form.get()));
    QVERIFY(button->isEnabled());

    ExampleView* view = w.form->exampleView();
    // The spy has to exist before the click that starts the drawing, or the signal could be
    // missed.
    QSignalSpy drawn(view, &ExampleView::drawn);
    button->click();
    QVERIFY(view->isWindow());
    QVERIFY(view->isVisible());
    QCOMPARE(view->windowTitle(), QStringLiteral("Example molecule"));
    // The molecule is there at once, while the SMILES is checked only after the drawn signal.
    QVERIFY(view->molecule().has_value());
    QVERIFY(thornring::answersQuestion(*view->molecule(), q));
    QVERIFY(drawn.wait(kWorkerTimeoutMs));
    QVERIFY(!view->smiles().isEmpty());
    QVERIFY(w.problems.isEmpty());
  }

  void aNoGivesAReasonAndSuggestionsThatAnswerYes() {
    RealWindow w;
    // No methyl-only molecule of ten carbons has 4.89. A nine-ring with one methyl comes close:
    // its edge terms, each rounded to hundredths first, give 58 + 2 * 41 + 7 * 50 = 490, though
    // the exact sum is about 4.894.
    w.ask(edgeIndex(IndexKind::Randic, 10, 489));
    QCOMPARE(w.answer(), QStringLiteral("No, there is not"));
    QVERIFY(!w.reason().isEmpty());
    QVERIFY(!w.find<QLabel>("EvidenceReason")->toolTip().isEmpty());
    auto* tryButton = w.find<QPushButton>("EvidenceTry");
    QVERIFY(tryButton->isVisibleTo(w.form.get()));
    const QList<QAction*> suggestions = suggestionActions(*tryButton);
    QVERIFY(!suggestions.isEmpty());

    QAction* randic490 = nullptr;
    for (QAction* action : suggestions)
      if (action->text().contains(QStringLiteral("4.90"))) randic490 = action;
    QVERIFY2(randic490, "no suggestion of Randic 4.90");
    // Triggering a suggestion both fills the controls and asks, so the new answer can be read
    // without pressing the button.
    randic490->trigger();
    // The value is split over two lists, whole part and hundredths: 490 becomes 4 and 90.
    QCOMPARE(w.find<QComboBox>("CERandic1")->currentIndex(), 4);
    QCOMPARE(w.find<QComboBox>("CERandic2")->currentIndex(), 90);
    QCOMPARE(w.answer(), QStringLiteral("Yes, there is."));
    QVERIFY(w.reason().isEmpty());
    QVERIFY(w.problems.isEmpty());
  }

  void everySuggestionAnswersYes() {
    RealWindow w;
    const Question no = edgeIndex(IndexKind::Randic, 10, 489);
    w.ask(no);
    const auto count = suggestionActions(*w.find<QPushButton>("EvidenceTry")).size();
    QVERIFY(count > 0);
    for (qsizetype i = 0; i < count; ++i) {
      // Taking a suggestion replaces the answer, so each round asks the failing question again and
      // fetches the menu entries anew. Index i means the same suggestion each time only because
      // the same question gives the same order.
      w.ask(no);
      suggestionActions(*w.find<QPushButton>("EvidenceTry")).at(i)->trigger();
      QCOMPARE(w.answer(), QStringLiteral("Yes, there is."));
    }
  }

  // The nearest attainable values of a no are offered beside the suggestions:
  // each shows its own molecule, whose index value is the one named.
  void aNoOffersItsNearestMolecules() {
    RealWindow w;
    const Question no = edgeIndex(IndexKind::Randic, 10, 489);
    w.ask(no);
    const QList<QAction*> nearest =
        w.find<QPushButton>("EvidenceTry")->menu()->findChildren<QAction*>("EvidenceNearest");
    // One on each side of 4.89, with the one below first.
    QCOMPARE(nearest.size(), 2);
    QVERIFY(nearest.at(0)->text().contains(QStringLiteral("below")));
    QVERIFY(nearest.at(1)->text().contains(QStringLiteral("above")));
    ExampleView* view = w.form->exampleView();
    // The list is fetched once, so showing the first molecule must leave the second action alive.
    for (QAction* action : nearest) {
      action->trigger();
      QVERIFY(view->isVisible());
      QVERIFY(view->molecule().has_value());
      // The nearest value is sought among molecules of the size asked for, not by changing the
      // number of vertices.
      QCOMPARE(view->molecule()->invariants().vertices, 10);
    }
    QVERIFY(w.problems.isEmpty());
  }

  void theCountArrivesFromTheWorker_data() {
    QTest::addColumn<Question>("question");
    QTest::newRow("edge types") << edgeTypes(1, 2, 2);
    QTest::newRow("vertex degrees") << vertexDegrees(3, 4, 1, 1);
  }
  void theCountArrivesFromTheWorker() {
    QFETCH(Question, question);
    // Counted here on the test's own thread with the same engine, so this test checks how the
    // number travels and is shown, not whether it is right.
    const thornring::CountResult expected = thornring::countMolecules(question);
    QVERIFY(expected.count.has_value());
    const QString number = QString::fromStdString(expected.count->str());
    RealWindow w;
    w.ask(question);
    QCOMPARE(w.answer(), QStringLiteral("Yes, there is."));
    // Retries while running the event loop, which the worker's result needs to reach the label.
    // One molecule has its own singular wording.
    QTRY_VERIFY_WITH_TIMEOUT(w.countText().endsWith(QStringLiteral("molecules")) ||
                                 w.countText() == QStringLiteral("1 molecule"),
                             kWorkerTimeoutMs);
    // Takes the text before the first space and drops the grouping commas, so "1,234 molecules"
    // would be compared as 1234.
    QString shown = w.countText().section(QLatin1Char(' '), 0, 0);
    QCOMPARE(shown.remove(QLatin1Char(',')), number);
  }

  void thousandsAreGrouped() {
    RealWindow w;
    // Every thorn kind allowed, twenty-six carbons: well over a thousand.
    Question q = vertexDegrees(12, 6, 4, 4);
    q.thorns = ThornSet::all();
    const thornring::CountResult expected = thornring::countMolecules(q);
    // Guards the premise: below a thousand there would be no comma to find.
    QVERIFY(expected.count && *expected.count >= 1000);
    w.ask(q);
    QTRY_VERIFY_WITH_TIMEOUT(w.countText().endsWith(QStringLiteral("molecules")), kWorkerTimeoutMs);
    QVERIFY2(w.countText().contains(QLatin1Char(',')), qPrintable(w.countText()));
  }

  void changingAListClearsTheStrip() {
    RealWindow w;
    w.ask(edgeTypes(1, 2, 2));
    QVERIFY(!w.stripEmpty());
    w.find<QPushButton>("EvidenceExample")->click();
    // A combo box signals a change only when the index really changes, so 3 must differ from the
    // entry the question had set.
    w.find<QComboBox>("Cm11")->setCurrentIndex(3);
    QVERIFY(w.stripEmpty());
    QVERIFY(!w.form->exampleView()->molecule().has_value());
    // A count finished after the clearing is dropped.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QVERIFY(w.countText().isEmpty());

    w.ask(edgeIndex(IndexKind::Randic, 10, 489));
    QVERIFY(!w.stripEmpty());
    // The same again after a no, and with a list that belongs to another question.
    w.find<QComboBox>("CERandicNV")->setCurrentIndex(11);
    QVERIFY(w.stripEmpty());
  }

  // The plot window's strip answers the same question asked as the one
  // question; both say the verdict, the count, the reasons and the questions
  // to try in the same words. The plot's menu also offers the molecules of
  // the nearest values, after the questions.
  void bothWindowsWordAnAnswerAlike_data() {
    QTest::addColumn<Question>("question");
    QTest::addColumn<QString>("verdict");
    QTest::newRow("edge types, yes") << edgeTypes(1, 2, 2) << QStringLiteral("Yes, there is.");
    QTest::newRow("edge types, no") << edgeTypes(2, 3, 2) << QStringLiteral("No, there is not");
    QTest::newRow("Randic, no") << edgeIndex(IndexKind::Randic, 10, 489) << QStringLiteral("No, there is not");
    QTest::newRow("Zagreb, yes") << edgeIndex(IndexKind::Zagreb, 5, 23) << QStringLiteral("Yes, there is.");
    QTest::newRow("Zagreb, no") << edgeIndex(IndexKind::Zagreb, 9, 40) << QStringLiteral("No, there is not");
    QTest::newRow("vertex degrees, yes") << vertexDegrees(3, 4, 1, 1) << QStringLiteral("Yes, there is.");
    QTest::newRow("vertex degrees, no") << vertexDegrees(1, 3, 0, 0) << QStringLiteral("No, there is not");
  }
  void bothWindowsWordAnAnswerAlike() {
    QFETCH(Question, question);
    QFETCH(QString, verdict);
    RealWindow w;
    w.ask(question);
    ValuePlotView plot;
    EvidenceStrip* strip = plot.rangeEvidence();
    // The plot's strip answers later, unlike the main window, so the spy is set before asking.
    QSignalSpy shown(strip, &EvidenceStrip::answerShown);
    strip->ask(thornring::jointForm(question), QStringLiteral("asked jointly"), QStringLiteral("joint"));
    QVERIFY(shown.wait(kWorkerTimeoutMs));

    QCOMPARE(w.answer(), verdict);
    QCOMPARE(strip->verdictText(), verdict);
    // The main window's status bar has room for the first reason; the tool
    // tip holds them all.
    QCOMPARE(strip->reasonText(), w.find<QLabel>("EvidenceReason")->toolTip());
    // Reasons are joined by line breaks, so the first line is the first reason; with no reasons
    // both sides are empty.
    QCOMPARE(w.reason(), strip->reasonText().section(QLatin1Char('\n'), 0, 0));
    const QStringList mainTries = w.tries();
    const QStringList plotTries = menuLabels(*strip->findChild<QPushButton*>("EvidenceTry"));
    // The plot's menu may be longer but must begin with the same entries in the same order.
    QCOMPARE(plotTries.mid(0, mainTries.size()), mainTries);
    for (const QString& entry : plotTries.mid(mainTries.size()))
      QVERIFY2(entry.startsWith(QStringLiteral("Show the molecule of the nearest attainable value")), qPrintable(entry));
    // Questions to try are offered on a no and never beside a yes in these rows.
    QCOMPARE(verdict.startsWith(QStringLiteral("No")), !mainTries.isEmpty());

    const bool yes = verdict.startsWith(QStringLiteral("Yes"));
    for (const char* button : {"EvidenceExample", "EvidenceList"}) {
      QCOMPARE(w.find(button)->isVisibleTo(w.form.get()), yes);
      QCOMPARE(strip->findChild<QWidget*>(QString::fromLatin1(button))->isVisibleTo(strip), yes);
    }
    if (!yes) return;
    // An empty label and the "counting…" text both mean that the number is still to come.
    // Comparing before both strips are past that stage would depend on which worker ends first.
    const auto counted = [](const QString& text) { return !text.isEmpty() && text != QStringLiteral("counting…"); };
    QTRY_VERIFY_WITH_TIMEOUT(counted(w.countText()) && counted(strip->countText()), kWorkerTimeoutMs);
    QCOMPARE(strip->countText(), w.countText());
    QCOMPARE(strip->findChild<QLabel*>("EvidenceCount")->toolTip(), w.find<QLabel>("EvidenceCount")->toolTip());
  }

  // However long the reason, the window keeps its size: the reason is cut
  // to the room left beside the menu, which stays in the window, and the
  // whole of it is the tool tip.
  void aLongReasonKeepsTheWindowsSize() {
    RealWindow w;
    // The size is only worth remembering once the window is really on screen and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
    const QSize size = w.form->size();
    thornring::Answer no;
    no.verdict = thornring::Verdict::No;
    // Twenty characters repeated forty times make 800, more than the label has room for. The
    // second reason shows that the tool tip holds more than the first.
    no.reasons = {QStringLiteral("the reason goes on, ").repeated(40).toStdString(), "a second reason"};
    // With a suggestion in the answer the menu button appears, and it then competes with the
    // reason for room.
    no.suggestions = {{"m13 = 1", thornring::jointForm(edgeTypes(1, 2, 2)), edgeTypes(1, 2, 2)}};
    // Replaces the engines, so the question in the controls does not matter. The lambda holds its
    // own copy of the answer.
    w.form->setAnswerer([no](const Question&) { return no; });
    w.form->Bttn_Click();
    // Lets a pending layout run; a window that grew would show its new size only after that.
    QCoreApplication::processEvents();
    QCOMPARE(w.form->size(), size);
    QCOMPARE(w.answer(), QStringLiteral("No, there is not"));
    for (const char* name : {"EvidenceTry", "PlotButton"}) {
      const auto* button = w.find<QPushButton>(name);
      QVERIFY(button->isVisible());
      // The button's rectangle is moved into the form's coordinates first, as it may sit inside
      // nested widgets.
      QVERIFY2(w.form->rect().contains(QRect(button->mapTo(w.form.get(), QPoint(0, 0)), button->size())), name);
    }
    const auto* reason = w.find<QLabel>("EvidenceReason");
    QVERIFY(reason->width() > 0);
    // Narrower than its full text, so the label really had to cut it.
    QVERIFY(reason->width() < reason->fontMetrics().horizontalAdvance(QString::fromStdString(no.reasons.front())));
    const QString first = QStringLiteral("the reason goes on, ").repeated(40);
    // The strip capitalises each reason when it shows it; the answer holds them in lower case.
    QCOMPARE(reason->toolTip(), QLatin1Char('T') + first.mid(1) + QStringLiteral("\nA second reason"));
  }
};

// The class with Q_OBJECT is defined in this source file, so its generated code is included below.
QTEST_MAIN(EvidenceTest)
#include "evidence_test.moc"
