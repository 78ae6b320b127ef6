#pragma once
// Why a question answers "No, there is not", in sentences a chemist reads,
// and the nearest questions that answer yes. Every suggested question has
// been asked of the engines (decide()) and answered yes before it is offered.

#include <optional>
#include <string>
#include <vector>

#include "core/question.h"

namespace thornring {

// A question near a "no" that answers yes, in the window's own terms, with
// a short label saying what changed ("m33 = 1", "Randic 4.90", "allow Ethyl-thorn").
struct SuggestedQuestion {
  std::string label;
  Question question;

  friend bool operator==(const SuggestedQuestion&, const SuggestedQuestion&) = default;
};

struct WhyNot {
  std::vector<std::string> reasons;
  std::vector<SuggestedQuestion> suggestions;
  // An edge index's attainable values nearest to the one asked at the same
  // size, below and above, in the window's units.
  std::optional<int> nearestBelow, nearestAbove;
};

// For a question whose verdict is no: the first condition it fails, what lies
// nearest that answers yes, and the single thorn kinds whose allowance would
// turn it. Throws like decide() only where decide() itself would.
WhyNot whyNot(const Question& question);

// Why these counts of vertices of degree 1 ... 4 are no skeleton of one ring
// with thorns of the allowed kinds (flag 1); nullopt when some skeleton has them.
std::optional<std::string> whyCountsCannotBeBuilt(const ThornSet& thorns, int n1, int n2, int n3,
                                                  int n4);

// The first necessary condition on the ten edge-type counts of the question
// that fails (a bond between two leaves, degree counts that are no whole
// numbers, n1 = n3 + 2·n4, a ring of three, what the allowed thorn kinds can
// supply); nullopt when all of them hold.
std::optional<std::string> failedEdgeTypeCondition(const Question& question);

// At most this many nearby edge-type vectors are suggested.
inline constexpr int kMaxEdgeTypeSuggestions = 8;

}  // namespace thornring
