/*
 * Shows a help file in a window of its own: a list of topics that typed words narrow down, beside
 * the page being read. A successful load() replaces file_ and rebuilds the list, whose items carry
 * their topic number, with 0 for the contents page. A picked row, a clicked link and the two calls
 * that open the window all lead to showContents() or showLoadedTopic(), which set the page and
 * then move the list's selection to match.
 */
#include "ui/help_viewer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace thornring::ui {

namespace {
constexpr int kContentsRow = 0;  // the first entry of the list opens the contents page
}

HelpViewer::HelpViewer(QWidget* parent)
    : QWidget(parent, Qt::Window),
      finder_(new QLineEdit(this)),
      topicList_(new QListWidget(this)),
      text_(new QTextBrowser(this)) {
  setObjectName(QStringLiteral("HelpViewer"));
  setWindowTitle(tr("Help"));
  finder_->setObjectName(QStringLiteral("HelpFinder"));
  finder_->setPlaceholderText(tr("Type a word to find a topic"));
  finder_->setClearButtonEnabled(true);
  topicList_->setObjectName(QStringLiteral("HelpTopics"));
  text_->setObjectName(QStringLiteral("HelpText"));
  // The browser only reports a click through anchorClicked; followLink() decides which page to
  // set.
  text_->setOpenLinks(false);

  auto* side = new QWidget(this);
  auto* sideLayout = new QVBoxLayout(side);
  sideLayout->setContentsMargins(0, 0, 0, 0);
  sideLayout->addWidget(new QLabel(tr("Contents and index:"), side));
  sideLayout->addWidget(finder_);
  sideLayout->addWidget(topicList_);

  auto* splitter = new QSplitter(this);
  splitter->addWidget(side);
  splitter->addWidget(text_);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({300, 520});
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(splitter);
  resize(820, 560);

  connect(topicList_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row < 0) return;
    const int topic = topicList_->item(row)->data(Qt::UserRole).toInt();
    if (topic == 0)
      showContents();
    else
      showLoadedTopic(topic);
  });
  connect(text_, &QTextBrowser::anchorClicked, this, &HelpViewer::followLink);
  connect(finder_, &QLineEdit::textChanged, this, &HelpViewer::filterTopics);
}

// A failed load leaves file_ and the list as they were, while path_ and error_ already tell of the
// file that failed.
bool HelpViewer::load(const QString& path) {
  path_ = path;
  QString reason;
  auto loaded = HelpFile::load(path, &reason);
  if (!loaded) {
    error_ = tr("The help file %1 cannot be opened: %2").arg(path, reason);
    return false;
  }
  error_.clear();
  file_ = *std::move(loaded);
  fillTopicList();
  return true;
}

void HelpViewer::fillTopicList() {
  // Clearing and filling can change the current row, which would set a page halfway through the
  // rebuild.
  const QSignalBlocker quiet(topicList_);
  topicList_->clear();
  auto* contents = new QListWidgetItem(tr("Contents"), topicList_);
  contents->setData(Qt::UserRole, 0);
  for (const HelpTopic& topic : file_.topics()) {
    auto* item = new QListWidgetItem(topic.title, topicList_);
    item->setData(Qt::UserRole, topic.number);
  }
  // New items start out visible, so the words still in the finder are applied again.
  filterTopics(finder_->text());
}

bool HelpViewer::showFinder(const QString& path) {
  if (!load(path)) return false;
  finder_->clear();
  showContents();
  show();
  raise();
  activateWindow();
  finder_->setFocus();
  return true;
}

bool HelpViewer::showTopic(const QString& path, int topic) {
  if (!load(path)) return false;
  if (file_.topic(topic))
    showLoadedTopic(topic);
  else
    showContents();
  show();
  raise();
  activateWindow();
  return true;
}

void HelpViewer::showContents() {
  currentTopic_ = 0;
  text_->setHtml(file_.contentsHtml());
  // With signals on, selecting the row would call back here through currentRowChanged. The
  // selection must still move: a later click on a row that had stayed current would change nothing
  // and open no page.
  const QSignalBlocker quiet(topicList_);
  topicList_->setCurrentRow(kContentsRow);
}

void HelpViewer::showLoadedTopic(int topic) {
  const HelpTopic* found = file_.topic(topic);
  if (!found) return;
  currentTopic_ = topic;
  text_->setHtml(found->html);
  const QSignalBlocker quiet(topicList_);
  for (int row = 0; row < topicList_->count(); ++row)
    if (topicList_->item(row)->data(Qt::UserRole).toInt() == topic) topicList_->setCurrentRow(row);
}

// Topics link to each other as "#1018"; the contents page links to every topic.
void HelpViewer::followLink(const QUrl& url) {
  // For "#1018" the fragment is "1018", which gives topic 1018; "#contents" fails as a number and
  // reaches the second test.
  bool isNumber = false;
  const int topic = url.fragment().toInt(&isNumber);
  if (isNumber && file_.topic(topic))
    showLoadedTopic(topic);
  else if (url.fragment() == QLatin1String("contents"))
    showContents();
}

// The index: a topic stays listed when its title or text holds every word typed.
void HelpViewer::filterTopics(const QString& words) {
  const QStringList wanted = words.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  for (int row = 0; row < topicList_->count(); ++row) {
    QListWidgetItem* item = topicList_->item(row);
    const HelpTopic* topic = file_.topic(item->data(Qt::UserRole).toInt());
    // With no words typed every row stays. For "ring size" both words must occur, each in either
    // the title or the text.
    bool keep = true;
    if (topic)
      for (const QString& word : wanted)
        keep = keep && (topic->title.contains(word, Qt::CaseInsensitive) ||
                        topic->plainText.contains(word, Qt::CaseInsensitive));
    item->setHidden(!keep);
  }
}

}  // namespace thornring::ui
