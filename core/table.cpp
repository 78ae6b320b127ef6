/*
 * Renders a table's text cells two ways. CSV joins them verbatim, whereas JSON infers a type from
 * each cell's characters, since the table records none; rows, column names and remarks all pass
 * through one list writer.
 */
#include "core/table.h"

#include <cctype>
#include <string_view>

#include "core/shown_text.h"

namespace thornring {

namespace {

// "-12", "3.25", "0.5": what JSON reads as a number as it stands (no
// leading zeros, digits either side of a point).
bool isPlainNumber(std::string_view cell) {
  if (cell.starts_with('-')) cell.remove_prefix(1);
  const auto digitsAt = [&cell](std::size_t from) {
    std::size_t end = from;
    while (end < cell.size() && std::isdigit(static_cast<unsigned char>(cell[end]))) ++end;
    return end - from;
  };
  const std::size_t whole = digitsAt(0);
  // Only a lone zero may lead: "0" and "0.5" have whole 1 and pass, "007" has 3 and fails.
  if (whole == 0 || (whole > 1 && cell[0] == '0')) return false;
  if (whole == cell.size()) return true;
  // In "3.25" whole is 1 and two digits follow the point: 1 + 1 + 2 = 4, the full size. "1." fails
  // for want of digits.
  return cell[whole] == '.' && digitsAt(whole + 1) > 0 && whole + 1 + digitsAt(whole + 1) == cell.size();
}

std::string jsonCell(const std::string& cell) {
  if (cell.empty()) return "null";
  return isPlainNumber(cell) ? cell : jsonString(cell);
}

template <typename Item, typename Write>
std::string jsonList(const std::vector<Item>& items, Write write) {
  std::string out = "[";
  // Text beyond the bracket means an item precedes.
  for (const Item& item : items) out += (out.size() > 1 ? ", " : "") + write(item);
  return out + "]";
}

}  // namespace

std::string csvText(const Table& table) {
  std::string text;
  for (const std::string& column : table.columns) text += (text.empty() ? "" : ",") + column;
  for (const auto& row : table.rows) {
    text += '\n';
    for (std::size_t i = 0; i < row.size(); ++i) text += (i ? "," : "") + row[i];
  }
  for (const std::string& remark : table.remarks) text += "\n# " + remark;
  return text;
}

std::string jsonText(const Table& table) {
  const auto rows = jsonList(table.rows, [&table](const std::vector<std::string>& row) {
    std::string object = "{";
    // Cells past the last column have no key and are dropped; a short row yields fewer keys.
    for (std::size_t i = 0; i < row.size() && i < table.columns.size(); ++i)
      object += (i ? ", " : "") + jsonString(table.columns[i]) + ": " + jsonCell(row[i]);
    return object + "}";
  });
  return "{\"columns\": " + jsonList(table.columns, jsonString) + ", \"rows\": " + rows +
         ", \"remarks\": " + jsonList(table.remarks, jsonString) + "}";
}

}  // namespace thornring
