/*
 * Runs the main window: it builds the controls from a table, reads them into a Question, has the
 * answerer decide it and shows the verdict with its evidence. The widgets are built first and then
 * resolved into typed members and groups, on which the filling, the layout and the click handlers
 * depend. A click on an option or box shows or hides groups of controls and clears the answer on
 * screen. showQuestion() goes the other way, from a Question to the controls, so that a suggested
 * question is asked by the same path as one set by hand.
 */
#include "ui/form_main.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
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
#include <QStatusBar>
#include <QWhatsThis>

#include <algorithm>
#include <array>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/dispatch.h"
#include "core/errors.h"
#include "core/index_kind.h"
#include "ui/control_table.h"
#include "ui/controls.h"
#include "ui/drop_down_list.h"
#include "ui/evidence_strip.h"
#include "ui/example_view.h"
#include "ui/help_launcher.h"
#include "ui/molecule_list_view.h"
#include "ui/molecule_input_view.h"
#include "ui/numerals_model.h"
#include "ui/question_text.h"
#include "ui/window_units.h"

namespace thornring::ui {

namespace {

// Help topics travel with the widgets as dynamic properties. A widget that was given none returns
// an invalid value, which toInt() reads as 0, so 0 means "no topic" wherever these are read.
constexpr const char* kContextTopic = "helpContextTopic";
// The topic on the example, the count, the list and the reasons.
constexpr int kEvidenceTopic = 1020;
constexpr const char* kPopupTopic = "helpPopupTopic";
constexpr const char* kHelpFileName = "Hlp01.hlp";
constexpr const char* kHelpViewerName = "thornring-help";
// How long a problem with the help viewer stays in the status bar.
constexpr int kHelpProblemMilliseconds = 15000;
// One space, not an empty text; questionAndAnswerLine() trims the label's text and so still sees a
// cleared answer as empty.
constexpr const char* kClearedAnswer = " ";

// The kinds that join the tab chain. Frames and labels stay out of it, so their tab numbers in the
// table are not used.
bool takesFocus(ControlKind kind) {
  return kind == ControlKind::Button || kind == ControlKind::Option ||
         kind == ControlKind::CheckBox || kind == ControlKind::List;
}

// Tells layOutControls() whose caption has to fit. createControl() gives a frame no text at all,
// so a caption in a frame's row must not widen the window.
bool hasCaption(const ControlSpec& entry) {
  return entry.kind != ControlKind::Frame && entry.kind != ControlKind::BorderlessFrame &&
         *entry.caption != '\0';
}

// Makes the bare widget for one row of the table, owned by its parent; buildControls() adds the
// name, tool tip, topics and visibility. A new kind needs a case here, since the caller uses the
// result at once.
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
      // Left to itself a QLabel guesses the format, and a text that looks like markup would be
      // shown as rich text instead of as written.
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

// The help viewer beside the program (the build tree), else where an
// installation puts it (libexec/thornring beside bin).
QString helpViewerIn(const QString& programFolder) {
  // Only the place beside the program is tested. The installed path is returned whether or not a
  // viewer is there, so the launcher is the one to meet a missing program. The macro has to expand
  // to a string literal, because it is joined to the "/" while compiling.
  const QDir folder(programFolder);
  const QString beside = folder.filePath(QString::fromLatin1(kHelpViewerName));
  if (QFileInfo::exists(beside)) return beside;
  return QDir::cleanPath(folder.filePath(QStringLiteral(THORNRING_VIEWER_FROM_PROGRAM "/") + QString::fromLatin1(kHelpViewerName)));
}

}  // namespace

// The helpers set here are called when needed, not now: the folder is looked up anew at each call,
// and the viewer's path is worked out from it each time.
FormMain::FormMain(QWidget* parent)
    : QMainWindow(parent),
      answerer_([](const Question& q) { return answer(q); }),
      reportProblem_([this](const QString& message) {
        QMessageBox::warning(this, windowTitle(), message);
      }),
      programFolder_([] { return QCoreApplication::applicationDirPath(); }),
      helpViewerProgram_([this] { return helpViewerIn(programFolder_()); }),
      helpLauncher_(new HelpLauncher(this)) {
  setWindowTitle(QStringLiteral("Form1"));
  setFont(windowFont(font()));
  QAction* help = menuBar()->addAction(QStringLiteral("Help"));
  help->setObjectName(QStringLiteral("MnuHelp"));
  connect(help, &QAction::triggered, this, &FormMain::MnuHelp_Click);

  // The order matters. Resolving looks for widgets that must exist, Form_Load() fills the resolved
  // lists, and layOutControls() measures the lists when they have their numbers. The handlers are
  // connected after the filling, so that setting each list to its first position does not count as
  // an edit of the question.
  buildControls();
  resolveControlsOnce();
  Form_Load();
  layOutControls();
  connectHandlers();
  setUpHelpKeys();
  setUpAnswerCopying();
  setUpEvidenceStrip();
  setUpPlotButton();
  setUpIndexQuestionsEntry();
  addMoleculeInput(*this);
}

// Puts a plain yes-or-no function in place of the answerer. Any result but 0 becomes Verdict::Yes,
// and the other fields of the Answer keep their defaults. Bttn_Click() calls it like the usual
// one, so what it throws is caught and reported in the same way.
void FormMain::setDecider(Decider decider) {
  answerer_ = [decider = std::move(decider)](const Question& q) {
    Answer verdictOnly;
    verdictOnly.verdict = decider(q) != 0 ? Verdict::Yes : Verdict::No;
    return verdictOnly;
  };
}

// Goes through the table once and leaves for the end what needs all the widgets: lowering the
// labels and linking the tab order. built_ receives one widget per row, in the table's order;
// layOutControls() relies on this when it pairs built_[i] with table[i], so no row may be skipped
// here.
void FormMain::buildControls() {
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("FormMainClient"));
  setCentralWidget(client);

