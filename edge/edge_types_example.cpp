#include "edge/edge_types_example.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "edge/edge_types.h"
#include "edge/edge_types_chain.h"
#include "molecule/thorns.h"

namespace thornring {

namespace {

int floorHalf(int v) { return v >= 0 ? v / 2 : -((1 - v) / 2); }
int floorThird(int v) { return v >= 0 ? v / 3 : -((2 - v) / 3); }

// One trial as TestD receives it: flags methyl, ethyl, isopropyl (2: only the
// r cut-down ones), (1,1-dimethyl-ethyl); the reduced counts; r and s.
struct Trial {
  int j1, j2, j3, j4;
  int m12, m13, m14, m22, m23, m24, m33, m34, m44;
  int r, s;
  int n3() const { return (m13 + m23 + 2 * m33 + m34) / 3; }
};

// How TestE splits the thorns: x and y isopropyl-thorns on ring vertices of
// degree 3 and 4, z (1,1-dimethyl-ethyl)-thorns on degree 4, u ethyl-thorns
// on degree 3. The other counts follow from these.
struct Split {
  int x, y, z, u;
};

bool acceptedByTestE(const Trial& t, const Split& split) {
  const auto i16 = [](int v) { return static_cast<std::int16_t>(v); };
  return TestE(i16(t.j1), i16(t.j2), i16(t.j3), i16(t.j4), 0, i16(t.m12), i16(t.m13), i16(t.m14),
               i16(t.m22), i16(t.m23), i16(t.m24), i16(t.m33), i16(t.m34), i16(t.m44),
               i16(t.n3()), i16(t.r), i16(t.s), i16(split.x), i16(split.y), i16(split.z),
               i16(split.u)) != 0;
}

// What every split TestE accepts needs, checked in a few operations so that
// most trials are passed over without asking TestD: TestD says yes only with
// such a split (one of its own, or one its bounds vouch for). The methyl
// counts P = m13 - 2(x + y) >= 0 and Q, the isopropyl-like count x + y >= r
// (= r with flag 2, = 0 with flag 0), no ethyl-like thorn without its flag.
bool splitMayExist(const Trial& t) {
  if (t.m12 < t.s || t.m13 < 2 * t.r) return false;
  if (t.j2 == 0 && t.m12 != 0) return false;
  if (t.j3 == 0 && t.r != 0) return false;
  if (t.j1 == 0) {
    const int n3 = t.n3();
    if (t.m13 % 2 != 0 || (t.m14 - 3 * n3 + 3 * t.m13) % 3 != 0) return false;
    if (t.j3 == 0 && t.m13 != 0) return false;
    if (t.j3 == 2 && t.m13 != 2 * t.r) return false;
  }
  return true;
}

// A split TestE accepts, if there is one. Every y and u that leave the ring's
// counts and the thorn counts non-negative is tried. For a given y and u, TestE
// sees x only through the methyl count P and the ring's 3-3 edges m33 - x, and
// z only through the methyl count Q and the ring's 4-4 edges m44 - z; whether
// the ring closes depends on those edge counts only through their being 0 or
// not, so the two ends of each range of x and of z stand for all of it.
std::optional<Split> findSplit(const Trial& t) {
  const int n3 = t.n3();
  const int t1 = n3 - t.m13;                      // w = t1 + y - u
  const int t2 = t.m14 - 3 * n3 + 3 * t.m13;      // Q = t2 - 3y + 3u - 3z
  const int t5 = t.m34 - n3 + t.m13;              // ring 3-4 edges = t5 + u - 2y
  const bool methyl = t.j1 != 0, ethyl = t.j2 != 0, isopropyl = t.j3 != 0, tert = t.j4 != 0;

  const int yMax = isopropyl ? floorHalf(t.m13) : 0;  // methyls on degree 3: m13 - 2x - 2y >= 0
  for (int y = 0; y <= yMax; ++y) {
    int uLo = std::max({0, t.m12 - t.m24, 2 * y - t5});
    int uHi = std::min(t.m12, t.m23);
    if (!ethyl) uHi = std::min(uHi, 0);
    if (tert) {
      uHi = std::min(uHi, t1 + y);
    } else {
      uLo = std::max(uLo, t1 + y);
      uHi = std::min(uHi, t1 + y);
    }
    for (int u = uLo; u <= uHi; ++u) {
      std::array<int, 2> xs{};
      if (!isopropyl) {
        xs = {0, 0};
      } else if (t.j3 == 2) {
        xs = {t.r - y, t.r - y};
      } else if (!methyl) {
        if ((t.m13 - 2 * y) % 2 != 0) continue;
        xs = {(t.m13 - 2 * y) / 2, (t.m13 - 2 * y) / 2};
      } else {
        const int xLo = std::max(0, t.r - y), xHi = std::min(t.m33, floorHalf(t.m13 - 2 * y));
        if (xLo > xHi) continue;
        xs = {xLo, xHi};
      }
      const int q0 = t2 - 3 * y + 3 * u;  // Q with z = 0
      std::array<int, 2> zs{};
      if (!tert) {
        zs = {0, 0};
      } else if (!methyl) {
        if (q0 < 0 || q0 % 3 != 0) continue;
        zs = {q0 / 3, q0 / 3};
      } else {
        const int zHi = std::min(t.m44, floorThird(q0));
        if (zHi < 0) continue;
        zs = {0, zHi};
      }
      for (int x : xs)
        for (int z : zs)
          if (acceptedByTestE(t, {x, y, z, u})) return Split{x, y, z, u};
    }
  }
  return std::nullopt;
}

// The degrees of the ring vertices in ring order, from the numbers of ring
// edges between degrees 2, 3 and 4: an Euler circuit of the multigraph on
// the three degrees with that many edges (a loop for each i-i edge). The
// circuit visits each degree-d node as often as the ring has vertices of
// degree d, and its consecutive nodes are the ring's edges. nullopt when the
// edges do not form one connected circuit.
std::optional<std::vector<int>> ringDegrees(int x22, int x23, int x24, int x33, int x34, int x44) {
  int edges[5][5] = {};
  edges[2][2] = x22, edges[3][3] = x33, edges[4][4] = x44;
  edges[2][3] = edges[3][2] = x23;
  edges[2][4] = edges[4][2] = x24;
  edges[3][4] = edges[4][3] = x34;
  const int total = x22 + x23 + x24 + x33 + x34 + x44;
  int start = 0;
  for (int d = 4; d >= 2; --d)
    for (int e = 2; e <= 4; ++e)
      if (edges[d][e] > 0) start = d;
  if (start == 0) return std::nullopt;

  std::vector<int> path{start}, circuit;
  while (!path.empty()) {
    const int at = path.back();
    int next = 0;
    for (int d = 2; d <= 4 && next == 0; ++d)
      if (edges[at][d] > 0) next = d;
    if (next == 0) {
      circuit.push_back(at);
      path.pop_back();
      continue;
    }
    --edges[at][next];
    if (next != at) --edges[next][at];
    path.push_back(next);
  }
  if (static_cast<int>(circuit.size()) != total + 1) return std::nullopt;
  circuit.pop_back();  // the circuit ends where it started
  return circuit;
}

// Kind numbers of the catalogue.
enum Kind { kMethyl = 1, kEthyl, kPropyl, kIsopropyl, kButyl, kIsobutyl, kSecButyl, kTertButyl };
constexpr bool catalogueNames(int number, std::string_view name) {
  return kThornCatalogue[static_cast<std::size_t>(number - 1)].name == name;
}
static_assert(catalogueNames(kMethyl, "methyl") && catalogueNames(kEthyl, "ethyl") &&
              catalogueNames(kPropyl, "propyl") && catalogueNames(kIsopropyl, "isopropyl") &&
              catalogueNames(kButyl, "butyl") && catalogueNames(kIsobutyl, "2-methyl-propyl") &&
              catalogueNames(kSecButyl, "1-methyl-propyl") &&
              catalogueNames(kTertButyl, "1,1-dimethyl-ethyl"));

// The ethyl-like thorns of a trial as the question's kinds: s cut-down
// (2-methyl-propyl)-thorns, and propyl- and butyl-thorns holding the 2-2
// edges TestB took off (the question's m22 less the trial's), the rest ethyl.
std::optional<std::vector<int>> ethylLikeKinds(const Question& q, const Trial& t) {
  const int chains = t.m12 - t.s;
  const int moved = q.m22 - t.m22;  // 2-2 edges inside propyl- and butyl-thorns
  const ThornSet& allowed = q.thorns;
  for (int butyl = 0; 2 * butyl <= moved; ++butyl) {
    const int propyl = moved - 2 * butyl, ethyl = chains - propyl - butyl;
    if (ethyl < 0 || (ethyl > 0 && allowed.i2 != 1) || (propyl > 0 && allowed.i3 != 1) ||
        (butyl > 0 && allowed.i5 != 1))
      continue;
    std::vector<int> kinds;
    kinds.insert(kinds.end(), static_cast<std::size_t>(t.s), kIsobutyl);
    kinds.insert(kinds.end(), static_cast<std::size_t>(propyl), kPropyl);
    kinds.insert(kinds.end(), static_cast<std::size_t>(butyl), kButyl);
    kinds.insert(kinds.end(), static_cast<std::size_t>(ethyl), kEthyl);
    return kinds;
  }
  return std::nullopt;
}

// The molecule of a trial and a split TestE accepted: thorns on degree-3 ring
// vertices and pairs of thorns on degree-4 ones, with the reductions undone,
// placed round a ring ordered by its edge types.
std::optional<Molecule> buildMolecule(const Question& q, const Trial& t, const Split& split) {
  const auto [x, y, z, u] = split;
  const int n3 = t.n3();
  const int methylsOn3 = t.m13 - 2 * x - 2 * y;
  const int methylsOn4 = t.m14 - 3 * n3 + 3 * t.m13 - 3 * y + 3 * u - 3 * z;
  const int tertOn3 = n3 - t.m13 + y - u;

  const std::optional<std::vector<int>> ethylLike = ethylLikeKinds(q, t);
  if (!ethylLike) return std::nullopt;
  // r of the isopropyl-like thorns are cut-down (1-methyl-propyl)-thorns.
  std::vector<int> isopropylLike(static_cast<std::size_t>(t.r), kSecButyl);
  isopropylLike.resize(static_cast<std::size_t>(x + y), kIsopropyl);

  std::vector<int> on3, on4;
  on3.insert(on3.end(), static_cast<std::size_t>(methylsOn3), kMethyl);
  on3.insert(on3.end(), ethylLike->begin(), ethylLike->begin() + u);
  on3.insert(on3.end(), isopropylLike.begin(), isopropylLike.begin() + x);
  on3.insert(on3.end(), static_cast<std::size_t>(tertOn3), kTertButyl);
  on4.insert(on4.end(), static_cast<std::size_t>(methylsOn4), kMethyl);
  on4.insert(on4.end(), ethylLike->begin() + u, ethylLike->end());
  on4.insert(on4.end(), isopropylLike.begin() + x, isopropylLike.end());
  on4.insert(on4.end(), static_cast<std::size_t>(z), kTertButyl);

  const auto degrees = ringDegrees(t.m22, t.m23 - u, t.m24 - (t.m12 - u), t.m33 - x,
                                   t.m34 - y - tertOn3, t.m44 - z);
  if (!degrees) return std::nullopt;
  const auto count = [&](int d) { return static_cast<std::size_t>(std::count(degrees->begin(), degrees->end(), d)); };
  if (count(3) != on3.size() || 2 * count(4) != on4.size() || degrees->size() < 3) return std::nullopt;

  std::vector<RingVertex> ring;
  std::size_t next3 = 0, next4 = 0;
  for (int d : *degrees) {
    if (d == 2) ring.emplace_back();
    if (d == 3) ring.emplace_back(on3[next3++]);
    if (d == 4) {
      ring.emplace_back(on4[next4], on4[next4 + 1]);
      next4 += 2;
    }
  }
  return Molecule(std::move(ring));
}

}  // namespace

std::optional<Molecule> edgeTypesExample(const Question& q) {
  std::optional<Molecule> found;
  const auto buildAtFirstAcceptedTrial =
      [&](std::int16_t j1, std::int16_t j2, std::int16_t j3, std::int16_t j4, std::int16_t m11,
          std::int16_t m12, std::int16_t m13, std::int16_t m14, std::int16_t m22, std::int16_t m23,
          std::int16_t m24, std::int16_t m33, std::int16_t m34, std::int16_t m44, std::int16_t r,
          std::int16_t s) -> std::int16_t {
    const Trial trial{j1, j2, j3, j4, m12, m13, m14, m22, m23, m24, m33, m34, m44, r, s};
    if (!splitMayExist(trial)) return 0;
    if (TestD(j1, j2, j3, j4, m11, m12, m13, m14, m22, m23, m24, m33, m34, m44, r, s) == 0) return 0;
    const std::optional<Split> split = findSplit(trial);
    if (!split) return 0;
    found = buildMolecule(q, trial, *split);
    return found ? 1 : 0;
  };
  const ThornSet& t = q.thorns;
  edge_types_chain::countSecButylAsIsopropyl(t.i1, t.i2, t.i3, t.i4, t.i5, t.i6, t.i7, t.i8, q.m11,
                                             q.m12, q.m13, q.m14, q.m22, q.m23, q.m24, q.m33,
                                             q.m34, q.m44, edge_types_chain::TrialOrder::Spread,
                                             [&](auto... testCArguments) {
                                               return edge_types_chain::countIsobutylAsEthyl(
                                                   testCArguments..., edge_types_chain::TrialOrder::Spread,
                                                   buildAtFirstAcceptedTrial);
                                             });
  return found;
}

}  // namespace thornring
