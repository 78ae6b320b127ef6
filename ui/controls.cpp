#include "ui/controls.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <string>
#include <type_traits>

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
  QObject* found = findControl(root, name);
  if (auto* typed = qobject_cast<Widget*>(found)) return typed;
  throw ControlError(std::string("the control ") + name + " is a " +
                     found->metaObject()->className() + ", not a " +
                     Widget::staticMetaObject.className());
}

}  // namespace

// The member's own name is the control's name, so the two cannot drift apart.
#define THORNRING_RESOLVE(member) \
  controls.member = require<std::remove_pointer_t<decltype(controls.member)>>(root, #member)

Controls resolveControls(const QWidget& root) {
  Controls controls;
  THORNRING_RESOLVE(Bttn);
  THORNRING_RESOLVE(LAnswer);
  THORNRING_RESOLVE(OE);
  THORNRING_RESOLVE(OV);
  THORNRING_RESOLVE(FE);
  THORNRING_RESOLVE(FV);

  THORNRING_RESOLVE(OETypes);
  THORNRING_RESOLVE(OEZg);
  THORNRING_RESOLVE(OEModZg);
  THORNRING_RESOLVE(OERandic);
  THORNRING_RESOLVE(Cm11);
  THORNRING_RESOLVE(Cm12);
  THORNRING_RESOLVE(Cm13);
  THORNRING_RESOLVE(Cm14);
  THORNRING_RESOLVE(Cm22);
  THORNRING_RESOLVE(Cm23);
  THORNRING_RESOLVE(Cm24);
  THORNRING_RESOLVE(Cm33);
  THORNRING_RESOLVE(Cm34);
  THORNRING_RESOLVE(Cm44);
  THORNRING_RESOLVE(CEZg);
  THORNRING_RESOLVE(CEZgNV);
  THORNRING_RESOLVE(CEModZg1);
  THORNRING_RESOLVE(CEModZg2);
  THORNRING_RESOLVE(CEModZgNV);
  THORNRING_RESOLVE(CERandic1);
  THORNRING_RESOLVE(CERandic2);
  THORNRING_RESOLVE(CERandicNV);

  THORNRING_RESOLVE(XVTypes);
  THORNRING_RESOLVE(XVNV);
  THORNRING_RESOLVE(XVZg);
  THORNRING_RESOLVE(XVModZg);
  THORNRING_RESOLVE(CN1);
  THORNRING_RESOLVE(CN2);
  THORNRING_RESOLVE(CN3);
  THORNRING_RESOLVE(CN4);
  THORNRING_RESOLVE(CVNV);
  THORNRING_RESOLVE(CVZg);
  THORNRING_RESOLVE(CVModZg1);
  THORNRING_RESOLVE(CVModZg2);

  for (int kind = 1; kind <= kThornKinds; ++kind)
    controls.XT[kind - 1] = require<QCheckBox>(root, ("XT" + std::to_string(kind)).c_str());
  return controls;
}

#undef THORNRING_RESOLVE

ResolvedGroup resolveGroup(const QWidget& root, std::span<const char* const> names) {
  ResolvedGroup group;
  group.reserve(names.size());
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