  // The table names each container before the controls inside it.
  std::map<std::string_view, QWidget*> containers;
  std::vector<std::pair<int, QWidget*>> focusOrder;
  std::vector<QLabel*> labels;
  // Qt's own exclusion of sibling options also reaches into nested frames, so
  // the options of FEV would switch off those of FE: each container's options
  // get a group of their own.
  std::map<std::string_view, QButtonGroup*> optionGroups;
  for (const ControlSpec& entry : controlTable()) {
    QWidget* parent = client;
    // An empty container name puts the control straight on the client area.
    if (*entry.container) {
      const auto container = containers.find(entry.container);
      if (container == containers.end())
        throw ControlError(std::string("the control ") + entry.name + " lies in " +
                           entry.container + ", which the table has not built before it");
      parent = container->second;
    }
    QWidget* widget = createControl(entry, parent);
    widget->setObjectName(QString::fromUtf8(entry.name));
    widget->setToolTip(QString::fromUtf8(entry.toolTip));
    widget->setProperty(kContextTopic, entry.contextTopic);
    widget->setProperty(kPopupTopic, entry.popupTopic);
    // The window is not on screen yet, so a control that is not hidden here is only marked to
    // appear together with it.
    widget->setHidden(!entry.shownAtStart);
    widget->installEventFilter(this);
    built_.push_back(widget);
    // Every control is entered, not only frames, so the table alone decides what serves as a
    // container. If a name came twice, emplace() would keep the first widget.
    containers.emplace(entry.name, widget);
    if (takesFocus(entry.kind)) focusOrder.emplace_back(entry.tab, widget);
    if (auto* label = qobject_cast<QLabel*>(widget)) labels.push_back(label);
    if (auto* option = qobject_cast<QRadioButton*>(widget)) {
      // The reference points into the map, so assigning to it stores the new group for the next
      // option of the same container. Options directly on the client area share the group under
      // the empty name. The container's widget owns the group.
      QButtonGroup*& group = optionGroups[entry.container];
      if (!group) group = new QButtonGroup(parent);
      group->addButton(option);
    }
  }

  // Labels lie beneath the other controls, so where a label's rectangle
  // reaches under a list the list stays whole.
  for (QLabel* label : labels) label->lower();

