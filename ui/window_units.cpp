#include "ui/window_units.h"

#include <cmath>

namespace thornring::ui {

int twipsToPixels(int twips, double logicalDpi, double scale) {
  constexpr double kTwipsPerInch = 1440.0;
  return static_cast<int>(std::lround(twips * logicalDpi * scale / kTwipsPerInch));
}

QRect twipsToPixels(const TwipsRect& rect, double logicalDpiX, double logicalDpiY, double scale) {
  // Convert the edges rather than the sizes, so that controls that touch in
  // the design still touch after rounding.
  const int left = twipsToPixels(rect.left, logicalDpiX, scale);
  const int top = twipsToPixels(rect.top, logicalDpiY, scale);
  const int right = twipsToPixels(rect.left + rect.width, logicalDpiX, scale);
  const int bottom = twipsToPixels(rect.top + rect.height, logicalDpiY, scale);
  return QRect(left, top, right - left, bottom - top);
}

std::int16_t checkBoxValue(Qt::CheckState state) {
  switch (state) {
    case Qt::Unchecked:
      return 0;
    case Qt::Checked:
      return 1;
    case Qt::PartiallyChecked:
      return 2;
  }
  return 0;
}

}  // namespace thornring::ui
