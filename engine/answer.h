#pragma once
// What the front door gives back for a question: whether such a graph exists,
// and the evidence that goes with the verdict.

#include <optional>
#include <string>
#include <vector>

#include "core/question.h"
#include "molecule/molecule.h"

namespace thornring {

// A question near a "no" that answers yes, with a short label saying what
// changed ("m33 = 1", "Randic 4.90", "allow Ethyl-thorn").
struct SuggestedQuestion {
  std::string label;
  Question question;

  friend bool operator==(const SuggestedQuestion&, const SuggestedQuestion&) = default;
};

struct Answer {
  bool exists = false;
  // A molecule that answers the question, verified against it from its own
  // graph; only ever set together with exists.
  std::optional<Molecule> example;
  // Plain sentences a chemist reads: why there is no such graph, and what
  // lies nearest that has one. Only ever filled together with !exists.
  std::vector<std::string> reasons;
  // Questions near this one that answer yes, each checked by the engines.
  // Only ever filled together with !exists.
  std::vector<SuggestedQuestion> suggestions;
};

}  // namespace thornring
