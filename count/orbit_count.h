#pragma once
// Molecules, not words: a molecule is a ring word up to rotation and
// reflection, so the number of molecules with prescribed totals T is, by
// Burnside's lemma, the average number of words each symmetry of the ring
// leaves unchanged, summed over ring sizes k >= 3.
//
// Rotations. A rotation leaves a word unchanged when the word is m repeats
// of a word of length p = k/m, whose totals are then T/m. Summed over k with
// the factor 1/(2k), the number of length-p words needs its length; but in a
// set of words closed under rotation the sum of 1/p equals the sum of
// w(first letter)/W(T/m), where w is a letter's weight (e.g. its carbons) and
// W the word's total weight. So a word weighted by its first letter replaces
// its length: the rotations give sum over m of phi(m) * Closed(T/m) / (2 W(T)),
// where Closed(U) sums w(first letter) over all closed words with totals U,
// less the words too short to make a ring of three (p = 1, 2 for m = 1; p = 1
// for m = 2).
//
// Reflections. For odd k each reflection fixes a vertex and the opposite
// edge; for even k half of them fix two vertices and half two edges. A word
// unchanged by one folds into half a word, and only the parity of k matters.
//
// All terms are kept over the common denominator 4·W(T).

#include <vector>

#include "count/big_count.h"
#include "count/ring_model.h"
#include "count/ring_walks.h"

namespace thornring {

struct SymmetryWeights {
  // One entry per m dividing every coordinate of T: 2·phi(m)·(Closed(T/m) less short words).
  struct Rotation {
    int repeats;
    BigCount weight;
  };
  std::vector<Rotation> rotations;
  BigCount vertexEdgeMirror;  // odd rings: 2·W·(words fixed by the mirror through vertex 0)
  BigCount vertexMirror;      // even rings, mirror through two vertices: W·(fixed words)
  BigCount edgeMirror;        // even rings, mirror through two edges: W·(fixed words)
  BigCount total;             // 4·W(T)·(number of molecules)
  long long weight = 0;       // W(T)
};

// The sums over words that Burnside's lemma needs, for any totals asked.
class WordSums {
 public:
  virtual ~WordSums() = default;
  // Over the closed words (any length >= 1) with these totals, the weight of
  // their first letter; the ring edge from the last letter to the first counts.
  virtual BigCount weightedClosedWords(const Value& total) const = 0;
  // Words of odd rings left unchanged by the mirror through vertex 0.
  virtual BigCount vertexEdgeMirrorWords(const Value& target) const = 0;
  // Words of even rings left unchanged by the mirror through vertex 0 and the opposite vertex.
  virtual BigCount vertexMirrorWords(const Value& target) const = 0;
  // Words of even rings left unchanged by the mirror through the edge before
  // vertex 0 and the opposite edge.
  virtual BigCount edgeMirrorWords(const Value& target) const = 0;
};

// The sums read from the three ring-walk tables.
class WalkWordSums : public WordSums {
 public:
  WalkWordSums(const RingModel& model, const RingWalks& walks) : model_(model), walks_(walks) {}
  BigCount weightedClosedWords(const Value& total) const override;
  BigCount vertexEdgeMirrorWords(const Value& target) const override;
  BigCount vertexMirrorWords(const Value& target) const override;
  BigCount edgeMirrorWords(const Value& target) const override;

 private:
  const RingModel& model_;
  const RingWalks& walks_;
};

SymmetryWeights symmetryWeights(const RingModel& model, const WordSums& sums, const Value& target);

// The number of molecules whose totals are exactly `target`.
BigCount orbitCount(const RingModel& model, const WordSums& sums, const Value& target);

int eulerPhi(int n);

}  // namespace thornring
