/*
 * Turns control names into typed widget pointers by searching the built window. Each lookup goes
 * through require, which throws ControlError at the first failure, so a returned result holds no
 * null pointer. The pointers are borrowed and last only as long as the window's widgets.
 */
#include "ui/controls.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <string>

#include "ui/control_table.h"
#include "ui/drop_down_list.h"

namespace thornring::ui {

namespace {

QObject* findControl(const QWidget& root, const char* name) {
  QObject* found = root.findChild<QObject*>(QString::fromUtf8(name));
  if (!found) throw ControlError(std::string("the window has no control named ") + name);
  return found;
}

// The control `name` as a Widget, or a ControlError saying what it is instead.
template <typename Widget>
Widget* require(const QWidget& root, const char* name) {
  // A missing name has already thrown here, so the message below can safely ask the found object
  // for its class.
  QObject* found = findControl(root, name);
  if (auto* typed = qobject_cast<Widget*>(found)) return typed;
  throw ControlError(std::string("the control ") + name + " is a " +
                     found->metaObject()->className() + ", not a " +
                     Widget::staticMetaObject.className());
}

}  // namespace

Controls resolveControls(const QWidget& root) {
  Controls controls;
// The name serves twice, as the member assigned and, quoted, as the object name searched for; the
// kind picks the widget class.
#define THORNRING_RESOLVE(kind, name) \
  controls.name = require<WidgetOfKind<ControlKind::kind>::type>(root, #name);
  THORNRING_TYPED_CONTROLS(THORNRING_RESOLVE)
#undef THORNRING_RESOLVE
  for (int kind = 1; kind <= kThornKinds; ++kind)
    controls.XT[kind - 1] = require<QCheckBox>(root, kThornBoxNames[kind - 1]);
  return controls;
}

ResolvedGroup resolveGroup(const QWidget& root, std::span<const char* const> names) {
  ResolvedGroup group;
  group.reserve(names.size());
  // QWidget admits controls of mixed kinds, and the given order is kept.
  for (const char* name : names) group.push_back(require<QWidget>(root, name));
  return group;
}

std::vector<ResolvedValueList> resolveValueLists(const QWidget& root) {
  std::vector<ResolvedValueList> lists;
  for (const ValueListGroup& group : valueListGroups())
    for (const char* name : group.lists)
      lists.push_back({require<DropDownList>(root, name), group.last});
  return lists;
}

}  // namespace thornring::ui
