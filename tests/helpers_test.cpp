/*
 * Checks signed 16-bit arithmetic at its edges. DC rounds a quotient down and GC rounds it up,
 * whatever the signs; a table of chosen cases comes first, then a sweep against floating-point
 * floor and ceiling. Failures are told apart by the kind in ArithmeticError. The checked functions
 * and the Int16 operators must accept results from -32768 to 32767 and throw just beyond.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/errors.h"
#include "core/helpers.h"
#include "core/int16.h"

namespace thornring {
namespace {

struct DivisionCase {
  std::int16_t x, y, floor, ceiling;
};

TEST(Helpers, FloorAndCeilingOfQuotients) {
  const DivisionCase cases[] = {
      {7, 2, 3, 4},         {5, 2, 2, 3},           {-5, 2, -3, -2},        {-7, 2, -4, -3},
      {7, -2, -4, -3},      {-7, -2, 3, 4},         {6, 3, 2, 2},           {-6, 3, -2, -2},
      {0, 5, 0, 0},         {1, 32767, 0, 1},       {-1, 32767, -1, 0},     {-32768, 1, -32768, -32768},
      {32767, -1, -32767, -32767}, {-32768, 2, -16384, -16384}, {-32767, 2, -16384, -16383},
      {32767, 2, 16383, 16384},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " / " << c.y);
    EXPECT_EQ(DC(c.x, c.y), c.floor);
    EXPECT_EQ(GC(c.x, c.y), c.ceiling);
  }
}

TEST(Helpers, FloorAndCeilingAgreeWithExactArithmeticEverywhere) {
  // Steps of 97 give 676 values of x from -32768 to 32707. As 97 shares no factor with 2, 3 or 7,
  // they meet every remainder of those divisors.
  for (int x = -32768; x <= 32767; x += 97)
    for (int y : {-32768, -300, -7, -3, -2, -1, 1, 2, 3, 7, 144, 32767}) {
      // This quotient is 32768, one too many for 16 bits; DivisionFailures covers it.
      if (x == -32768 && y == -1) continue;
      // A quotient that is not whole lies at least 1/32768 from a whole number, far more than the
      // rounding error here, so floor and ceil are exact.
      const long double q = static_cast<long double>(x) / y;
      ASSERT_EQ(DC(x, y), static_cast<int>(std::floor(q))) << x << " / " << y;
      ASSERT_EQ(GC(x, y), static_cast<int>(std::ceil(q))) << x << " / " << y;
    }
}

void expectFailure(std::int16_t x, std::int16_t y, ArithmeticError::Kind kind) {
  for (auto helper : {&DC, &GC}) {
    try {
      helper(x, y);
      ADD_FAILURE() << x << " / " << y << " did not fail";
    } catch (const ArithmeticError& e) {
      EXPECT_EQ(e.kind(), kind) << x << " / " << y;
    }
  }
}

TEST(Helpers, DivisionFailures) {
  expectFailure(5, 0, ArithmeticError::Kind::DivisionByZero);
  expectFailure(0, 0, ArithmeticError::Kind::DivisionByZero);
  // A zero divisor must be reported as such even with the least numerator.
  expectFailure(-32768, 0, ArithmeticError::Kind::DivisionByZero);
  expectFailure(-32768, -1, ArithmeticError::Kind::Overflow);
}

TEST(Helpers, MinAndMax) {
  EXPECT_EQ(MyMin(-5, 3), -5);
  EXPECT_EQ(MyMax(-5, 3), 3);
  EXPECT_EQ(MyMin(4, 4), 4);
  EXPECT_EQ(MyMax(4, 4), 4);
  EXPECT_EQ(MyMin(-32768, 32767), -32768);
  EXPECT_EQ(MyMax(-32768, 32767), 32767);
}

TEST(CheckedArithmetic, FailsExactlyOutsideSixteenBits) {
  EXPECT_EQ(add16(32766, 1), 32767);
  EXPECT_THROW(add16(32767, 1), ArithmeticError);
  EXPECT_EQ(sub16(-32767, 1), -32768);
  EXPECT_THROW(sub16(-32768, 1), ArithmeticError);
  EXPECT_THROW(sub16(0, -32768), ArithmeticError);
  EXPECT_EQ(mul16(-128, 256), -32768);
  EXPECT_THROW(mul16(128, 256), ArithmeticError);
  // div16 drops the fraction, so -3.5 becomes -3, where DC gives -4.
  EXPECT_EQ(div16(-7, 2), -3);
  EXPECT_THROW(div16(1, 0), ArithmeticError);
  EXPECT_THROW(div16(-32768, -1), ArithmeticError);
  EXPECT_EQ(narrow16(-32768), -32768);
  EXPECT_THROW(narrow16(32768), ArithmeticError);
  EXPECT_THROW(narrow16(-4'000'000'000LL), ArithmeticError);
}

TEST(CheckedArithmetic, ValueTypeChecksEveryOperation) {
  const Int16 a = 200;
  EXPECT_EQ((a * 100 + 12767).value(), 32767);
  EXPECT_THROW(a * 100 + 12768, ArithmeticError);
  EXPECT_THROW(-Int16(-32768), ArithmeticError);
  try {
    Int16(3) / Int16(0);
    ADD_FAILURE();
  } catch (const ArithmeticError& e) {
    EXPECT_EQ(e.kind(), ArithmeticError::Kind::DivisionByZero);
  }
}

}  // namespace
}  // namespace thornring
