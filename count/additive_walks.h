#pragma once
// RingWalks for quantities that are sums over the ring's letters alone, with
// nothing on the ring edges (the vertex-degree family): then the order of
// the letters does not matter to the totals, and every table is read from
// one: Words(x), the number of words (of any length, the empty one too)
// whose letters add up to x, filled over the whole box 0 ... bound.

#include <vector>

#include "count/ring_walks.h"

namespace thornring {

class AdditiveWalks : public RingWalks {
 public:
  // Throws BeyondReach when filling the box takes more than maxWork letter
  // steps, each step counted once per 64-bit word of the number it adds;
  // std::logic_error for a model with weights on its edges.
  AdditiveWalks(const RingModel& model, const Value& bound, double maxWork);

  BigCount closing(int last, int first, const Value& rest) const override;
  BigCount mirrorEnd(int last, const Value& rest) const override;
  BigCount singleEnd(int last, const Value& rest) const override;

  // The number of words whose letters add up to `total`.
  const BigCount& words(const Value& total) const;

 private:
  bool inBox(const Value& v) const;
  std::size_t place(const Value& v) const;

  // Letters that add the same, with how many they are.
  struct SameLetters {
    Value local;
    int count;
  };

  const RingModel& model_;
  std::vector<SameLetters> sameLetters_;
  Value bound_;
  std::array<std::size_t, kValueDims> stride_{};
  std::vector<BigCount> words_;
};

}  // namespace thornring
