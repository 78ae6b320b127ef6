/*
 * Words a molecule count for display: the exact grouped digits, followed for long numbers by a
 * rounded power of ten built from the decimal text.
 */
#include "ui/count_text.h"

#include <QCoreApplication>

#include "core/shown_text.h"

namespace thornring::ui {

namespace {

constexpr int kMostDigitsShownAlone = 12;

}  // namespace

QString superscriptNumber(int number) {
  static const QString digits = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
  QString text;
  // The number must not be negative: a minus sign has no digit value to index with.
  for (const QChar ch : QString::number(number)) text += digits[ch.digitValue()];
  return text;
}

QString groupedThousands(const BigCount& count) {
  return QString::fromStdString(thornring::groupedThousands(count.str()));
}

QString approximateCount(const BigCount& count) {
  const std::string digits = count.str();
  if (digits.size() <= kMostDigitsShownAlone) return {};
  // Two significant digits, rounded half up from the third.
  int leading = std::stoi(digits.substr(0, 3));
  int exponent = static_cast<int>(digits.size()) - 1;
  leading = (leading + 5) / 10;
  // Leading digits 995 to 999 round up to 100, so 9,960,000,000,000 gives 996, then 100, and is
  // shown as 1.0 × 10¹³ rather than 10.0 × 10¹².
  if (leading == 100) {
    leading = 10;
    ++exponent;
  }
  return QStringLiteral("≈ %1.%2 × 10%3").arg(leading / 10).arg(leading % 10).arg(superscriptNumber(exponent));
}

QString moleculesText(const BigCount& count) {
  // Only one is singular; zero takes the plural below.
  if (count == 1) return QCoreApplication::translate("thornring::ui", "1 molecule");
  QString text = QCoreApplication::translate("thornring::ui", "%1 molecules").arg(groupedThousands(count));
  const QString approximate = approximateCount(count);
  if (!approximate.isEmpty()) text += QStringLiteral(" (") + approximate + QLatin1Char(')');
  return text;
}

}  // namespace thornring::ui
