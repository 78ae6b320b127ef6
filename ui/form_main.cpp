#include "ui/form_main.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QHelpEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QWhatsThis>

#include <algorithm>
#include <map>
#include <string_view>
#include <vector>

#include "engine/dispatch.h"
#include "core/errors.h"
#include "ui/control_table.h"
#include "ui/drop_down_list.h"
#include "ui/help_file.h"
#include "ui/help_viewer.h"
#include "ui/window_units.h"

namespace thornring::ui {

namespace {

constexpr const char* kContextTopic = "helpContextTopic";
constexpr const char* kPopupTopic = "helpPopupTopic";
constexpr const char* kHelpFileName = "Hlp01.hlp";
constexpr const char* kClearedAnswer = " ";

bool takesFocus(ControlKind kind) {
  return kind == ControlKind::Button || kind == ControlKind::Option ||
         kind == ControlKind::CheckBox || kind == ControlKind::List;
}

bool hasCaption(const ControlSpec& entry) {
  return entry.kind != ControlKind::Frame && entry.kind != ControlKind::BorderlessFrame &&
         *entry.caption != '\0';
}

QWidget* createControl(const ControlSpec& entry, QWidget* parent) {
  const QString caption = QString::fromUtf8(entry.caption);
  switch (entry.kind) {
    case ControlKind::Frame: {
      auto* frame = new QFrame(parent);
      frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
      return frame;
    }
    case ControlKind::BorderlessFrame: {
      auto* frame = new QFrame(parent);
      frame->setFrameStyle(QFrame::NoFrame);
      return frame;
    }
    case ControlKind::Button:
      return new QPushButton(caption, parent);
    case ControlKind::Label: {
      auto* label = new QLabel(caption, parent);
      label->setTextFormat(Qt::PlainText);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      return label;
    }
    case ControlKind::Option: {
      auto* option = new QRadioButton(caption, parent);
      option->setChecked(entry.onAtStart);
      return option;
    }
    case ControlKind::CheckBox: {
      auto* box = new QCheckBox(caption, parent);
      box->setChecked(entry.onAtStart);
      return box;
    }
    case ControlKind::List:
      return new DropDownList(parent);
  }
  return nullptr;
}

// A plain sans-serif face of the size the window was designed for; where none
// of these is installed the platform's own sans-serif is taken.
QFont windowFont(QFont font) {
  font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                    QStringLiteral("Nimbus Sans"), QStringLiteral("Helvetica")});
  font.setPointSize(8);
  return font;
}

}  // namespace

FormMain::FormMain(QWidget* parent)
    : QMainWindow(parent),
      decider_([](const Question& q) { return decide(q); }),
      reportProblem_([this](const QString& message) {
        QMessageBox::warning(this, windowTitle(), message);
      }),
      programFolder_([] { return QCoreApplication::applicationDirPath(); }),
      helpViewer_(new HelpViewer(this)) {
  setWindowTitle(QStringLiteral("Form1"));
  setFont(windowFont(font()));
  QAction* help = menuBar()->addAction(QStringLiteral("Help"));
  help->setObjectName(QStringLiteral("MnuHelp"));
  connect(help, &QAction::triggered, this, &FormMain::MnuHelp_Click);

  buildControls();
  Form_Load();
  layOutControls();
  connectHandlers();
  setUpHelpKeys();
}

void FormMain::buildControls() {
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("FormMainClient"));
  setCentralWidget(client);

  std::vector<std::pair<int, QWidget*>> focusOrder;
  std::vector<QLabel*> labels;
  // Qt's own exclusion of sibling options also reaches into nested frames, so
  // the options of FEV would switch off those of FE: each container's options
  // get a group of their own.
  std::map<std::string_view, QButtonGroup*> optionGroups;
  for (const ControlSpec& entry : controlTable()) {
    QWidget* parent = *entry.container ? control(entry.container) : client;
    QWidget* widget = createControl(entry, parent);
    widget->setObjectName(QString::fromUtf8(entry.name));
    widget->setToolTip(QString::fromUtf8(entry.toolTip));
    widget->setProperty(kContextTopic, entry.contextTopic);
    widget->setProperty(kPopupTopic, entry.popupTopic);
    widget->setHidden(!entry.shownAtStart);
    widget->installEventFilter(this);
    if (takesFocus(entry.kind)) focusOrder.emplace_back(entry.tab, widget);
    if (auto* label = qobject_cast<QLabel*>(widget)) labels.push_back(label);
    if (auto* option = qobject_cast<QRadioButton*>(widget)) {
      QButtonGroup*& group = optionGroups[entry.container];
      if (!group) group = new QButtonGroup(parent);
      group->addButton(option);
    }
  }
  answer_ = findChild<QLabel*>(QStringLiteral("LAnswer"));

  // Labels lie beneath the other controls, so where a label's rectangle
  // reaches under a list the list stays whole.
  for (QLabel* label : labels) label->lower();

  std::ranges::sort(focusOrder, {}, &std::pair<int, QWidget*>::first);
  for (std::size_t i = 1; i < focusOrder.size(); ++i)
    QWidget::setTabOrder(focusOrder[i - 1].second, focusOrder[i].second);
}

