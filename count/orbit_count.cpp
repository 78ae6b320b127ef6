#include "count/orbit_count.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace thornring {

int eulerPhi(int n) {
  int result = n;
  for (int p = 2; p * p <= n; ++p) {
    if (n % p != 0) continue;
    while (n % p == 0) n /= p;
    result -= result / p;
  }
  if (n > 1) result -= result / n;
  return result;
}

namespace {

const Value& edge(const RingModel& model, int a, int b) {
  return model.ringEdge[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)];
}

// Weighted closed words of one letter: its edge to itself closes the ring.
BigCount weightedOneLetterWords(const RingModel& model, const Value& total) {
  BigCount sum = 0;
  for (const Decoration& s : model.decorations)
    if (s.local + edge(model, s.state, s.state) == total) sum += s.weight;
  return sum;
}

// Weighted closed words of two letters: two edges between them.
BigCount weightedTwoLetterWords(const RingModel& model, const Value& total) {
  BigCount sum = 0;
  for (const Decoration& s : model.decorations)
    for (const Decoration& t : model.decorations)
      if (s.local + t.local + edge(model, s.state, t.state) + edge(model, t.state, s.state) == total)
        sum += s.weight;
  return sum;
}

// The heaviest letter: a word of two letters weighs at most twice that.
int heaviestLetter(const RingModel& model) {
  int most = 0;
  for (const Decoration& s : model.decorations) most = std::max(most, s.weight);
  return most;
}

// Closed words too short for the ring they would repeat into. A word's
// weight is its letters' weights added up, so totals heavier than two
// letters can be have none, and the pairs of letters need not be tried.
BigCount weightedShortWords(const RingModel& model, const Value& total, int repeats) {
  if (model.weightOf(total) > 2LL * heaviestLetter(model)) return 0;
  if (repeats == 1) return weightedOneLetterWords(model, total) + weightedTwoLetterWords(model, total);
  if (repeats == 2) return weightedOneLetterWords(model, total);
  return 0;
}

int commonDivisor(const Value& v) {
  int g = 0;
  for (int c : v.x) g = std::gcd(g, c);
  return g;
}

}  // namespace

// s0, then doubled letters s1 ... sh (h >= 1), then the edge sh-sh.
BigCount WalkWordSums::vertexEdgeMirrorWords(const Value& target) const {
  BigCount sum = 0;
  for (const Decoration& s : model_.decorations) {
    const Value rest = target - s.local;
    if (!rest.nonNegative()) continue;
    sum += walks_.mirrorEnd(s.state, rest);
    if (rest == edge(model_, s.state, s.state)) sum -= 1;  // h = 0: a ring of one
  }
  return sum;
}

// s0, doubled s1 ... s(h-1) (h >= 2), then sh once.
BigCount WalkWordSums::vertexMirrorWords(const Value& target) const {
  BigCount sum = 0;
  const bool ringOfTwoPossible = model_.weightOf(target) <= 2LL * heaviestLetter(model_);
  for (const Decoration& s : model_.decorations) {
    const Value rest = target - s.local;
    if (!rest.nonNegative()) continue;
    sum += walks_.singleEnd(s.state, rest);
    if (!ringOfTwoPossible) continue;
    for (const Decoration& z : model_.decorations)  // h = 1: a ring of two
      if (rest == edge(model_, s.state, z.state).times(2) + z.local) sum -= 1;
  }
  return sum;
}

// Doubled s0 ... s(h-1) (h >= 2) between the edges s0-s0 and s(h-1)-s(h-1).
BigCount WalkWordSums::edgeMirrorWords(const Value& target) const {
  BigCount sum = 0;
  for (const Decoration& s : model_.decorations) {
    const Value& self = edge(model_, s.state, s.state);
    const Value rest = target - s.local.times(2) - self;
    if (!rest.nonNegative()) continue;
    sum += walks_.mirrorEnd(s.state, rest);
    if (rest == self) sum -= 1;  // h = 1: a ring of two
  }
  return sum;
}

BigCount WalkWordSums::weightedClosedWords(const Value& total) const {
  BigCount sum = 0;
  for (const Decoration& s : model_.decorations) {
    const Value rest = total - s.local;
    if (rest.nonNegative()) sum += s.weight * walks_.closing(s.state, s.state, rest);
  }
  return sum;
}

SymmetryWeights symmetryWeights(const RingModel& model, const WordSums& sums, const Value& target) {
  SymmetryWeights out;
  out.weight = model.weightOf(target);
  if (out.weight <= 0 || !target.nonNegative()) return out;
  const int divisor = commonDivisor(target);
  for (int m = 1; m <= divisor; ++m) {
    if (divisor % m != 0) continue;
    const Value part = target.dividedBy(m);
    BigCount words = sums.weightedClosedWords(part) - weightedShortWords(model, part, m);
    if (words == 0) continue;
    words *= 2 * eulerPhi(m);
    out.rotations.push_back({m, std::move(words)});
  }
  out.vertexEdgeMirror = 2 * out.weight * sums.vertexEdgeMirrorWords(target);
  out.vertexMirror = out.weight * sums.vertexMirrorWords(target);
  out.edgeMirror = out.weight * sums.edgeMirrorWords(target);
  out.total = out.vertexEdgeMirror + out.vertexMirror + out.edgeMirror;
  for (const auto& rotation : out.rotations) out.total += rotation.weight;
  return out;
}

BigCount orbitCount(const RingModel& model, const WordSums& sums, const Value& target) {
  const SymmetryWeights weights = symmetryWeights(model, sums, target);
  if (weights.total == 0) return 0;
  const BigCount denominator = 4 * BigCount(weights.weight);
  if (weights.total % denominator != 0)
    throw std::logic_error("Burnside's sum is not a multiple of the group's order");
  return weights.total / denominator;
}

}  // namespace thornring
