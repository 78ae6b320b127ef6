#include "vertex/vertex_example.h"

#include <algorithm>
#include <vector>

#include "molecule/thorns.h"
#include "vertex/degree_counts.h"
#include "vertex/vertex_search.h"

namespace thornring {

namespace {

// Of each shape, the allowed kind with the fewest degree-2 carbons (0: none
// allowed). Only those matter: a further degree-2 carbon in a thorn could
// as well sit in the ring, where it also helps the ring reach three vertices.
struct LeanestKinds {
  int methyl = 0, chain = 0, branched = 0, tert = 0;
};

int degree2Carbons(int kind) { return thornDegreeCounts(thornKind(kind))[1]; }

LeanestKinds leanestKinds(const ThornSet& thorns) {
  LeanestKinds leanest;
  for (const ThornKind& kind : kThornCatalogue) {
    if (thorns.flag(kind.number) != 1) continue;
    int* slot = nullptr;
    switch (thornShape(kind)) {
      case ThornShape::Methyl: slot = &leanest.methyl; break;
      case ThornShape::Chain: slot = &leanest.chain; break;
      case ThornShape::Branched: slot = &leanest.branched; break;
      case ThornShape::Tert: slot = &leanest.tert; break;
    }
    if (*slot == 0 || degree2Carbons(kind.number) < degree2Carbons(*slot)) *slot = kind.number;
  }
  return leanest;
}

// How many thorns of each leanest kind, and how many ring vertices of each degree.
struct Plan {
  int methyl = 0, chain = 0, branched = 0, tert = 0;
  int ring2 = 0, ring3 = 0, ring4 = 0;
};

// Every pendant vertex ends a thorn: a methyl or chain thorn has one, a
// branched thorn two, a tert thorn three. Thorns fill the free bonds of the
// ring, one per degree-3 and two per degree-4 ring vertex, which n1 = n3 + 2·n4
// makes agree with the pendant count.
std::optional<Plan> planFor(const LeanestKinds& kinds, int n1, int n2, int n3, int n4) {
  if (n1 != n3 + 2 * n4 || n1 < 0 || n2 < 0 || n3 < 0 || n4 < 0) return std::nullopt;
  if (n2 + n3 + n4 < 3) return std::nullopt;
  // A methyl on every free bond of the ring vertices of degree 3 and 4.
  if (kinds.methyl != 0) return Plan{n1, 0, 0, 0, n2, n3, n4};

  const int d2Chain = kinds.chain != 0 ? degree2Carbons(kinds.chain) : 0;
  const int d2Branched = kinds.branched != 0 ? degree2Carbons(kinds.branched) : 0;
  const int tertMax = kinds.tert != 0 ? std::min(n4, n1 / 3) : 0;
  for (int tert = 0; tert <= tertMax; ++tert) {
    const int rest = n1 - 3 * tert;
    Plan p;
    p.tert = tert;
    if (kinds.chain != 0) {
      // As many branched thorns as there may be: each spares a chain thorn's
      // degree-2 carbons for the ring.
      p.branched = kinds.branched != 0 ? std::min(n3, rest / 2) : 0;
    } else {
      if (rest % 2 != 0) continue;
      p.branched = rest / 2;
      if (p.branched > 0 && kinds.branched == 0) continue;
    }
    p.chain = rest - 2 * p.branched;
    if (p.chain > 0 && kinds.chain == 0) continue;
    p.ring2 = n2 - d2Chain * p.chain - d2Branched * p.branched;
    p.ring3 = n3 - p.branched;
    p.ring4 = n4 - p.tert;
    if (p.ring2 >= 0 && p.ring3 >= 0 && p.ring4 >= 0 && p.ring2 + p.ring3 + p.ring4 >= 3) return p;
  }
  return std::nullopt;
}

// The thorns hang on the ring in the order degree 4, 3, 2.
Molecule build(const LeanestKinds& kinds, const Plan& p) {
  std::vector<int> thorns;
  thorns.insert(thorns.end(), static_cast<std::size_t>(p.methyl), kinds.methyl);
  thorns.insert(thorns.end(), static_cast<std::size_t>(p.chain), kinds.chain);
  thorns.insert(thorns.end(), static_cast<std::size_t>(p.branched), kinds.branched);
  thorns.insert(thorns.end(), static_cast<std::size_t>(p.tert), kinds.tert);
  std::vector<RingVertex> ring;
  std::size_t next = 0;
  for (int i = 0; i < p.ring4; ++i, next += 2) ring.emplace_back(thorns.at(next), thorns.at(next + 1));
  for (int i = 0; i < p.ring3; ++i, ++next) ring.emplace_back(thorns.at(next));
  ring.resize(ring.size() + static_cast<std::size_t>(p.ring2));
  return Molecule(std::move(ring));
}

}  // namespace

std::optional<Molecule> moleculeWithDegreeCounts(const ThornSet& thorns, int n1, int n2, int n3, int n4) {
  const LeanestKinds kinds = leanestKinds(thorns);
  const std::optional<Plan> plan = planFor(kinds, n1, n2, n3, n4);
  if (!plan) return std::nullopt;
  return build(kinds, *plan);
}

std::optional<Molecule> vertexDegreeExample(const Question& q) {
  const ThornSet& t = q.thorns;
  std::optional<Molecule> found;
  forEachCandidateCounts(q, [&](const CandidateCounts& c) {
    if (JeLiVrhovi(t, c.n1, c.n2, c.n3, c.n4) == 0) return false;
    found = moleculeWithDegreeCounts(t, c.n1, c.n2, c.n3, c.n4);
    return found.has_value();
  });
  return found;
}

}  // namespace thornring