void FormMain::layOutControls() {
  const double dpiX = logicalDpiX();
  const double dpiY = logicalDpiY();

  // The design's rectangles were made for a narrower font than most in use
  // today: widen the whole window alike until every caption and number fits.
  scale_ = 1.0;
  for (const ControlSpec& entry : controlTable()) {
    if (!hasCaption(entry) && entry.kind != ControlKind::List) continue;
    const int designed = twipsToPixels(entry.rect.width, dpiX);
    const int needed = control(entry.name)->sizeHint().width();
    scale_ = std::max(scale_, double(needed) / designed);
  }

  for (const ControlSpec& entry : controlTable()) {
    QWidget* widget = control(entry.name);
    QRect rect = twipsToPixels(entry.rect, dpiX, dpiY, scale_);
    const bool isFrame =
        entry.kind == ControlKind::Frame || entry.kind == ControlKind::BorderlessFrame;
    if (!isFrame) rect.setHeight(std::max(rect.height(), widget->sizeHint().height()));
    widget->setGeometry(rect);
  }
  centralWidget()->setFixedSize(twipsToPixels(kClientWidthTwips, dpiX, scale_),
                                twipsToPixels(kClientHeightTwips, dpiY, scale_));
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void FormMain::connectHandlers() {
  connect(button("Bttn"), &QAbstractButton::clicked, this, &FormMain::Bttn_Click);

  struct ClickHandler {
    const char* control;
    void (FormMain::*handler)();
  };
  static constexpr ClickHandler kClickHandlers[] = {
      {"OV", &FormMain::OV_Click},           {"OE", &FormMain::OE_Click},
      {"OETypes", &FormMain::OETypes_Click}, {"OEZg", &FormMain::OEZg_Click},
      {"OEModZg", &FormMain::OEModZg_Click}, {"OERandic", &FormMain::OERandic_Click},
      {"XVTypes", &FormMain::XVTypes_Click}, {"XVNV", &FormMain::XVNV_Click},
      {"XVZg", &FormMain::XVZg_Click},       {"XVModZg", &FormMain::XVModZg_Click},
      {"XT1", &FormMain::XT_Click},          {"XT2", &FormMain::XT_Click},
      {"XT3", &FormMain::XT_Click},          {"XT4", &FormMain::XT_Click},
      {"XT5", &FormMain::XT_Click},          {"XT6", &FormMain::XT_Click},
      {"XT7", &FormMain::XT_Click},          {"XT8", &FormMain::XT_Click},
  };
  for (const ClickHandler& click : kClickHandlers)
    connect(button(click.control), &QAbstractButton::clicked, this, click.handler);

  // Opening any value list clears the answer, the two number-of-vertices lists
  // of the modified Zagreb and Randic rows included: the user is about to
  // change the question, so the old answer no longer belongs to it.
  for (const ValueListPass& pass : valueListPasses())
    for (const char* name : pass.lists)
      connect(static_cast<DropDownList*>(list(name)), &DropDownList::dropDown, this,
              &FormMain::List_DropDown);
}

void FormMain::setUpHelpKeys() {
  auto* contextHelp = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(contextHelp, &QShortcut::activated, this,
          [this] { showContextHelp(QApplication::focusWidget()); });
  auto* whatsThis = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1), this);
  connect(whatsThis, &QShortcut::activated, this, [] { QWhatsThis::enterWhatsThisMode(); });
  connect(helpViewer_, &HelpViewer::problemFound, this,
          [this](const QString& message) { reportProblem_(message); });
}

