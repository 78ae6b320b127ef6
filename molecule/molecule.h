#pragma once
// A molecule of the class: a ring of k >= 3 carbons, each ring vertex carrying
// zero, one or two thorns of the catalogue's kinds. It builds its explicit
// carbon graph and computes every invariant the system asks about from that
// graph alone, so an answer can be checked without trusting the engine that
// produced it.

#include <array>
#include <compare>
#include <cstdint>
#include <string>
#include <vector>

namespace thornring {

// The thorns on one ring vertex: kind numbers 1 ... 8, 0 for an empty slot.
// Kept in a normal form (larger kind first, empty slots last), so that equal
// decorations compare equal.
class RingVertex {
 public:
  constexpr RingVertex() = default;
  // Throws InputError for a kind outside 0 ... 8.
  RingVertex(int firstThorn, int secondThorn = 0);

  int thorn(int slot) const { return thorns_[static_cast<std::size_t>(slot)]; }
  int thornCount() const { return (thorns_[0] != 0) + (thorns_[1] != 0); }
  int degree() const { return 2 + thornCount(); }

  friend auto operator<=>(const RingVertex&, const RingVertex&) = default;

 private:
  std::array<std::uint8_t, 2> thorns_{0, 0};
};

// The explicit graph: vertices 0 ... k-1 are the ring in order, the thorns'
// carbons follow.
struct MoleculeGraph {
  std::vector<std::vector<int>> adjacency;
  std::vector<std::pair<int, int>> edges;  // each once, smaller end first
};

// Every value the system asks about, in the units the window uses.
struct MoleculeInvariants {
  int vertices = 0;
  std::array<int, 5> n{};  // n[d]: vertices of degree d (n[0] unused)
  int zagrebM1 = 0;        // sum of squared degrees
  int modifiedM1 = 0;      // sum of 1/d², in 1/144
  std::array<std::array<int, 5>, 5> m{};  // m[i][j], i <= j: edges between degrees i and j
  int edgeZagreb = 0;      // sum of di·dj over edges
  int modifiedZagreb = 0;  // sum of 1/(di·dj), in 1/144
  int randic = 0;          // sum of the per-edge hundredths, as the window compares it
  double randicTrue = 0;   // sum of 1/sqrt(di·dj)
  unsigned thornMask = 0;  // bit k-1: a thorn of kind k occurs

  friend bool operator==(const MoleculeInvariants&, const MoleculeInvariants&) = default;
};

class Molecule {
 public:
  // Throws InputError for a ring of fewer than three vertices.
  explicit Molecule(std::vector<RingVertex> ring);

  const std::vector<RingVertex>& ring() const { return ring_; }
  int ringSize() const { return static_cast<int>(ring_.size()); }

  MoleculeGraph graph() const;
  MoleculeInvariants invariants() const;

  // The least of the ring's rotations and reflections: two descriptions of
  // the same molecule have the same canonical form.
  Molecule canonical() const;
  bool sameMoleculeAs(const Molecule& other) const { return canonical().ring_ == other.canonical().ring_; }

  // A plain SMILES: the ring written from vertex 0, each thorn as a branch.
  std::string smiles() const;

  friend auto operator<=>(const Molecule&, const Molecule&) = default;

 private:
  std::vector<RingVertex> ring_;
};

}  // namespace thornring
