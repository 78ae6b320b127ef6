#pragma once
// Two values that floating point cannot tell apart are ordered with powers
// of hundreds of digits, each thousands of times the cost of a double's: a
// question whose values crowd together (exponents of large denominators)
// can need millions of them. A front door allows its question a number of
// such powers; past it the question ends with ExactWorkExceeded, a refusal
// in words, never a guess. Without an allowance nothing is counted.

#include <cstddef>
#include <string>

#include "core/errors.h"

namespace thornring {

class ExactWorkExceeded : public ArithmeticError {
 public:
  ExactWorkExceeded();
};

// Powers at 250 digits a question may take: about two seconds on the
// development machine (one at 1000 digits counts as 16).
inline constexpr std::size_t kExactWorkAllowance = 10'000;

// Allows this thread `powers` while the scope lives (an inner scope's
// allowance is taken from the outer one's).
class ExactWorkScope {
 public:
  explicit ExactWorkScope(std::size_t powers = kExactWorkAllowance);
  ~ExactWorkScope();
  ExactWorkScope(const ExactWorkScope&) = delete;
  ExactWorkScope& operator=(const ExactWorkScope&) = delete;

 private:
  std::size_t* previous_;
  std::size_t granted_, left_;
};

// Counts `powers` against the innermost allowance; throws ExactWorkExceeded past it.
void spendExactWork(std::size_t powers);

}  // namespace thornring