void FormMain::Form_Load() {
  registerHelpFile();
  fillValueLists();
}

void FormMain::registerHelpFile() { registeredHelpFile_ = helpFilePath(); }

void FormMain::fillValueLists() {
  for (const ValueListPass& pass : valueListPasses()) {
    std::vector<QComboBox*> lists;
    for (const char* name : pass.lists) lists.push_back(list(name));
    for (int number = 0; number <= pass.last; ++number)
      for (QComboBox* each : lists) each->addItem(QString::number(number));
    for (QComboBox* each : lists) each->setCurrentIndex(0);
  }
}

QString FormMain::helpFilePath() const {
  return QDir(programFolder_()).filePath(QString::fromLatin1(kHelpFileName));
}

QWidget* FormMain::control(const char* name) const {
  return findChild<QWidget*>(QString::fromUtf8(name));
}
QComboBox* FormMain::list(const char* name) const {
  return findChild<QComboBox*>(QString::fromUtf8(name));
}
QAbstractButton* FormMain::button(const char* name) const {
  return findChild<QAbstractButton*>(QString::fromUtf8(name));
}

// The numbers in a list are its positions, so the position is the value.
std::int16_t FormMain::listValue(const char* name) const {
  return static_cast<std::int16_t>(list(name)->currentIndex());
}

std::int16_t FormMain::checkValue(const char* name) const {
  return checkBoxValue(findChild<QCheckBox*>(QString::fromUtf8(name))->checkState());
}

bool FormMain::isOn(const char* name) const { return button(name)->isChecked(); }

Question FormMain::readQuestion() const {
  Question q;
  static constexpr const char* kThornBoxes[] = {"XT1", "XT2", "XT3", "XT4",
                                                "XT5", "XT6", "XT7", "XT8"};
  for (int kind = 1; kind <= kThornKinds; ++kind)
    q.thorns.flag(kind) = checkValue(kThornBoxes[kind - 1]);

  if (isOn("OE") && !isOn("OETypes")) {
    q.kind = QuestionKind::EdgeIndex;
    if (isOn("OEZg")) {
      q.indeks = 1;
      q.v = listValue("CEZgNV");
      q.br = listValue("CEZg");
    } else if (isOn("OEModZg")) {
      q.indeks = 2;
      q.v = listValue("CEModZgNV");
      q.br = composeModified144(listValue("CEModZg1"), listValue("CEModZg2"));
    } else if (isOn("OERandic")) {
      q.indeks = 3;
      q.v = listValue("CERandicNV");
      q.br = composeRandic100(listValue("CERandic1"), listValue("CERandic2"));
    }
  } else if (isOn("OE")) {
    q.kind = QuestionKind::EdgeTypes;
    q.m11 = listValue("Cm11");
    q.m12 = listValue("Cm12");
    q.m13 = listValue("Cm13");
    q.m14 = listValue("Cm14");
    q.m22 = listValue("Cm22");
    q.m23 = listValue("Cm23");
    q.m24 = listValue("Cm24");
    q.m33 = listValue("Cm33");
    q.m34 = listValue("Cm34");
    q.m44 = listValue("Cm44");
  } else {
    q.kind = QuestionKind::VertexDegree;
    q.xtype = checkValue("XVTypes");
    q.xn = checkValue("XVNV");
    q.xzg = checkValue("XVZg");
    q.xmod = checkValue("XVModZg");
    q.n1 = listValue("CN1");
    q.n2 = listValue("CN2");
    q.n3 = listValue("CN3");
    q.n4 = listValue("CN4");
    q.n = listValue("CVNV");
    q.izg = listValue("CVZg");
    q.imod = composeModified144(listValue("CVModZg1"), listValue("CVModZg2"));
  }
  return q;
}

void FormMain::Bttn_Click() {
  QString problem;
  try {
    const std::int16_t verdict = decider_(readQuestion());
    answer_->setText(QString::fromUtf8(answerText(verdict)));
    return;
  } catch (const ArithmeticError& e) {
    problem = tr("This question has no answer: a calculation went beyond the range of 16-bit "
                 "integers (%1).")
                  .arg(QString::fromUtf8(e.what()));
  } catch (const InputError& e) {
    problem = tr("This question cannot be answered: %1.").arg(QString::fromUtf8(e.what()));
  } catch (const std::exception& e) {
    problem = tr("This question could not be answered: %1.").arg(QString::fromUtf8(e.what()));
  }
  clearAnswer();
  reportProblem_(problem);
}

