#pragma once
// Conversions between the window's own units and Qt's.

#include <Qt>
#include <QRect>

#include <cstdint>

#include "ui/control_table.h"

namespace thornring::ui {

// Geometry is designed in 1/1440 inch; the screen's logical DPI turns it into
// pixels, and `scale` (at least 1) widens everything alike when the font in use
// needs more room than the design gave.
int twipsToPixels(int twips, double logicalDpi, double scale = 1.0);
QRect twipsToPixels(const TwipsRect& rect, double logicalDpiX, double logicalDpiY,
                    double scale = 1.0);

// A check box's value as the decision procedures take it: 0 unchecked,
// 1 checked, 2 greyed. Qt numbers these states 0, 2 and 1.
std::int16_t checkBoxValue(Qt::CheckState state);

}  // namespace thornring::ui
