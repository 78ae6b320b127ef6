/*
 * Shows a parsed help file as a window with a topic list, or as a pop-up with one topic. In the
 * window, a list row, a link or a caller's request leads to showContents() or showLoadedTopic();
 * these record the current topic, render it through showPage(), then select its row with the
 * list's signals blocked. Rows follow the order of file_.topics() after the contents entry, and
 * the filter hides rows instead of removing them, so row and topic index stay in step. Both forms
 * render through HelpTextBrowser, which hands resource requests to its HelpResources.
 */
#include "help_viewer/help_viewer.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QUrl>
#include <QVBoxLayout>

namespace thornring::help {

namespace {
constexpr int kContentsRow = 0;  // the first entry of the list opens the contents page
constexpr int kFirstTopicRow = 1;
constexpr int kPopupWidth = 380;
constexpr int kMostPopupHeight = 420;
}  // namespace

HelpTextBrowser::HelpTextBrowser(const QString& helpFolder, QWidget* parent) : QTextBrowser(parent) {
  resources_.setFolder(helpFolder);
}

void HelpTextBrowser::showHtml(const QString& html) {
  // The budget is renewed before setHtml(), because setting the new page can already ask for its
  // resources.
  resources_.startPage();
  setHtml(html);
}

QVariant HelpTextBrowser::loadResource(int type, const QUrl& name) { return resources_.load(type, name); }

HelpViewer::HelpViewer(HelpFile file, const QString& path, QWidget* parent)
    : QWidget(parent, Qt::Window),
      file_(std::move(file)),
      path_(path),
      finder_(new QLineEdit(this)),
      topicList_(new QListWidget(this)),
      text_(new HelpTextBrowser(QFileInfo(path).absolutePath(), this)),
      problem_(new QLabel(this)) {
  setObjectName(QStringLiteral("HelpViewer"));
  setWindowTitle(tr("Help"));
  finder_->setObjectName(QStringLiteral("HelpFinder"));
  finder_->setPlaceholderText(tr("Type a word to find a topic"));
  finder_->setClearButtonEnabled(true);
  topicList_->setObjectName(QStringLiteral("HelpTopics"));
  topicList_->setUniformItemSizes(true);
  text_->setObjectName(QStringLiteral("HelpText"));
  // QTextBrowser would otherwise load a clicked link itself; with this off it only emits
  // anchorClicked, and followLink() decides.
  text_->setOpenLinks(false);
  problem_->setObjectName(QStringLiteral("HelpProblem"));
  problem_->setWordWrap(true);
  problem_->hide();

  auto* side = new QWidget(this);
  auto* sideLayout = new QVBoxLayout(side);
  sideLayout->setContentsMargins(0, 0, 0, 0);
  sideLayout->addWidget(new QLabel(tr("Contents and index:"), side));
  sideLayout->addWidget(finder_);
  sideLayout->addWidget(topicList_);

  auto* splitter = new QSplitter(this);
  splitter->addWidget(side);
  splitter->addWidget(text_);
  // Extra width goes to the text pane when the window grows.
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({300, 520});
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(splitter, 1);
  layout->addWidget(problem_);
  resize(820, 560);

  fillTopicList();
  connect(topicList_, &QListWidget::currentRowChanged, this, [this](int row) {
    // The list reports row -1 when it has no current entry.
    if (row < 0) return;
    const int topic = topicAtRow(row);
    if (topic == 0)
      showContents();
    else
      showLoadedTopic(topic);
  });
  connect(text_, &QTextBrowser::anchorClicked, this, &HelpViewer::followLink);
  connect(finder_, &QLineEdit::textChanged, this, &HelpViewer::filterTopics);
  // Escape and Ctrl+W close the viewer, as they close the program's other side windows.
  for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
    auto* closing = new QShortcut(key, this);
    connect(closing, &QShortcut::activated, this, &QWidget::close);
  }
}

// The list holds the contents and then the topics in the file's order, all
// added at once: one by one, thousands of topics would take the list seconds.
void HelpViewer::fillTopicList() {
  // The contents title goes in first, which is what makes kContentsRow 0 and shifts each topic
  // down by one.
  QStringList titles{tr("Contents")};
  titles.reserve(file_.topics().size() + 1);
  for (const HelpTopic& topic : file_.topics())
    titles.append(topic.title.isEmpty() ? tr("Topic %1").arg(topic.number) : topic.title);
  const QSignalBlocker quiet(topicList_);
  topicList_->addItems(titles);
}

int HelpViewer::topicAtRow(int row) const {
  // Row 3 is topics()[2]. The row must be one the list holds, as the index is not checked here.
  return row == kContentsRow ? 0 : file_.topics()[row - kFirstTopicRow].number;
}

