#pragma once
// The command line's words for questions about any degree-based index:
// "indices" (the table), "range" (a value in a range), "extremes" (least and
// greatest values per size) and "spectrum" for indices beyond the
// window's five; and how their answers are written.

#include <optional>
#include <string>
#include <vector>

#include "cli/ask.h"
#include "cli/words/index_question_words.h"
#include "cli/words/options.h"
#include "count/index_extremes.h"
#include "engine/index/questions.h"

namespace thornring::cli {

// --digits N: decimals of the values printed, 0 … 30 (default 6).
int parseDigits(const Options& options);

// Takes "--digits N" out of the words (how values are printed, not part of
// the question): 0 … 30, 6 when not given.
int takeDigits(std::vector<std::string>& words);

struct ExtremesRequest {
  DegreeIndex index;
  const DistanceIndex* distance = nullptr;  // instead of index
  int fewest = 0, most = 0;
  ThornSet thorns;
  bool csv = false;
  int digits = 6;
  std::optional<Extreme> which;  // list extremes … --which min|max
};
ExtremesRequest parseExtremes(const std::vector<std::string>& words, bool forList);
LineResult extremesLine(const std::vector<std::string>& words);

// region: the pairs of values two indices take together at one size, and
// the corners of their convex hull.
LineResult regionLine(const std::vector<std::string>& words);

// "indices": the table, one index a line: word, name, formula.
std::string indicesText();

// spectrum for an index that is not one of the window's five (or given by
// --weights or --alpha); nullopt when the words name one of the five.
std::optional<LineResult> indexSpectrumLine(const std::vector<std::string>& words);

}  // namespace thornring::cli