  // Only the tab number is compared, and this sort does not promise to keep equals in table order,
  // so two focusable controls need different numbers for a definite order. setTabOrder() links one
  // pair at a time, which is why the pairs run from first to last.
  std::ranges::sort(focusOrder, {}, &std::pair<int, QWidget*>::first);
  for (std::size_t i = 1; i < focusOrder.size(); ++i)
    QWidget::setTabOrder(focusOrder[i - 1].second, focusOrder[i].second);
}

// Once, right after building: from here on the code reaches every control
// through a typed member or a resolved group, never by its name.
void FormMain::resolveControlsOnce() {
  const QWidget& client = *centralWidget();
  controls_ = resolveControls(client);
  groups_.edgeTypes = resolveGroup(client, edgeTypeGroup());
  groups_.edgeZagreb = resolveGroup(client, edgeZagrebGroup());
  groups_.edgeModifiedZagreb = resolveGroup(client, edgeModifiedZagrebGroup());
  groups_.edgeRandic = resolveGroup(client, edgeRandicGroup());
  groups_.vertexTypes = resolveGroup(client, vertexTypeGroup());
  groups_.vertexCount = resolveGroup(client, vertexCountGroup());
  groups_.vertexZagreb = resolveGroup(client, vertexZagrebGroup());
  groups_.vertexModifiedZagreb = resolveGroup(client, vertexModifiedZagrebGroup());
  valueLists_ = resolveValueLists(client);
}

void FormMain::layOutControls() {
  const double dpiX = logicalDpiX();
  const double dpiY = logicalDpiY();

  // The design's rectangles were made for a narrower font than most in use
  // today: widen the whole window alike until every caption and number fits.
  const std::span<const ControlSpec> table = controlTable();
  // The scale ends as the largest ratio of needed to designed width, and never falls below 1. If
  // one caption needs 90 pixels where the design gives 60, the scale is 1.5 and is applied to
  // every rectangle, so the controls keep their places relative to each other.
  scale_ = 1.0;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const ControlSpec& entry = table[i];
    if (!hasCaption(entry) && entry.kind != ControlKind::List) continue;
    const int designed = twipsToPixels(entry.rect.width, dpiX);
    const int needed = built_[i]->sizeHint().width();
    scale_ = std::max(scale_, double(needed) / designed);
  }

  for (std::size_t i = 0; i < table.size(); ++i) {
    const ControlSpec& entry = table[i];
    QWidget* widget = built_[i];
    QRect rect = twipsToPixels(entry.rect, dpiX, dpiY, scale_);
    const bool isFrame =
        entry.kind == ControlKind::Frame || entry.kind == ControlKind::BorderlessFrame;
    // A control may become taller than designed, but nothing below it moves down. Frames keep the
    // designed height: their children are placed without a layout, so a frame's size hint says
    // nothing about the room they need.
    if (!isFrame) rect.setHeight(std::max(rect.height(), widget->sizeHint().height()));
    widget->setGeometry(rect);
  }
  centralWidget()->setFixedSize(twipsToPixels(kClientWidthTwips, dpiX, scale_),
                                twipsToPixels(kClientHeightTwips, dpiY, scale_));
  // The window now follows its own size hint, which adds the menu bar and the status bar to the
  // fixed client area, and the user cannot resize it.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void FormMain::connectHandlers() {
  const Controls& c = controls_;
  connect(c.Bttn, &QAbstractButton::clicked, this, &FormMain::Bttn_Click);

  // These handlers hang on clicked(), which Qt emits for the user's clicks but not when code
  // changes the state. Code that sets an option or a box therefore has to call the handler itself,
  // as showQuestion() does.
  const std::pair<QAbstractButton*, void (FormMain::*)()> clickHandlers[] = {
      {c.OV, &FormMain::OV_Click},           {c.OE, &FormMain::OE_Click},
      {c.OETypes, &FormMain::OETypes_Click}, {c.OEZg, &FormMain::OEZg_Click},
      {c.OEModZg, &FormMain::OEModZg_Click}, {c.OERandic, &FormMain::OERandic_Click},
      {c.XVTypes, &FormMain::XVTypes_Click}, {c.XVNV, &FormMain::XVNV_Click},
      {c.XVZg, &FormMain::XVZg_Click},       {c.XVModZg, &FormMain::XVModZg_Click},
  };
  for (const auto& [button, handler] : clickHandlers)
    connect(button, &QAbstractButton::clicked, this, handler);
  for (QCheckBox* thornBox : c.XT)
    connect(thornBox, &QAbstractButton::clicked, this, &FormMain::XT_Click);

  // A shown answer always belongs to the question on screen: opening any value
  // list clears it, since the user is about to change the question, and so
  // does every change of a list's value, by keyboard, wheel or typed number.
  // Return or Enter in a list asks, as the button does.
  for (const ResolvedValueList& value : valueLists_) {
    connect(value.list, &DropDownList::dropDown, this, &FormMain::List_DropDown);
    connect(value.list, &QComboBox::currentIndexChanged, this, &FormMain::List_Change);
    connect(value.list, &DropDownList::returnPressed, this, &FormMain::Bttn_Click);
  }
}

