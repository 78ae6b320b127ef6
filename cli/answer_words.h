#pragma once
// The one answer record in the command line's words: a verdict line, the
// lines of `why`, and the JSON object a batch writes. Every question, of
// whatever kind, is written by these.

#include <string>
#include <vector>

#include "cli/ask.h"
#include "engine/answer.h"

namespace thornring::cli {

// Any question's words as the one question: the window's kinds
// (edge-index, edge-types, vertex-degree) made from their own form, so that
// their own procedures answer them; range and all-of as conditions.
IndexQuestion parseAnyQuestion(const std::vector<std::string>& words);

// The verdict alone, as quickly as the question's own procedure gives it.
Answer verdictOf(const std::vector<std::string>& words);

// The words that ask a suggested question: the window's words for one of
// the window's questions.
std::string suggestionWords(const Suggestion& suggestion);

// "Yes, there is." or "No, there is not"; no verdict is an error line.
LineResult verdictLine(const Answer& answer);

// why: the verdict, then "reason: …", "nearest: [word ]below|above VALUE
// SMILES" (`digits` decimals; the condition's word when `named`), and
// "try: <question words>" lines; the JSON object of the record beside it.
LineResult whyLine(const Answer& answer, int digits, bool named);

// The record as one JSON object: verdict, text, example, reasons, nearest
// values, suggestions and, when counted, the count or its refusal.
std::string answerJson(const Answer& answer, int digits);

}  // namespace thornring::cli
