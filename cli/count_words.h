#pragma once
// The command line's count and list words: "count <question words>" prints
// how many molecules answer the question, "list <question words>" prints
// them (or a random sample) as SMILES, one a line.

#include <string>
#include <vector>

#include "cli/ask.h"

namespace thornring::cli {

// The most molecules --limit and --sample name, and the largest --seed.
inline constexpr long long kMostMolecules = 1'000'000;
inline constexpr long long kMostSeed = 999'999'999'999'999'999;

// True for the words this file answers (starting with "count" or "list").
bool isCountWords(const std::vector<std::string>& words);

// Answers them like any batch line: the count, the SMILES lines, or an error
// line; with a sink, the SMILES lines go to it one by one as they are found.
LineResult answerCountWords(const std::vector<std::string>& words, const LineSink& sink = {});

}  // namespace thornring::cli
