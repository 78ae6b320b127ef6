#pragma once
// What the front door gives back for a question: whether such a graph exists,
// and the evidence that goes with the verdict.

#include <optional>
#include <string>
#include <vector>

#include "molecule/molecule.h"

namespace thornring {

struct Answer {
  bool exists = false;
  // A molecule that answers the question, verified against it from its own
  // graph; only ever set together with exists.
  std::optional<Molecule> example;
  // Plain sentences a chemist reads: why there is no such graph.
  std::vector<std::string> reasons;
};

}  // namespace thornring
