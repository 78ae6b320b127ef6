#pragma once
// What the front door gives back for a question: whether such a graph exists,
// and room for the evidence that goes with the verdict.

#include <string>
#include <vector>

namespace thornring {

struct Answer {
  bool exists = false;
  // Plain sentences a chemist reads: why there is no such graph.
  std::vector<std::string> reasons;
};

}  // namespace thornring
