#include "ui/evidence_strip.h"

#include <QAction>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStringList>
#include <QStyle>

#include <exception>
#include <utility>
#include <variant>

#include "ui/count_text.h"
#include "ui/example_view.h"
#include "ui/plot_style.h"

namespace thornring::ui {

namespace {

QString fromStd(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The reasons' sentences are worded to follow the answer, so they may begin
// in lower case; standing alone in the strip they start with a capital.
QString capitalized(QString line) {
  if (!line.isEmpty()) line[0] = line[0].toUpper();
  return line;
}

QString nearestText(const NearestValue& nearest) {
  return (nearest.below ? QObject::tr("nearest attainable value below: %1 (%2)")
                        : QObject::tr("nearest attainable value above: %1 (%2)"))
      .arg(fromStd(nearest.text()), fromStd(nearest.name()));
}

// An answer that could not be made is shown as undecided, with the reason.
Answer answerOrProblem(const IndexQuestion& question) {
  try {
    return answer(question);
  } catch (const std::exception& e) {
    Answer failed;
    failed.verdict = Verdict::Undecided;
    failed.undecided = e.what();
    return failed;
  }
}

// A label on one line that, given less room than its text needs, cuts the
// text with an ellipsis rather than widen the window.
class EllipsisLabel : public QLabel {
 public:
  using QLabel::QLabel;

  QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (width() >= sizeHint().width()) return QLabel::paintEvent(event);
    QPainter painter(this);
    const QRect room = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, room.width());
    style()->drawItemText(&painter, room, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(), shown,
                          foregroundRole());
  }
};

}  // namespace

EvidenceStrip::EvidenceStrip(int reasonLines, QWidget* parent)
    : QWidget(parent),
      oneLine_(reasonLines == 1),
      verdict_(new QLabel(this)),
      exampleButton_(new QPushButton(tr("Show example…"), this)),
      count_(new QLabel(this)),
      listButton_(new QPushButton(tr("List…"), this)),
      reason_(oneLine_ ? new EllipsisLabel(this) : new QLabel(this)),
      tryButton_(new QPushButton(tr("Try:"), this)),
      tryMenu_(new QMenu(tryButton_)),
      exampleView_(new ExampleView(this)) {
  setObjectName(QStringLiteral("EvidenceStrip"));
  verdict_->setObjectName(QStringLiteral("EvidenceVerdict"));
  exampleButton_->setObjectName(QStringLiteral("EvidenceExample"));
  count_->setObjectName(QStringLiteral("EvidenceCount"));
  listButton_->setObjectName(QStringLiteral("EvidenceList"));
  listButton_->setToolTip(tr("List the molecules answering the question, draw them and export them"));
  reason_->setObjectName(QStringLiteral("EvidenceReason"));
  // A menu rather than a list box: the main window's lists are its value lists.
  tryButton_->setObjectName(QStringLiteral("EvidenceTry"));
  tryButton_->setMenu(tryMenu_);
  for (QLabel* label : {verdict_, count_, reason_}) label->setTextFormat(Qt::PlainText);
  // Only the weight is set, so the verdict follows the window's font.
  QFont bold;
  bold.setBold(true);
  verdict_->setFont(bold);
  exampleView_->setWindowFlag(Qt::Window);
  exampleView_->setWindowTitle(tr("Example molecule"));

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(verdict_);
  row->addWidget(exampleButton_);
  row->addWidget(count_);
  row->addWidget(listButton_);
  if (oneLine_) {
    // The menu follows the reason, and what room is left stays empty.
    row->addWidget(reason_);
    row->addWidget(tryButton_);
    row->addStretch();
  } else {
    // The room stays whether there are reasons or not, so that what lies
    // above the strip does not shrink with each answer.
    row->addWidget(inLinesOfItsOwn(reason_, reasonLines), 1);
    row->addWidget(tryButton_);
  }
  connect(exampleButton_, &QPushButton::clicked, this, &EvidenceStrip::showExample);
  connect(listButton_, &QPushButton::clicked, this, &EvidenceStrip::showList);
  clear();
}

void EvidenceStrip::setVerdictShown(bool shown) {
  verdictShown_ = shown;
  verdict_->setVisible(shown);
}

void EvidenceStrip::clear() {
  answering_.drop();
  counting_.drop();
  answer_.reset();
  molecules_.reset();
  title_.clear();
  verdict_->clear();
  verdict_->setVisible(verdictShown_);
  count_->clear();
  count_->setToolTip({});
  reason_->clear();
  reason_->setToolTip({});
  exampleButton_->hide();
  count_->hide();
  listButton_->hide();
  tryButton_->hide();
  emptyTryMenu();
  exampleView_->clear();
}

void EvidenceStrip::showProblem(const QString& problem) {
  clear();
  reason_->setText(problem);
  reason_->setToolTip(problem);
}

