#pragma once
// Picks the decision procedure for a question, asks it once and words its verdict.

#include <cstdint>
#include <string_view>

#include "core/question.h"
#include "engine/answer.h"

namespace thornring {

// The procedure's verdict: non-zero means such a graph exists. Throws
// ArithmeticError or InputError when the question has no answer.
std::int16_t decide(const Question& question);

// The window's question at the front door: the verdict of its own
// procedure, as the one answer record: for a yes with an example molecule
// checked against the question (or, should none pass, a reason saying so);
// for a no with the reasons and the nearby questions that answer yes
// (engine/reasons.h); the count when asked. Throws like decide().
Answer answer(const Question& question, const AnswerOptions& options = {});

// Any non-zero verdict reads as yes.
std::string_view answerText(int verdict);

// Fixed-point values as the window composes them from two lists, checked
// like every 16-bit operation: whole × 144 + 144ths, whole × 100 + hundredths.
std::int16_t composeModified144(std::int16_t whole, std::int16_t fraction144);
std::int16_t composeRandic100(std::int16_t whole, std::int16_t hundredths);

}  // namespace thornring
