#pragma once
// Distance-based indices of a molecule, from the breadth-first distances of
// its own carbon graph. Unlike the degree-based ones they are not fixed by
// the edge-type counts, so they are computed molecule by molecule, exactly:
// whole numbers as integers, the Harary index as a fraction and Balaban's J
// as a sum of square roots.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/radical.h"
#include "molecule/molecule.h"

namespace thornring {

// Σ c · √k over square-free k >= 1 with rational c. Square roots of distinct
// square-free numbers are linearly independent over the rationals, so two
// sums are equal exactly when their terms are. Unlike RadicalSum it takes
// any radicand: the distance sums of Balaban's J have prime factors past 31.
class SquareRootSum {
 public:
  SquareRootSum() = default;
  SquareRootSum(const Rational& value);  // NOLINT: a rational is a sum of one term

  // Adds coefficient · √radicand (radicand >= 1, any size up to 10^18).
  void add(const Rational& coefficient, long long radicand);
  SquareRootSum& operator*=(const Rational& factor);
  SquareRootSum& operator+=(const SquareRootSum& other);
  SquareRootSum& operator-=(const SquareRootSum& other);
  friend SquareRootSum operator+(SquareRootSum a, const SquareRootSum& b) { return a += b; }
  friend SquareRootSum operator-(SquareRootSum a, const SquareRootSum& b) { return a -= b; }
  // √a·√b = √(ab): radicands up to 10^18 multiply into a product up to 10^18.
  friend SquareRootSum operator*(const SquareRootSum& a, const SquareRootSum& b);

  bool isRational() const;
  Rational rational() const;  // only for isRational()
  int sign() const;           // of a rational sum: −1, 0 or 1

  // Nonzero coefficients by increasing square-free radicand.
  std::vector<std::pair<long long, Rational>> terms() const;
  double approximate() const;
  // Equal sums have equal terms, so they share this.
  std::size_t hash() const;
  // Rounded to `digits` decimals (0 … 60), half away from zero: exactly for a
  // rational sum; otherwise in double where its error cannot touch the last
  // digit, else with 100 significant digits.
  std::string decimal(int digits) const;

  // Both forms below are canonical, so equal sums are stored alike.
  friend bool operator==(const SquareRootSum&, const SquareRootSum&) = default;

  // A coefficient numerator/denominator · √radicand in lowest terms, the
  // denominator positive, both within ±(2^63 − 1).
  struct Term {
    long long radicand = 1, numerator = 0, denominator = 1;
    friend bool operator==(const Term&, const Term&) = default;
  };
  // A sum whose terms are already in lowest terms, by increasing square-free
  // radicand, none zero: how the measurement of J hands over millions of them.
  static SquareRootSum ofReducedTerms(std::vector<Term> terms);

 private:
  using BigTerms = std::vector<std::pair<long long, Rational>>;
  friend int compare(const SquareRootSum& a, const SquareRootSum& b);
  // The sum in double, and the sum of its terms' sizes (what its error scales with).
  std::pair<double, double> approximateAndSize() const;
  // The same terms, each coefficient a Rational.
  BigTerms bigTerms() const;
  // From Rational terms by increasing radicand, none zero: in 64 bits where they fit.
  void assign(BigTerms terms);
  SquareRootSum& addTimes(const SquareRootSum& other, int sign);  // this + sign · other

  // Coefficients in 64 bits while every one fits (nearly always: most of the
  // work is telling millions of J values apart); otherwise all as Rationals.
  std::vector<Term> small_;
  BigTerms big_;
};

// The sign of a - b, exactly: a nonzero difference is told from zero in
// floating point of 100, then 1000 digits (spending exact work); throws
// ArithmeticError should even that not separate it from zero.
int compare(const SquareRootSum& a, const SquareRootSum& b);

struct DistanceValues {
  long long wiener = 0;
  long long hyperWiener = 0;
  long long szeged = 0;
  long long pi = 0;
  long long mostar = 0;
  long long degreeDistance = 0;
  long long gutman = 0;
  Rational harary;
  SquareRootSum balabanJ;
  long long eccentricConnectivity = 0;

  friend bool operator==(const DistanceValues&, const DistanceValues&) = default;
};

// What a scan measures: the exact values asked for, and Balaban's J in
// floating point, good to about 10^-15 of its size (zero unless asked for).
struct DistanceMeasurement {
  DistanceValues values;
  double balabanJRough = 0;
};

// What measureDistances() measures, each only where asked for: the
// whole-number sums over pairs of carbons (the eccentricities with them), the
// Harary fraction, the sums over bonds of the carbons nearer each end,
// Balaban's J exactly or in floating point.
enum DistancePart : unsigned {
  kPairSums = 1,
  kHarary = 2,
  kBondSums = 4,
  kBalabanJ = 8,
  kBalabanJRough = 16,  // J in floating point only: a twentieth of the exact sum's work
  kEveryPart = 31
};

// A distance-based index: its word (also its key in files), its name, its
// formula, and its value as shown.
struct DistanceIndex {
  std::string_view word;
  std::string_view name;
  std::string_view formula;
  unsigned parts = kPairSums;  // the parts its value needs
  // Its value: a whole number where `whole` is set, else `fraction` or `roots`.
  long long (*whole)(const DistanceValues&) = nullptr;
  Rational (*fraction)(const DistanceValues&) = nullptr;
  SquareRootSum (*roots)(const DistanceValues&) = nullptr;
  bool number = true;  // false for the Harary index, shown as a fraction "137/6"

  SquareRootSum value(const DistanceValues& values) const;
  std::string text(const DistanceValues& values) const;
};

// Every distance-based index, in the order they are shown.
const std::vector<DistanceIndex>& distanceIndices();

// The index of that word, or null.
const DistanceIndex* findDistanceIndex(std::string_view word);

// A value as shown: whole numbers as they are, the Harary index as a
// fraction with its decimal ("137/6 = 22.833333"), Balaban's J with `digits` decimals.
std::string distanceValueText(const SquareRootSum& value, int digits = 6);

// All ten for a molecule, from the structure of its ring: fast, for searches
// that measure millions; the parts left out stay zero.
DistanceValues distanceValues(const Molecule& molecule, unsigned parts = kEveryPart);
DistanceMeasurement measureDistances(const Molecule& molecule, unsigned parts);
// The same for a ring word, without making a molecule of it.
DistanceMeasurement measureDistances(std::span<const RingVertex> ring, unsigned parts);

// A ring carbon with its thorns (a decoration): its carbons, the Wiener
// index inside it and the sum of its carbons' distances to the ring carbon.
// The Wiener index of a molecule is Σ_i (wiener_i + depthSum_i·(v − carbons_i))
// plus Σ over pairs of ring positions of carbons_i·carbons_j·d_C(i, j).
struct DecorationSums {
  int carbons = 0;
  long long wiener = 0, depthSum = 0;
};
DecorationSums decorationSums(const RingVertex& vertex);

// All ten from the molecule's explicit carbon graph by breadth-first search:
// slower, and independent of the above, so that every molecule handed out is
// checked from its own graph.
DistanceValues distanceValuesOfGraph(const Molecule& molecule);

}  // namespace thornring
