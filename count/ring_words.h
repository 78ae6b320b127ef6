#pragma once
// The molecules themselves, from the same tables that count them: the first
// ones in the order of their canonical words, and a uniform random draw.

#include <cstdint>
#include <random>
#include <vector>

#include "count/orbit_count.h"
#include "count/ring_model.h"
#include "count/ring_walks.h"

namespace thornring {

using RingWord = std::vector<RingVertex>;

struct ListedWords {
  std::vector<RingWord> words;  // canonical words, increasing
  bool stoppedEarly = false;    // the search gave up after maxSteps partial words
};

// The first `limit` molecules with totals `target`, each as its canonical
// word (the least of its rotations and reflections), in increasing order.
// Words grow letter by letter; a partial word is followed only while some
// closed word completes it and it can still be the least of its rotations.
ListedWords firstMolecules(const RingModel& model, const RingWalks& walks, const Value& target,
                           std::size_t limit, std::size_t maxSteps);

// One molecule with totals `target`, every such molecule equally likely:
// a symmetry class is chosen in proportion to its weight (the words it
// leaves unchanged, each counting 1/(2k) on a ring of k), then one of those
// words uniformly. `weights` are symmetryWeights(model, walks, target) and
// must count at least one molecule. The word is returned as drawn, not canonical.
RingWord drawMolecule(const RingModel& model, const RingWalks& walks, const Value& target,
                      const SymmetryWeights& weights, std::mt19937_64& random);

// A whole number 0 ... bound-1, uniformly (bound > 0).
BigCount randomBelow(const BigCount& bound, std::mt19937_64& random);

// An index into `weights`, each chosen in proportion to its weight (all >= 0,
// some > 0).
std::size_t pickWeighted(const std::vector<BigCount>& weights, std::mt19937_64& random);

}  // namespace thornring
