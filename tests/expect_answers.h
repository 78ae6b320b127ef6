#pragma once
// Lines of the batch language and what each must give back, checked as a table.

#include <gtest/gtest.h>

#include <initializer_list>
#include <span>
#include <string>

#include "cli/ask.h"

namespace thornring::cli {

struct LineCase {
  const char* line;
  std::string text;
};

struct LineStatusCase {
  const char* line;
  LineStatus status;
  std::string text;
};

// Every line gives its text, with the one status all of them share.
inline void expectAnswers(std::span<const LineCase> cases, LineStatus status = LineStatus::Answered) {
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.line);
    const LineResult result = answerLine(c.line);
    EXPECT_EQ(result.status, status);
    EXPECT_EQ(result.text, c.text);
  }
}

// Every line gives its own status and text.
inline void expectAnswers(std::span<const LineStatusCase> cases) {
  for (const LineStatusCase& c : cases) {
    SCOPED_TRACE(c.line);
    const LineResult result = answerLine(c.line);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.text, c.text);
  }
}

inline void expectAnswers(std::initializer_list<LineStatusCase> cases) {
  expectAnswers(std::span(cases.begin(), cases.size()));
}

}  // namespace thornring::cli
