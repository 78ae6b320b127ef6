#pragma once
// Exact counts as people read them.

#include <QString>

#include "count/big_count.h"

namespace thornring::ui {

// "1234567" → "1,234,567".
QString groupedThousands(const BigCount& count);

}  // namespace thornring::ui
