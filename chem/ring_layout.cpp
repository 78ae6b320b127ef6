#include "chem/ring_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace thornring {
namespace {

// How far the inner circle lies inside the outer one: with half a bond, a
// bare carbon between two carbons of the other circle bends by about 120°,
// the angle of a drawn zigzag chain.
constexpr double kCrownDepth = kDrawnBondLength / 2;

std::vector<bool> outerCircleVertices(const Molecule& molecule) {
  const int k = molecule.ringSize();
  std::vector<bool> outer(static_cast<std::size_t>(k), false);
  int firstWithThorns = -1;
  for (int i = 0; i < k; ++i)
    if (molecule.ring()[static_cast<std::size_t>(i)].thornCount() > 0) {
      outer[static_cast<std::size_t>(i)] = true;
      if (firstWithThorns < 0) firstWithThorns = i;
    }
  // A bare ring starts its zigzag anywhere.
  const int start = std::max(firstWithThorns, 0);
  outer[static_cast<std::size_t>(start)] = true;
  // Each run of bare vertices alternates inner, outer, inner, ... from the
  // outer vertex before it, so no bare vertex has both neighbours on its own
  // circle and no two inner vertices are bonded.
  bool nextOuter = false;
  for (int step = 1; step < k; ++step) {
    const auto i = static_cast<std::size_t>((start + step) % k);
    if (outer[i]) {
      nextOuter = false;
      continue;
    }
    outer[i] = nextOuter;
    nextOuter = !nextOuter;
  }
  return outer;
}

// The angle, seen from the centre, that a bond of kDrawnBondLength spans
// between circles of radii a and b.
double bondAngle(double a, double b) {
  const double cosine = (a * a + b * b - kDrawnBondLength * kDrawnBondLength) / (2 * a * b);
  return std::acos(std::clamp(cosine, -1.0, 1.0));
}

double radiusOf(bool outer, double outerRadius) { return outer ? outerRadius : outerRadius - kCrownDepth; }

double angleAroundRing(const std::vector<bool>& outer, double outerRadius) {
  double sum = 0;
  for (std::size_t i = 0; i < outer.size(); ++i)
    sum += bondAngle(radiusOf(outer[i], outerRadius), radiusOf(outer[(i + 1) % outer.size()], outerRadius));
  return sum;
}

// The outer radius at which the bonds go exactly once around the centre. The
// angles shrink as the circles grow, so halving the interval finds it; the
// smallest radius considered lets a bond just reach between the circles.
double closingOuterRadius(const std::vector<bool>& outer) {
  double low = (kDrawnBondLength + kCrownDepth) / 2;
  double high = static_cast<double>(outer.size()) * kDrawnBondLength;
  for (int halving = 0; halving < 100; ++halving) {
    const double middle = (low + high) / 2;
    (angleAroundRing(outer, middle) > 2 * std::numbers::pi ? low : high) = middle;
  }
  return (low + high) / 2;
}

}  // namespace

std::vector<PlanePoint> crownRingLayout(const Molecule& molecule) {
  if (molecule.ringSize() <= kLargestPolygonRing) return {};
  const std::vector<bool> outer = outerCircleVertices(molecule);
  const double outerRadius = closingOuterRadius(outer);
  std::vector<PlanePoint> points;
  double angle = 0;
  for (std::size_t i = 0; i < outer.size(); ++i) {
    const double r = radiusOf(outer[i], outerRadius);
    points.push_back({r * std::cos(angle), r * std::sin(angle)});
    angle += bondAngle(r, radiusOf(outer[(i + 1) % outer.size()], outerRadius));
  }
  return points;
}

}  // namespace thornring