void FormMain::setUpHelpKeys() {
  // By default a shortcut works only in the window it belongs to, so attachWindowKeys() gives the
  // other windows an F1 of their own.
  auto* contextHelp = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(contextHelp, &QShortcut::activated, this,
          [this] { showContextHelp(QApplication::focusWidget()); });
  auto* whatsThis = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1), this);
  connect(whatsThis, &QShortcut::activated, this, [] { QWhatsThis::enterWhatsThisMode(); });
  // Ctrl+Q quits from any of the program's windows.
  auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
  quit->setContext(Qt::ApplicationShortcut);
  connect(quit, &QShortcut::activated, this, [] { QApplication::closeAllWindows(); });
  connect(helpLauncher_, &HelpLauncher::problem, this,
          [this](const QString& message) { statusBar()->showMessage(message, kHelpProblemMilliseconds); });
}

void FormMain::attachWindowKeys(QWidget* window, int topic) {
  // Escape and Ctrl+W close the window, as in the other programs chemists use.
  for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
    auto* closing = new QShortcut(key, window);
    connect(closing, &QShortcut::activated, window, &QWidget::close);
  }
  window->setProperty(kContextTopic, topic);
  auto* contextHelp = new QShortcut(QKeySequence(Qt::Key_F1), window);
  // With the focus on a control inside the window, the search for a topic starts there and climbs
  // to the window's own topic at the latest. With the focus elsewhere, or on the window itself,
  // the window is passed on. The shortcut is a child of the window and goes with it, so the
  // captured pointer is not used after the window is gone.
  connect(contextHelp, &QShortcut::activated, this, [this, window] {
    QWidget* focused = QApplication::focusWidget();
    showContextHelp(focused && window->isAncestorOf(focused) ? focused : window);
  });
}

void FormMain::setUpAnswerCopying() {
  // Selectable text also lets the label take the focus, which copyQuestionAndAnswer() needs in
  // order to tell a selection in use from one left behind.
  controls_.LAnswer->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                             Qt::TextSelectableByKeyboard);
  auto* copy = new QShortcut(QKeySequence::Copy, this);
  connect(copy, &QShortcut::activated, this, &FormMain::copyQuestionAndAnswer);
}

// F1 and "What's This?" build the help file's path afresh like the menu does,
// so there is nothing to register before the lists are filled.
void FormMain::Form_Load() { fillValueLists(); }

// Lists that offer the same numbers share one model of them, which makes
// its entries on request: nothing is appended item by item.
void FormMain::fillValueLists() {
  std::map<int, NumeralsModel*> models;
  for (const ResolvedValueList& value : valueLists_) {
    // For a limit not met before, the map adds a null pointer, which marks the first use. The
    // models belong to the window and so outlive this map.
    NumeralsModel*& model = models[value.last];
    if (!model) model = new NumeralsModel(value.last, this);
    value.list->setModel(model);
    // Starts every list at the value 0; without a chosen entry currentIndex() would be -1, and
    // valueOf() would read that as the number.
    value.list->setCurrentIndex(0);
  }
}

QString FormMain::helpFilePath() const {
  return QDir(programFolder_()).filePath(QString::fromLatin1(kHelpFileName));
}

