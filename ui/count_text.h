#pragma once
// Exact counts as people read them.

#include <QString>

#include "count/big_count.h"

namespace thornring::ui {

// "1234567" → "1,234,567".
QString groupedThousands(const BigCount& count);

// "³³": a whole number as superscript digits, for powers of ten.
QString superscriptNumber(int number);

// Beyond 12 digits the order of magnitude, "≈ 2.2 × 10³³"; empty below.
QString approximateCount(const BigCount& count);

// The count with its noun in the right number: "1 molecule", "7,589
// molecules", and beyond 12 digits "2,160,…,207 molecules (≈ 2.2 × 10³³)".
QString moleculesText(const BigCount& count);

}  // namespace thornring::ui
