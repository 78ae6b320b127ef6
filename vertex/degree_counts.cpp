#include "vertex/degree_counts.h"

#include <algorithm>
#include <array>

#include "core/helpers.h"
#include "core/int16.h"
#include "molecule/thorns.h"

namespace thornring {

namespace {

// The coefficient expressions leave 16 bits: with no chain thorn allowed a
// chain costs 100 degree-2 vertices, and products such as A1·n3 reach about
// 50,000 for counts near 250. They are computed exactly and narrowed (checked)
// only where a helper takes them.
using Exact = long long;

bool allowed(std::int16_t flag) { return flag == 1; }

// Only the shortest allowed chain thorn and the branched thorn with the fewest
// degree-2 carbons matter: any further degree-2 vertex can sit on the ring instead.
struct ReducedThorns {
  Exact d2Chain = 100;  // degree-2 carbons of the shortest chain thorn; 100 when none is allowed
  bool hasChain = false;
  Exact d2Branch = 0;   // degree-2 carbons of the leanest branched thorn; 0 also when none is
  bool hasBranch = false;
  bool hasTert = false;
};

// Read off the catalogue's trees: a chain thorn's degree-2 carbons are the
// chain less its end, a branched thorn has one carbon of degree 3, a tert
// thorn one of degree 4. Methyl, the only one-carbon thorn, is handled first.
ReducedThorns reduce(const std::array<std::int16_t, kThornKinds>& flags) {
  ReducedThorns t;
  Exact leanestBranch = 100;
  for (const ThornKind& kind : kThornCatalogue) {
    if (!allowed(flags[static_cast<std::size_t>(kind.number - 1)])) continue;
    const Exact degree2 = thornDegreeCounts(kind)[1];
    switch (thornShape(kind)) {
      case ThornShape::Methyl: break;
      case ThornShape::Chain:
        t.hasChain = true;
        t.d2Chain = std::min(t.d2Chain, degree2);
        break;
      case ThornShape::Branched:
        t.hasBranch = true;
        leanestBranch = std::min(leanestBranch, degree2);
        break;
      case ThornShape::Tert: t.hasTert = true; break;
    }
  }
  if (t.hasBranch) t.d2Branch = leanestBranch;
  return t;
}

// A candidate graph has nBranch branched and nTert tert thorns, and every other
// pendant vertex ends a chain thorn: nChain = n1 - 2·nBranch - 3·nTert. Then
//   the ring has at least three vertices  <=>  A1·nBranch + B1·nTert >= C1,
//   its degree-2 count is not negative    <=>  A2·nBranch + B2·nTert >= C2.
struct Coefficients {
  Exact A1, B1, C1, A2, B2, C2;
};

Coefficients coefficients(const ReducedThorns& t, Int16 n1, Int16 n2, Int16 n3, Int16 n4) {
  const Int16 ringShortfall = Int16(3) - n2 - n3 - n4;
  Coefficients c;
  c.A1 = 2 * t.d2Chain - 1 - t.d2Branch;
  c.B1 = 3 * t.d2Chain - 1;
  c.C1 = ringShortfall.value() + t.d2Chain * n1.value();
  c.A2 = 2 * t.d2Chain - t.d2Branch;
  c.B2 = 3 * t.d2Chain;
  c.C2 = t.d2Chain * n1.value() - n2.value();
  return c;
}

// The helpers take 16-bit values.
std::int16_t ceilOf(Exact x, Exact y) { return GC(narrow16(x), narrow16(y)); }

// The numbers of tert thorns, lo ... hi, that a pass leaves open; none when !ok.
struct TertRange {
  std::int16_t lo = 0;
  std::int16_t hi = 0;
  bool ok = true;
};

// keptChains is 1 in the odd pass (n1 - 3·nTert odd: at least one chain thorn
// stays) and 0 in the even pass. Both conditions grow with nBranch (A1, A2 >= 0),
// so nBranch is as large as allowed: the smaller of n3 and (n1 - keptChains -
// 3·nTert) / 2. Each of the two limits turns each condition into a lower bound
// on nTert.
TertRange tertRange(const ReducedThorns& t, const Coefficients& c, Int16 n1, Int16 n3,
                    Int16 n4, std::int16_t keptChains) {
  TertRange r;
  const Exact exactN1 = n1.value(), exactN3 = n3.value(), kept = keptChains;

  // nBranch = n3.
  r.lo = MyMax(MyMax(ceilOf(c.C1 - c.A1 * exactN3, c.B1), ceilOf(c.C2 - c.A2 * exactN3, c.B2)), 0);

  // nBranch = (n1 - keptChains - 3·nTert) / 2; 3·A1 - 2·B1 is always negative.
  r.lo = MyMax(r.lo, ceilOf(c.A1 * exactN1 - kept * c.A1 - 2 * c.C1, 3 * c.A1 - 2 * c.B1));
  const Exact degree2Slope = 3 * c.A2 - 2 * c.B2;
  const Exact degree2Bound = c.A2 * exactN1 - kept * c.A2 - 2 * c.C2;
  if (degree2Slope < 0) r.lo = MyMax(r.lo, ceilOf(degree2Bound, degree2Slope));
  else if (degree2Bound < 0) r.ok = false;  // fails whatever nTert is

  // nTert <= n4, and 3·nTert <= n1 - keptChains.
  r.hi = MyMin(n4.value(), DC((n1 - Int16(keptChains)).value(), 3));

  if (!t.hasBranch) {
    r.lo = MyMax(r.lo, ceilOf(c.C1, c.B1));
    r.lo = MyMax(r.lo, ceilOf(c.C2, c.B2));
  }
  if (!t.hasTert) r.hi = MyMin(r.hi, 0);
  return r;
}

// When hi > lo the range holds two consecutive values of nTert, and n1 - 3·nTert
// takes both parities on them; a single value lo gives the parity of lo + n1.
bool holdsPendantParity(const TertRange& r, Int16 n1, bool odd) {
  if (!r.ok) return false;
  if (r.hi > r.lo) return true;
  return r.hi == r.lo && ((Exact{r.lo} + n1.value()) % 2 != 0) == odd;
}

}  // namespace

// The vertex searches ask this for every candidate, thousands of times a
// question, so its helpers are compiled into it (flatten).
std::int16_t JeLiVrhovi(const ThornSet& t, std::int16_t n1, std::int16_t n2, std::int16_t n3,
                        std::int16_t n4) {
  return JeLiVrhovi(t.i1, t.i2, t.i3, t.i4, t.i5, t.i6, t.i7, t.i8, n1, n2, n3, n4);
}

[[gnu::flatten]] std::int16_t JeLiVrhovi(
    std::int16_t i1, std::int16_t i2, std::int16_t i3, std::int16_t i4, std::int16_t i5,
    std::int16_t i6, std::int16_t i7, std::int16_t i8, std::int16_t n1, std::int16_t n2,
    std::int16_t n3, std::int16_t n4) {
  const Int16 N1 = n1, N2 = n2, N3 = n3, N4 = n4;

  // One ring: as many edges as vertices, so the degree sum is twice the vertex count.
  if (N1 != Int16(2) * N4 + N3) return 0;
  if (N2 + N3 + N4 < Int16(3)) return 0;  // fewer than three ring vertices
  // A methyl on every free bond of the ring vertices of degree 3 and 4 realises any such counts.
  if (allowed(i1)) return 1;

  const ReducedThorns thorns = reduce({i1, i2, i3, i4, i5, i6, i7, i8});
  const Coefficients c = coefficients(thorns, N1, N2, N3, N4);

  const TertRange odd = tertRange(thorns, c, N1, N3, N4, 1);
  if (thorns.hasChain && holdsPendantParity(odd, N1, true)) return 1;

  TertRange even = tertRange(thorns, c, N1, N3, N4, 0);
  if (!thorns.hasChain) {
    // Every pendant vertex is in a branched or tert thorn: nBranch = (n1 - 3·nTert) / 2 <= n3.
    even.lo = MyMax(even.lo, GC((N1 - Int16(2) * N3).value(), 3));
    if (!thorns.hasBranch) {
      // Tert thorns only: 3·nTert = n1.
      const std::int16_t tertOnly = GC(n1, 3);
      even.lo = MyMax(even.lo, tertOnly);
      even.hi = MyMin(even.hi, tertOnly);
    }
  }
  if (holdsPendantParity(even, N1, false)) return 1;
  return 0;
}

}  // namespace thornring
