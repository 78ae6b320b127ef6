#include "molecule/distance_index.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <cstdlib>
#include <limits>
#include <numeric>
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

using Precise = boost::multiprecision::number<boost::multiprecision::cpp_bin_float<100>>;
using VeryPrecise = boost::multiprecision::number<boost::multiprecision::cpp_bin_float<1000>>;

// The sign of Σ c·√r in a floating type: 0 when its error (a few units of
// the last place of every term) could reach zero.
template <typename Float>
int floatingSign(const std::map<long long, Rational>& terms, const Float& ulp) {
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

// |units| written with `digits` decimals, "-" before a nonzero negative.
std::string decimalText(const BigInt& units, bool negative, int digits) {
  std::string text = units.str();
  if (static_cast<int>(text.size()) <= digits) text.insert(0, static_cast<std::size_t>(digits) + 1 - text.size(), '0');
  if (digits > 0) text.insert(text.size() - static_cast<std::size_t>(digits), ".");
  return (negative && units != 0 ? "-" : "") + text;
}

}  // namespace

void SquareRootSum::add(const Rational& coefficient, long long radicand) {
  if (radicand < 1 || radicand > 1'000'000'000'000'000'000LL) throw std::invalid_argument("radicand out of range");
  if (coefficient == 0) return;
  const SquareSplit split = splitSquare(radicand);
  Rational& c = terms_[split.squareFree];
  c += coefficient * split.square;
  if (c == 0) terms_.erase(split.squareFree);
}

SquareRootSum::SquareRootSum(const Rational& value) {
  if (value != 0) terms_[1] = value;
}

SquareRootSum& SquareRootSum::operator+=(const SquareRootSum& other) {
  for (const auto& [radicand, c] : other.terms_) {
    Rational& sum = terms_[radicand];
    sum += c;
    if (sum == 0) terms_.erase(radicand);
  }
  return *this;
}

SquareRootSum& SquareRootSum::operator-=(const SquareRootSum& other) {
  for (const auto& [radicand, c] : other.terms_) {
    Rational& sum = terms_[radicand];
    sum -= c;
    if (sum == 0) terms_.erase(radicand);
  }
  return *this;
}

SquareRootSum operator*(const SquareRootSum& a, const SquareRootSum& b) {
  SquareRootSum product;
  for (const auto& [x, c] : a.terms_)
    for (const auto& [y, d] : b.terms_) {
      // Both square-free: √x·√y = g·√(x/g · y/g) with g = gcd(x, y).
      const long long g = std::gcd(x, y);
      product.add(c * d * g, (x / g) * (y / g));
    }
  return product;
}

Rational SquareRootSum::rational() const {
  if (!isRational()) throw std::logic_error("not a rational value");
  return terms_.empty() ? Rational(0) : terms_.begin()->second;
}

int compare(const SquareRootSum& a, const SquareRootSum& b) {
  const SquareRootSum difference = a - b;
  if (difference.isRational()) {
    const Rational r = difference.rational();
    return r < 0 ? -1 : r > 0 ? 1 : 0;
  }
  // Distinct square roots are independent over the rationals: a difference
  // with an irrational term is not zero, only perhaps too small to see.
  double sum = 0, magnitude = 0;
  for (const auto& [radicand, c] : difference.terms()) {
    const double term = c.convert_to<double>() * std::sqrt(static_cast<double>(radicand));
    sum += term;
    magnitude += std::abs(term);
  }
  if (std::abs(sum) > 2 * roundingMargin(magnitude) + 1e-300) return sum < 0 ? -1 : 1;
  spendExactWork(1);
  if (const int sign = floatingSign(difference.terms(), Precise(std::numeric_limits<Precise>::epsilon()))) return sign;
  spendExactWork(16);
  if (const int sign = floatingSign(difference.terms(), VeryPrecise(std::numeric_limits<VeryPrecise>::epsilon())))
    return sign;
  throw ArithmeticError(ArithmeticError::Kind::Overflow,
                        "two values of Balaban's J differ by less than 10^-990: too close to order them here");
}

