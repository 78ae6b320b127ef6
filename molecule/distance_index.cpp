#include "molecule/distance_index.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <cstdlib>
#include <deque>
#include <limits>
#include <map>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <unordered_map>

#include <boost/multiprecision/cpp_bin_float.hpp>

#include "core/errors.h"
#include "core/exact_work.h"
#include "molecule/thorns.h"

namespace thornring {

// ------------------------------------------------------------ square roots

namespace {

long long squareRootFloor(long long n) {
  auto r = static_cast<long long>(std::sqrt(static_cast<long double>(n)));
  while (r > 0 && r * r > n) --r;
  while ((r + 1) * (r + 1) <= n) ++r;
  return r;
}

// n = square² · squareFree. Trial division up to the cube root of what is
// left suffices: the rest then has at most two prime factors, so it is
// either a prime's square or square-free.
struct SquareSplit {
  long long square = 1;
  long long squareFree = 1;
};

SquareSplit splitUncached(long long n) {
  SquareSplit split;
  for (long long p = 2; p * p * p <= n; ++p) {
    while (n % (p * p) == 0) {
      n /= p * p;
      split.square *= p;
    }
    if (n % p == 0) {
      n /= p;
      split.squareFree *= p;
    }
  }
  const long long root = squareRootFloor(n);
  if (root > 1 && root * root == n) split.square *= root;
  else split.squareFree *= n;
  return split;
}

// The distance sums of Balaban's J repeat from molecule to molecule, so each
// thread remembers the splits it made (a bounded number of them).
SquareSplit splitSquare(long long n) {
  thread_local std::unordered_map<long long, SquareSplit> known;
  if (const auto at = known.find(n); at != known.end()) return at->second;
  if (known.size() >= 1'000'000) known.clear();
  return known.emplace(n, splitUncached(n)).first->second;
}

// The distance sums D(u) of a molecule are small (at most v(v − 1)/2), so
// their splits come from a table, each thread's grown as sums appear.
SquareSplit splitDistanceSum(long long n) {
  constexpr long long kTabled = 1 << 20;
  if (n >= kTabled) return splitSquare(n);
  thread_local std::vector<SquareSplit> table;
  while (static_cast<long long>(table.size()) <= n) table.push_back(splitUncached(static_cast<long long>(table.size())));
  return table[static_cast<std::size_t>(n)];
}

using Precise = boost::multiprecision::number<boost::multiprecision::cpp_bin_float<100>>;
using VeryPrecise = boost::multiprecision::number<boost::multiprecision::cpp_bin_float<1000>>;

// The sign of Σ c·√r in a floating type: 0 when its error (a few units of
// the last place of every term) could reach zero.
template <typename Float>
int floatingSign(const std::vector<std::pair<long long, Rational>>& terms, const Float& ulp) {
  Float sum = 0, magnitude = 0;
  for (const auto& [radicand, c] : terms) {
    const Float term = Float(numerator(c)) / Float(denominator(c)) * sqrt(Float(radicand));
    sum += term;
    magnitude += abs(term);
  }
  const Float error = magnitude * ulp * Float(16 * (terms.size() + 1));
  if (abs(sum) <= error) return 0;
  return sum < 0 ? -1 : 1;
}

// ------------------------------------------------------------ fractions in 64 bits

using Term = SquareRootSum::Term;
constexpr long long kMostSmall = std::numeric_limits<long long>::max();

unsigned long long gcd64(unsigned long long a, unsigned long long b) {
  if (a == 0) return b;
  if (b == 0) return a;
  const int shift = __builtin_ctzll(a | b);
  a >>= __builtin_ctzll(a);
  do {
    b >>= __builtin_ctzll(b);
    if (a > b) std::swap(a, b);
    b -= a;
  } while (b != 0);
  return a << shift;
}

unsigned long long magnitude(__int128 x) { return static_cast<unsigned long long>(x < 0 ? -x : x); }
bool fitsSmall(__int128 x) { return x >= -kMostSmall && x <= kMostSmall; }

// n/d (d > 0, both in lowest terms) as a term, or none past 64 bits.
std::optional<Term> smallTerm(long long radicand, __int128 n, __int128 d) {
  if (!fitsSmall(n) || !fitsSmall(d)) return std::nullopt;
  return Term{radicand, static_cast<long long>(n), static_cast<long long>(d)};
}

// a/b + c/d in lowest terms, both in lowest terms with positive denominators.
std::optional<Term> sumTerm(long long radicand, long long a, long long b, long long c, long long d) {
  const auto g = static_cast<long long>(gcd64(static_cast<unsigned long long>(b), static_cast<unsigned long long>(d)));
  const __int128 n = static_cast<__int128>(a) * (d / g) + static_cast<__int128>(c) * (b / g);
  // A common factor of n and the denominator divides g.
  const auto h = static_cast<long long>(gcd64(magnitude(n % g), static_cast<unsigned long long>(g)));
  if (n == 0) return Term{radicand, 0, 1};
  return smallTerm(radicand, n / h, static_cast<__int128>(b / g) * (d / h));
}

// a/b · c/d in lowest terms, both in lowest terms with positive denominators.
std::optional<Term> productTerm(long long radicand, long long a, long long b, long long c, long long d) {
  if (a == 0 || c == 0) return Term{radicand, 0, 1};
  const auto g = static_cast<long long>(gcd64(magnitude(a), static_cast<unsigned long long>(d)));
  const auto h = static_cast<long long>(gcd64(magnitude(c), static_cast<unsigned long long>(b)));
  return smallTerm(radicand, static_cast<__int128>(a / g) * (c / h), static_cast<__int128>(b / h) * (d / g));
}

// A Rational as a term, or none past 64 bits.
std::optional<Term> smallTerm(long long radicand, const Rational& c) {
  const BigInt& n = numerator(c);
  const BigInt& d = denominator(c);
  if (abs(n) > kMostSmall || d > kMostSmall) return std::nullopt;
  return Term{radicand, n.convert_to<long long>(), d.convert_to<long long>()};
}

// |units| written with `digits` decimals, "-" before a nonzero negative.
std::string decimalText(const BigInt& units, bool negative, int digits) {
  std::string text = units.str();
  if (static_cast<int>(text.size()) <= digits) text.insert(0, static_cast<std::size_t>(digits) + 1 - text.size(), '0');
  if (digits > 0) text.insert(text.size() - static_cast<std::size_t>(digits), ".");
  return (negative && units != 0 ? "-" : "") + text;
}

}  // namespace

SquareRootSum::SquareRootSum(const Rational& value) {
  if (value != 0) assign({{1, value}});
}

SquareRootSum SquareRootSum::ofReducedTerms(std::vector<Term> terms) {
  for (std::size_t i = 0; i < terms.size(); ++i)
    if (terms[i].numerator == 0 || terms[i].denominator <= 0 || (i > 0 && terms[i].radicand <= terms[i - 1].radicand))
      throw std::logic_error("terms not reduced and in order");
  SquareRootSum sum;
  sum.small_ = std::move(terms);
  return sum;
}

SquareRootSum::BigTerms SquareRootSum::bigTerms() const {
  if (!big_.empty()) return big_;
  BigTerms out;
  out.reserve(small_.size());
  for (const Term& t : small_) out.emplace_back(t.radicand, Rational(t.numerator, t.denominator));
  return out;
}

void SquareRootSum::assign(BigTerms terms) {
  small_.clear();
  big_.clear();
  for (const auto& [radicand, c] : terms) {
    const std::optional<Term> term = smallTerm(radicand, c);
    if (!term) {
      small_.clear();
      big_ = std::move(terms);
      return;
    }
    small_.push_back(*term);
  }
}

void SquareRootSum::add(const Rational& coefficient, long long radicand) {
  if (radicand < 1 || radicand > 1'000'000'000'000'000'000LL) throw std::invalid_argument("radicand out of range");
  if (coefficient == 0) return;
  const SquareSplit split = splitSquare(radicand);
  SquareRootSum term;
  term.assign({{split.squareFree, split.square == 1 ? coefficient : coefficient * split.square}});
  *this += term;
}

SquareRootSum& SquareRootSum::addTimes(const SquareRootSum& other, int sign) {
  if (big_.empty() && other.big_.empty()) {
    // Both in 64 bits: merged by radicand, while every sum fits.
    std::vector<Term> merged;
    merged.reserve(small_.size() + other.small_.size());
    std::size_t i = 0, j = 0;
    bool fits = true;
    while (fits && (i < small_.size() || j < other.small_.size())) {
      if (j == other.small_.size() || (i < small_.size() && small_[i].radicand < other.small_[j].radicand)) {
        merged.push_back(small_[i++]);
        continue;
      }
      Term theirs = other.small_[j++];
      theirs.numerator *= sign;  // within ±(2^63 − 1), so never overflows
      if (i == small_.size() || small_[i].radicand > theirs.radicand) {
        merged.push_back(theirs);
        continue;
      }
      const Term& mine = small_[i++];
      const std::optional<Term> sum = sumTerm(mine.radicand, mine.numerator, mine.denominator, theirs.numerator, theirs.denominator);
      fits = sum.has_value();
      if (fits && sum->numerator != 0) merged.push_back(*sum);
    }
    if (fits) {
      small_ = std::move(merged);
      return *this;
    }
  }
  std::map<long long, Rational> sum;
  for (auto& [radicand, c] : bigTerms()) sum.emplace(radicand, std::move(c));
  for (const auto& [radicand, c] : other.bigTerms()) {
    Rational& total = sum[radicand];
    if (sign > 0) total += c;
    else total -= c;
    if (total == 0) sum.erase(radicand);
  }
  assign(BigTerms(sum.begin(), sum.end()));
  return *this;
}

SquareRootSum& SquareRootSum::operator+=(const SquareRootSum& other) { return addTimes(other, 1); }
SquareRootSum& SquareRootSum::operator-=(const SquareRootSum& other) { return addTimes(other, -1); }

SquareRootSum operator*(const SquareRootSum& a, const SquareRootSum& b) {
  SquareRootSum product;
  for (const auto& [x, c] : a.terms())
    for (const auto& [y, d] : b.terms()) {
      // Both square-free: √x·√y = g·√(x/g · y/g) with g = gcd(x, y).
      const long long g = std::gcd(x, y);
      product.add(c * d * g, (x / g) * (y / g));
    }
  return product;
}

bool SquareRootSum::isRational() const {
  const std::size_t n = small_.size() + big_.size();
  return n == 0 || (n == 1 && (big_.empty() ? small_.front().radicand : big_.front().first) == 1);
}

Rational SquareRootSum::rational() const {
  if (!isRational()) throw std::logic_error("not a rational value");
  if (!big_.empty()) return big_.front().second;
  return small_.empty() ? Rational(0) : Rational(small_.front().numerator, small_.front().denominator);
}

int SquareRootSum::sign() const {
  if (!isRational()) throw std::logic_error("not a rational value");
  if (!big_.empty()) return big_.front().second < 0 ? -1 : 1;
  return small_.empty() ? 0 : small_.front().numerator < 0 ? -1 : 1;
}

std::vector<std::pair<long long, Rational>> SquareRootSum::terms() const { return bigTerms(); }

int compare(const SquareRootSum& a, const SquareRootSum& b) {
  const SquareRootSum difference = a - b;
  if (difference.isRational()) return difference.sign();
  // Distinct square roots are independent over the rationals: a difference
  // with an irrational term is not zero, only perhaps too small to see.
  const auto [sum, size] = difference.approximateAndSize();
  if (std::abs(sum) > 2 * roundingMargin(size) + 1e-300) return sum < 0 ? -1 : 1;
  const std::vector<std::pair<long long, Rational>> terms = difference.terms();
  spendExactWork(1);
  if (const int sign = floatingSign(terms, Precise(std::numeric_limits<Precise>::epsilon()))) return sign;
  spendExactWork(16);
  if (const int sign = floatingSign(terms, VeryPrecise(std::numeric_limits<VeryPrecise>::epsilon()))) return sign;
  throw ArithmeticError(ArithmeticError::Kind::Overflow,
                        "two values of Balaban's J differ by less than 10^-990: too close to order them here");
}

SquareRootSum& SquareRootSum::operator*=(const Rational& factor) {
  if (factor == 0) {
    small_.clear();
    big_.clear();
    return *this;
  }
  if (big_.empty()) {
    if (const std::optional<Term> f = smallTerm(1, factor)) {
      std::vector<Term> scaled;
      for (const Term& t : small_) {
        const std::optional<Term> product = productTerm(t.radicand, t.numerator, t.denominator, f->numerator, f->denominator);
        if (!product) break;
        scaled.push_back(*product);
      }
      if (scaled.size() == small_.size()) {
        small_ = std::move(scaled);
        return *this;
      }
    }
  }
  BigTerms terms = bigTerms();
  for (auto& [radicand, c] : terms) c *= factor;
  assign(std::move(terms));
  return *this;
}

double SquareRootSum::approximate() const { return approximateAndSize().first; }

std::pair<double, double> SquareRootSum::approximateAndSize() const {
  double sum = 0, size = 0;
  const auto add = [&](double term) {
    sum += term;
    size += std::abs(term);
  };
  for (const Term& t : small_)
    add(static_cast<double>(t.numerator) / static_cast<double>(t.denominator) * std::sqrt(static_cast<double>(t.radicand)));
  for (const auto& [radicand, c] : big_) add(c.convert_to<double>() * std::sqrt(static_cast<double>(radicand)));
  return {sum, size};
}

std::size_t SquareRootSum::hash() const {
  std::size_t hash = 0;
  const auto mix = [&hash](std::size_t x) { hash = (hash ^ x) * 0x100000001b3u; };
  for (const Term& t : small_) {
    mix(std::hash<long long>{}(t.radicand));
    mix(std::hash<long long>{}(t.numerator));
    mix(std::hash<long long>{}(t.denominator));
  }
  for (const auto& [radicand, c] : big_) {
    mix(std::hash<long long>{}(radicand));
    mix(std::hash<Rational>{}(c));
  }
  return hash;
}

std::string SquareRootSum::decimal(int digits) const {
  digits = std::clamp(digits, 0, 60);
  const BigInt scale = pow(BigInt(10), static_cast<unsigned>(digits));
  if (isRational()) {
    const Rational value = rational();
    const Rational scaled = abs(value) * scale + Rational(1, 2);
    return decimalText(numerator(scaled) / denominator(scaled), value < 0, digits);
  }
  // Irrational, so never exactly halfway: double decides unless its error
  // reaches a halfway point or a whole unit.
  if (digits <= 9) {
    const auto [sum, magnitude] = approximateAndSize();
    const double scaled = std::abs(sum) * std::pow(10.0, digits);
    const double error = roundingMargin(magnitude) * std::pow(10.0, digits);
    const double below = std::floor(scaled), part = scaled - below;
    if (scaled < 0x1p50 && std::abs(part - 0.5) > error && part > error && 1 - part > error)
      return decimalText(BigInt(static_cast<long long>(part < 0.5 ? below : below + 1)), sum < 0, digits);
  }
  Precise value = 0;
  for (const auto& [radicand, c] : terms())
    value += Precise(numerator(c)) / Precise(denominator(c)) * sqrt(Precise(radicand));
  const Precise scaled = abs(value) * Precise(scale);
  return decimalText(static_cast<BigInt>(floor(scaled + Precise(0.5))), value < 0, digits);
}

// ------------------------------------------------------------ the indices

namespace {

std::string fraction(const Rational& value) {
  return denominator(value) == 1 ? numerator(value).str() : numerator(value).str() + "/" + denominator(value).str();
}

// A molecule is a ring of decorations: ring carbon i with its thorns, whose
// carbons lie at depths a from it. Two carbons of different decorations are
// a + d_C(i, j) + b apart (d_C the distance round the ring), so every sum
// over pairs splits into sums inside each decoration plus terms in a few
// totals of each (carbons, Σ a, Σ a², Σ degree, …) over pairs of ring
// positions. A decoration's own numbers are worked out once, from a
// breadth-first search of its few carbons.
// Two carbons of one decoration (two butyls) lie at most 8 apart.
constexpr std::size_t kLongestInside = 8;

struct Decoration {
  int carbons = 0;
  std::vector<int> depth, degree;        // carbon 0 the ring carbon (its two ring bonds counted)
  std::vector<long long> innerSum;       // distances to the decoration's other carbons
  std::vector<int> innerFar;             // the farthest of them
  std::vector<std::pair<int, int>> bonds;  // (nearer the ring, farther), every bond of the decoration
  std::vector<int> beyond;               // carbons on the far side of each bond
  long long depthSum = 0, depthSquares = 0, degreeSum = 0, degreeDepth = 0;
  long long wiener = 0, squares = 0, degreeDistance = 0, gutman = 0;  // over pairs inside
  std::array<long long, kLongestInside + 1> pairsAt{};                  // inside, by distance
  std::array<int, 5> atDepth{};
  int deepest = 0;
};

Decoration decorationOf(const RingVertex& vertex) {
  Decoration d;
  std::vector<int> parent = {-1};
  for (int slot = 0; slot < 2; ++slot) {
    if (vertex.thorn(slot) == 0) continue;
    const ThornKind& kind = thornKind(vertex.thorn(slot));
    const int first = static_cast<int>(parent.size());
    for (int c = 0; c < kind.carbons; ++c) {
      const int p = kind.parent[static_cast<std::size_t>(c)];
      parent.push_back(p < 0 ? 0 : first + p);
    }
  }
  const auto n = parent.size();
  d.carbons = static_cast<int>(n);
  d.depth.assign(n, 0);
  d.degree.assign(n, 0);
  d.degree[0] = 2;
  std::vector<std::vector<int>> next(n);
  for (std::size_t c = 1; c < n; ++c) {
    const auto p = static_cast<std::size_t>(parent[c]);
    d.depth[c] = d.depth[p] + 1;
    ++d.degree[c];
    ++d.degree[p];
    next[c].push_back(static_cast<int>(p));
    next[p].push_back(static_cast<int>(c));
    d.bonds.emplace_back(static_cast<int>(p), static_cast<int>(c));
  }
  // Carbons beyond each bond: the child's subtree (parents come before children).
  std::vector<int> subtree(n, 1);
  for (std::size_t c = n; c-- > 1;) subtree[static_cast<std::size_t>(parent[c])] += subtree[c];
  for (const auto& [p, c] : d.bonds) d.beyond.push_back(subtree[static_cast<std::size_t>(c)]);
  // Distances inside, by breadth-first search from each carbon.
  d.innerSum.assign(n, 0);
  d.innerFar.assign(n, 0);
  for (std::size_t source = 0; source < n; ++source) {
    std::vector<int> far(n, -1), queue = {static_cast<int>(source)};
    far[source] = 0;
    for (std::size_t head = 0; head < queue.size(); ++head)
      for (const int w : next[static_cast<std::size_t>(queue[head])])
        if (far[static_cast<std::size_t>(w)] < 0) {
          far[static_cast<std::size_t>(w)] = far[static_cast<std::size_t>(queue[head])] + 1;
          queue.push_back(w);
        }
    for (std::size_t t = 0; t < n; ++t) {
      const long long dist = far[t];
      d.innerSum[source] += dist;
      d.innerFar[source] = std::max(d.innerFar[source], far[t]);
      if (t <= source) continue;
      d.wiener += dist;
      d.squares += dist * dist;
      d.degreeDistance += (d.degree[source] + d.degree[t]) * dist;
      d.gutman += static_cast<long long>(d.degree[source]) * d.degree[t] * dist;
      ++d.pairsAt[static_cast<std::size_t>(dist)];
    }
  }
  for (std::size_t c = 0; c < n; ++c) {
    d.depthSum += d.depth[c];
    d.depthSquares += d.depth[c] * d.depth[c];
    d.degreeSum += d.degree[c];
    d.degreeDepth += static_cast<long long>(d.degree[c]) * d.depth[c];
    ++d.atDepth[static_cast<std::size_t>(d.depth[c])];
    d.deepest = std::max(d.deepest, d.depth[c]);
  }
  return d;
}

// Σ pairsAt[d] / d: over the common denominator lcm(1 … d) in whole numbers
// while the sum fits in 64 bits (diameters up to 36, at most 5,050 pairs at
// one distance); one fraction made at the end.
Rational hararySum(const std::vector<long long>& pairsAt) {
  std::size_t diameter = 0;
  for (std::size_t d = 1; d < pairsAt.size(); ++d)
    if (pairsAt[d] != 0) diameter = d;
  if (diameter <= 36) {
    long long common = 1;
    for (long long d = 2; d <= static_cast<long long>(diameter); ++d) common = std::lcm(common, d);
    long long numerator = 0;
    for (std::size_t d = 1; d <= diameter; ++d) numerator += pairsAt[d] * (common / static_cast<long long>(d));
    return Rational(numerator, common);
  }
  Rational sum = 0;
  for (std::size_t d = 1; d <= diameter; ++d)
    if (pairsAt[d] != 0) sum += Rational(pairsAt[d], static_cast<long long>(d));
  return sum;
}

// Breadth-first distances from every vertex.
std::vector<std::vector<int>> distanceMatrix(const MoleculeGraph& graph) {
  const std::size_t n = graph.adjacency.size();
  std::vector<std::vector<int>> distance(n, std::vector<int>(n, -1));
  for (std::size_t source = 0; source < n; ++source) {
    std::vector<int>& row = distance[source];
    std::deque<int> queue{static_cast<int>(source)};
    row[source] = 0;
    while (!queue.empty()) {
      const int u = queue.front();
      queue.pop_front();
      for (const int v : graph.adjacency[static_cast<std::size_t>(u)])
        if (row[static_cast<std::size_t>(v)] < 0) {
          row[static_cast<std::size_t>(v)] = row[static_cast<std::size_t>(u)] + 1;
          queue.push_back(v);
        }
    }
  }
  return distance;
}

// Every decoration, by its two thorn kinds.
const Decoration& decoration(const RingVertex& vertex) {
  static const std::vector<Decoration> table = [] {
    std::vector<Decoration> all;
    for (int a = 0; a <= kThornKinds; ++a)
      for (int b = 0; b <= kThornKinds; ++b) all.push_back(a == 0 && b != 0 ? Decoration{} : decorationOf(RingVertex(a, b)));
    return all;
  }();
  return table[static_cast<std::size_t>(vertex.thorn(0) * (kThornKinds + 1) + vertex.thorn(1))];
}

}  // namespace

const std::vector<DistanceIndex>& distanceIndices() {
  using V = const DistanceValues&;
  static const std::vector<DistanceIndex> table = {
      {.word = "wiener", .name = "Wiener index", .formula = "Σ d(u,v) over pairs",
       .whole = [](V v) { return v.wiener; }},
      {.word = "hyper-wiener", .name = "hyper-Wiener index", .formula = "½ Σ (d + d²) over pairs",
       .whole = [](V v) { return v.hyperWiener; }},
      {.word = "szeged", .name = "Szeged index", .formula = "Σ nu·nv over bonds", .parts = kBondSums,
       .whole = [](V v) { return v.szeged; }},
      {.word = "pi", .name = "PI index", .formula = "Σ (nu + nv) over bonds", .parts = kBondSums,
       .whole = [](V v) { return v.pi; }},
      {.word = "mostar", .name = "Mostar index", .formula = "Σ |nu − nv| over bonds", .parts = kBondSums,
       .whole = [](V v) { return v.mostar; }},
      {.word = "degree-distance", .name = "degree distance", .formula = "Σ (du + dv)·d(u,v) over pairs",
       .whole = [](V v) { return v.degreeDistance; }},
      {.word = "gutman", .name = "Gutman index", .formula = "Σ du·dv·d(u,v) over pairs",
       .whole = [](V v) { return v.gutman; }},
      {.word = "harary", .name = "Harary index", .formula = "Σ 1/d(u,v) over pairs",
       .parts = kHarary, .fraction = [](V v) { return v.harary; }, .number = false},
      {.word = "balaban-j", .name = "Balaban J index", .formula = "m/(μ + 1)·Σ (D(u)·D(v))^(-1/2) over bonds",
       .parts = kBalabanJ, .roots = [](V v) { return v.balabanJ; }},
      {.word = "eccentric-connectivity", .name = "eccentric connectivity index", .formula = "Σ du·ecc(u) over vertices",
       .whole = [](V v) { return v.eccentricConnectivity; }},
  };
  return table;
}

DecorationSums decorationSums(const RingVertex& vertex) {
  const Decoration& d = decoration(vertex);
  return {d.carbons, d.wiener, d.depthSum};
}

SquareRootSum DistanceIndex::value(const DistanceValues& values) const {
  if (whole) return Rational(whole(values));
  if (fraction) return fraction(values);
  return roots(values);
}

std::string DistanceIndex::text(const DistanceValues& values) const {
  if (whole) return std::to_string(whole(values));
  if (fraction) return ::thornring::fraction(fraction(values));
  return roots(values).decimal(6);
}

const DistanceIndex* findDistanceIndex(std::string_view word) {
  for (const DistanceIndex& index : distanceIndices())
    if (index.word == word) return &index;
  return nullptr;
}

std::string distanceValueText(const SquareRootSum& value, int digits) {
  if (!value.isRational()) return value.decimal(digits);
  const Rational r = value.rational();
  if (denominator(r) == 1) return numerator(r).str();
  return fraction(r) + " = " + value.decimal(digits);
}

DistanceValues distanceValues(const Molecule& molecule, unsigned parts) {
  return measureDistances(molecule.ring(), parts).values;
}

DistanceMeasurement measureDistances(const Molecule& molecule, unsigned parts) {
  return measureDistances(molecule.ring(), parts);
}

DistanceMeasurement measureDistances(std::span<const RingVertex> word, unsigned parts) {
  const int k = static_cast<int>(word.size());
  thread_local std::vector<const Decoration*> ring;
  ring.clear();
  long long v = 0, depthTotal = 0;
  for (const RingVertex& vertex : word) {
    ring.push_back(&decoration(vertex));
    v += ring.back()->carbons;
    depthTotal += ring.back()->depthSum;
  }
  const auto at = [](int i) { return static_cast<std::size_t>(i); };
  const auto roundDistance = [k](int i, int j) { return std::min(std::abs(i - j), k - std::abs(i - j)); };

  DistanceMeasurement out;
  DistanceValues& values = out.values;
  long long squares = 0;
  thread_local std::vector<long long> pairsAt;
  // Room for every distance in the molecule and inside any decoration.
  pairsAt.assign(std::max(static_cast<std::size_t>(v) + 1, kLongestInside + 1), 0);
  // Per ring position: Σ_j s_j·d_C(i, j), and the farthest any other decoration's carbon lies.
  thread_local std::vector<long long> massDistance;
  thread_local std::vector<int> farRing;
  massDistance.assign(at(k), 0);
  farRing.assign(at(k), 0);
  // Each part only where asked for: a scan of millions measures one index.
  const bool pairSums = parts & kPairSums, harary = parts & kHarary;
  const bool distanceSums = pairSums || (parts & (kBalabanJ | kBalabanJRough));
  for (int i = 0; i < k; ++i) {
    const Decoration& x = *ring[at(i)];
    if (harary)
      for (std::size_t dist = 1; dist < x.pairsAt.size(); ++dist) pairsAt[dist] += x.pairsAt[dist];
    if (pairSums) {
      values.wiener += x.wiener;
      squares += x.squares;
      values.degreeDistance += x.degreeDistance;
      values.gutman += x.gutman;
    }
    for (int j = i + 1; j < k; ++j) {
      const Decoration& y = *ring[at(j)];
      const long long c = roundDistance(i, j), sx = x.carbons, sy = y.carbons;
      massDistance[at(i)] += sy * c;
      massDistance[at(j)] += sx * c;
      if (harary)
        for (int a = 0; a <= x.deepest; ++a)
          for (int b = 0; b <= y.deepest; ++b)
            pairsAt[at(a + b) + static_cast<std::size_t>(c)] +=
                static_cast<long long>(x.atDepth[at(a)]) * y.atDepth[at(b)];
      if (!pairSums) continue;
      const long long cross = sx * sy * c + x.depthSum * sy + y.depthSum * sx;  // Σ (a + c + b) over the pairs
      values.wiener += cross;
      squares += sy * x.depthSquares + sx * y.depthSquares + c * c * sx * sy + 2 * x.depthSum * y.depthSum +
                 2 * c * (x.depthSum * sy + y.depthSum * sx);
      values.degreeDistance += x.degreeDepth * sy + c * x.degreeSum * sy + x.degreeSum * y.depthSum +
                               y.degreeDepth * sx + c * y.degreeSum * sx + y.degreeSum * x.depthSum;
      values.gutman += x.degreeDepth * y.degreeSum + c * x.degreeSum * y.degreeSum + x.degreeSum * y.degreeDepth;
      farRing[at(i)] = std::max(farRing[at(i)], static_cast<int>(c) + y.deepest);
      farRing[at(j)] = std::max(farRing[at(j)], static_cast<int>(c) + x.deepest);
    }
  }
  values.hyperWiener = (values.wiener + squares) / 2;
  if (harary) values.harary = hararySum(pairsAt);

  // D(u) of every carbon, and eccentricities.
  thread_local std::vector<std::vector<long long>> distanceSum;
  if (distanceSum.size() < at(k)) distanceSum.resize(at(k));
  for (int i = 0; i < k && distanceSums; ++i) {
    const Decoration& x = *ring[at(i)];
    auto& sums = distanceSum[at(i)];
    sums.assign(at(x.carbons), 0);
    for (int c = 0; c < x.carbons; ++c) {
      const long long a = x.depth[at(c)];
      sums[at(c)] = x.innerSum[at(c)] + (depthTotal - x.depthSum) + a * (v - x.carbons) + massDistance[at(i)];
      if (!pairSums) continue;
      const int eccentricity = std::max(x.innerFar[at(c)], static_cast<int>(a) + farRing[at(i)]);
      values.eccentricConnectivity += static_cast<long long>(x.degree[at(c)]) * eccentricity;
    }
  }

  if (parts & kBondSums) {
    // A bond inside a decoration cuts off the carbons beyond it.
    for (int i = 0; i < k; ++i) {
      const Decoration& x = *ring[at(i)];
      for (const int b : x.beyond) {
        values.szeged += b * (v - b);
        values.pi += v;
        values.mostar += std::llabs(v - 2 * b);
      }
    }
    // Ring bond (i, i + 1): the h = ⌊k/2⌋ positions i, i − 1, … are nearer i,
    // the h positions i + 1, i + 2, … nearer i + 1 (for odd k the one opposite is neither).
    const int h = k / 2;
    for (int i = 0; i < k; ++i) {
      long long nearI = 0, nearNext = 0;
      for (int t = 0; t < h; ++t) {
        nearI += ring[at(((i - t) % k + k) % k)]->carbons;
        nearNext += ring[at((i + 1 + t) % k)]->carbons;
      }
      values.szeged += nearI * nearNext;
      values.pi += nearI + nearNext;
      values.mostar += std::llabs(nearI - nearNext);
    }
  }
  if (parts & kBalabanJRough) {
    double sum = 0;
    for (int i = 0; i < k; ++i) {
      const auto& sums = distanceSum[at(i)];
      sum += 1 / std::sqrt(static_cast<double>(sums[0]) * static_cast<double>(distanceSum[at((i + 1) % k)][0]));
      for (const auto& [p, c] : ring[at(i)]->bonds)
        sum += 1 / std::sqrt(static_cast<double>(sums[at(p)]) * static_cast<double>(sums[at(c)]));
    }
    out.balabanJRough = sum * static_cast<double>(v) / 2;
  }
  if (!(parts & kBalabanJ)) return out;
  // Each bond adds 1/√P = √r/(f·r) for P = D(u)·D(v) = f²·r, r square-free,
  // split from the splits of D(u) and D(v). Bonds sharing r are summed as
  // fractions in 64 bits, while those fit: J = v/2 · Σ.
  thread_local std::vector<std::pair<long long, long long>> roots;  // (r, f)
  roots.clear();
  const auto addBond = [](long long du, long long dv) {
    const SquareSplit a = splitDistanceSum(du), b = splitDistanceSum(dv);
    const auto g = static_cast<long long>(gcd64(static_cast<unsigned long long>(a.squareFree), static_cast<unsigned long long>(b.squareFree)));
    roots.emplace_back((a.squareFree / g) * (b.squareFree / g), a.square * b.square * g);
  };
  for (int i = 0; i < k; ++i) {
    addBond(distanceSum[at(i)][0], distanceSum[at((i + 1) % k)][0]);
    const Decoration& x = *ring[at(i)];
    for (const auto& [p, c] : x.bonds) addBond(distanceSum[at(i)][at(p)], distanceSum[at(i)][at(c)]);
  }
  std::sort(roots.begin(), roots.end());
  const long long bonds = v;  // one ring: as many bonds as carbons
  std::vector<SquareRootSum::Term> terms;
  terms.reserve(roots.size());
  bool fits = true;
  for (std::size_t first = 0; first < roots.size() && fits;) {
    const long long r = roots[first].first;
    std::optional<SquareRootSum::Term> sum = SquareRootSum::Term{r, 0, 1};  // Σ 1/f
    for (; first < roots.size() && roots[first].first == r && sum; ++first)
      sum = sumTerm(r, sum->numerator, sum->denominator, 1, roots[first].second);
    const long long g = static_cast<long long>(gcd64(static_cast<unsigned long long>(bonds), static_cast<unsigned long long>(2 * r)));
    if (sum) sum = productTerm(r, sum->numerator, sum->denominator, bonds / g, 2 * r / g);  // bonds/(2r) · Σ 1/f
    fits = sum.has_value();
    if (fits) terms.push_back(*sum);
  }
  if (fits) {
    values.balabanJ = SquareRootSum::ofReducedTerms(std::move(terms));
  } else {
    for (const auto& [r, f] : roots) values.balabanJ.add(Rational(bonds, 2 * r) / f, r);
  }
  return out;
}

DistanceValues distanceValuesOfGraph(const Molecule& molecule) {
  const MoleculeGraph graph = molecule.graph();
  const std::vector<std::vector<int>> d = distanceMatrix(graph);
  const std::size_t n = d.size();
  const auto degree = [&](std::size_t u) { return static_cast<long long>(graph.adjacency[u].size()); };

  DistanceValues values;
  std::vector<long long> distanceSum(n, 0);
  std::vector<long long> pairsAt(n, 0);  // pairs at each distance: Harary's fraction summed once per distance
  for (std::size_t u = 0; u < n; ++u) {
    int eccentricity = 0;
    for (std::size_t v = 0; v < n; ++v) {
      distanceSum[u] += d[u][v];
      eccentricity = std::max(eccentricity, d[u][v]);
    }
    values.eccentricConnectivity += degree(u) * eccentricity;
    for (std::size_t v = u + 1; v < n; ++v) {
      const long long duv = d[u][v];
      values.wiener += duv;
      values.hyperWiener += (duv + duv * duv) / 2;  // d + d² is even
      values.degreeDistance += (degree(u) + degree(v)) * duv;
      values.gutman += degree(u) * degree(v) * duv;
      ++pairsAt[static_cast<std::size_t>(duv)];
    }
  }
  for (std::size_t distance = 1; distance < n; ++distance)
    if (pairsAt[distance] != 0) values.harary += Rational(pairsAt[distance], static_cast<long long>(distance));

  for (const auto& [a, b] : graph.edges) {
    const auto u = static_cast<std::size_t>(a), v = static_cast<std::size_t>(b);
    long long nearerU = 0, nearerV = 0;
    for (std::size_t w = 0; w < n; ++w) {
      nearerU += d[u][w] < d[v][w];
      nearerV += d[v][w] < d[u][w];
    }
    values.szeged += nearerU * nearerV;
    values.pi += nearerU + nearerV;
    values.mostar += std::llabs(nearerU - nearerV);
    // 1/√P = √P / P
    const long long product = distanceSum[u] * distanceSum[v];
    values.balabanJ.add(Rational(1, product), product);
  }
  const long long bonds = static_cast<long long>(graph.edges.size());
  const long long cycles = bonds - static_cast<long long>(n) + 1;
  values.balabanJ *= Rational(bonds, cycles + 1);
  return values;
}

}  // namespace thornring
