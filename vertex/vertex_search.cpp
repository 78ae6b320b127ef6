#include "vertex/vertex_search.h"

#include <array>
#include <functional>

#include "core/int16.h"
#include "core/question.h"
#include "vertex/degree_counts.h"

namespace thornring {

namespace {

// For counts n1 ... n4 of a graph with one ring (n1 = n3 + 2·n4):
//   vertices              n    = n2 + 2·n3 + 3·n4
//   Zagreb M1             M1   = 4·n2 + 10·n3 + 18·n4
//   modified M1 in 144ths imod = 36·n2 + 160·n3 + 297·n4
// Each search below solves these for the unknown counts, enumerating one or two
// of them, and hands every candidate that comes out whole to `accept(c1, c2,
// c3, c4)` (Int16s), stopping at the first it takes: GlavnaVrhovi asks
// JeLiVrhovi, the example builder asks for a molecule as well.

bool nonNegativeMultiple(Int16 t, Int16 k) { return t >= Int16(0) && t % k == Int16(0); }

bool nonNegativeMultiple(long long t, long long k) { return t >= 0 && t % k == 0; }

bool realisable(const ThornSet& t, Int16 c1, Int16 c2, Int16 c3, Int16 c4) {
  return JeLiVrhovi(t, c1.value(), c2.value(),
                    c3.value(), c4.value()) != 0;
}

template <class Accept>
std::int16_t countsPrescribed(std::int16_t xn, std::int16_t xzg, std::int16_t xmod, Int16 n1,
                              Int16 n2, Int16 n3, Int16 n4, Int16 n, Int16 izg, Int16 imod,
                              Accept&& accept) {
  const Int16 tn = n1 + n2 + n3 + n4;
  const Int16 tz = n1 + Int16(4) * n2 + Int16(9) * n3 + Int16(16) * n4;
  // 144·n1 alone leaves 16 bits from n1 = 228 on, well inside the counts one
  // may prescribe, so this sum is exact.
  const long long tm = 144LL * n1.value() + 36LL * n2.value() + 16LL * n3.value() + 9LL * n4.value();
  const bool matches = (xn != 1 || tn == n) && (xzg != 1 || tz == izg) && (xmod != 1 || tm == imod.value());
  if (!matches) return 0;
  return accept(n1, n2, n3, n4) ? 1 : 0;
}

template <class Accept>
std::int16_t modifiedZagrebOnly(Int16 imod, Accept&& accept) {
  const Int16 c1Max = imod / Int16(144);
  for (Int16 c1 = 0; c1 <= c1Max; c1 += 1) {
    const Int16 c2Max = (imod - Int16(144) * c1) / Int16(36);
    for (Int16 c2 = 0; c2 <= c2Max; c2 += 1) {
      const Int16 t3 = Int16(2) * imod - Int16(297) * c1 - Int16(72) * c2;  // 23·n3
      if (!nonNegativeMultiple(t3, 23)) continue;
      const Int16 t4 = Int16(160) * c1 - imod + Int16(36) * c2;  // 23·n4
      if (nonNegativeMultiple(t4, 23) && accept(c1, c2, t3 / Int16(23), t4 / Int16(23)))
        return 1;
    }
  }
  return 0;
}

// From these values of M1 on, every even value is attained with that thorn kind allowed.
struct ZagrebThreshold {
  int kind;
  std::int16_t from;
};
constexpr std::array<ZagrebThreshold, kThornKinds> kZagrebThresholds = {{
    {1, 50}, {2, 71}, {3, 87}, {4, 77}, {5, 103}, {6, 115}, {7, 123}, {8, 135}}};

// M1 is a sum of squared degrees, and d² has the parity of d, so M1 has the
// parity of the degree sum, twice the number of edges: it is always even.
// Odd values pass no divisibility test below either; this says so at once.
bool zagrebIsOdd(Int16 izg) { return izg % Int16(2) != Int16(0); }

bool zagrebAboveThreshold(const ThornSet& thorns, Int16 izg) {
  for (const auto& threshold : kZagrebThresholds)
    if (thorns.flag(threshold.kind) == 1 && izg >= Int16(threshold.from)) return true;
  return false;
}

// No thorn shortcut here: with every kind forbidden the bare rings (M1 = 4·k) remain.
template <class Accept>
std::int16_t zagrebOnly(Int16 izg, Accept&& accept) {
  const Int16 c4Max = izg / Int16(16);
  for (Int16 c4 = 0; c4 <= c4Max; c4 += 1) {
    const Int16 c3Max = (izg - Int16(16) * c4) / Int16(9);
    for (Int16 c3 = 0; c3 <= c3Max; c3 += 1) {
      const Int16 t2 = izg - Int16(10) * c3 - Int16(18) * c4;  // 4·n2
      if (nonNegativeMultiple(t2, 4) && accept(Int16(2) * c4 + c3, t2 / Int16(4), c3, c4))
        return 1;
    }
  }
  return 0;
}

// A bare ring of n vertices qualifies whatever the thorn set is.
std::int16_t verticesOnly(Int16 n) { return n < Int16(3) ? 0 : 1; }

template <class Accept>
std::int16_t zagrebAndModified(Int16 izg, Int16 imod, Accept&& accept) {
  const Int16 c4Max = izg / Int16(16);
  for (Int16 c4 = 0; c4 <= c4Max; c4 += 1) {
    const Int16 t1 = imod - Int16(9) * izg + Int16(5) * c4;      // 70·n1
    const Int16 t2 = Int16(16) * izg - imod + Int16(9) * c4;     // 28·n2
    const Int16 t3 = imod - Int16(9) * izg - Int16(135) * c4;    // 70·n3
    if (nonNegativeMultiple(t1, 70) && nonNegativeMultiple(t2, 28) && nonNegativeMultiple(t3, 70) &&
        accept(t1 / Int16(70), t2 / Int16(28), t3 / Int16(70), c4))
      return 1;
  }
  return 0;
}

template <class Accept>
std::int16_t verticesAndZagreb(Int16 n, Int16 izg, Accept&& accept) {
  const Int16 c4Max = izg / Int16(16);
  for (Int16 c4 = 0; c4 <= c4Max; c4 += 1) {
    const Int16 t1 = izg - Int16(4) * n - Int16(2) * c4;  // 2·n1
    const Int16 t2 = Int16(5) * n - izg + Int16(3) * c4;  // n2
    const Int16 t3 = izg - Int16(4) * n - Int16(6) * c4;  // 2·n3
    if (nonNegativeMultiple(t1, 2) && t2 >= Int16(0) && nonNegativeMultiple(t3, 2) &&
        accept(t1 / Int16(2), t2, t3 / Int16(2), c4))
      return 1;
  }
  return 0;
}

template <class Accept>
std::int16_t verticesAndModified(Int16 n, Int16 imod, Accept&& accept) {
  const Int16 c4Max = n;
  for (Int16 c4 = 0; c4 <= c4Max; c4 += 1) {
    const Int16 t1 = imod - Int16(36) * n - Int16(13) * c4;   // 88·n1
    const Int16 t2 = Int16(80) * n - imod + Int16(57) * c4;   // 44·n2
    const Int16 t3 = imod - Int16(36) * n - Int16(189) * c4;  // 88·n3
    if (nonNegativeMultiple(t1, 88) && nonNegativeMultiple(t2, 44) && nonNegativeMultiple(t3, 88) &&
        accept(t1 / Int16(88), t2 / Int16(44), t3 / Int16(88), c4))
      return 1;
  }
  return 0;
}

// The four relations fix the counts. 63·M1 alone leaves 16 bits from M1 = 521
// on, so the sums are exact; the counts they give are small again.
template <class Accept>
std::int16_t allThree(Int16 n, Int16 izg, Int16 imod, Accept&& accept) {
  const long long N = n.value(), Z = izg.value(), M = imod.value();
  const long long t1 = 2 * M - 13 * Z - 20 * N;   // 150·n1
  const long long t2 = 19 * Z - M - 15 * N;       // 25·n2
  const long long t3 = 2 * M - 63 * Z + 180 * N;  // 50·n3
  const long long t4 = 44 * Z - M - 140 * N;      // 75·n4
  if (!(nonNegativeMultiple(t1, 150) && nonNegativeMultiple(t2, 25) && nonNegativeMultiple(t3, 50) &&
        nonNegativeMultiple(t4, 75)))
    return 0;
  return accept(Int16(narrow16(t1 / 150)), Int16(narrow16(t2 / 25)), Int16(narrow16(t3 / 50)),
                Int16(narrow16(t4 / 75)))
             ? 1
             : 0;
}

// Which of the number of vertices, M1 and modified M1 are prescribed.
enum class Prescribed {
  Nothing, Modified, Zagreb, Vertices, ZagrebAndModified, VerticesAndZagreb,
  VerticesAndModified, All, Unknown
};

Prescribed prescribedValues(std::int16_t xn, std::int16_t xzg, std::int16_t xmod) {
  const auto is = [](std::int16_t flag, int value) { return flag == value; };
  const auto prescribed = [&](int vertices, int zagreb, int modified) {
    return is(xn, vertices) && is(xzg, zagreb) && is(xmod, modified);
  };
  if (prescribed(0, 0, 0)) return Prescribed::Nothing;
  if (prescribed(0, 0, 1)) return Prescribed::Modified;
  if (prescribed(0, 1, 0)) return Prescribed::Zagreb;
  if (prescribed(1, 0, 0)) return Prescribed::Vertices;
  if (prescribed(0, 1, 1)) return Prescribed::ZagrebAndModified;
  if (prescribed(1, 1, 0)) return Prescribed::VerticesAndZagreb;
  if (prescribed(1, 0, 1)) return Prescribed::VerticesAndModified;
  if (prescribed(1, 1, 1)) return Prescribed::All;
  return Prescribed::Unknown;
}

}  // namespace

std::int16_t GlavnaVrhovi(std::int16_t i1, std::int16_t i2, std::int16_t i3, std::int16_t i4,
                          std::int16_t i5, std::int16_t i6, std::int16_t i7, std::int16_t i8,
                          std::int16_t xtype, std::int16_t xn, std::int16_t xzg,
                          std::int16_t xmod, std::int16_t n1, std::int16_t n2,
                          std::int16_t n3, std::int16_t n4, std::int16_t n, std::int16_t izg,
                          std::int16_t imod) {
  const ThornSet thorns{i1, i2, i3, i4, i5, i6, i7, i8};
  const auto realisableCounts = [&thorns](Int16 c1, Int16 c2, Int16 c3, Int16 c4) {
    return realisable(thorns, c1, c2, c3, c4);
  };
  if (xtype == 1)
    return countsPrescribed(xn, xzg, xmod, n1, n2, n3, n4, n, izg, imod, realisableCounts);

  switch (prescribedValues(xn, xzg, xmod)) {
    case Prescribed::Nothing: return 1;
    case Prescribed::Modified: return modifiedZagrebOnly(imod, realisableCounts);
    case Prescribed::Zagreb:
      if (zagrebIsOdd(izg)) return 0;
      if (zagrebAboveThreshold(thorns, izg)) return 1;
      return zagrebOnly(izg, realisableCounts);
    case Prescribed::Vertices: return verticesOnly(n);
    case Prescribed::ZagrebAndModified: return zagrebAndModified(izg, imod, realisableCounts);
    case Prescribed::VerticesAndZagreb: return verticesAndZagreb(n, izg, realisableCounts);
    case Prescribed::VerticesAndModified: return verticesAndModified(n, imod, realisableCounts);
    case Prescribed::All: return allThree(n, izg, imod, realisableCounts);
    case Prescribed::Unknown: return 0;  // a flag other than 0 or 1
  }
  return 0;
}

bool forEachCandidateCounts(const Question& q, const std::function<bool(const CandidateCounts&)>& accept) {
  const auto offer = [&accept](Int16 c1, Int16 c2, Int16 c3, Int16 c4) {
    return accept(CandidateCounts{c1.value(), c2.value(), c3.value(), c4.value()});
  };
  // The counts of a bare ring of `size` vertices.
  const auto bareRing = [&offer](Int16 size) { return offer(0, size, 0, 0); };
  if (q.xtype == 1)
    return countsPrescribed(q.xn, q.xzg, q.xmod, q.n1, q.n2, q.n3, q.n4, q.n, q.izg, q.imod, offer) != 0;

  switch (prescribedValues(q.xn, q.xzg, q.xmod)) {
    case Prescribed::Nothing: return bareRing(3);
    case Prescribed::Modified: return modifiedZagrebOnly(q.imod, offer) != 0;
    case Prescribed::Zagreb: return zagrebOnly(q.izg, offer) != 0;
    case Prescribed::Vertices: return verticesOnly(q.n) != 0 && bareRing(q.n);
    case Prescribed::ZagrebAndModified: return zagrebAndModified(q.izg, q.imod, offer) != 0;
    case Prescribed::VerticesAndZagreb: return verticesAndZagreb(q.n, q.izg, offer) != 0;
    case Prescribed::VerticesAndModified: return verticesAndModified(q.n, q.imod, offer) != 0;
    case Prescribed::All: return allThree(q.n, q.izg, q.imod, offer) != 0;
    case Prescribed::Unknown: return false;
  }
  return false;
}

}  // namespace thornring
