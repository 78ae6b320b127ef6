#pragma once
// The molecules themselves, from the same tables that count them: the first
// ones in the order of their canonical words, and a uniform random draw.

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "count/orbit_count.h"
#include "count/ring_model.h"
#include "count/ring_walks.h"

namespace thornring {

using RingWord = std::vector<RingVertex>;

// The molecules with totals `target`, one at a time, each as its canonical
// word (the least of its rotations and reflections), in increasing order.
// Words grow letter by letter; a partial word is followed only while some
// closed word completes it and it can still be the least of its rotations.
// The search stops early when maxSteps partial words pass without a new
// molecule. Memory stays with the length of one word, however many follow.
// What a stream of words seeks. It keeps the totals of the word as it grows.
class WordGoal {
 public:
  virtual ~WordGoal() = default;
  virtual std::size_t letters() const = 0;
  virtual const RingVertex& vertex(std::size_t letter) const = 0;
  // The word grows by `letter` when some finish of it can still meet the
  // goal; false, and the word as it was, when none can.
  virtual bool push(std::size_t letter) = 0;
  virtual void pop() = 0;
  // The word as it stands, closed into a ring, meets the goal.
  virtual bool closes() const = 0;
};

class WordStream {
 public:
  // Exactly the totals `target` of the model, judged from the walk tables.
  WordStream(const RingModel& model, const RingWalks& walks, const Value& target, std::size_t maxSteps);
  // Whatever the goal seeks, its letters in the order the words follow.
  WordStream(std::unique_ptr<WordGoal> goal, std::size_t maxSteps);
  ~WordStream();
  WordStream(const WordStream&) = delete;
  WordStream& operator=(const WordStream&) = delete;

  // The next molecule; nullopt when there is none or the search stopped early.
  // Throws BeyondReach where the walk tables do.
  std::optional<RingWord> next();
  bool stoppedEarly() const { return stoppedEarly_; }

 private:
  struct Frame;
  bool push(std::size_t letter, std::size_t period);
  bool spend();  // counts a step; false once the budget is gone

  std::unique_ptr<WordGoal> goal_;
  std::size_t maxSteps_, steps_ = 0, firstLetter_ = 0;
  bool stoppedEarly_ = false;
  std::vector<std::size_t> word_;  // letters
  std::vector<Frame> frames_;      // one per letter of word_
};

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
