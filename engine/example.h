#pragma once
// An example molecule for a question: built by the family's own builder,
// then judged against the question from its own graph.

#include <array>
#include <optional>
#include <string_view>

#include "core/question.h"
#include "engine/answer.h"
#include "molecule/molecule.h"

namespace thornring {

// What an answer says when its procedure says yes and no molecule passed the
// check: a defect, never papered over with an unchecked molecule.
inline constexpr std::string_view kNoVerifiedExampleReason =
    "internal error: no verified example was found for this yes; please report it";

// The edge-types question prescribing these bond counts, m11 … m44 in
// order, for the allowed thorn kinds.
Question edgeTypesQuestion(const ThornSet& thorns, const std::array<int, 10>& edges);

// The family builder's molecule for the question, not yet checked; nullopt
// when it finds none (always so when the question's procedure says no).
// Throws InputError or ArithmeticError where decide() does.
std::optional<Molecule> buildExample(const Question& question);

// A molecule answering the question, verified by answersQuestion; nullopt
// when there is none (or, a defect, when the builder's molecule fails the check).
std::optional<Molecule> findExample(const Question& question);

// The answer for a verdict and a candidate molecule: the candidate becomes
// the example only when the verdict is yes and it answers the question; a yes
// without one carries kNoVerifiedExampleReason.
Answer answerWithExample(const Question& question, bool exists, std::optional<Molecule> candidate);

}  // namespace thornring
