/*
 * Puts a question about an index to the search and shows the outcome in one strip: verdict,
 * example, count, list, reasons and a menu of things to try. ask() clears the strip and hands the
 * search to answering_; its result reaches showAnswer(), which for a Yes starts the count through
 * counting_. The buttons and menu entries work later from question_ and answer_, both empty after
 * clear(), so their handlers check them first.
 */
#include "ui/index_evidence.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <exception>

#include "ui/count_text.h"
#include "ui/example_view.h"
#include "ui/plot_style.h"

namespace thornring::ui {

namespace {

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

// The text starts in lower case because it also stands inside a menu entry; reasonText() raises
// the first letter for a line of its own. Both values go in with one arg() call, so a "%2" within
// the first would not be replaced.
QString nearestText(const NearestValue& nearest) {
  return (nearest.below ? QObject::tr("nearest attainable value below: %1 (%2)")
                        : QObject::tr("nearest attainable value above: %1 (%2)"))
      .arg(fromStd(nearest.text()), fromStd(nearest.name()));
}

// An answer that could not be made is shown as undecided, with the reason.
Answer answerOrProblem(const IndexQuestion& question) {
  // The exception's message travels in the undecided field, which reasonText() puts on the first
  // line, so a failure takes the same path as an answer.
  try {
    return answer(question);
  } catch (const std::exception& e) {
    Answer failed;
    failed.verdict = Verdict::Undecided;
    failed.undecided = e.what();
    return failed;
  }
}

}  // namespace

// Each function holds its own copy of the question, so the request stays usable after the caller's
// question is gone. The index passed along is that of the first condition, or none when there are
// no conditions.
ListRequest indexListRequest(const IndexQuestion& question, const QString& fileStem) {
  std::optional<DegreeIndex> asked;
  if (!question.conditions.empty()) asked = question.conditions.front().index;
  return {[question] { return moleculeSource(question); },
          [question](std::uint64_t seed) { return sampleSource(question, seed); },
          [question] { return countMolecules(question); }, fileStem, asked};
}

IndexEvidenceStrip::IndexEvidenceStrip(QWidget* parent)
    : QWidget(parent),
      verdict_(new QLabel(this)),
      exampleButton_(new QPushButton(tr("Show example…"), this)),
      count_(new QLabel(this)),
      listButton_(new QPushButton(tr("List…"), this)),
      reason_(new QLabel(this)),
      tryButton_(new QPushButton(tr("Try:"), this)),
      tryMenu_(new QMenu(tryButton_)),
      exampleView_(new ExampleView(this)) {
  setObjectName(QStringLiteral("IndexEvidence"));
  verdict_->setObjectName(QStringLiteral("IndexVerdict"));
  exampleButton_->setObjectName(QStringLiteral("IndexExample"));
  count_->setObjectName(QStringLiteral("IndexCount"));
  listButton_->setObjectName(QStringLiteral("IndexList"));
  listButton_->setToolTip(tr("List the molecules answering the question, draw them and export them"));
  reason_->setObjectName(QStringLiteral("IndexReason"));
  tryButton_->setObjectName(QStringLiteral("IndexTry"));
  // Left to detect the format, a label could take a text with "<" in it for markup.
  for (QLabel* label : {verdict_, count_, reason_}) label->setTextFormat(Qt::PlainText);
  QFont bold = verdict_->font();
  bold.setBold(true);
  verdict_->setFont(bold);
  reason_->setWordWrap(true);
  tryButton_->setMenu(tryMenu_);
  // The view is still owned by the strip, but the flag makes it a separate window instead of a
  // part of the row.
  exampleView_->setWindowFlag(Qt::Window);
  exampleView_->setWindowTitle(tr("Example molecule"));

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(verdict_);
  row->addWidget(exampleButton_);
  row->addWidget(count_);
  row->addWidget(listButton_);
  // The reasons keep three lines whether there are none or many, so that the
  // window's chart above does not shrink with each answer.
  row->addWidget(inLinesOfItsOwn(reason_, 3), 1);
  row->addWidget(tryButton_);
  connect(exampleButton_, &QPushButton::clicked, this, &IndexEvidenceStrip::showExample);
  connect(listButton_, &QPushButton::clicked, this, &IndexEvidenceStrip::showList);
  clear();
}

// Both tasks are dropped first, as their results belong to the question being cleared. The delayed
// emptying of the menu checks answer_ again: if a new answer has arrived by then, the menu already
// holds its entries and must keep them.
void IndexEvidenceStrip::clear() {
  answering_.drop();
  counting_.drop();
  question_.reset();
  answer_.reset();
  verdict_->clear();
  count_->clear();
  reason_->clear();
  reason_->setToolTip({});
  exampleButton_->hide();
  count_->hide();
  listButton_->hide();
  tryButton_->hide();
  // The menu may be open right now (its action is running): emptied later.
  QMetaObject::invokeMethod(tryMenu_, [this] { if (!answer_) tryMenu_->clear(); }, Qt::QueuedConnection);
}

void IndexEvidenceStrip::showProblem(const QString& problem) {
  clear();
  reason_->setText(problem);
  reason_->setToolTip(problem);
}

// Callers must not pass a reference into question_ or answer_, since clear() empties both before
// the question is copied.
void IndexEvidenceStrip::ask(const IndexQuestion& question, const QString& title, const QString& fileStem) {
  clear();
  question_ = question;
  title_ = title;
  fileStem_ = fileStem;
  verdict_->setText(tr("Searching…"));
  answering_.start(this, [question] { return answerOrProblem(question); },
                   [this](const Answer& found) { showAnswer(found); });
}

void IndexEvidenceStrip::showAnswer(const Answer& found) {
  // Set before anything else, because reasonText() below reads it and the delayed emptying from
  // clear() leaves the menu alone once it is set.
  answer_ = found;
  // Entries of the previous answer may still be here if that delayed call has not run yet.
  tryMenu_->clear();
  switch (found.verdict) {
    case Verdict::Yes:
      verdict_->setText(tr("Yes."));
      // A Yes can come without an example, and then there is nothing for the button to show.
      exampleButton_->setVisible(found.example.has_value());
      listButton_->show();
      count_->setText(tr("counting…"));
      count_->show();
      // The count works on a copy, since question_ may be reset while it is pending. A result
      // without a number carries its refusal, which becomes the tooltip.
      counting_.start(this, [question = *question_] { return countMolecules(question); },
                      [this](const CountResult& result) {
                        count_->setText(result.count ? moleculesText(*result.count) : tr("too many to count exactly"));
                        count_->setToolTip(fromStd(result.refusal));
                        emit countShown();
                      });
      break;
    case Verdict::No:
      verdict_->setText(tr("No."));
      break;
    case Verdict::Undecided:
      verdict_->setText(tr("No verdict."));
      break;
  }
  const QString reasons = reasonText();
  reason_->setText(reasons);
  reason_->setToolTip(reasons);
  for (std::size_t i = 0; i < found.suggestions.size(); ++i) {
    QAction* action = tryMenu_->addAction(fromStd(found.suggestions[i].label));
    // The entry keeps only a position; trySuggestion() checks it against the answer held when it
    // is chosen.
    connect(action, &QAction::triggered, this, [this, i] { trySuggestion(i); });
  }
  const auto offerMolecule = [this](const QString& nearest, const Molecule& molecule) {
    QAction* action = tryMenu_->addAction(tr("Show the molecule of the %1").arg(nearest));
    // The molecule is captured by value, so this entry does not depend on answer_. A stem "a"
    // becomes "a-nearest", which keeps it apart from the example's.
    connect(action, &QAction::triggered, this, [this, molecule] {
      exampleView_->setFileStem(fileStem_ + QStringLiteral("-nearest"));
      exampleView_->showMolecule(molecule);
      exampleView_->show();
      exampleView_->raise();
    });
  };
  for (const NearestValue& nearest : found.nearest) offerMolecule(nearestText(nearest), nearest.molecule);
  tryButton_->setVisible(!tryMenu_->isEmpty());
  emit answerShown();
}

QString IndexEvidenceStrip::verdictText() const { return verdict_->text(); }
// isHidden() asks about the label itself, so the count can be read even while the window is not on
// screen.
QString IndexEvidenceStrip::countText() const { return count_->isHidden() ? QString() : count_->text(); }

QString IndexEvidenceStrip::reasonText() const {
  // Without an answer the label holds the text from showProblem(), or nothing after clear().
  if (!answer_) return reason_->text();
  QStringList lines;
  if (!answer_->undecided.empty()) lines << fromStd(answer_->undecided);
  for (const std::string& reason : answer_->reasons) {
    QString line = fromStd(reason);
    if (!line.isEmpty()) line[0] = line[0].toUpper();
    lines << line;
  }
  // The reasons of a degree-based index name its nearest values; those of a
  // distance-based one are said here. Their molecules are in the menu.
  for (const NearestValue& nearest : answer_->nearest) {
    if (!std::holds_alternative<const DistanceIndex*>(nearest.index)) continue;
    QString line = nearestText(nearest);
    line[0] = line[0].toUpper();
    lines << line;
  }
  return lines.join(QLatin1Char('\n'));
}

void IndexEvidenceStrip::showExample() {
  if (!answer_ || !answer_->example) return;
  exampleView_->setFileStem(fileStem_);
  // The menu shows nearest molecules in this same view, so it may hold another one than the
  // example.
  if (exampleView_->molecule() != answer_->example) exampleView_->showMolecule(*answer_->example);
  exampleView_->show();
  exampleView_->raise();
  exampleView_->activateWindow();
}

void IndexEvidenceStrip::showList() {
  if (question_ && openList) openList(indexListRequest(*question_, fileStem_), title_);
}

void IndexEvidenceStrip::trySuggestion(std::size_t position) {
  if (!answer_ || position >= answer_->suggestions.size() || !askSuggested) return;
  // Copied because the handler may lead back to ask(), whose clear() destroys the answer this
  // question lies in.
  const IndexQuestion suggested = answer_->suggestions[position].question;
  askSuggested(suggested);
}

}  // namespace thornring::ui
