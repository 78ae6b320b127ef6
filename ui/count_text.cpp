#include "ui/count_text.h"

#include <string>

namespace thornring::ui {

QString groupedThousands(const BigCount& count) {
  const std::string digits = count.str();
  QString grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && digits[i - 1] != '-' && (digits.size() - i) % 3 == 0) grouped += QLatin1Char(',');
    grouped += QLatin1Char(digits[i]);
  }
  return grouped;
}

}  // namespace thornring::ui