namespace {

// The numbers in a list are its positions, so the position is the value.
std::int16_t valueOf(const QComboBox* list) {
  return static_cast<std::int16_t>(list->currentIndex());
}

std::int16_t valueOf(const QCheckBox* box) { return checkBoxValue(box->checkState()); }

void setGroupVisible(const ResolvedGroup& group, bool visible) {
  for (QWidget* control : group) control->setVisible(visible);
}

}  // namespace

// Fills only the fields of the kind being asked; the others keep the defaults of Question, so
// numbers left in the lists of another kind do not get in. A question counts as one on vertex
// degrees whenever the edge option is off. In that case all the lists are read, also those of
// unticked boxes, and the four flags tell which of them apply.
Question FormMain::readQuestion() const {
  const Controls& c = controls_;
  Question q;
  for (int kind = 1; kind <= kThornKinds; ++kind) q.thorns.flag(kind) = valueOf(c.XT[kind - 1]);

  if (c.OE->isChecked() && !c.OETypes->isChecked()) {
    q.kind = QuestionKind::EdgeIndex;
    if (c.OEZg->isChecked()) {
      q.indeks = indexNumber(IndexKind::Zagreb);
      q.v = valueOf(c.CEZgNV);
      q.br = valueOf(c.CEZg);
    } else if (c.OEModZg->isChecked()) {
      q.indeks = indexNumber(IndexKind::ModifiedZagreb);
      q.v = valueOf(c.CEModZgNV);
      // Two lists make up one number, the whole part and the 144ths; showQuestion() takes it apart
      // again with / and %.
      q.br = composeModified144(valueOf(c.CEModZg1), valueOf(c.CEModZg2));
    } else if (c.OERandic->isChecked()) {
      q.indeks = indexNumber(IndexKind::Randic);
      q.v = valueOf(c.CERandicNV);
      q.br = composeRandic100(valueOf(c.CERandic1), valueOf(c.CERandic2));
    }
  } else if (c.OE->isChecked()) {
    q.kind = QuestionKind::EdgeTypes;
    q.m11 = valueOf(c.Cm11);
    q.m12 = valueOf(c.Cm12);
    q.m13 = valueOf(c.Cm13);
    q.m14 = valueOf(c.Cm14);
    q.m22 = valueOf(c.Cm22);
    q.m23 = valueOf(c.Cm23);
    q.m24 = valueOf(c.Cm24);
    q.m33 = valueOf(c.Cm33);
    q.m34 = valueOf(c.Cm34);
    q.m44 = valueOf(c.Cm44);
  } else {
    q.kind = QuestionKind::VertexDegree;
    q.xtype = valueOf(c.XVTypes);
    q.xn = valueOf(c.XVNV);
    q.xzg = valueOf(c.XVZg);
    q.xmod = valueOf(c.XVModZg);
    q.n1 = valueOf(c.CN1);
    q.n2 = valueOf(c.CN2);
    q.n3 = valueOf(c.CN3);
    q.n4 = valueOf(c.CN4);
    q.n = valueOf(c.CVNV);
    q.izg = valueOf(c.CVZg);
    q.imod = composeModified144(valueOf(c.CVModZg1), valueOf(c.CVModZg2));
  }
  return q;
}

namespace {

void setValue(QComboBox* list, int value) { list->setCurrentIndex(value); }

// Turns a stored flag back into a box's state; whatever is neither 0 nor 1 shows as greyed.
Qt::CheckState checkStateOf(std::int16_t value) {
  if (value == 1) return Qt::Checked;
  if (value == 0) return Qt::Unchecked;
  return Qt::PartiallyChecked;
}

}  // namespace

