#pragma once
// The answer to a question about any degree-based index, with its evidence,
// in one strip as the main window shows its own: the verdict, a button for
// the example molecule, how many molecules answer, a button listing them;
// with a no, why (the nearest attainable values, each with a molecule) and
// questions to try instead.

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include "engine/index_questions.h"
#include "ui/latest_result.h"
#include "ui/molecule_list_view.h"

class QLabel;
class QMenu;
class QPushButton;

namespace thornring::ui {

class ExampleView;

// The molecules of an index question, for the list window; the value of
// its first condition's index leads the values table.
ListRequest indexListRequest(const IndexQuestion& question, const QString& fileStem);

class IndexEvidenceStrip : public QWidget {
  Q_OBJECT

 public:
  explicit IndexEvidenceStrip(QWidget* parent = nullptr);

  // Answers on a worker (a search may take a moment) and shows the answer;
  // `title` names the question in the list window and files.
  void ask(const IndexQuestion& question, const QString& title, const QString& fileStem);
  void clear();
  // A question that could not be asked: what to mend, in the verdict's place.
  void showProblem(const QString& problem);

  // Where the strip's list goes: the window owning it shows the list window.
  std::function<void(ListRequest, QString)> openList;
  // A question to try, chosen from the menu: the owner asks it (and shows its words).
  std::function<void(const IndexQuestion&)> askSuggested;

  bool answered() const { return answer_.has_value(); }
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
  void showAnswer(const Answer& answer);

  QLabel* verdict_;
  QPushButton* exampleButton_;
  QLabel* count_;
  QPushButton* listButton_;
  QLabel* reason_;
  QPushButton* tryButton_;
  QMenu* tryMenu_;
  ExampleView* exampleView_;

  std::optional<IndexQuestion> question_;
  std::optional<Answer> answer_;
  QString title_, fileStem_;
  LatestResult answering_, counting_;
};

}  // namespace thornring::ui
