#pragma once
// The window described as data: every control with its container, caption,
// rectangle (in 1/1440 inch), start-up state, focus position, tool tip and help
// topics; the value lists and how they are filled; the groups that mode
// switching shows and hides together.

#include <span>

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

// The client area of the window, in 1/1440 inch.
inline constexpr int kClientWidthTwips = 11910;
inline constexpr int kClientHeightTwips = 8220;

// One pass of filling: the numerals 0 ... last go into every list of the pass,
// one number to each list before the next number.
struct ValueListPass {
  int last;
  std::span<const char* const> lists;
};

std::span<const ValueListPass> valueListPasses();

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
