#pragma once
// The help viewer: a contents-and-index list of the help file's topics beside
// the text of the one chosen, and the pop-up that shows one topic beside a
// control. Both show a file already read; main.cpp reads it.

#include <QLabel>
#include <QTextBrowser>
#include <QWidget>

#include "help_viewer/help_file.h"
#include "help_viewer/help_resources.h"

class QLineEdit;
class QListWidget;

namespace thornring::help {

// A text pane whose pictures and style sheets come only from where HelpResources allows.
class HelpTextBrowser : public QTextBrowser {
 public:
  explicit HelpTextBrowser(const QString& helpFolder, QWidget* parent = nullptr);
  void showHtml(const QString& html);
  QVariant loadResource(int type, const QUrl& name) override;

 private:
  HelpResources resources_;
};

class HelpViewer : public QWidget {
  Q_OBJECT

 public:
  HelpViewer(HelpFile file, const QString& path, QWidget* parent = nullptr);

  void showContents();
  // A topic the file lacks is named in the viewer's problem line, with the
  // contents page open to choose another; returns whether it was found.
  bool showTopic(int topic);

  // 0 while the contents page is shown.
  int currentTopic() const { return currentTopic_; }
  // The problem line: empty while there is nothing to report.
  QString problem() const { return problem_->text(); }

 private:
  void fillTopicList();
  int topicAtRow(int row) const;
  void showPage(const HelpTopic& page);
  void showLoadedTopic(int topic);
  void followLink(const QUrl& url);
  void filterTopics(const QString& words);
  void sayProblem(const QString& message);

  HelpFile file_;
  QString path_;
  QLineEdit* finder_;
  QListWidget* topicList_;
  HelpTextBrowser* text_;
  QLabel* problem_;
  int currentTopic_ = 0;
};

// One topic in a small frameless window at a point of the screen; it closes
// on Esc or a click elsewhere.
class HelpPopup : public HelpTextBrowser {
  Q_OBJECT

 public:
  HelpPopup(const HelpFile& file, const HelpTopic& topic, const QString& helpFolder);
  void showAt(const QPoint& globalPos);

 signals:
  void closed();

 protected:
  void hideEvent(QHideEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace thornring::help
