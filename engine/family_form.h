#pragma once
// The window's three kinds of question are joint questions of a particular
// shape: exact vertex-degree quantities, ten exact bond counts, or one of the
// window's edge indices at one size. A joint question of such a shape is
// answered, counted and listed by the window's own procedure for it, so that
// both ways of asking give the same verdict, reasons and numbers, and the
// joint engine never refuses what that procedure answers at once.

#include <optional>

#include "core/question.h"
#include "engine/index/questions.h"

namespace thornring {

// The window's edge index of that kind, as the index table has it.
const DegreeIndex& windowEdgeIndex(IndexKind kind);

// The window's question as conditions on one molecule (sizes 3 … 101 unless
// the question fixes the number of vertices).
IndexQuestion jointForm(const Question& question);

// The window's question a joint question amounts to, when it has such a
// shape and the window's procedure looks at no size outside the joint
// question's range; none otherwise. Whatever the conditions imply is used:
// n1 = n3 + 2·n4 and n1 + n2 + n3 + n4 = vertices complete the degree counts.
std::optional<Question> familyForm(const IndexQuestion& question);

}  // namespace thornring
