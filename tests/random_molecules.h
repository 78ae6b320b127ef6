#pragma once
// Random molecules of the class for property tests: a ring of three to
// twenty carbons, thorns of every kind on some of its vertices, at most
// maxVertices carbons in all.

#include <random>
#include <vector>

#include "molecule/molecule.h"
#include "molecule/thorns.h"

namespace thornring::testing_random {

inline Molecule randomMolecule(std::mt19937& random, int maxVertices) {
  const auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  const int ringSize = pick(3, std::min(20, maxVertices));
  int carbons = ringSize;
  // A few molecules crowded with thorns, most sparse.
  const int thornChance = pick(0, 1) == 0 ? 30 : 90;
  std::vector<RingVertex> ring;
  for (int i = 0; i < ringSize; ++i) {
    int kinds[2] = {0, 0};
    for (int& kind : kinds) {
      if (pick(1, 100) > thornChance) continue;
      const int candidate = pick(1, kThornKinds);
      if (carbons + thornKind(candidate).carbons > maxVertices) continue;
      kind = candidate;
      carbons += thornKind(candidate).carbons;
    }
    ring.emplace_back(kinds[0], kinds[1]);
  }
  return Molecule(ring);
}

}  // namespace thornring::testing_random
