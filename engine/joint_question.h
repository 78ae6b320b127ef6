#pragma once
// The one question every front end asks: is there a molecule of this class
// with a number of vertices in a range, only the allowed thorn kinds, and
// every condition met? A condition bounds one value of the molecule: a
// degree-based index of the table, one of the quantities the window's
// questions prescribe (n1 … n4, m11 … m44, M1, modified M1, each a sum over
// the bonds too), or a distance-based index. The window's three kinds of
// question are this question of particular shapes (engine/family_form.h).

#include <optional>
#include <vector>

#include "core/question.h"
#include "molecule/degree_index.h"
#include "molecule/distance_index.h"

namespace thornring {

// low <= value <= high; an end left out is open.
struct ValueRange {
  std::optional<RadicalSum> low, high;

  bool contains(const RadicalSum& value) const;
};

// One index's value in a range.
struct ValueCondition {
  DegreeIndex index;
  ValueRange range;
};

// A distance-based index's value in a range: low <= value <= high, an end
// left out open.
struct DistanceCondition {
  const DistanceIndex* index = nullptr;  // an entry of distanceIndices()
  std::optional<SquareRootSum> low, high;

  bool contains(const SquareRootSum& value) const;
};

// Conditions one question may join: each is searched along with all the
// others, and a no is explained by sets of them.
inline constexpr std::size_t kMostConditions = 32;

// Is there a molecule with fewestVertices … mostVertices vertices, only the
// allowed thorn kinds (flag 1), and every condition met? One condition is the
// range question; several, a joint question.
struct IndexQuestion {
  int fewestVertices = 0, mostVertices = 0;
  ThornSet thorns;
  std::vector<ValueCondition> conditions;
  std::vector<DistanceCondition> distanceConditions = {};
  // The window's question this one was made from (jointForm), answered,
  // counted and listed by that question's own procedure; none for a question
  // made of conditions (engine/family_form.h derives it when it has one).
  // Whoever changes the conditions of a question made from a form resets it.
  std::optional<Question> form = std::nullopt;
};

}  // namespace thornring
