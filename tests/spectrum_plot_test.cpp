// The plot's data without the plot: what a place picks, and the CSV it exports
// against the command line's for the same question.
#include <gtest/gtest.h>

#include <string>

#include "cli/ask.h"
#include "engine/spectrum_plot.h"

namespace thornring {
namespace {

// Bit 0 alone, the same thorn choice as "--thorns methyl" on the command line.
constexpr unsigned kMethyl = 0b1;

// The reset states the question and setCounts then supplies its counts, so both calls must use the
// same index and thorns.
SpectrumPlotData countedZagreb() {
  SpectrumPlotData data;
  data.reset(SpectrumIndex::EdgeZagreb, kMethyl);
  data.setCounts(indexValueCountsBySize(SpectrumIndex::EdgeZagreb, kMethyl));
  return data;
}

TEST(SpectrumPlot, OneSizesCsvIsTheCommandLines) {
  const SpectrumPlotData data = countedZagreb();
  const cli::LineResult line = cli::answerLine("spectrum --index zagreb --vertices 7 --thorns methyl --counts --format csv");
  ASSERT_EQ(line.status, cli::LineStatus::Answered);
  // The command line's text comes without a final newline, while the CSV ends with one.
  EXPECT_EQ(data.csv(7), line.text + "\n");
}

TEST(SpectrumPlot, CountsUnknownLeaveTheCountCellEmpty) {
  SpectrumPlotData data;
  data.reset(SpectrumIndex::EdgeZagreb, kMethyl);
  EXPECT_FALSE(data.countsKnown());
  // Cyclopentane (20) and methylcyclobutane (23) have 5 vertices.
  EXPECT_EQ(data.csv(5), "vertices,value,count\n5,20,\n5,23,\n5,27,\n5,28,\n");
}

// The reach is separate for size (dx) and value (dy). At 5 vertices the values are 20, 23, 27 and
// 28: 22.6 lies 0.4 from 23 and picks it, while 24.5 lies 1.5 from 23, beyond dy = 1.
TEST(SpectrumPlot, APlacePicksTheNearestPointWithinReach) {
  const SpectrumPlotData data = countedZagreb();
  struct Case { double x, y, dx, dy; std::optional<std::pair<int, int>> want; };
  const Case cases[] = {
      {5.0, 20.2, 0.5, 1.0, std::make_pair(5, 20)},
      {5.1, 22.6, 0.5, 1.0, std::make_pair(5, 23)},
      {5.0, 24.5, 0.5, 1.0, std::nullopt},  // between 23 and 27, beyond both
      {2.0, 12.0, 0.5, 1.0, std::nullopt},  // no size 2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    EXPECT_EQ(data.pointNear(c.x, c.y, c.dx, c.dy), c.want);
  }
  // 27 is 1.0 away and 28 is 2.0, so 27 wins; from 25.0 both 23 and 27 are 2.0 away, beyond 1.5.
  EXPECT_EQ(data.stickNear(5, 26.0, 1.5), 27);
  EXPECT_EQ(data.stickNear(5, 25.0, 1.5), std::nullopt);
}

TEST(SpectrumPlot, ARefusalKeepsNoCounts) {
  SpectrumPlotData data;
  data.reset(SpectrumIndex::EdgeZagreb, kMethyl);
  std::vector<ValueCounts> counts = indexValueCountsBySize(SpectrumIndex::EdgeZagreb, kMethyl);
  // One refused size drops the counts of all sizes, also those of size 5, yet the counts are
  // known: the answer has arrived, and it is a refusal.
  counts[10].refusal = "too many";
  data.setCounts(counts);
  EXPECT_TRUE(data.countsKnown());
  EXPECT_TRUE(data.counts().empty());
  EXPECT_EQ(data.refusal(), "too many");
  EXPECT_EQ(data.countOf(5, 20), nullptr);
}

}  // namespace
}  // namespace thornring