void FormMain::MnuHelp_Click() {
  const QString path = helpFilePath();
  if (!helpViewer_->showFinder(path)) reportProblem_(helpViewer_->errorString());
}

void FormMain::clearAnswer() { answer_->setText(QString::fromLatin1(kClearedAnswer)); }

void FormMain::setGroupVisible(std::span<const char* const> group, bool visible) {
  for (const char* name : group) control(name)->setVisible(visible);
}

void FormMain::showEdgeGroup(std::span<const char* const> shownGroup) {
  clearAnswer();
  for (auto group : {edgeTypeGroup(), edgeZagrebGroup(), edgeModifiedZagrebGroup(),
                     edgeRandicGroup()})
    setGroupVisible(group, group.data() == shownGroup.data());
}

// Only a checked box (value 1) shows its group; unchecked and greyed hide it.
void FormMain::showVertexGroupFor(const char* checkBox, std::span<const char* const> group) {
  clearAnswer();
  setGroupVisible(group, checkValue(checkBox) == 1);
}

void FormMain::OV_Click() {
  control("FE")->setVisible(false);
  control("FV")->setVisible(true);
  clearAnswer();
}

void FormMain::OE_Click() {
  clearAnswer();
  control("FE")->setVisible(true);
  control("FV")->setVisible(false);
}

void FormMain::OETypes_Click() { showEdgeGroup(edgeTypeGroup()); }
void FormMain::OEZg_Click() { showEdgeGroup(edgeZagrebGroup()); }
void FormMain::OEModZg_Click() { showEdgeGroup(edgeModifiedZagrebGroup()); }
void FormMain::OERandic_Click() { showEdgeGroup(edgeRandicGroup()); }

void FormMain::XVTypes_Click() { showVertexGroupFor("XVTypes", vertexTypeGroup()); }
void FormMain::XVNV_Click() { showVertexGroupFor("XVNV", vertexCountGroup()); }
void FormMain::XVZg_Click() { showVertexGroupFor("XVZg", vertexZagrebGroup()); }
void FormMain::XVModZg_Click() { showVertexGroupFor("XVModZg", vertexModifiedZagrebGroup()); }

void FormMain::XT_Click() { clearAnswer(); }
void FormMain::List_DropDown() { clearAnswer(); }

// A control without a context topic of its own gets its pop-up topic, else
// the nearest container's; with none at all the contents page opens.
void FormMain::showContextHelp(QWidget* focused) {
  int topic = 0;
  if (focused) topic = focused->property(kContextTopic).toInt();
  if (focused && topic == 0) topic = focused->property(kPopupTopic).toInt();
  for (QWidget* w = focused; w && w != this && topic == 0; w = w->parentWidget())
    topic = w->property(kContextTopic).toInt();

  const bool opened = topic != 0 ? helpViewer_->showTopic(registeredHelpFile_, topic)
                                 : helpViewer_->showFinder(registeredHelpFile_);
  if (!opened) reportProblem_(helpViewer_->errorString());
}

void FormMain::showPopupHelp(QWidget* control, const QPoint& globalPos) {
  const int topic = control->property(kPopupTopic).toInt();
  if (topic == 0) return;
  QString problem;
  const auto file = HelpFile::load(registeredHelpFile_, &problem);
  if (!file) {
    reportProblem_(problem);
    return;
  }
  const HelpTopic* found = file->topic(topic);
  if (!found) {
    reportProblem_(HelpFile::noSuchTopic(registeredHelpFile_, topic));
    return;
  }
  QWhatsThis::showText(globalPos, file->pageOf(*found, ShownIn::PopUp).text, control);
  emit popupTopicShown(topic);
}

bool FormMain::eventFilter(QObject* watched, QEvent* event) {
  const bool asksWhatsThis = event->type() == QEvent::WhatsThis;
  if (asksWhatsThis || event->type() == QEvent::QueryWhatsThis) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && widget->property(kPopupTopic).toInt() != 0) {
      if (asksWhatsThis) showPopupHelp(widget, static_cast<QHelpEvent*>(event)->globalPos());
      event->accept();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace thornring::ui
