#pragma once
// polytope: the convex hull of the edge-type vectors at one size, as text,
// CSV or one JSON object.

#include <string>
#include <vector>

#include "cli/ask.h"

namespace thornring::cli {

LineResult polytopeLine(const std::vector<std::string>& words);

}  // namespace thornring::cli
