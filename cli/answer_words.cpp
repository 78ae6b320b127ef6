/*
 * Turns an Answer record into the command line's words: a verdict line, the longer text of `why`,
 * and a JSON object. whyLine starts from verdictLine and adds evidence only when there is a
 * verdict, leaving its JSON to a later call of answerJson. Molecules are written through
 * canonicalSmiles.
 */
#include "cli/answer_words.h"

#include "chem/rdkit_adapter.h"
#include "cli/index_words.h"
#include "cli/json_line.h"
#include "engine/dispatch.h"
#include "engine/index/questions.h"

namespace thornring::cli {

namespace {

constexpr AnswerOptions kVerdictOnly{.example = false, .explain = false};

std::string_view verdictWord(Verdict verdict) {
  switch (verdict) {
    case Verdict::Yes: return "yes";
    case Verdict::No: return "no";
    case Verdict::Undecided: return "undecided";
  }
  return {};
}

// The items must already be JSON text, since they are joined unquoted. A size above 1 means
// something follows the bracket, so {"1", "2"} gives [1, 2] and no items give [].
std::string jsonArray(const std::vector<std::string>& jsonItems) {
  std::string array = "[";
  for (const std::string& item : jsonItems) array += (array.size() > 1 ? ", " : "") + item;
  return array + "]";
}

}  // namespace

Answer verdictOf(const std::vector<std::string>& words) {
  // The window's kinds skip making their joint form: a batch asks millions.
  if (isIndexQuestion(words)) return answer(parseIndexQuestion(words), kVerdictOnly);
  return answer(parseQuestion(words), kVerdictOnly);
}

LineResult verdictLine(const Answer& answer) {
  if (answer.verdict == Verdict::Undecided) return {LineStatus::NoAnswer, "error: " + answer.undecided};
  return {LineStatus::Answered, std::string(answer.text())};
}

LineResult whyLine(const Answer& answer, int digits, bool named) {
  // An undecided answer goes back as its bare error line, with no evidence and no JSON.
  LineResult line = verdictLine(answer);
  if (line.status != LineStatus::Answered) return line;
  for (const std::string& reason : answer.reasons) line.text += "\nreason: " + reason;
  for (const NearestValue& n : answer.nearest)
    line.text += "\nnearest: " + (named ? n.word() + " " : std::string()) + (n.below ? "below " : "above ") +
                 n.text(digits) + " " + canonicalSmiles(n.molecule);
  for (const Suggestion& s : answer.suggestions) line.text += "\ntry: " + suggestionWords(s);
  // The answer is captured by copy because the closure outlives this call, and callers may pass a
  // temporary.
  line.json = [answer, digits] { return answerJson(answer, digits); };
  return line;
}

std::string answerJson(const Answer& answer, int digits) {
  JsonLine json;
  json.add("verdict", verdictWord(answer.verdict));
  json.add("text", answer.text());
  if (answer.example) json.add("example", canonicalSmiles(*answer.example));
  else json.addNull("example");
  // These lists hold finished JSON, strings already quoted and objects already closed, as
  // jsonArray needs.
  std::vector<std::string> reasons, nearest, suggestions;
  for (const std::string& reason : answer.reasons) reasons.push_back(jsonString(reason));
  for (const NearestValue& n : answer.nearest)
    nearest.push_back(JsonLine()
                          .add("index", n.word())
                          .add("side", n.below ? "below" : "above")
                          .add("value", n.text(digits))
                          .add("smiles", canonicalSmiles(n.molecule))
                          .text());
  for (const Suggestion& s : answer.suggestions)
    suggestions.push_back(JsonLine().add("label", s.label).add("question", suggestionWords(s)).text());
  json.addJson("reasons", jsonArray(reasons));
  json.addJson("nearest", jsonArray(nearest));
  json.addJson("suggestions", jsonArray(suggestions));
  // Without a count the key is left out; a refused one is written as null with its reason beside
  // it.
  if (answer.count) {
    if (answer.count->count) json.addJson("count", answer.count->count->str());
    else json.addNull("count").add("count_refused", answer.count->refusal);
  }
  return json.text();
}

}  // namespace thornring::cli
