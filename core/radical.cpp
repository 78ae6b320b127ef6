/*
 * Does exact arithmetic on sums of rational multiples of roots of small primes, and orders, rounds
 * and prints such sums. Powers and products pass through normalized(), which gives equal radicals
 * equal keys, so that addition merges like terms in one map. compare() makes the coefficients of a
 * difference whole and hands them to exactSign(), which tries doubles first, then an exact method
 * for square roots or longer floating point for higher roots. That last stage spends the thread's
 * exact-work allowance and can end in an exception.
 */
#include "core/radical.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <boost/multiprecision/cpp_bin_float.hpp>

#include "core/errors.h"
#include "core/exact_work.h"
#include "core/stop_request.h"

namespace thornring {

namespace {

constexpr std::size_t kPrimes = kRadicalPrimes.size();

// Built-in division truncates, so a remainder with unlike signs takes one off: -1 over 2 gives -1,
// not 0, which keeps the exponents left in normalized() from going negative.
long long floorDivide(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The exponents of n over kRadicalPrimes; throws for a prime factor beyond them.
std::array<long long, kPrimes> factorize(BigInt n, const char* what) {
  // n must be positive: zero is divisible by every prime, and the loop below would not end.
  // power() turns such bases away before calling.
  std::array<long long, kPrimes> exponents{};
  for (std::size_t i = 0; i < kPrimes; ++i)
    while (n % kRadicalPrimes[i] == 0) {
      n /= kRadicalPrimes[i];
      ++exponents[i];
    }
  if (n != 1)
    throw InputError(std::string(what) + " has a prime factor larger than " + std::to_string(kRadicalPrimes.back()));
  return exponents;
}

BigInt powerOf(long long base, long long exponent) {
  BigInt out = 1;
  for (long long i = 0; i < exponent; ++i) out *= base;
  return out;
}

// Π p^(exponents/root) as a rational factor times a radical in lowest terms.
std::pair<Rational, Radical> normalized(std::array<long long, kPrimes> exponents, long long root) {
  Rational factor = 1;
  for (std::size_t i = 0; i < kPrimes; ++i) {
    // The floor leaves an exponent in 0 ... root-1, so equal values share one form. For 12^(1/2),
    // the prime 2 has exponent 2 and gives the factor 2, leaving √3; 2^(-1/2) becomes 1/2 · √2.
    const long long whole = floorDivide(exponents[i], root);
    exponents[i] -= whole * root;
    if (whole > 0) factor *= powerOf(kRadicalPrimes[i], whole);
    if (whole < 0) factor /= powerOf(kRadicalPrimes[i], -whole);
  }
  // A zero exponent leaves the gcd as it is. So 8^(1/6), exponent 3 over root 6, has 3 in common
  // and becomes √2; with no exponent left, common stays equal to the root and the radical gets
  // root 1.
  long long common = root;
  for (const long long e : exponents) common = std::gcd(common, e);
  // Products of radicals with large coprime roots (two exponents such as
  // 1/999999 and 1/1000000) pass what a radical holds: refused, never wrapped.
  if (root / common > kMostRadicalRoot)
    throw ArithmeticError(ArithmeticError::Kind::Overflow,
                          "its exponents' denominators multiply past " + std::to_string(kMostRadicalRoot) +
                              ", beyond the roots exact arithmetic here holds");
  Radical radical;
  radical.root = static_cast<int>(root / common);
  for (std::size_t i = 0; i < kPrimes; ++i) radical.exponents[i] = static_cast<int>(exponents[i] / common);
  if (radical.root == 1) radical = Radical{};
  return {factor, radical};
}

// ------------------------------------------------------------ exact signs

bool isSquareRoots(const std::vector<std::pair<Radical, BigInt>>& terms) {
  return std::all_of(terms.begin(), terms.end(), [](const auto& t) { return t.first.root <= 2; });
}

// Square roots as their square-free radicands.
using SqrtTerms = std::map<std::uint64_t, BigInt>;

// Needs a normalized radical of root 1 or 2, where each exponent is 0 or 1 and the product is
// square-free; root 1 gives 1.
std::uint64_t radicand(const Radical& radical) {
  std::uint64_t s = 1;
  for (std::size_t i = 0; i < kPrimes; ++i)
    if (radical.exponents[i]) s *= static_cast<std::uint64_t>(kRadicalPrimes[i]);
  return s;
}

void addTerm(SqrtTerms& terms, std::uint64_t s, const BigInt& c) {
  BigInt& slot = terms[s];
  slot += c;
  // Zero is shown by absence: sqrtSign() takes an empty map as a sum of zero.
  if (slot == 0) terms.erase(s);
}

SqrtTerms square(const SqrtTerms& terms) {
  SqrtTerms out;
  for (const auto& [s, cs] : terms)
    for (const auto& [t, ct] : terms) {
      // √s·√t = g·√((s/g)·(t/g)) with g their greatest common divisor: √6·√10 becomes 2·√15, again
      // with a square-free radicand.
      const std::uint64_t g = std::gcd(s, t);
      addTerm(out, (s / g) * (t / g), cs * ct * g);
    }
  return out;
}

int signOf(const BigInt& n) { return n > 0 ? 1 : n < 0 ? -1 : 0; }

// The sign of Σ c·√s: split off the largest prime p present, S = A + B·√p
// with A and B free of p; when their signs differ, A² − p·B² (free of p)
// has the sign of |A| − |B|·√p.
int sqrtSign(const SqrtTerms& terms) {
  if (terms.empty()) return 0;
  int p = 0;
  for (const auto& [s, c] : terms)
    for (const int prime : kRadicalPrimes)
      if (s % static_cast<std::uint64_t>(prime) == 0) p = std::max(p, prime);
  // With no prime left the only possible radicand is 1, so the map holds a single whole number.
  if (p == 0) return signOf(terms.begin()->second);
  SqrtTerms a, b;
  for (const auto& [s, c] : terms) {
    if (s % static_cast<std::uint64_t>(p) == 0) addTerm(b, s / static_cast<std::uint64_t>(p), c);
    else addTerm(a, s, c);
  }
  const int signA = sqrtSign(a), signB = sqrtSign(b);
  if (signA == 0) return signB;
  if (signB == 0 || signA == signB) return signA;
  // For 3 − 2·√2, p is 2, A is 3 and B is −2; 9 − 2·4 = 1 is positive, so |A| outweighs |B|·√2 and
  // A's sign stands. The recursion ends because A, B and this difference contain only primes below
  // p.
  SqrtTerms difference = square(a);
  for (const auto& [s, c] : square(b)) addTerm(difference, s, -c * p);
  return signA * sqrtSign(difference);
}

// Σ c·ρ at `Float` precision, and a bound on its error: |Σ| beyond the
// bound has the sign of the sum.
template <class Float>
int floatingSign(const std::vector<std::pair<Radical, BigInt>>& terms, const Float& relativeError, std::size_t cost) {
  Float sum = 0, magnitude = 0;
  for (const auto& [radical, c] : terms) {
    throwIfStopRequested();
    // Charged before the powers are taken, `cost` for each non-zero exponent, so a rational term
    // costs nothing and a spent allowance ends the loop here.
    spendExactWork(cost * static_cast<std::size_t>(std::count_if(radical.exponents.begin(), radical.exponents.end(),
                                                                  [](int e) { return e != 0; })));
    Float rho = 1;
    for (std::size_t i = 0; i < kPrimes; ++i)
      if (radical.exponents[i])
        rho *= boost::multiprecision::pow(Float(kRadicalPrimes[i]), Float(radical.exponents[i]) / radical.root);
    const Float term = Float(c) * rho;
    sum += term;
    magnitude += abs(term);
  }
  const Float bound = magnitude * relativeError;
  if (sum > bound) return 1;
  if (sum < -bound) return -1;
  // Zero means undecided at this precision, not that the sum is zero.
  return 0;
}

}  // namespace

// ---------------------------------------------------------------- Radical

std::string Radical::text() const {
  if (isOne()) return "1";
  std::string out;
  if (root == 2) {
    long long s = 1;
    for (std::size_t i = 0; i < kPrimes; ++i)
      if (exponents[i]) s *= kRadicalPrimes[i];
    return "√" + std::to_string(s);
  }
  for (std::size_t i = 0; i < kPrimes; ++i) {
    if (!exponents[i]) continue;
    if (!out.empty()) out += "·";
    out += std::to_string(kRadicalPrimes[i]) + "^(" + std::to_string(exponents[i]) + "/" + std::to_string(root) + ")";
  }
  return out;
}

double Radical::approximate() const {
  long double value = 1;
  for (std::size_t i = 0; i < kPrimes; ++i)
    if (exponents[i]) value *= std::pow(static_cast<long double>(kRadicalPrimes[i]), static_cast<long double>(exponents[i]) / root);
  return static_cast<double>(value);
}

// ------------------------------------------------------------- RadicalSum

RadicalSum::RadicalSum(const Rational& value) {
  if (value != 0) terms_[Radical{}] = value;
}

RadicalSum RadicalSum::power(const Rational& base, const Rational& exponent) {
  if (base <= 0) throw InputError("a power of a number that is not positive");
  const BigInt p = numerator(exponent), q = denominator(exponent);
  // This check comes before p and q are converted to long long, so neither conversion can lose
  // digits.
  if (abs(p) > 1000 || q > 1'000'000) throw InputError("an exponent with too large a numerator or denominator");
  const auto top = factorize(numerator(base), "the number"), bottom = factorize(denominator(base), "the number");
  std::array<long long, kPrimes> exponents{};
  for (std::size_t i = 0; i < kPrimes; ++i) exponents[i] = (top[i] - bottom[i]) * p.convert_to<long long>();
  const auto [factor, radical] = normalized(exponents, q.convert_to<long long>());
  RadicalSum out;
  out.terms_[radical] = factor;
  return out;
}

RadicalSum RadicalSum::term(const Radical& radical, const Rational& coefficient) {
  RadicalSum out;
  if (coefficient != 0) out.terms_[radical] = coefficient;
  return out;
}

RadicalSum RadicalSum::ofDistinctTerms(std::vector<std::pair<Radical, Rational>> terms) {
  RadicalSum out;
  // emplace() keeps the first entry of a key and ignores a later one, so a repeated radical would
  // lose its coefficient instead of being added; use += where radicals may repeat.
  for (auto& [radical, c] : terms)
    if (c != 0) out.terms_.emplace(radical, std::move(c));
  return out;
}

RadicalSum& RadicalSum::operator+=(const RadicalSum& other) {
  for (const auto& [radical, c] : other.terms_) {
    Rational& slot = terms_[radical];
    slot += c;
    // Cancelled terms must go, since rational() reads the first entry and takes an empty map as 0.
    if (slot == 0) terms_.erase(radical);
  }
  return *this;
}

RadicalSum& RadicalSum::operator-=(const RadicalSum& other) { return *this += other * Rational(-1); }

RadicalSum& RadicalSum::operator*=(const Rational& factor) {
  if (factor == 0) terms_.clear();
  for (auto& [radical, c] : terms_) c *= factor;
  return *this;
}

RadicalSum operator*(const RadicalSum& a, const RadicalSum& b) {
  RadicalSum out;
  for (const auto& [ra, ca] : a.terms())
    for (const auto& [rb, cb] : b.terms()) {
      // Both factors are brought to one root before their exponents are added: √2 times 2^(1/3) is
      // 2^(3/6 + 2/6) = 2^(5/6), while √2 times √2 reaches 2^(2/2) and comes back as the factor 2.
      const long long root = std::lcm(static_cast<long long>(ra.root), static_cast<long long>(rb.root));
      std::array<long long, kPrimes> exponents{};
      for (std::size_t i = 0; i < kPrimes; ++i)
        exponents[i] = ra.exponents[i] * (root / ra.root) + rb.exponents[i] * (root / rb.root);
      const auto [factor, radical] = normalized(exponents, root);
      out += RadicalSum::term(radical, ca * cb * factor);
    }
  return out;
}

// Meaningful only for a sum without irrational terms; otherwise it returns just the first
// coefficient, so decimal() and exactText() ask isRational() first.
Rational RadicalSum::rational() const { return terms_.empty() ? Rational(0) : terms_.begin()->second; }

double RadicalSum::approximate() const {
  double sum = 0;
  for (const auto& [radical, c] : terms_) sum += c.convert_to<double>() * radical.approximate();
  return sum;
}

namespace {

// The value rounded to whole units, written with `digits` decimals.
std::string withDecimals(const BigInt& units, bool negative, int digits) {
  std::string text = units.str();
  // Pads so that a digit stands before the point: 5 units at two decimals become 005, then 0.05.
  if (static_cast<int>(text.size()) <= digits) text.insert(0, static_cast<std::size_t>(digits) + 1 - text.size(), '0');
  if (digits > 0) text.insert(text.size() - static_cast<std::size_t>(digits), ".");
  const bool allZero = std::all_of(text.begin(), text.end(), [](char ch) { return ch == '0' || ch == '.'; });
  return (negative && !allZero ? "-" : "") + text;
}

}  // namespace

std::string RadicalSum::decimal(int digits) const {
  digits = std::clamp(digits, 0, 60);
  // Floating point first: its rounding is certain unless the value lies
  // within its error of a halfway point between two last digits.
  if (digits <= 9) {
    double sum = 0, magnitude = 0;
    for (const auto& [radical, c] : terms_) {
      const double term = c.convert_to<double>() * radical.approximate();
      sum += term;
      magnitude += std::abs(term);
    }
    const double scale = std::pow(10.0, digits);
    const double scaled = std::abs(sum) * scale, error = roundingMargin(magnitude) * scale;
    const double below = std::floor(scaled);
    // Below 2^50 the scaled double still resolves fractions and fits a long long. A value too near
    // a whole number also fails the test, since floor() could then fall on either side of it; 2
    // itself therefore takes the 100-digit path.
    if (scaled < 0x1p50 && std::abs(scaled - below - 0.5) > error && (scaled - below) > error && (below + 1 - scaled) > error)
      return withDecimals(BigInt(static_cast<long long>(scaled - below < 0.5 ? below : below + 1)), sum < 0, digits);
  }
  using Float = boost::multiprecision::number<boost::multiprecision::cpp_bin_float<100>>;
  Float value = 0;
  if (isRational()) {
    value = Float(numerator(rational())) / Float(denominator(rational()));
  } else {
    for (const auto& [radical, c] : terms_) {
      Float rho = 1;
      for (std::size_t i = 0; i < kPrimes; ++i)
        if (radical.exponents[i])
          rho *= boost::multiprecision::pow(Float(kRadicalPrimes[i]), Float(radical.exponents[i]) / radical.root);
      value += Float(numerator(c)) / Float(denominator(c)) * rho;
    }
  }
  const bool negative = value < 0;
  Float scaled = abs(value);
  for (int i = 0; i < digits; ++i) scaled *= 10;
  return withDecimals(static_cast<BigInt>(floor(scaled + Float(0.5))), negative, digits);
}

std::string RadicalSum::exactText() const {
  if (!isRational()) return {};
  const Rational r = rational();
  const std::string top = numerator(r).str();
  return denominator(r) == 1 ? top : top + "/" + denominator(r).str();
}

// ------------------------------------------------------------ comparison

int exactSign(const std::vector<std::pair<Radical, BigInt>>& all) {
  std::vector<std::pair<Radical, BigInt>> terms;
  for (const auto& t : all)
    if (t.second != 0) terms.push_back(t);
  if (terms.empty()) return 0;
  // Floating point first: a double's error is far below 2^-40 of the terms' size.
  double sum = 0, magnitude = 0;
  for (const auto& [radical, c] : terms) {
    const double term = c.convert_to<double>() * radical.approximate();
    sum += term;
    magnitude += std::abs(term);
  }
  const double bound = roundingMargin(magnitude);
  if (sum > bound) return 1;
  if (sum < -bound) return -1;
  // Square roots are settled here for good, equality included, so the longer floating-point stages
  // below only see sums with a root above 2.
  if (isSquareRoots(terms)) {
    SqrtTerms roots;
    for (const auto& [radical, c] : terms) addTerm(roots, radicand(radical), c);
    return sqrtSign(roots);
  }
  using Float250 = boost::multiprecision::number<boost::multiprecision::cpp_bin_float<250>>;
  using Float1000 = boost::multiprecision::number<boost::multiprecision::cpp_bin_float<1000>>;
  // A non-zero result decides at once. The 1000-digit pass runs only when 250 digits leave the
  // sign open, as each of its powers is charged 16.
  if (const int sign = floatingSign(terms, Float250("1e-240"), 1)) return sign;
  if (const int sign = floatingSign(terms, Float1000("1e-990"), 16)) return sign;
  throw ArithmeticError(ArithmeticError::Kind::Overflow,
                        "two values agree to 990 digits and could not be ordered exactly");
}

int compare(const RadicalSum& a, const RadicalSum& b) {
  const RadicalSum difference = a - b;
  if (difference.isZero()) return 0;
  // One common denominator makes every coefficient whole.
  BigInt common = 1;
  for (const auto& [radical, c] : difference.terms()) common = boost::multiprecision::lcm(common, denominator(c));
  std::vector<std::pair<Radical, BigInt>> terms;
  // Scaling by the positive common denominator leaves the sign alone: coefficients 1/2 and -1/3
  // have the common denominator 6 and become 3 and -2.
  for (const auto& [radical, c] : difference.terms()) terms.emplace_back(radical, numerator(c) * (common / denominator(c)));
  return exactSign(terms);
}

}  // namespace thornring
