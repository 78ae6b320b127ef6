#pragma once
// The controls the window's code works with, reached through typed members.
// They are resolved once, right after the control table has built the window:
// a control that is missing or of another kind stops the start-up with a
// message naming it, and a misspelt member does not compile.

#include <array>
#include <span>
#include <stdexcept>
#include <vector>

#include "core/question.h"
#include "ui/control_table.h"

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace thornring::ui {

class DropDownList;

// The window lacks a control its code needs, or has it as another kind.
class ControlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The controls the code reaches through a member, each as (kind, name): the
// member is named as the control, and the control table is checked at compile
// time to hold every one of them with this kind, so a misspelling does not build.
#define THORNRING_TYPED_CONTROLS(X)                                                        \
  X(Button, Bttn) X(Label, LAnswer)                                                        \
  X(Option, OE) X(Option, OV) X(Frame, FE) X(Frame, FV)                                    \
  X(Option, OETypes) X(Option, OEZg) X(Option, OEModZg) X(Option, OERandic)                \
  X(List, Cm11) X(List, Cm12) X(List, Cm13) X(List, Cm14) X(List, Cm22) X(List, Cm23)      \
  X(List, Cm24) X(List, Cm33) X(List, Cm34) X(List, Cm44)                                  \
  X(List, CEZg) X(List, CEZgNV) X(List, CEModZg1) X(List, CEModZg2) X(List, CEModZgNV)     \
  X(List, CERandic1) X(List, CERandic2) X(List, CERandicNV)                                \
  X(CheckBox, XVTypes) X(CheckBox, XVNV) X(CheckBox, XVZg) X(CheckBox, XVModZg)            \
  X(List, CN1) X(List, CN2) X(List, CN3) X(List, CN4)                                      \
  X(List, CVNV) X(List, CVZg) X(List, CVModZg1) X(List, CVModZg2)

// The widget class of each kind of control.
template <ControlKind>
struct WidgetOfKind;
template <> struct WidgetOfKind<ControlKind::Frame> { using type = QFrame; };
template <> struct WidgetOfKind<ControlKind::BorderlessFrame> { using type = QFrame; };
template <> struct WidgetOfKind<ControlKind::Button> { using type = QPushButton; };
template <> struct WidgetOfKind<ControlKind::Label> { using type = QLabel; };
template <> struct WidgetOfKind<ControlKind::Option> { using type = QRadioButton; };
template <> struct WidgetOfKind<ControlKind::CheckBox> { using type = QCheckBox; };
template <> struct WidgetOfKind<ControlKind::List> { using type = DropDownList; };

struct Controls {
#define THORNRING_CONTROL_MEMBER(kind, name) \
  WidgetOfKind<ControlKind::kind>::type* name = nullptr;
  THORNRING_TYPED_CONTROLS(THORNRING_CONTROL_MEMBER)
#undef THORNRING_CONTROL_MEMBER

  // XT[k - 1] is the box of thorn kind k (kThornBoxNames[k - 1]).
  std::array<QCheckBox*, kThornKinds> XT{};
};

// A value list with the largest number it offers.
struct ResolvedValueList {
  DropDownList* list;
  int last;
};

// The controls of a group that mode switching shows and hides together.
using ResolvedGroup = std::vector<QWidget*>;

// Each throws ControlError naming the first control that is missing under
// `root` or is not of the kind the code expects.
Controls resolveControls(const QWidget& root);
ResolvedGroup resolveGroup(const QWidget& root, std::span<const char* const> names);
std::vector<ResolvedValueList> resolveValueLists(const QWidget& root);

}  // namespace thornring::ui
