#pragma once
// The program's help viewer: a contents-and-index list of the help file's
// topics beside the text of the one chosen. The file is read afresh on every
// request, so it is always the one that lies beside the program now.

#include <QWidget>

#include "ui/help_file.h"

class QLineEdit;
class QListWidget;

namespace thornring::ui {

class HelpTextBrowser;

class HelpViewer : public QWidget {
  Q_OBJECT

 public:
  explicit HelpViewer(QWidget* parent = nullptr);

  // Each returns false, with the reason in errorString(), when the file cannot
  // be read or is damaged (the viewer then closes), or when it lacks the topic
  // asked for (the viewer then opens at its contents page).
  bool showFinder(const QString& path);
  bool showTopic(const QString& path, int topic);

  // 0 while the contents page is shown.
  int currentTopic() const { return currentTopic_; }
  const QString& errorString() const { return error_; }
  const QString& filePath() const { return path_; }

 signals:
  // A problem met while the reader moves about the help: a link to a topic the file lacks.
  void problemFound(const QString& message);

 private:
  bool load(const QString& path);
  void forgetFile();
  void bringToFront();
  void fillTopicList();
  int topicAtRow(int row) const;
  void showContents();
  void showLoadedTopic(int topic);
  void showPage(const HelpTopic& page);
  void followLink(const QUrl& url);
  void filterTopics(const QString& words);

  QLineEdit* finder_;
  QListWidget* topicList_;
  HelpTextBrowser* text_;
  HelpFile file_;
  QString path_;
  QString error_;
  int currentTopic_ = 0;
};

}  // namespace thornring::ui
