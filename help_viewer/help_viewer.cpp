#include "ui/help_viewer.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "ui/help_resources.h"

namespace thornring::ui {

// The text pane. A page's pictures and style sheets come only from where
// HelpResources allows; a page too large or too tangled for the HTML importer
// arrives as plain text.
class HelpTextBrowser : public QTextBrowser {
 public:
  using QTextBrowser::QTextBrowser;

  void setHelpFolder(const QString& folder) { resources_.setFolder(folder); }

  void showPage(const HelpPage& page) {
    resources_.startPage();
    if (page.isRichText)
      setHtml(page.text);
    else
      setPlainText(page.text);
  }

  QVariant loadResource(int type, const QUrl& name) override { return resources_.load(type, name); }

 private:
  HelpResources resources_;
};

namespace {
constexpr int kContentsRow = 0;  // the first entry of the list opens the contents page
constexpr int kFirstTopicRow = 1;
}

HelpViewer::HelpViewer(QWidget* parent)
    : QWidget(parent, Qt::Window),
      finder_(new QLineEdit(this)),
      topicList_(new QListWidget(this)),
      text_(new HelpTextBrowser(this)) {
  setObjectName(QStringLiteral("HelpViewer"));
  setWindowTitle(tr("Help"));
  finder_->setObjectName(QStringLiteral("HelpFinder"));
  finder_->setPlaceholderText(tr("Type a word to find a topic"));
  finder_->setClearButtonEnabled(true);
  topicList_->setObjectName(QStringLiteral("HelpTopics"));
  topicList_->setUniformItemSizes(true);
  text_->setObjectName(QStringLiteral("HelpText"));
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
    const int topic = topicAtRow(row);
    if (topic == 0)
      showContents();
    else
      showLoadedTopic(topic);
  });
  connect(text_, &QTextBrowser::anchorClicked, this, &HelpViewer::followLink);
  connect(finder_, &QLineEdit::textChanged, this, &HelpViewer::filterTopics);
}

bool HelpViewer::load(const QString& path) {
  path_ = path;
  auto loaded = HelpFile::load(path, &error_);
  if (!loaded) {
    forgetFile();
    return false;
  }
  error_.clear();
  file_ = *std::move(loaded);
  text_->setHelpFolder(QFileInfo(path).absolutePath());
  fillTopicList();
  return true;
}

// A file that cannot be shown leaves nothing of an earlier one on screen.
void HelpViewer::forgetFile() {
  file_ = HelpFile();
  currentTopic_ = 0;
  const QSignalBlocker quiet(topicList_);
  topicList_->clear();
  text_->clear();
  hide();
}

void HelpViewer::bringToFront() {
  show();
  raise();
  activateWindow();
}

// The list holds the contents and then the topics in the file's order, all
// added at once: one by one, 40,000 topics would take the list seconds.
void HelpViewer::fillTopicList() {
  QStringList titles{tr("Contents")};
  titles.reserve(file_.topics().size() + 1);
  for (const HelpTopic& topic : file_.topics())
    titles.append(topic.title.isEmpty() ? tr("Topic %1").arg(topic.number) : topic.title);
  const QSignalBlocker quiet(topicList_);
  topicList_->clear();
  topicList_->addItems(titles);
  if (!finder_->text().isEmpty()) filterTopics(finder_->text());
}

int HelpViewer::topicAtRow(int row) const {
  return row == kContentsRow ? 0 : file_.topics()[row - kFirstTopicRow].number;
}

bool HelpViewer::showFinder(const QString& path) {
  if (!load(path)) return false;
  finder_->clear();
  showContents();
  bringToFront();
  finder_->setFocus();
  return true;
}

// A topic the file lacks is reported, with the contents page open to choose another.
bool HelpViewer::showTopic(const QString& path, int topic) {
  if (!load(path)) return false;
  const bool found = file_.topic(topic) != nullptr;
  if (found)
    showLoadedTopic(topic);
  else
    showContents();
  bringToFront();
  if (!found) error_ = HelpFile::noSuchTopic(path, topic);
  return found;
}

void HelpViewer::showContents() {
  currentTopic_ = 0;
  showPage(file_.contents());
  const QSignalBlocker quiet(topicList_);
  topicList_->setCurrentRow(kContentsRow);
}

void HelpViewer::showLoadedTopic(int topic) {
  const HelpTopic* found = file_.topic(topic);
  if (!found) return;
  currentTopic_ = topic;
  showPage(*found);
  const QSignalBlocker quiet(topicList_);
  topicList_->setCurrentRow(int(file_.indexOfTopic(topic)) + kFirstTopicRow);
}

void HelpViewer::showPage(const HelpTopic& page) { text_->showPage(file_.pageOf(page, ShownIn::Viewer)); }

// Topics link to each other as "#1018"; the contents page links to every
// topic. A link to a topic the file lacks is reported, not silently ignored.
void HelpViewer::followLink(const QUrl& url) {
  if (url.fragment() == QLatin1String("contents")) {
    showContents();
    return;
  }
  bool isNumber = false;
  const int topic = url.fragment().toInt(&isNumber);
  if (!isNumber) return;
  if (file_.topic(topic))
    showLoadedTopic(topic);
  else
    emit problemFound(HelpFile::noSuchTopic(path_, topic));
}

// The index: a topic stays listed when its title or text holds every word typed.
void HelpViewer::filterTopics(const QString& words) {
  const QStringList wanted = words.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  for (int row = kFirstTopicRow; row < topicList_->count(); ++row) {
    const HelpTopic& topic = file_.topics()[row - kFirstTopicRow];
    bool keep = true;
    for (const QString& word : wanted)
      keep = keep && (topic.title.contains(word, Qt::CaseInsensitive) ||
                      topic.plainText.contains(word, Qt::CaseInsensitive));
    topicList_->item(row)->setHidden(!keep);
  }
}

}  // namespace thornring::ui