void HelpViewer::showContents() {
  currentTopic_ = 0;
  showPage(file_.contents());
  // Without the blocker, moving the selection would run the row handler and render the same page a
  // second time.
  const QSignalBlocker quiet(topicList_);
  topicList_->setCurrentRow(kContentsRow);
}

bool HelpViewer::showTopic(int topic) {
  if (file_.topic(topic)) {
    showLoadedTopic(topic);
    return true;
  }
  // The order matters: showing a page clears the problem line, so the report has to come after it.
  showContents();
  sayProblem(HelpFile::noSuchTopic(path_, topic));
  return false;
}

void HelpViewer::showLoadedTopic(int topic) {
  const HelpTopic* found = file_.topic(topic);
  if (!found) return;
  currentTopic_ = topic;
  showPage(*found);
  const QSignalBlocker quiet(topicList_);
  // The topic at index 4 is on row 5. When a number occurs twice, the index is that of its first
  // topic.
  topicList_->setCurrentRow(int(file_.indexOfTopic(topic)) + kFirstTopicRow);
}

void HelpViewer::showPage(const HelpTopic& page) {
  // A report about an earlier link does not outlive the page it was made on.
  sayProblem({});
  text_->showHtml(file_.pageHtml(page));
}

// Topics link to each other as "#1018"; the contents page links to every
// topic. A link to a topic the file lacks is reported, not silently ignored.
void HelpViewer::followLink(const QUrl& url) {
  // Only the fragment is looked at; the rest of the link plays no part in the choice.
  if (url.fragment() == QLatin1String("contents")) {
    showContents();
    return;
  }
  bool isNumber = false;
  const int topic = url.fragment().toInt(&isNumber);
  // Links without a numeric fragment do nothing. A number the file lacks leaves the present page
  // open, unlike showTopic(), which turns to the contents.
  if (!isNumber) return;
  if (file_.topic(topic))
    showLoadedTopic(topic);
  else
    sayProblem(HelpFile::noSuchTopic(path_, topic));
}

// The index: a topic stays listed when its title or text holds every word typed.
void HelpViewer::filterTopics(const QString& words) {
  // An empty finder gives no words, so the loop below keeps every topic and the full list returns.
  const QStringList wanted = words.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  // Starts past the contents entry, which therefore stays visible whatever is typed.
  for (int row = kFirstTopicRow; row < topicList_->count(); ++row) {
    const HelpTopic& topic = file_.topics()[row - kFirstTopicRow];
    bool keep = true;
    for (const QString& word : wanted)
      keep = keep && (topic.title.contains(word, Qt::CaseInsensitive) ||
                      topic.plainText.contains(word, Qt::CaseInsensitive));
    topicList_->item(row)->setHidden(!keep);
  }
}

void HelpViewer::sayProblem(const QString& message) {
  problem_->setText(message);
  problem_->setVisible(!message.isEmpty());
}

HelpPopup::HelpPopup(const HelpFile& file, const HelpTopic& topic, const QString& helpFolder)
    : HelpTextBrowser(helpFolder) {
  setObjectName(QStringLiteral("HelpPopup"));
  // A Qt::Popup window closes by itself on a click outside it.
  setWindowFlags(Qt::Popup);
  setOpenLinks(false);
  setFrameShape(QFrame::Box);
  showHtml(file.pageHtml(topic));
  // The width is fixed before the height is asked for, since the height depends on where lines
  // wrap. With a 1-pixel frame, a 200-pixel text gives a height of 206; a 600-pixel one is held to
  // 420 and scrolls.
  document()->setTextWidth(kPopupWidth);
  const int height = int(document()->size().height()) + 2 * frameWidth() + 4;
  resize(kPopupWidth + 2 * frameWidth() + 4, std::min(height, kMostPopupHeight));
}

// Placed so that it lies wholly on the screen the point is on.
void HelpPopup::showAt(const QPoint& globalPos) {
  QPoint at = globalPos;
  // A point on no screen is used as it stands.
  if (const QScreen* screen = QGuiApplication::screenAt(globalPos)) {
    const QRect room = screen->availableGeometry();
    // On a screen from 0 to 1919, a 386-wide pop-up asked for at x 1800 moves to 1533. The inner
    // max keeps the upper bound from falling below the lower, which std::clamp requires, when the
    // pop-up is larger than the screen.
    at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - width())));
    at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() - height())));
  }
  move(at);
  show();
}

// Every way of dismissing the pop-up hides it, so closed() is emitted from here; main.cpp ends the
// program on it.
void HelpPopup::hideEvent(QHideEvent* event) {
  HelpTextBrowser::hideEvent(event);
  emit closed();
}

// Escape is taken before the text browser sees it; other keys go on to it, so scrolling by
// keyboard works.
void HelpPopup::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape)
    close();
  else
    HelpTextBrowser::keyPressEvent(event);
}

}  // namespace thornring::help
