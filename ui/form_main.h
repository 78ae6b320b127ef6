#pragma once
// The main window: the controls of the control table, the value lists, the
// question button and the reactions that show, hide and clear.

#include <QMainWindow>

#include <cstdint>
#include <functional>
#include <vector>

#include "core/question.h"
#include "engine/answer.h"
#include "ui/controls.h"

class QCheckBox;
class QPushButton;

namespace thornring::ui {

class EvidenceStrip;
class ExampleView;
class HelpLauncher;
struct ListRequest;
class MoleculeListView;
class ValuePlotView;

class FormMain : public QMainWindow {
  Q_OBJECT

 public:
  using Decider = std::function<std::int16_t(const Question&)>;
  using Answerer = std::function<Answer(const Question&)>;
  using ProblemReporter = std::function<void(const QString& message)>;
  using FolderSource = std::function<QString()>;
  using ProgramSource = std::function<QString()>;

  // Throws ControlError when the control table lacks a control the code
  // needs or builds it as another kind.
  explicit FormMain(QWidget* parent = nullptr);

  // Seams for tests; the defaults ask the engines, show a message box and use
  // the folder the program was started from. A decider gives only the
  // verdict, so its answers come without evidence.
  void setAnswerer(Answerer answerer) { answerer_ = std::move(answerer); }
  void setDecider(Decider decider);
  void setProblemReporter(ProblemReporter reporter) { reportProblem_ = std::move(reporter); }
  void setProgramFolder(FolderSource folder) { programFolder_ = std::move(folder); }
  // The help viewer's program; by default thornring-help beside this program.
  void setHelpViewerProgram(ProgramSource program) { helpViewerProgram_ = std::move(program); }

  Question readQuestion() const;
  // The inverse of readQuestion(): selects the options as clicks would, and
  // sets the check boxes and the lists' positions. Clears the answer.
  void showQuestion(const Question& question);
  // The window of the example molecule, reused for every answer.
  ExampleView* exampleView() const;
  // The window listing the molecules of a yes, kept until another is listed;
  // made when first opened.
  MoleculeListView* listView() const { return listView_; }
  // The question in words and, when one is shown, its answer:
  // "edge types m13=1 m22=2 m23=2, thorns methyl → Yes, there is."
  QString questionAndAnswerLine() const;
  // Built afresh from the program folder each time, so the menu, F1 and
  // "What's This?" always open the same file.
  QString helpFilePath() const;
  QString helpViewerProgram() const { return helpViewerProgram_(); }
  // Starts the help viewer's processes; a problem with one shows in the status bar.
  HelpLauncher* helpLauncher() const { return helpLauncher_; }
  // The plot of attainable values, made on first opening (nullptr before).
  ValuePlotView* valuePlotView() const { return plotView_; }
  // Opens the plot window; it follows the question from then on.
  void showPlotWindow();
  // The same, the keyboard in its index list: the menu entry "Index questions…".
  void showIndexQuestions();
  // How much wider than designed the window had to be laid out for its font.
  double layoutScale() const { return scale_; }

  // The handlers; each is the control's name and the event.
  void Bttn_Click();
  void MnuHelp_Click();
  void OV_Click();
  void OE_Click();
  void OETypes_Click();
  void OEZg_Click();
  void OEModZg_Click();
  void OERandic_Click();
  void XVTypes_Click();
  void XVNV_Click();
  void XVZg_Click();
  void XVModZg_Click();
  void XT_Click();
  void List_DropDown();
  void List_Change();

  // Ctrl+C: the question and its answer as one line, or the part of the
  // answer the user has selected while the answer has the focus.
  void copyQuestionAndAnswer();

  // The keys of a window of its own: Escape and Ctrl+W close it; F1 opens
  // the topic on it, or the topic of the control that has the focus there.
  void attachWindowKeys(QWidget* window, int topic);

  // Help on one control: its context topic (F1) or its pop-up topic ("What's This?").
  void showContextHelp(QWidget* control);
  void showPopupHelp(QWidget* control, const QPoint& globalPos);

 signals:
  void popupTopicShown(int topic);
  // The question on screen changed (an option, a box or a list), or was cleared.
  void questionEdited();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The groups that mode switching shows and hides together.
  struct Groups {
    ResolvedGroup edgeTypes, edgeZagreb, edgeModifiedZagreb, edgeRandic;
    ResolvedGroup vertexTypes, vertexCount, vertexZagreb, vertexModifiedZagreb;
  };

  void buildControls();
  void resolveControlsOnce();
  void layOutControls();
  void connectHandlers();
  void setUpHelpKeys();
  void startHelpViewer(const QStringList& arguments);
  void setUpAnswerCopying();
  void Form_Load();
  void fillValueLists();

  void setUpEvidenceStrip();
  void setUpPlotButton();
  void setUpIndexQuestionsEntry();
  void askPlottedQuestion(const Question& question);
  void askSuggestion(const Suggestion& suggestion);
  void showListWindow(ListRequest molecules, const QString& title);
  QString questionLine(const Question& question) const;
  void clearEvidence();
  void clearAnswer();
  void showEdgeGroup(const ResolvedGroup& shownGroup);
  void showVertexGroupFor(const QCheckBox* checkBox, const ResolvedGroup& group);

  Answerer answerer_;
  ProblemReporter reportProblem_;
  FolderSource programFolder_;
  ProgramSource helpViewerProgram_;
  HelpLauncher* helpLauncher_ = nullptr;
  // The widgets the control table built, in the table's order.
  std::vector<QWidget*> built_;
  Controls controls_;
  Groups groups_;
  std::vector<ResolvedValueList> valueLists_;
  double scale_ = 1.0;

  EvidenceStrip* evidence_ = nullptr;
  MoleculeListView* listView_ = nullptr;
  QPushButton* plotButton_ = nullptr;
  ValuePlotView* plotView_ = nullptr;
};

}  // namespace thornring::ui
