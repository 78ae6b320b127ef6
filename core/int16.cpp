/*
 * Builds the messages for failed 16-bit arithmetic and throws them; the exact result comes as a
 * long long because 16 bits cannot hold it.
 */
#include "core/int16.h"

#include <string>

namespace thornring::int16_failure {

void overflow(long long exact) {
  throw ArithmeticError(ArithmeticError::Kind::Overflow,
                        "16-bit overflow: " + std::to_string(exact) +
                            " is outside -32768 ... 32767");
}

void divisionByZero(std::int16_t dividend) {
  throw ArithmeticError(ArithmeticError::Kind::DivisionByZero,
                        "division by zero: " + std::to_string(dividend) + " / 0");
}

}  // namespace thornring::int16_failure
