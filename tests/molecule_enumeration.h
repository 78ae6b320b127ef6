#pragma once
// Test oracle: every molecule of the class up to a number of carbons, found
// by writing down every ring word and keeping those that are their own
// canonical form, so that each molecule appears exactly once. Nothing of
// the counting layer is used.

#include <functional>
#include <vector>

#include "core/question.h"
#include "molecule/molecule.h"

namespace thornring::testing_oracle {

struct Letter {
  RingVertex vertex;
  int carbons;
};

// The empty ring vertex, one allowed thorn, or two.
inline std::vector<Letter> lettersFor(const ThornSet& thorns) {
  std::vector<RingVertex> vertices = {RingVertex()};
  for (int a = 1; a <= kThornKinds; ++a) {
    if (thorns.flag(a) != 1) continue;
    vertices.emplace_back(a);
    for (int b = 1; b <= a; ++b)
      if (thorns.flag(b) == 1) vertices.emplace_back(a, b);
  }
  std::vector<Letter> letters;
  for (const RingVertex& v : vertices)  // carbons: those of a three-ring holding it, less two
    letters.push_back({v, Molecule({v, RingVertex(), RingVertex()}).invariants().vertices - 2});
  return letters;
}

// Calls visit(molecule) once for every molecule with at most maxCarbons carbons.
inline void forEachMolecule(const ThornSet& thorns, int maxCarbons,
                            const std::function<void(const Molecule&)>& visit) {
  const std::vector<Letter> letters = lettersFor(thorns);
  std::vector<RingVertex> word;
  std::function<void(int)> grow = [&](int carbons) {
    if (word.size() >= 3) {
      const Molecule molecule(word);
      if (molecule.canonical() == molecule) visit(molecule);
    }
    for (const Letter& letter : letters) {
      if (carbons + letter.carbons > maxCarbons) continue;
      word.push_back(letter.vertex);
      grow(carbons + letter.carbons);
      word.pop_back();
    }
  };
  grow(0);
}

inline std::vector<Molecule> everyMolecule(const ThornSet& thorns, int maxCarbons) {
  std::vector<Molecule> out;
  forEachMolecule(thorns, maxCarbons, [&](const Molecule& m) { out.push_back(m); });
  return out;
}

}  // namespace thornring::testing_oracle