// The reverse of readQuestion(): sets the controls so that reading them gives the question back.
// Lists of the other kinds keep their numbers, since readQuestion() passes over them.
void FormMain::showQuestion(const Question& q) {
  const Controls& c = controls_;
  for (int kind = 1; kind <= kThornKinds; ++kind)
    c.XT[kind - 1]->setCheckState(checkStateOf(q.thorns.flag(kind)));

  const auto choose = [this](QRadioButton* option, void (FormMain::*handler)()) {
    option->setChecked(true);
    (this->*handler)();
  };
  // The state is set before the handler runs, because the handler reads the box to decide whether
  // its group is shown.
  const auto tick = [this](QCheckBox* box, std::int16_t value, void (FormMain::*handler)()) {
    box->setCheckState(checkStateOf(value));
    (this->*handler)();
  };

  switch (q.kind) {
    case QuestionKind::EdgeTypes:
      choose(c.OE, &FormMain::OE_Click);
      choose(c.OETypes, &FormMain::OETypes_Click);
      setValue(c.Cm11, q.m11);
      setValue(c.Cm12, q.m12);
      setValue(c.Cm13, q.m13);
      setValue(c.Cm14, q.m14);
      setValue(c.Cm22, q.m22);
      setValue(c.Cm23, q.m23);
      setValue(c.Cm24, q.m24);
      setValue(c.Cm33, q.m33);
      setValue(c.Cm34, q.m34);
      setValue(c.Cm44, q.m44);
      break;
    case QuestionKind::EdgeIndex:
      choose(c.OE, &FormMain::OE_Click);
      // The edge side is shown first, then the index is chosen by its number. A number that
      // matches none of the three leaves the index option and its lists as they were.
      if (q.indeks == indexNumber(IndexKind::Zagreb)) {
        choose(c.OEZg, &FormMain::OEZg_Click);
        setValue(c.CEZgNV, q.v);
        setValue(c.CEZg, q.br);
      } else if (q.indeks == indexNumber(IndexKind::ModifiedZagreb)) {
        choose(c.OEModZg, &FormMain::OEModZg_Click);
        setValue(c.CEModZgNV, q.v);
        // The value counts 144ths: 300 sets the first list to 2 and the second to 12, since 2 *
        // 144 + 12 = 300.
        setValue(c.CEModZg1, q.br / 144);
        setValue(c.CEModZg2, q.br % 144);
      } else if (q.indeks == indexNumber(IndexKind::Randic)) {
        choose(c.OERandic, &FormMain::OERandic_Click);
        setValue(c.CERandicNV, q.v);
        // The value counts hundredths: 957, which stands for 9.57, sets the lists to 9 and 57.
        setValue(c.CERandic1, q.br / 100);
        setValue(c.CERandic2, q.br % 100);
      }
      break;
    case QuestionKind::VertexDegree:
      choose(c.OV, &FormMain::OV_Click);
      tick(c.XVTypes, q.xtype, &FormMain::XVTypes_Click);
      tick(c.XVNV, q.xn, &FormMain::XVNV_Click);
      tick(c.XVZg, q.xzg, &FormMain::XVZg_Click);
      tick(c.XVModZg, q.xmod, &FormMain::XVModZg_Click);
      // The numbers are set for unticked boxes too, in lists that are hidden then, so that these
      // fields also survive a later reading.
      setValue(c.CN1, q.n1);
      setValue(c.CN2, q.n2);
      setValue(c.CN3, q.n3);
      setValue(c.CN4, q.n4);
      setValue(c.CVNV, q.n);
      setValue(c.CVZg, q.izg);
      setValue(c.CVModZg1, q.imod / 144);
      setValue(c.CVModZg2, q.imod % 144);
      break;
  }
  // The handlers and the changed lists have already emitted questionEdited() along the way, with
  // the controls partly set. This last one comes when the whole question is in place.
  clearAnswer();
}

