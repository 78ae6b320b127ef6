#include "ui/count_text.h"

#include "core/shown_text.h"

namespace thornring::ui {

QString groupedThousands(const BigCount& count) {
  return QString::fromStdString(thornring::groupedThousands(count.str()));
}

}  // namespace thornring::ui
