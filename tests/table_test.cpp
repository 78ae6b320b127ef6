// A table of result rows written as CSV and as JSON from the same cells.
#include <gtest/gtest.h>

#include "core/table.h"

namespace thornring {
namespace {

// An empty cell leaves nothing after its comma, remarks follow the rows behind "# ", and the last
// line has no newline. Without rows and remarks the header stands alone.
TEST(Table, CsvHasTheHeaderTheRowsAndTheRemarks) {
  const Table table{{"vertices", "value"}, {{"5", "20"}, {"6", ""}}, {"no molecule has 7 vertices"}};
  EXPECT_EQ(csvText(table), "vertices,value\n5,20\n6,\n# no molecule has 7 vertices");
  EXPECT_EQ(csvText(Table{{"a"}, {}, {}}), "a");
}

// A cell goes out bare, digit for digit, if it is an optional minus, digits without a leading
// zero, and at most one point with digits on both sides: "2.00" keeps its zeros. An empty cell
// becomes null, and the other cells, "1e5" among them, are quoted.
TEST(Table, JsonCellsAreNumbersOnlyWhereJsonReadsThemSo) {
  struct Case {
    const char* cell;
    const char* json;
  };
  const Case cases[] = {
      {"20", "20"},           {"-3", "-3"},           {"0", "0"},          {"0.5", "0.5"},
      {"2.00", "2.00"},       {"-0.125", "-0.125"},   {"", "null"},        {"007", "\"007\""},
      {"1.", "\"1.\""},       {".5", "\".5\""},       {"3/4", "\"3/4\""},  {"2+7/144", "\"2+7/144\""},
      {"1e5", "\"1e5\""},     {"-", "\"-\""},         {"C1CC1", "\"C1CC1\""}, {"1.2.3", "\"1.2.3\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    EXPECT_EQ(jsonText(Table{{"x"}, {{c.cell}}, {}}), std::string(R"({"columns": ["x"], "rows": [{"x": )") + c.json +
                                                          R"(}], "remarks": []})");
  }
}

TEST(Table, JsonKeepsTheRemarks) {
  EXPECT_EQ(jsonText(Table{{"a", "b"}, {}, {"from 21 vertices on: beyond reach"}}),
            R"({"columns": ["a", "b"], "rows": [], "remarks": ["from 21 vertices on: beyond reach"]})");
}

}  // namespace
}  // namespace thornring