// Asks the question on screen. Success returns from inside the try block; each catch clause only
// words the problem, and the lines after them clear and report for all three. Clauses are tried in
// order, so the general one stays last.
void FormMain::Bttn_Click() {
  QString problem;
  try {
    // The old evidence goes before anything can fail, and without clearAnswer(), so that asking
    // successfully does not emit questionEdited().
    clearEvidence();
    const Question question = readQuestion();
    const Answer found = answerer_(question);
    controls_.LAnswer->setText(QString::fromUtf8(found.text()));
    evidence_->showAnswer(found, questionListRequest(question), questionLine(question));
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
  // Clears before reporting: the usual report is a message box that waits for the user, and the
  // previous answer would stand behind it all that time.
  clearAnswer();
  reportProblem_(problem);
}

void FormMain::MnuHelp_Click() { startHelpViewer({helpFilePath()}); }

void FormMain::startHelpViewer(const QStringList& arguments) {
  // A temporary message hides the widgets added with addWidget(), the evidence strip among them.
  // Clearing it uncovers the strip and keeps an earlier problem from being taken for one of this
  // start.
  statusBar()->clearMessage();
  helpLauncher_->start(HelpLauncher::Place::Viewer, helpViewerProgram(), arguments);
}

// What every edit of the question ends in: the label, the evidence, and then the signal, so that a
// receiver finds the old answer already gone.
void FormMain::clearAnswer() {
  controls_.LAnswer->setText(QString::fromLatin1(kClearedAnswer));
  clearEvidence();
  emit questionEdited();
}

// The groups are compared by address, so the argument has to be one of these four members itself;
// with an equal copy all four would be hidden.
void FormMain::showEdgeGroup(const ResolvedGroup& shownGroup) {
  clearAnswer();
  for (const ResolvedGroup* group : {&groups_.edgeTypes, &groups_.edgeZagreb,
                                     &groups_.edgeModifiedZagreb, &groups_.edgeRandic})
    setGroupVisible(*group, group == &shownGroup);
}

// Only a checked box (value 1) shows its group; unchecked and greyed hide it.
void FormMain::showVertexGroupFor(const QCheckBox* checkBox, const ResolvedGroup& group) {
  clearAnswer();
  setGroupVisible(group, valueOf(checkBox) == 1);
}

// Hiding one side does not change which controls inside it are marked as shown, so coming back to
// it brings up the same group as before.
void FormMain::OV_Click() {
  controls_.FE->setVisible(false);
  controls_.FV->setVisible(true);
  clearAnswer();
}

void FormMain::OE_Click() {
  clearAnswer();
  controls_.FE->setVisible(true);
  controls_.FV->setVisible(false);
}

void FormMain::OETypes_Click() { showEdgeGroup(groups_.edgeTypes); }
void FormMain::OEZg_Click() { showEdgeGroup(groups_.edgeZagreb); }
void FormMain::OEModZg_Click() { showEdgeGroup(groups_.edgeModifiedZagreb); }
void FormMain::OERandic_Click() { showEdgeGroup(groups_.edgeRandic); }

void FormMain::XVTypes_Click() { showVertexGroupFor(controls_.XVTypes, groups_.vertexTypes); }
void FormMain::XVNV_Click() { showVertexGroupFor(controls_.XVNV, groups_.vertexCount); }
void FormMain::XVZg_Click() { showVertexGroupFor(controls_.XVZg, groups_.vertexZagreb); }
void FormMain::XVModZg_Click() {
  showVertexGroupFor(controls_.XVModZg, groups_.vertexModifiedZagreb);
}

void FormMain::XT_Click() { clearAnswer(); }
void FormMain::List_DropDown() { clearAnswer(); }
void FormMain::List_Change() { clearAnswer(); }

QString FormMain::questionLine(const Question& question) const {
  std::array<QString, kThornKinds> thornNames;
  // Kinds count from 1 and the arrays from 0, hence the shift by one. The names come from the
  // captions on screen, so the sentence uses the same words as the window.
  for (int kind = 1; kind <= kThornKinds; ++kind)
    thornNames[kind - 1] = thornNameFromCaption(controls_.XT[kind - 1]->text());
  return describeQuestion(question, thornNames);
}

// The question is read from the controls again, not remembered from when it was asked. It still
// belongs to the answer in the label, because an edit clears that label.
QString FormMain::questionAndAnswerLine() const {
  const QString question = questionLine(readQuestion());
  const QString answer = controls_.LAnswer->text().trimmed();
  if (answer.isEmpty()) return question;
  return question + QStringLiteral(" → ") + answer;
}

// Where the user has selected part of the answer and kept the focus there,
// the selection is what they mean to copy.
void FormMain::copyQuestionAndAnswer() {
  const QLabel* answer = controls_.LAnswer;
  const bool partSelected = answer->hasFocus() && answer->hasSelectedText();
  QGuiApplication::clipboard()->setText(partSelected ? answer->selectedText()
                                                     : questionAndAnswerLine());
}

// A control without a context topic of its own gets its pop-up topic, else
// the nearest container's; with none at all the contents page opens.
void FormMain::showContextHelp(QWidget* focused) {
  // Each step looks further only while the topic is still 0. A list with neither topic, inside a
  // frame whose context topic is 30, opens 30. The climb stops below this window, whose own
  // property is not read, and without a focused widget it does not start.
  int topic = 0;
  if (focused) topic = focused->property(kContextTopic).toInt();
  if (focused && topic == 0) topic = focused->property(kPopupTopic).toInt();
  for (QWidget* w = focused; w && w != this && topic == 0; w = w->parentWidget())
    topic = w->property(kContextTopic).toInt();

  if (topic != 0)
    startHelpViewer({helpFilePath(), QStringLiteral("--topic"), QString::number(topic)});
  else
    startHelpViewer({helpFilePath()});
}

// Opens the control's pop-up topic at the given point of the screen; the point (640, 480) is
// passed on as "640,480". A control without such a topic does nothing. The signal follows the
// request to the launcher and does not say whether the viewer came up.
void FormMain::showPopupHelp(QWidget* control, const QPoint& globalPos) {
  const int topic = control->property(kPopupTopic).toInt();
  if (topic == 0) return;
  statusBar()->clearMessage();
  const QString at = QStringLiteral("%1,%2").arg(globalPos.x()).arg(globalPos.y());
  helpLauncher_->start(HelpLauncher::Place::Popup, helpViewerProgram(),
                       {helpFilePath(), QStringLiteral("--popup"), QString::number(topic), QStringLiteral("--at"), at});
  emit popupTopicShown(topic);
}

bool FormMain::eventFilter(QObject* watched, QEvent* event) {
  // Qt first sends QueryWhatsThis to learn whether a widget has help to offer, and WhatsThis when
  // help is really asked for. Both are accepted for a control with a pop-up topic, but only the
  // second opens it. Other widgets and events go on to the usual handling.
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

// The evidence strip lies in the status bar, below the controls, so that
// none of them moves; the verdict stands in the window's own answer label.
void FormMain::setUpEvidenceStrip() {
  evidence_ = new EvidenceStrip(1, this);
  evidence_->setVerdictShown(false);
  evidence_->layout()->setContentsMargins(4, 0, 4, 0);
  // Both callbacks lead back into this window: one opens the molecules as a list, the other puts a
  // suggested question on the form and asks it.
  evidence_->openList = [this](ListRequest molecules, const QString& title) {
    showListWindow(std::move(molecules), title);
  };
  evidence_->askSuggested = [this](const Suggestion& suggestion) { askSuggestion(suggestion); };
  statusBar()->addWidget(evidence_, 1);
  statusBar()->setSizeGripEnabled(false);
  attachWindowKeys(evidence_->exampleView(), kEvidenceTopic);
}

ExampleView* FormMain::exampleView() const { return evidence_->exampleView(); }

void FormMain::askSuggestion(const Suggestion& suggestion) {
  // Only a suggestion that carries a form can be put on the controls; any other is ignored. Asking
  // through the button's own handler keeps the controls, the answer and the evidence in step, and
  // a failure is reported as usual.
  if (!suggestion.form) return;
  showQuestion(*suggestion.form);
  Bttn_Click();
}

// The list keeps its question, named in its title, until another is listed:
// the molecules stay right for it while the user goes on asking.
void FormMain::showListWindow(ListRequest molecules, const QString& title) {
  // Made at the first request and then reused. It is a child of this window and is destroyed with
  // it; the window flag makes it stand on its own instead of lying inside.
  if (!listView_) {
    listView_ = new MoleculeListView(this);
    listView_->setWindowFlag(Qt::Window);
    listView_->setWindowTitle(tr("Molecules answering the question"));
    attachWindowKeys(listView_, kEvidenceTopic);
  }
  // Asking for the list of the same question again only brings the window to the front, and what
  // it shows stays as it is.
  if (listView_->question() != molecules.question) listView_->showRequest(std::move(molecules), title);
  listView_->show();
  listView_->raise();
  listView_->activateWindow();
}

void FormMain::clearEvidence() {
  // The strip is made late in the constructor; a clearing that comes before it has nothing to do.
  if (evidence_) evidence_->clear();
}

}  // namespace thornring::ui
