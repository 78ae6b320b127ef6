#pragma once
// The two kinds of failure a question can end with.

#include <stdexcept>
#include <string>

namespace thornring {

// A 16-bit operation inside a decision procedure left its range or divided
// by zero. The question then has no answer; no verdict is ever guessed.
class ArithmeticError : public std::runtime_error {
 public:
  enum class Kind { Overflow, DivisionByZero };

  ArithmeticError(Kind kind, const std::string& what)
      : std::runtime_error(what), kind_(kind) {}

  Kind kind() const noexcept { return kind_; }

 private:
  Kind kind_;
};

// A value handed in from outside (a command line, a caller beyond the window's
// ranges) that the system cannot take. The message names the field.
class InputError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

}  // namespace thornring
