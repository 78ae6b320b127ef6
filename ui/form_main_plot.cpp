// The main window's side of the plot window: a button and a menu bar entry
// that open it, the question it follows, and the question of a point chosen in it.
#include <QAction>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>

#include "ui/evidence_strip.h"
#include "ui/example_view.h"
#include "ui/form_main.h"
#include "ui/molecule_list_view.h"
#include "ui/value_plot_view.h"

namespace thornring::ui {

namespace {
constexpr int kPlotTopic = 1021;
constexpr int kAnyIndexTopic = 1023;
}  // namespace

// A button at the right end of the status bar, so that the menu bar and
// every control of the window stay where they are.
void FormMain::setUpPlotButton() {
  plotButton_ = new QPushButton(tr("Plot of values…"), this);
  plotButton_->setObjectName(QStringLiteral("PlotButton"));
  plotButton_->setToolTip(tr("The attainable values of the index against the number of vertices, "
                             "and how many molecules share each value"));
  connect(plotButton_, &QPushButton::clicked, this, &FormMain::showPlotWindow);
  statusBar()->addPermanentWidget(plotButton_);
}

// The questions about any index (a range, the index table, two indices
// together) live in the plot window, whose button names only the plot: an
// entry of their own after Help, which stays first, reaches them. Alt+I.
void FormMain::setUpIndexQuestionsEntry() {
  QAction* entry = menuBar()->addAction(tr("&Index questions…"));
  entry->setObjectName(QStringLiteral("MnuIndexQuestions"));
  connect(entry, &QAction::triggered, this, &FormMain::showIndexQuestions);
}

void FormMain::showIndexQuestions() {
  showPlotWindow();
  plotView_->focusIndexQuestions();
}

void FormMain::showPlotWindow() {
  if (!plotView_) {
    plotView_ = new ValuePlotView(this);
    plotView_->setWindowFlag(Qt::Window);
    attachWindowKeys(plotView_, kPlotTopic);
    attachWindowKeys(plotView_->listView(), kAnyIndexTopic);
    attachWindowKeys(plotView_->rangeEvidence()->exampleView(), kAnyIndexTopic);
    plotView_->follow(readQuestion());
    // Several edits can come from one change (showQuestion sets every list):
    // the plot reads the question once they are done.
    connect(this, &FormMain::questionEdited, plotView_, [this] {
      QMetaObject::invokeMethod(plotView_, [this] { plotView_->follow(readQuestion()); }, Qt::QueuedConnection);
    });
    connect(plotView_, &ValuePlotView::questionChosen, this, &FormMain::askPlottedQuestion);
  }
  plotView_->show();
  plotView_->raise();
  plotView_->activateWindow();
}

void FormMain::askPlottedQuestion(const Question& question) {
  showQuestion(question);
  Bttn_Click();
}

}  // namespace thornring::ui
