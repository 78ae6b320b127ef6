#pragma once
// Test oracle: the degree counts of graphs with one ring, found by building the
// graphs rather than by reasoning about counts. A graph is a ring of at least
// three ring vertices; each ring vertex carries zero, one or two thorns of the
// allowed kinds. What one decorated ring vertex adds is counted on the
// explicit graph of a molecule holding it.

#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "core/question.h"
#include "molecule/molecule.h"

namespace thornring::testing_oracle {

// Numbers of vertices of degree 1 ... 4 (index 0 ... 3).
using DegreeCounts = std::array<int, 4>;

// Every graph with n2 <= maxN2, n3 <= maxN3, n4 <= maxN4, by a sweep over
// ring vertices added one at a time. Adding a ring vertex with its thorns
// never lowers a count, so the box holds every graph whose counts lie in it.
class RingGraphs {
 public:
  RingGraphs(const ThornSet& thorns, int maxN2, int maxN3, int maxN4)
      : maxN2_(maxN2), maxN3_(maxN3), maxN4_(maxN4),
        ringSizes_(static_cast<size_t>((maxN2 + 1) * (maxN3 + 1) * (maxN4 + 1)), 0) {
    const std::vector<DegreeCounts> units = ringVertexUnits(thorns);
    ringSizes_[0] = kNoRingVertex;
    for (int n2 = 0; n2 <= maxN2_; ++n2)
      for (int n3 = 0; n3 <= maxN3_; ++n3)
        for (int n4 = 0; n4 <= maxN4_; ++n4) {
          const std::uint8_t sizes = ringSizes_[index(n2, n3, n4)];
          if (sizes == 0) continue;
          // Bit k: reachable with k ring vertices; bit 3: with three or more.
          const auto grown = static_cast<std::uint8_t>(((sizes << 1) | (sizes & kAtLeastThree)) & 0xF);
          for (const DegreeCounts& u : units) {
            const int m2 = n2 + u[1], m3 = n3 + u[2], m4 = n4 + u[3];
            if (m2 <= maxN2_ && m3 <= maxN3_ && m4 <= maxN4_) ringSizes_[index(m2, m3, m4)] |= grown;
          }
        }
  }

  // Throws std::out_of_range for counts outside the box, where it cannot tell.
  bool realisable(int n1, int n2, int n3, int n4) const {
    if (n1 < 0 || n2 < 0 || n3 < 0 || n4 < 0) return false;
    if (n2 > maxN2_ || n3 > maxN3_ || n4 > maxN4_) throw std::out_of_range("outside the oracle's box");
    // Every unit keeps its pendant count equal to n3 + 2·n4 (checked when it is
    // built), so that is the only n1 a graph in the box can have.
    return n1 == n3 + 2 * n4 && (ringSizes_[index(n2, n3, n4)] & kAtLeastThree) != 0;
  }

  // Calls visit(n1, n2, n3, n4) for every graph's counts in the box.
  template <class Visit>
  void forEachRealisable(Visit visit) const {
    for (int n2 = 0; n2 <= maxN2_; ++n2)
      for (int n3 = 0; n3 <= maxN3_; ++n3)
        for (int n4 = 0; n4 <= maxN4_; ++n4)
          if (ringSizes_[index(n2, n3, n4)] & kAtLeastThree) visit(n3 + 2 * n4, n2, n3, n4);
  }

 private:
  static constexpr std::uint8_t kNoRingVertex = 1;
  static constexpr std::uint8_t kAtLeastThree = 8;

  size_t index(int n2, int n3, int n4) const {
    return static_cast<size_t>((n2 * (maxN3_ + 1) + n3) * (maxN4_ + 1) + n4);
  }

  // The degree counts one ring vertex brings with its thorns: those of a
  // three-ring holding it, less the two bare ring vertices beside it.
  static DegreeCounts unitCounts(const RingVertex& vertex) {
    const MoleculeInvariants inv = Molecule({vertex, RingVertex(), RingVertex()}).invariants();
    return {inv.n[1], inv.n[2] - 2, inv.n[3], inv.n[4]};
  }

  // A ring vertex with no thorn, with one thorn of an allowed kind, or with two.
  static std::vector<DegreeCounts> ringVertexUnits(const ThornSet& thorns) {
    std::vector<int> kinds;
    for (int kind = 1; kind <= kThornKinds; ++kind)
      if (thorns.flag(kind) == 1) kinds.push_back(kind);
    std::vector<DegreeCounts> units = {unitCounts(RingVertex())};
    for (size_t a = 0; a < kinds.size(); ++a) {
      units.push_back(unitCounts(RingVertex(kinds[a])));
      for (size_t b = a; b < kinds.size(); ++b) units.push_back(unitCounts(RingVertex(kinds[a], kinds[b])));
    }
    for (const DegreeCounts& u : units)
      if (u[0] != u[2] + 2 * u[3]) throw std::logic_error("a ring vertex unit breaks n1 = n3 + 2·n4");
    return units;
  }

  int maxN2_, maxN3_, maxN4_;
  std::vector<std::uint8_t> ringSizes_;
};

}  // namespace thornring::testing_oracle
