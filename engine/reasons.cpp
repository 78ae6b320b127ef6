/*
 * Builds the parts that the explanations of a "no" share, and sends a question to the explanation
 * of its family. A suggestion starts as a changed copy of the question; offer() puts it to
 * decide() and keeps it only on a yes, so the reasons and suggestions in WhyNot rest on real
 * verdicts.
 */
#include "engine/reasons.h"

#include <algorithm>

#include "core/errors.h"
#include "engine/dispatch.h"
#include "engine/reasons_support.h"
#include "molecule/thorns.h"

namespace thornring {

namespace reasons {

// An input or arithmetic error counts as no, so a search through neighbouring questions passes
// over a candidate that cannot be decided instead of stopping there.
bool answersYes(const Question& question) {
  try {
    return decide(question) != 0;
  } catch (const InputError&) {
    return false;
  } catch (const ArithmeticError&) {
    return false;
  }
}

// A question already listed still returns true: the result tells whether it answers yes, not
// whether it was added.
bool offer(WhyNot& why, std::string label, const Question& question) {
  if (!answersYes(question)) return false;
  const bool known = std::any_of(why.suggestions.begin(), why.suggestions.end(),
                                 [&](const SuggestedQuestion& s) { return s.question == question; });
  if (!known) why.suggestions.push_back({std::move(label), question});
  return true;
}

// Pass the last separator as a bare word, since the spaces are added here: three items with "or"
// give "a, b or c".
std::string joined(const std::vector<std::string>& items, const std::string& lastSeparator) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += i + 1 == items.size() ? " " + lastSeparator + " " : ", ";
    text += items[i];
  }
  return text;
}

std::string allowedThornsText(const ThornSet& thorns) {
  std::vector<std::string> allowed;
  for (const ThornKind& kind : kThornCatalogue)
    if (thorns.flag(kind.number) == 1) allowed.emplace_back(kind.caption);
  if (allowed.empty()) return "no thorn kind allowed";
  if (allowed.size() == kThornCatalogue.size()) return "every thorn kind allowed";
  return joined(allowed, "and") + " allowed";
}

void tryOneMoreThornKind(const Question& question, WhyNot& why, ThornHint hint) {
  std::vector<std::string> helping;
  bool anyForbidden = false;
  for (const ThornKind& kind : kThornCatalogue) {
    if (question.thorns.flag(kind.number) == 1) continue;
    anyForbidden = true;
    // A fresh copy for each kind, so that every kind is tried alone.
    Question wider = question;
    wider.thorns.flag(kind.number) = 1;
    if (offer(why, "allow " + std::string(kind.caption), wider)) helping.emplace_back(kind.caption);
  }
  if (!anyForbidden) return;
  if (helping.empty() && hint == ThornHint::AlsoWhenNoneHelps)
    why.reasons.push_back("allowing one more thorn kind alone does not make it yes");
  else if (!helping.empty())
    why.reasons.push_back("allowing " + joined(helping, "or") + " as well would make it yes");
}

}  // namespace reasons

WhyNot whyNot(const Question& question) {
  switch (question.kind) {
    case QuestionKind::EdgeIndex: return reasons::whyNotEdgeIndex(question);
    case QuestionKind::VertexDegree: return reasons::whyNotVertexDegree(question);
    case QuestionKind::EdgeTypes: return reasons::whyNotEdgeTypes(question);
  }
  return {};
}

}  // namespace thornring
