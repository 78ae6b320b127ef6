#pragma once
// A question written back in the command line's words, and the `why`
// command that prints a verdict with its reasons and nearby questions.

#include <string>
#include <vector>

#include "core/question.h"

namespace thornring::cli {

// The words that parseQuestion() reads back into the same question, e.g.
// "edge-index --index randic --vertices 10 --value 4.90 --thorns methyl".
// Throws InputError for an edge-index question that names no index.
std::string questionWords(const Question& question);

// The thorn list as --thorns takes it ("methyl,ethyl", "all"); empty when
// no kind is allowed.
std::string thornWords(const ThornSet& thorns);

}  // namespace thornring::cli
