#pragma once
// Exact real numbers for degree-based indices: sums of rational multiples of
// radicals, each radical a product of powers p^(e/q) of the primes 2 … 31.
//
// Distinct radicals are linearly independent over the rationals (for square
// roots of distinct square-free numbers a classical fact; for a common root
// q, Besicovitch's theorem), so two sums are equal exactly when their
// coefficients are. Which of two is larger is decided from the sign of their
// difference: in floating point when its error bound leaves no doubt, else
// exactly for square roots (the difference A + B·√p is split at a prime p,
// and the sign of A² − p·B² decides when A and B differ in sign), else in
// floating point of increasing precision up to 1000 digits.

#include <array>
#include <compare>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <boost/multiprecision/cpp_int.hpp>

namespace thornring {

using BigInt = boost::multiprecision::cpp_int;
using Rational = boost::multiprecision::cpp_rational;

inline constexpr std::array<int, 11> kRadicalPrimes = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31};

// The largest root a radical holds.
inline constexpr long long kMostRadicalRoot = 1'000'000'000;

// The product of p^(exponents[i] / root) over kRadicalPrimes, in lowest
// terms: 0 <= exponents[i] < root, and root and the exponents share no
// factor. root 1 is the number 1.
struct Radical {
  int root = 1;
  std::array<int, kRadicalPrimes.size()> exponents{};

  bool isOne() const { return root == 1; }
  // "√2", "√15", "2^(1/3)", "2^(2/5)·3^(1/5)"; "1" for one.
  std::string text() const;
  double approximate() const;

  friend auto operator<=>(const Radical&, const Radical&) = default;
};

class RadicalSum {
 public:
  RadicalSum() = default;
  RadicalSum(const Rational& value);  // NOLINT: a rational is a sum of one term
  RadicalSum(long long value) : RadicalSum(Rational(value)) {}  // NOLINT

  // base^exponent for a positive rational base whose numerator and
  // denominator have no prime factor beyond 31 (throws InputError otherwise).
  static RadicalSum power(const Rational& base, const Rational& exponent);
  static RadicalSum squareRoot(const Rational& value) { return power(value, Rational(1, 2)); }
  // coefficient · radical.
  static RadicalSum term(const Radical& radical, const Rational& coefficient);
  // The sum of terms whose radicals differ from each other.
  static RadicalSum ofDistinctTerms(std::vector<std::pair<Radical, Rational>> terms);

  RadicalSum& operator+=(const RadicalSum& other);
  RadicalSum& operator-=(const RadicalSum& other);
  RadicalSum& operator*=(const Rational& factor);
  friend RadicalSum operator+(RadicalSum a, const RadicalSum& b) { return a += b; }
  friend RadicalSum operator-(RadicalSum a, const RadicalSum& b) { return a -= b; }
  friend RadicalSum operator*(RadicalSum a, const Rational& b) { return a *= b; }
  // The product of two sums: radicals multiply into radicals (√2·√10 = 2·√5).
  friend RadicalSum operator*(const RadicalSum& a, const RadicalSum& b);

  // Nonzero coefficients by radical.
  const std::map<Radical, Rational>& terms() const { return terms_; }
  bool isZero() const { return terms_.empty(); }
  bool isRational() const { return terms_.empty() || (terms_.size() == 1 && terms_.begin()->first.isOne()); }
  Rational rational() const;  // only for isRational()

  double approximate() const;
  // The value rounded to `digits` decimals (at most 60): "95.166667".
  std::string decimal(int digits) const;
  // "571/6", "12", "-3/4" for a rational value; otherwise "" .
  std::string exactText() const;

  friend bool operator==(const RadicalSum&, const RadicalSum&) = default;

 private:
  std::map<Radical, Rational> terms_;
};

// A sum of terms in double precision errs by far less than this share of
// the sum of the terms' sizes (each term good to 2^-50 of its size, a few
// hundred terms at most): two values nearer than that are told apart exactly.
inline constexpr double kRoundingShare = 0x1p-40;
inline double roundingMargin(double magnitude) { return magnitude * kRoundingShare; }

// -1, 0 or 1: the exact sign of the sum of coefficient[i] · radical[i].
// Throws ArithmeticError only for radicals other than square roots whose
// sum is nonzero yet smaller than 10^-990.
int exactSign(const std::vector<std::pair<Radical, BigInt>>& terms);

// The sign of a - b, exactly.
int compare(const RadicalSum& a, const RadicalSum& b);

}  // namespace thornring
