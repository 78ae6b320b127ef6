#include "molecule/distance_index.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <stdexcept>

#include <boost/multiprecision/cpp_bin_float.hpp>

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

SquareSplit splitSquare(long long n) {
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
  using Float = boost::multiprecision::number<boost::multiprecision::cpp_bin_float<100>>;
  Float value = 0;
  for (const auto& [radicand, c] : terms_)
    value += Float(numerator(c)) / Float(denominator(c)) * sqrt(Float(radicand));
  const Float scaled = abs(value) * Float(scale);
  return decimalText(static_cast<BigInt>(floor(scaled + Float(0.5))), value < 0, digits);
}

// ------------------------------------------------------------ the indices

namespace {

std::string whole(long long value) { return std::to_string(value); }

std::string fraction(const Rational& value) {
  return denominator(value) == 1 ? numerator(value).str() : numerator(value).str() + "/" + denominator(value).str();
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

}  // namespace

const std::vector<DistanceIndex>& distanceIndices() {
  static const std::vector<DistanceIndex> table = {
      {"wiener", "Wiener index", "Σ d(u,v) over pairs", [](const DistanceValues& v) { return whole(v.wiener); }},
      {"hyper-wiener", "hyper-Wiener index", "½ Σ (d + d²) over pairs",
       [](const DistanceValues& v) { return whole(v.hyperWiener); }},
      {"szeged", "Szeged index", "Σ nu·nv over bonds", [](const DistanceValues& v) { return whole(v.szeged); }},
      {"pi", "PI index", "Σ (nu + nv) over bonds", [](const DistanceValues& v) { return whole(v.pi); }},
      {"mostar", "Mostar index", "Σ |nu − nv| over bonds", [](const DistanceValues& v) { return whole(v.mostar); }},
      {"degree-distance", "degree distance", "Σ (du + dv)·d(u,v) over pairs",
       [](const DistanceValues& v) { return whole(v.degreeDistance); }},
      {"gutman", "Gutman index", "Σ du·dv·d(u,v) over pairs", [](const DistanceValues& v) { return whole(v.gutman); }},
      {"harary", "Harary index", "Σ 1/d(u,v) over pairs", [](const DistanceValues& v) { return fraction(v.harary); },
       false},
      {"balaban-j", "Balaban J index", "m/(μ + 1)·Σ (D(u)·D(v))^(-1/2) over bonds",
       [](const DistanceValues& v) { return v.balabanJ.decimal(6); }},
      {"eccentric-connectivity", "eccentric connectivity index", "Σ du·ecc(u) over vertices",
       [](const DistanceValues& v) { return whole(v.eccentricConnectivity); }},
  };
  return table;
}

DistanceValues distanceValues(const Molecule& molecule) {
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
