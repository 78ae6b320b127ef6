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

struct Controls {
  QPushButton* Bttn = nullptr;
  QLabel* LAnswer = nullptr;

  QRadioButton* OE = nullptr;
  QRadioButton* OV = nullptr;
  QFrame* FE = nullptr;
  QFrame* FV = nullptr;

  QRadioButton* OETypes = nullptr;
  QRadioButton* OEZg = nullptr;
  QRadioButton* OEModZg = nullptr;
  QRadioButton* OERandic = nullptr;
  DropDownList* Cm11 = nullptr;
  DropDownList* Cm12 = nullptr;
  DropDownList* Cm13 = nullptr;
  DropDownList* Cm14 = nullptr;
  DropDownList* Cm22 = nullptr;
  DropDownList* Cm23 = nullptr;
  DropDownList* Cm24 = nullptr;
  DropDownList* Cm33 = nullptr;
  DropDownList* Cm34 = nullptr;
  DropDownList* Cm44 = nullptr;
  DropDownList* CEZg = nullptr;
  DropDownList* CEZgNV = nullptr;
  DropDownList* CEModZg1 = nullptr;
  DropDownList* CEModZg2 = nullptr;
  DropDownList* CEModZgNV = nullptr;
  DropDownList* CERandic1 = nullptr;
  DropDownList* CERandic2 = nullptr;
  DropDownList* CERandicNV = nullptr;

  QCheckBox* XVTypes = nullptr;
  QCheckBox* XVNV = nullptr;
  QCheckBox* XVZg = nullptr;
  QCheckBox* XVModZg = nullptr;
  DropDownList* CN1 = nullptr;
  DropDownList* CN2 = nullptr;
  DropDownList* CN3 = nullptr;
  DropDownList* CN4 = nullptr;
  DropDownList* CVNV = nullptr;
  DropDownList* CVZg = nullptr;
  DropDownList* CVModZg1 = nullptr;
  DropDownList* CVModZg2 = nullptr;

  // XT[k - 1] is the box of thorn kind k (XT1 ... XT8).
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
