#pragma once
// The window described as data: every control with its container, caption,
// rectangle (in 1/1440 inch), start-up state, focus position, tool tip and help
// topics; the value lists and the numbers they offer; the groups that mode
// switching shows and hides together.

#include <array>
#include <span>

#include "core/question.h"

namespace thornring::ui {

enum class ControlKind { Frame, BorderlessFrame, Button, Label, Option, CheckBox, List };

struct TwipsRect {
  int left, top, width, height;
};

struct ControlSpec {
  const char* name;
  ControlKind kind;
  const char* container;  // "" for the window's client area
  const char* caption;    // exact, trailing blanks included
  TwipsRect rect;
  bool shownAtStart;
  bool onAtStart;  // options and check boxes only
  int tab;         // position in the window's one keyboard-focus sequence
  const char* toolTip;
  int contextTopic;  // 0 = none; F1 on the control opens it
  int popupTopic;    // 0 = none; "What's This?" on the control shows it
};

std::span<const ControlSpec> controlTable();

// The thorn kinds' check boxes, kind k in XTk.
inline constexpr std::array<const char*, kThornKinds> kThornBoxNames = {
    "XT1", "XT2", "XT3", "XT4", "XT5", "XT6", "XT7", "XT8"};

// The client area of the window, in 1/1440 inch.
inline constexpr int kClientWidthTwips = 11910;
inline constexpr int kClientHeightTwips = 8220;

// Value lists that offer the same numerals "0", "1", ... last, the number at
// position k being k; every one of the 26 lists is in exactly one group.
struct ValueListGroup {
  int last;
  std::span<const char* const> lists;
};

std::span<const ValueListGroup> valueListGroups();

// Controls that are shown or hidden together, in the order they are switched.
std::span<const char* const> edgeTypeGroup();
std::span<const char* const> edgeZagrebGroup();
std::span<const char* const> edgeModifiedZagrebGroup();
std::span<const char* const> edgeRandicGroup();
std::span<const char* const> vertexTypeGroup();
std::span<const char* const> vertexCountGroup();
std::span<const char* const> vertexZagrebGroup();
std::span<const char* const> vertexModifiedZagrebGroup();

}  // namespace thornring::ui
