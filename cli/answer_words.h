#pragma once
// The one answer record in the command line's words: a verdict line, the
// lines of `why`, and the JSON object a batch writes. Every question, of
// whatever kind, is written by these.

#include <string>
#include <vector>

#include "cli/ask.h"
#include "cli/words/index_question_words.h"
#include "engine/answer.h"

namespace thornring::cli {

// The verdict alone, as quickly as the question's own procedure gives it.
Answer verdictOf(const std::vector<std::string>& words);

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
