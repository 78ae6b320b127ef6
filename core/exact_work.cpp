/*
 * Keeps a budget of exact powers for each thread: a scope points the thread at its own remaining
 * count, spending draws it down, and leaving the scope restores the outer one.
 */
#include "core/exact_work.h"

#include <algorithm>

namespace thornring {
namespace {

thread_local std::size_t* allowance = nullptr;

}  // namespace

ExactWorkExceeded::ExactWorkExceeded()
    : ArithmeticError(Kind::Overflow,
                      "the values lie so close together that ordering them exactly would take more than about two "
                      "seconds here (as an exponent with a large denominator makes them), so no answer is given") {}

ExactWorkScope::ExactWorkScope(std::size_t powers)
    : previous_(allowance), granted_(previous_ ? std::min(powers, *previous_) : powers), left_(granted_) {
  allowance = &left_;
}

// What the inner scope spent is spent by the outer one too.
ExactWorkScope::~ExactWorkScope() {
  // With 100 left outside and 30 spent inside, 70 remain; the clamp stops the unsigned count
  // wrapping.
  if (previous_) *previous_ -= std::min(*previous_, granted_ - left_);
  allowance = previous_;
}

void spendExactWork(std::size_t powers) {
  if (!allowance) return;
  if (powers > *allowance) {
    *allowance = 0;
    throw ExactWorkExceeded();
  }
  *allowance -= powers;
}

}  // namespace thornring
