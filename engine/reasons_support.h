#pragma once
// What the three families' explanations share: asking the engines whether a
// suggestion answers yes, naming thorn kinds, and trying one more thorn kind.

#include <string>
#include <vector>

#include "core/question.h"
#include "engine/reasons.h"

namespace thornring::reasons {

// The engines' verdict; a question the engines cannot answer counts as no.
bool answersYes(const Question& question);

// Adds the suggestion when the engines answer it yes and it is not offered
// already. Returns whether it answers yes.
bool offer(WhyNot& why, std::string label, const Question& question);

// "Methyl-thorn and Ethyl-thorn allowed", "no thorn kind allowed".
std::string allowedThornsText(const ThornSet& thorns);

// "a", "a or b", "a, b or c".
std::string joined(const std::vector<std::string>& items, const std::string& lastSeparator);

enum class ThornHint { OnlyWhenOneHelps, AlsoWhenNoneHelps };

// For each forbidden thorn kind: does allowing it alone turn the question to
// yes? Adds one reason naming those kinds (with AlsoWhenNoneHelps, also one
// saying that none does) and one suggestion per kind. Nothing when every kind
// is allowed already.
void tryOneMoreThornKind(const Question& question, WhyNot& why, ThornHint hint);

// For a value of [low, high] that answers no, the nearest values below and
// above that answer yes when put into the question by `set`; at most one each.
template <typename Set>
void offerNearestValues(const Question& question, int value, int low, int high, Set set,
                        const std::string& labelPrefix, std::string (*text)(int), WhyNot& why) {
  const auto offerFirst = [&](int step) {
    for (int candidate = value + step; candidate >= low && candidate <= high; candidate += step) {
      Question near = question;
      set(near, candidate);
      if (offer(why, labelPrefix + text(candidate), near)) return;
    }
  };
  offerFirst(-1);
  offerFirst(+1);
}

WhyNot whyNotEdgeIndex(const Question& question);
WhyNot whyNotVertexDegree(const Question& question);
WhyNot whyNotEdgeTypes(const Question& question);

}  // namespace thornring::reasons