SquareRootSum& SquareRootSum::operator*=(const Rational& factor) {
  if (factor == 0) terms_.clear();
  for (auto& [radicand, c] : terms_) c *= factor;
  return *this;
}

double SquareRootSum::approximate() const {
  double sum = 0;
  for (const auto& [radicand, c] : terms_) sum += c.convert_to<double>() * std::sqrt(static_cast<double>(radicand));
  return sum;
}

std::string SquareRootSum::decimal(int digits) const {
  digits = std::clamp(digits, 0, 60);
  const BigInt scale = pow(BigInt(10), static_cast<unsigned>(digits));
  if (terms_.empty() || (terms_.size() == 1 && terms_.begin()->first == 1)) {
    const Rational value = terms_.empty() ? Rational(0) : terms_.begin()->second;
    const Rational scaled = abs(value) * scale + Rational(1, 2);
    return decimalText(numerator(scaled) / denominator(scaled), value < 0, digits);
  }
  // Irrational, so never exactly halfway: double decides unless its error
  // reaches a halfway point or a whole unit.
  if (digits <= 9) {
    double sum = 0, magnitude = 0;
    for (const auto& [radicand, c] : terms_) {
      const double term = c.convert_to<double>() * std::sqrt(static_cast<double>(radicand));
      sum += term;
      magnitude += std::abs(term);
    }
    const double scaled = std::abs(sum) * std::pow(10.0, digits);
    const double error = roundingMargin(magnitude) * std::pow(10.0, digits);
    const double below = std::floor(scaled), part = scaled - below;
    if (scaled < 0x1p50 && std::abs(part - 0.5) > error && part > error && 1 - part > error)
      return decimalText(BigInt(static_cast<long long>(part < 0.5 ? below : below + 1)), sum < 0, digits);
  }
  Precise value = 0;
  for (const auto& [radicand, c] : terms_)
    value += Precise(numerator(c)) / Precise(denominator(c)) * sqrt(Precise(radicand));
  const Precise scaled = abs(value) * Precise(scale);
  return decimalText(static_cast<BigInt>(floor(scaled + Precise(0.5))), value < 0, digits);
}

// ------------------------------------------------------------ the indices

namespace {

std::string fraction(const Rational& value) {
  return denominator(value) == 1 ? numerator(value).str() : numerator(value).str() + "/" + denominator(value).str();
}

// The carbon graph as fixed rows of at most four neighbours, and the
// distances between all its carbons: kept per thread and reused, since a
// search may measure millions of molecules.
struct FlatGraph {
  int n = 0;
  std::vector<std::array<int, 4>> neighbours;
  std::vector<int> degree;
  std::vector<std::pair<int, int>> edges;
  std::vector<int> distance;  // n × n
  std::vector<int> queue;

