#pragma once
// Distance-based indices of a molecule, from the breadth-first distances of
// its own carbon graph. Unlike the degree-based ones they are not fixed by
// the edge-type counts, so they are computed molecule by molecule, exactly:
// whole numbers as integers, the Harary index as a fraction and Balaban's J
// as a sum of square roots.

#include <map>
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
  // Adds coefficient · √radicand (radicand >= 1, any size up to 10^18).
  void add(const Rational& coefficient, long long radicand);
  SquareRootSum& operator*=(const Rational& factor);

  // Nonzero coefficients by square-free radicand.
  const std::map<long long, Rational>& terms() const { return terms_; }
  double approximate() const;
  // Rounded to `digits` decimals (0 … 60), half away from zero: exactly for a
  // rational sum; otherwise in double where its error cannot touch the last
  // digit, else with 100 significant digits.
  std::string decimal(int digits) const;

  friend bool operator==(const SquareRootSum&, const SquareRootSum&) = default;

 private:
  std::map<long long, Rational> terms_;
};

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

// A distance-based index: its word (also its key in files), its name, its
// formula, and its value as shown.
struct DistanceIndex {
  std::string_view word;
  std::string_view name;
  std::string_view formula;
  std::string (*text)(const DistanceValues&);
  bool number = true;  // false for the Harary index, shown as a fraction "137/6"
};

// Every distance-based index, in the order they are shown.
const std::vector<DistanceIndex>& distanceIndices();

// All ten for a molecule, from its graph.
DistanceValues distanceValues(const Molecule& molecule);

}  // namespace thornring
