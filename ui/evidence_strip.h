#pragma once
// The evidence of an answer, in one strip that every window shows alike: the
// verdict, a button for the example molecule, how many molecules answer, a
// button listing them; with a no, why, and a menu of questions to try
// instead and of the nearest attainable values' molecules.

#include <QString>
#include <QWidget>

#include <cstddef>
#include <functional>
#include <optional>

#include "engine/answer.h"
#include "engine/index/questions.h"
#include "ui/latest_result.h"
#include "ui/molecule_list_view.h"

class QLabel;
class QMenu;
class QPushButton;

namespace thornring::ui {

class ExampleView;

class EvidenceStrip : public QWidget {
  Q_OBJECT

 public:
  // With `reasonLines` 1 the first reason takes one line, cut to the room
  // there is; with more, room for that many wrapped lines is kept, in which
  // a longer text scrolls. Every reason is in the tool tip.
  explicit EvidenceStrip(int reasonLines, QWidget* parent = nullptr);

  // A window that shows the verdict in a place of its own hides the strip's.
  void setVerdictShown(bool shown);

  // Shows the answer; a yes's molecules are counted on a worker and listed
  // from `molecules`, `title` naming the question in the list window.
  void showAnswer(const Answer& answer, ListRequest molecules, const QString& title);
  // Answers on a worker first (a search may take a moment).
  void ask(const IndexQuestion& question, const QString& title, const QString& fileStem);
  void clear();
  // A question that could not be asked: what to mend, in the reasons' place.
  void showProblem(const QString& problem);

  // Where the strip's list goes: the window owning it shows the list window.
  std::function<void(ListRequest, QString)> openList;
  // A question to try, chosen from the menu: the owner asks it (and shows it).
  std::function<void(const Suggestion&)> askSuggested;

  const std::optional<Answer>& answer() const { return answer_; }
  QString verdictText() const;
  QString countText() const;
  QString reasonText() const;  // every reason, one a line
  ExampleView* exampleView() const { return exampleView_; }
  void showExample();
  void showList();
  void trySuggestion(std::size_t position);

 signals:
  void answerShown();
  void countShown();

 private:
  void startCounting();
  void showCount(const CountResult& result);
  void fillTryMenu();
  void emptyTryMenu();

  bool oneLine_;
  QLabel* verdict_;
  QPushButton* exampleButton_;
  QLabel* count_;
  QPushButton* listButton_;
  QLabel* reason_;
  QPushButton* tryButton_;
  QMenu* tryMenu_;
  ExampleView* exampleView_;
  bool verdictShown_ = true;

  std::optional<Answer> answer_;
  std::optional<ListRequest> molecules_;
  QString title_;
  LatestResult answering_, counting_;
};

}  // namespace thornring::ui