void EvidenceStrip::ask(const IndexQuestion& question, const QString& title, const QString& fileStem) {
  clear();
  verdict_->setText(tr("Searching…"));
  answering_.start(this, [question] { return answerOrProblem(question); },
                   [this, question, title, fileStem](const Answer& found) {
                     showAnswer(found, indexListRequest(question, fileStem), title);
                   });
}

void EvidenceStrip::showAnswer(const Answer& found, ListRequest molecules, const QString& title) {
  clear();
  answer_ = found;
  molecules_ = std::move(molecules);
  title_ = title;
  verdict_->setText(fromStd(found.text()));
  // Undecided, the verdict is a sentence saying why: it leads the reasons.
  verdict_->setVisible(verdictShown_ && found.verdict != Verdict::Undecided);
  // A yes whose example failed its check shows only its reasons.
  if (found.exists() && found.example) {
    exampleButton_->show();
    listButton_->show();
    startCounting();
  }
  const QString reasons = reasonText();
  reason_->setText(oneLine_ ? reasons.section(QLatin1Char('\n'), 0, 0) : reasons);
  reason_->setToolTip(reasons);
  fillTryMenu();
  emit answerShown();
}

// Counting may take a few seconds, so it runs on a worker; a result that
// arrives after the answer changed belongs to another question and is dropped.
void EvidenceStrip::startCounting() {
  count_->setText(tr("counting…"));
  count_->show();
  counting_.start(this, [count = molecules_->count] { return count(); },
                  [this](const CountResult& result) { showCount(result); });
}

void EvidenceStrip::showCount(const CountResult& result) {
  if (result.count) {
    count_->setText(moleculesText(*result.count));
    count_->setToolTip(tr("Molecules counted up to isomorphism; stereo-isomers are not told apart."));
  } else {
    count_->setText(tr("too many to count exactly"));
    count_->setToolTip(fromStd(result.refusal));
  }
  emit countShown();
}

void EvidenceStrip::fillTryMenu() {
  for (std::size_t i = 0; i < answer_->suggestions.size(); ++i) {
    QAction* action = tryMenu_->addAction(fromStd(answer_->suggestions[i].label));
    action->setObjectName(QStringLiteral("EvidenceSuggestion"));
    connect(action, &QAction::triggered, this, [this, i] { trySuggestion(i); });
  }
  if (!answer_->suggestions.empty() && !answer_->nearest.empty()) tryMenu_->addSeparator();
  for (const NearestValue& nearest : answer_->nearest) {
    QAction* action = tryMenu_->addAction(tr("Show the molecule of the %1").arg(nearestText(nearest)));
    action->setObjectName(QStringLiteral("EvidenceNearest"));
    connect(action, &QAction::triggered, this, [this, molecule = nearest.molecule] {
      exampleView_->setFileStem(molecules_->fileStem + QStringLiteral("-nearest"));
      exampleView_->showMolecule(molecule);
      exampleView_->show();
      exampleView_->raise();
    });
  }
  tryButton_->setVisible(!tryMenu_->isEmpty());
}

// A menu entry may be running right now (a suggestion asks again, which
// empties the menu): the entries are taken out at once and deleted later.
void EvidenceStrip::emptyTryMenu() {
  for (QAction* action : tryMenu_->actions()) {
    tryMenu_->removeAction(action);
    action->deleteLater();
  }
}

QString EvidenceStrip::verdictText() const { return verdict_->text(); }
QString EvidenceStrip::countText() const { return count_->isHidden() ? QString() : count_->text(); }

QString EvidenceStrip::reasonText() const {
  if (!answer_) return reason_->text();
  QStringList lines;
  if (!answer_->undecided.empty()) lines << capitalized(fromStd(answer_->undecided));
  for (const std::string& reason : answer_->reasons) lines << capitalized(fromStd(reason));
  // The reasons of a degree-based index name its nearest values; those of a
  // distance-based one are said here. Their molecules are in the menu.
  for (const NearestValue& nearest : answer_->nearest)
    if (std::holds_alternative<const DistanceIndex*>(nearest.index)) lines << capitalized(nearestText(nearest));
  return lines.join(QLatin1Char('\n'));
}

void EvidenceStrip::showExample() {
  if (!answer_ || !answer_->example) return;
  exampleView_->setFileStem(molecules_->fileStem);
  if (exampleView_->molecule() != answer_->example) exampleView_->showMolecule(*answer_->example);
  exampleView_->show();
  exampleView_->raise();
  exampleView_->activateWindow();
}

void EvidenceStrip::showList() {
  if (molecules_ && openList) openList(*molecules_, title_);
}

// The suggestion is copied first: asking it clears the answer it belongs to.
void EvidenceStrip::trySuggestion(std::size_t position) {
  if (!answer_ || position >= answer_->suggestions.size() || !askSuggested) return;
  const Suggestion suggested = answer_->suggestions[position];
  askSuggested(suggested);
}

}  // namespace thornring::ui
