// The window's code reaches its controls through members resolved once at
// start-up; a control that is missing or of another kind stops the start-up
// with a message that names it.

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <array>
#include <functional>

#include "expected_window.h"
#include "ui/control_table.h"
#include "ui/controls.h"
#include "ui/drop_down_list.h"
#include "window_under_test.h"

using thornring::ui::ControlError;
using thornring::ui::Controls;

namespace {

// The message of the ControlError that `resolve` throws; empty when it throws none.
QString failureOf(const std::function<void()>& resolve) {
  try {
    // Only a ControlError is turned into text; another exception passes through and fails the
    // test.
    resolve();
  } catch (const ControlError& e) {
    return QString::fromUtf8(e.what());
  }
  // An empty text equals none of the expected messages, so a resolve that wrongly succeeds fails
  // its comparison.
  return {};
}

// Puts a widget made by `make` in the place of the control `name`, under its name.
template <typename Make>
void replaceControl(WindowUnderTest& w, const char* name, Make make) {
  QWidget* old = w.find(name);
  // Read before the delete, since the old control cannot be asked afterwards.
  QWidget* parent = old->parentWidget();
  // The old control goes first, so that the name never belongs to two widgets at once.
  delete old;
  // The new widget gets the same parent, which owns it and keeps it within the part of the window
  // that is searched.
  QWidget* stranger = make(parent);
  stranger->setObjectName(QString::fromLatin1(name));
}

}  // namespace

// Each test builds a fresh window, because several of them delete or replace controls in it.
class ControlResolutionTest : public QObject {
  Q_OBJECT

 private slots:
  void membersAreTheControlsOfTheirNames() {
    WindowUnderTest w;
    const Controls c = thornring::ui::resolveControls(*w.form->centralWidget());
    // The members are of different widget classes, so the pairs hold them as QObject pointers, and
    // only identity with the widget of that name is compared.
    const std::pair<QObject*, const char*> members[] = {
        {c.Bttn, "Bttn"},
        {c.LAnswer, "LAnswer"},
        {c.OE, "OE"},
        {c.OV, "OV"},
        {c.FE, "FE"},
        {c.FV, "FV"},
        {c.OETypes, "OETypes"},
        {c.OEZg, "OEZg"},
        {c.OEModZg, "OEModZg"},
        {c.OERandic, "OERandic"},
        {c.Cm11, "Cm11"},
        {c.Cm44, "Cm44"},
        {c.CEModZg2, "CEModZg2"},
        {c.CERandicNV, "CERandicNV"},
        {c.XVModZg, "XVModZg"},
        {c.CN4, "CN4"},
        {c.CVModZg2, "CVModZg2"},
    };
    for (const auto& [member, name] : members)
      QCOMPARE(member, static_cast<QObject*>(w.find(name)));
    // Thorn kinds count from 1 and the array from 0, so XT[0] must be the control XT1.
    for (int kind = 1; kind <= 8; ++kind)
      QCOMPARE(c.XT[kind - 1]->objectName(), QString("XT%1").arg(kind));
  }

  void everyValueListIsResolvedWithItsLastNumber() {
    WindowUnderTest w;
    const auto lists = thornring::ui::resolveValueLists(*w.form->centralWidget());
    // Equal sizes, with each expected list found below, leave no room for an extra list.
    QCOMPARE(lists.size(), std::size(kExpectedLists));
    for (const ExpectedList& want : kExpectedLists) {
      // Searches by the widget pointer, through the list member of each entry.
      const auto found =
          std::ranges::find(lists, w.find(want.name), &thornring::ui::ResolvedValueList::list);
      // Has to come before the next check, which reads through the iterator; on failure QVERIFY2
      // leaves the test function.
      QVERIFY2(found != lists.end(), want.name);
      QVERIFY2(found->last == want.last, want.name);
    }
  }

  void missingControlIsNamed_data() {
    QTest::addColumn<QByteArray>("control");
    for (const char* name : {"Bttn", "LAnswer", "FE", "OEZg", "Cm23", "CVModZg2", "XVNV", "XT5"})
      QTest::newRow(name) << QByteArray(name);
  }
  void missingControlIsNamed() {
    QFETCH(QByteArray, control);
    WindowUnderTest w;
    // Deleting a child widget also takes it out of its parent, so the search by name no longer
    // finds it.
    delete w.find(control);
    const QString message =
        failureOf([&] { thornring::ui::resolveControls(*w.form->centralWidget()); });
    QCOMPARE(message, "the window has no control named " + control);
  }

  void listThatIsNotADropDownListIsNamed() {
    WindowUnderTest w;
    // Right name, but only a plain QComboBox: the general class is not enough where a DropDownList
    // is wanted.
    replaceControl(w, "Cm23", [](QWidget* parent) { return new QComboBox(parent); });
    const QString want = "the control Cm23 is a QComboBox, not a thornring::ui::DropDownList";
    QCOMPARE(failureOf([&] { thornring::ui::resolveControls(*w.form->centralWidget()); }), want);
    // The lists are also resolved on their own, and the same wrong control must give the same
    // message there.
    QCOMPARE(failureOf([&] { thornring::ui::resolveValueLists(*w.form->centralWidget()); }), want);
  }

  void optionThatIsACheckBoxIsNamed() {
    WindowUnderTest w;
    // A check box and a radio button are both buttons that can be checked, yet one may not stand
    // in for the other.
    replaceControl(w, "OEZg", [](QWidget* parent) { return new QCheckBox(parent); });
    QCOMPARE(failureOf([&] { thornring::ui::resolveControls(*w.form->centralWidget()); }),
             QString("the control OEZg is a QCheckBox, not a QRadioButton"));
  }

  void groupWithAMisspeltNameIsNamed() {
    WindowUnderTest w;
    // The message must name the third entry, so the first two have to resolve and the error must
    // point to the exact name that failed.
    constexpr std::array<const char*, 3> misspelt = {"LEZg", "CEZg", "LEZgNv"};
    QCOMPARE(failureOf([&] { thornring::ui::resolveGroup(*w.form->centralWidget(), misspelt); }),
             QString("the window has no control named LEZgNv"));
  }

  void everyGroupOfTheTableResolves() {
    WindowUnderTest w;
    for (auto group :
         {thornring::ui::edgeTypeGroup(), thornring::ui::edgeZagrebGroup(),
          thornring::ui::edgeModifiedZagrebGroup(), thornring::ui::edgeRandicGroup(),
          thornring::ui::vertexTypeGroup(), thornring::ui::vertexCountGroup(),
          thornring::ui::vertexZagrebGroup(), thornring::ui::vertexModifiedZagrebGroup()}) {
      const auto resolved = thornring::ui::resolveGroup(*w.form->centralWidget(), group);
      QCOMPARE(resolved.size(), group.size());
      // The resolved controls keep the order of the names, so a position in the group means the
      // same control in both.
      for (std::size_t i = 0; i < group.size(); ++i)
        QCOMPARE(resolved[i]->objectName(), QString(group[i]));
    }
  }
};

// Resolving needs real widgets, hence the main function that makes a QApplication.
QTEST_MAIN(ControlResolutionTest)
#include "control_resolution_test.moc"