  void reset() {
    n = 0;
    neighbours.clear();
    degree.clear();
    edges.clear();
  }
  int add() {
    neighbours.push_back({});
    degree.push_back(0);
    return n++;
  }
  void connect(int a, int b) {
    neighbours[static_cast<std::size_t>(a)][static_cast<std::size_t>(degree[static_cast<std::size_t>(a)]++)] = b;
    neighbours[static_cast<std::size_t>(b)][static_cast<std::size_t>(degree[static_cast<std::size_t>(b)]++)] = a;
    edges.emplace_back(a, b);
  }
  int d(int u, int v) const { return distance[static_cast<std::size_t>(u * n + v)]; }
};

void buildGraph(const Molecule& molecule, FlatGraph& g) {
  g.reset();
  const int k = molecule.ringSize();
  for (int i = 0; i < k; ++i) g.add();
  for (int i = 0; i < k; ++i) g.connect(i, (i + 1) % k);
  for (int i = 0; i < k; ++i)
    for (int slot = 0; slot < 2; ++slot) {
      const int number = molecule.ring()[static_cast<std::size_t>(i)].thorn(slot);
      if (number == 0) continue;
      const ThornKind& kind = thornKind(number);
      const int first = g.n;
      for (int c = 0; c < kind.carbons; ++c) g.add();
      for (int c = 0; c < kind.carbons; ++c) {
        const int parent = kind.parent[static_cast<std::size_t>(c)];
        g.connect(parent < 0 ? i : first + parent, first + c);
      }
    }
}

// Breadth-first distances from every carbon.
void measureDistances(FlatGraph& g) {
  const auto n = static_cast<std::size_t>(g.n);
  g.distance.assign(n * n, -1);
  g.queue.resize(n);
  for (std::size_t source = 0; source < n; ++source) {
    int* row = g.distance.data() + source * n;
    std::size_t head = 0, tail = 0;
    g.queue[tail++] = static_cast<int>(source);
    row[source] = 0;
    while (head < tail) {
      const auto u = static_cast<std::size_t>(g.queue[head++]);
      for (int i = 0; i < g.degree[u]; ++i) {
        const auto v = static_cast<std::size_t>(g.neighbours[u][static_cast<std::size_t>(i)]);
        if (row[v] < 0) {
          row[v] = row[u] + 1;
          g.queue[tail++] = static_cast<int>(v);
        }
      }
    }
  }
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
  thread_local FlatGraph g;
  buildGraph(molecule, g);
  measureDistances(g);
  const int n = g.n;

  DistanceValues values;
  thread_local std::vector<long long> distanceSum, pairsAt;
  distanceSum.assign(static_cast<std::size_t>(n), 0);
  pairsAt.assign(static_cast<std::size_t>(n), 0);  // pairs at each distance: Harary's fraction summed once per distance
  for (int u = 0; u < n; ++u) {
    int eccentricity = 0;
    const long long du = g.degree[static_cast<std::size_t>(u)];
    for (int v = 0; v < n; ++v) {
      distanceSum[static_cast<std::size_t>(u)] += g.d(u, v);
      eccentricity = std::max(eccentricity, g.d(u, v));
    }
    values.eccentricConnectivity += du * eccentricity;
    for (int v = u + 1; v < n; ++v) {
      const long long duv = g.d(u, v), dv = g.degree[static_cast<std::size_t>(v)];
      values.wiener += duv;
      values.hyperWiener += (duv + duv * duv) / 2;  // d + d² is even
      values.degreeDistance += (du + dv) * duv;
      values.gutman += du * dv * duv;
      ++pairsAt[static_cast<std::size_t>(duv)];
    }
  }
  if (parts & kHarary) values.harary = hararySum(pairsAt);

  if (parts & kBondSums)
    for (const auto& [u, v] : g.edges) {
      long long nearerU = 0, nearerV = 0;
      const int* rowU = g.distance.data() + static_cast<std::size_t>(u * n);
      const int* rowV = g.distance.data() + static_cast<std::size_t>(v * n);
      for (int w = 0; w < n; ++w) {
        nearerU += rowU[w] < rowV[w];
        nearerV += rowV[w] < rowU[w];
      }
      values.szeged += nearerU * nearerV;
      values.pi += nearerU + nearerV;
      values.mostar += std::llabs(nearerU - nearerV);
    }
  if (!(parts & kBalabanJ)) return values;
  for (const auto& [u, v] : g.edges) {
    // 1/√P = √P / P
    const long long product = distanceSum[static_cast<std::size_t>(u)] * distanceSum[static_cast<std::size_t>(v)];
    values.balabanJ.add(Rational(1, product), product);
  }
  const auto bonds = static_cast<long long>(g.edges.size());
  const long long cycles = bonds - n + 1;
  values.balabanJ *= Rational(bonds, cycles + 1);
  return values;
}

}  // namespace thornring
