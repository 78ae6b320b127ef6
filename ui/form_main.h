#pragma once
// The main window: the controls of the control table, the value lists, the
// question button and the reactions that show, hide and clear.

#include <QMainWindow>

#include <cstdint>
#include <functional>
#include <span>

#include "core/question.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;

namespace thornring::ui {

class HelpViewer;

class FormMain : public QMainWindow {
  Q_OBJECT

 public:
  using Decider = std::function<std::int16_t(const Question&)>;
  using ProblemReporter = std::function<void(const QString& message)>;
  using FolderSource = std::function<QString()>;

  explicit FormMain(QWidget* parent = nullptr);

  // Seams for tests; the defaults ask the engines, show a message box and use
  // the folder the program was started from. A new program folder moves the
  // registered help file with it, as starting the program there would.
  void setDecider(Decider decider) { decider_ = std::move(decider); }
  void setProblemReporter(ProblemReporter reporter) { reportProblem_ = std::move(reporter); }
  void setProgramFolder(FolderSource folder) {
    programFolder_ = std::move(folder);
    registerHelpFile();
  }

  Question readQuestion() const;
  QString helpFilePath() const;
  HelpViewer* helpViewer() const { return helpViewer_; }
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

  // Help on one control: its context topic (F1) or its pop-up topic ("What's This?").
  void showContextHelp(QWidget* control);
  void showPopupHelp(QWidget* control, const QPoint& globalPos);

 signals:
  void popupTopicShown(int topic);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void layOutControls();
  void connectHandlers();
  void setUpHelpKeys();
  void Form_Load();
  void registerHelpFile();
  void fillValueLists();

  QWidget* control(const char* name) const;
  QComboBox* list(const char* name) const;
  QAbstractButton* button(const char* name) const;
  std::int16_t listValue(const char* name) const;
  std::int16_t checkValue(const char* name) const;
  bool isOn(const char* name) const;

  void clearAnswer();
  void setGroupVisible(std::span<const char* const> group, bool visible);
  void showEdgeGroup(std::span<const char* const> shownGroup);
  void showVertexGroupFor(const char* checkBox, std::span<const char* const> group);

  Decider decider_;
  ProblemReporter reportProblem_;
  FolderSource programFolder_;
  QString registeredHelpFile_;
  HelpViewer* helpViewer_ = nullptr;
  QLabel* answer_ = nullptr;
  double scale_ = 1.0;
};

}  // namespace thornring::ui
