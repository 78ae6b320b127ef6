#include "count/ring_words.h"

#include <stdexcept>

#include "core/stop_request.h"

namespace thornring {

namespace {

const Value& edge(const RingModel& model, int a, int b) {
  return model.ringEdge[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)];
}

bool isCanonical(const RingWord& word) { return Molecule(word).canonical().ring() == word; }

}  // namespace

// Exactly the totals `target`: a word is followed while the walk tables
// count some finish of its rest.
class ExactTarget : public WordGoal {
 public:
  ExactTarget(const RingModel& model, const RingWalks& walks, const Value& target)
      : model_(model), walks_(walks), target_(target) {}

  std::size_t letters() const override { return model_.decorations.size(); }
  const RingVertex& vertex(std::size_t letter) const override { return model_.decorations[letter].vertex; }

  bool push(std::size_t letter) override {
    const Decoration& d = model_.decorations[letter];
    const Value rest = rests_.empty() ? target_ - d.local : rests_.back() - edge(model_, states_.back(), d.state) - d.local;
    const int first = states_.empty() ? d.state : firstState_;
    if (!rest.nonNegative() || walks_.closing(d.state, first, rest) == 0) return false;
    if (states_.empty()) firstState_ = d.state;
    rests_.push_back(rest);
    states_.push_back(d.state);
    return true;
  }
  void pop() override {
    rests_.pop_back();
    states_.pop_back();
  }
  bool closes() const override { return rests_.back() == edge(model_, states_.back(), firstState_); }

 private:
  const RingModel& model_;
  const RingWalks& walks_;
  Value target_;
  std::vector<Value> rests_;
  std::vector<int> states_;
  int firstState_ = 0;
};

// Each frame is one letter of the word (word_[depth]) with where the
// search after it stands. word_ is a prenecklace whose last cyclic period is
// `period` letters long: the least of its rotations extends it by repeating
// that period (the letter `periodLetter`) or by a larger letter, never a
// smaller one.
struct WordStream::Frame {
  std::size_t period;
  std::size_t periodLetter;  // the letter that repeats the period
  std::size_t nextLetter;    // the next letter to try after this one
  bool closingTried = false;
};

WordStream::WordStream(const RingModel& model, const RingWalks& walks, const Value& target, std::size_t maxSteps)
    : WordStream(std::make_unique<ExactTarget>(model, walks, target), maxSteps) {}

WordStream::WordStream(std::unique_ptr<WordGoal> goal, std::size_t maxSteps) : goal_(std::move(goal)), maxSteps_(maxSteps) {}

WordStream::~WordStream() = default;

bool WordStream::push(std::size_t letter, std::size_t period) {
  word_.push_back(letter);
  const std::size_t periodLetter = word_[word_.size() - period];
  frames_.push_back({period, periodLetter, periodLetter});
  return true;
}

bool WordStream::spend() {
  throwIfStopRequested();
  if (++steps_ > maxSteps_) stoppedEarly_ = true;
  return !stoppedEarly_;
}

std::optional<RingWord> WordStream::next() {
  const std::size_t letters = goal_->letters();
  while (!stoppedEarly_) {
    if (frames_.empty()) {
      if (firstLetter_ >= letters) return std::nullopt;
      const std::size_t i = firstLetter_++;
      if (!goal_->push(i)) continue;
      if (!spend()) return std::nullopt;
      push(i, 1);
      continue;
    }
    Frame& frame = frames_.back();
    if (!frame.closingTried) {
      frame.closingTried = true;
      if (word_.size() >= 3 && goal_->closes()) {
        RingWord ring;
        for (std::size_t i : word_) ring.push_back(goal_->vertex(i));
        if (isCanonical(ring)) {
          steps_ = 0;  // the budget counts the steps since the last molecule found
          return ring;
        }
      }
    }
    const std::size_t n = word_.size();
    bool grown = false;
    while (!grown && frame.nextLetter < letters) {  // `frame` moves once a letter is pushed
      const std::size_t j = frame.nextLetter++;
      if (!goal_->push(j)) continue;
      const std::size_t period = j == frame.periodLetter ? frame.period : n + 1;
      grown = true;
      if (!spend()) return std::nullopt;
      push(j, period);  // `frame` is not used after this
    }
    if (!grown) {
      frames_.pop_back();
      word_.pop_back();
      goal_->pop();
    }
  }
  return std::nullopt;
}

namespace {

// Draws the letters of one of the words a table counts, each word equally
// likely, by choosing every next step in proportion to the words it leaves.
class Drawer {
 public:
  Drawer(const RingModel& model, const RingWalks& walks, std::mt19937_64& random)
      : model_(model), walks_(walks), random_(random) {}

  // A closed word with totals `total`, drawn in proportion to its first letter's weight.
  std::vector<std::size_t> closedWord(const Value& total) {
    std::vector<BigCount> firstWeights;
    for (const Decoration& s : letters()) {
      const Value rest = total - s.local;
      firstWeights.push_back(rest.nonNegative() ? s.weight * walks_.closing(s.state, s.state, rest) : BigCount(0));
    }
    const std::size_t first = pickWeighted(firstWeights, random_);
    std::vector<std::size_t> word = {first};
    const int firstState = letters()[first].state;
    Value rest = total - letters()[first].local;
    while (true) {
      const int last = letters()[word.back()].state;
      std::vector<BigCount> weights;  // the letters, then closing here
      for (const Decoration& s : letters()) {
        const Value next = rest - edge(model_, last, s.state) - s.local;
        weights.push_back(next.nonNegative() ? walks_.closing(s.state, firstState, next) : BigCount(0));
      }
      weights.push_back(rest == edge(model_, last, firstState) ? 1 : 0);
      const std::size_t pick = pickWeighted(weights, random_);
      if (pick == letters().size()) return word;
      rest = rest - edge(model_, last, letters()[pick].state) - letters()[pick].local;
      word.push_back(pick);
    }
  }

  // Doubled letters after `last` up to the mirror line; at least one letter
  // (minDoubled) before the line may be reached. endsOnVertex: the line
  // passes through a last single letter, which is appended last.
  std::vector<std::size_t> halfWord(int last, Value rest, bool endsOnVertex, std::size_t minDoubled) {
    std::vector<std::size_t> half;
    while (true) {
      std::vector<BigCount> weights;
      for (const Decoration& s : letters()) {
        const Value next = rest - (edge(model_, last, s.state) + s.local).times(2);
        weights.push_back(!next.nonNegative() ? BigCount(0)
                          : endsOnVertex     ? walks_.singleEnd(s.state, next)
                                             : walks_.mirrorEnd(s.state, next));
      }
      const bool mayEnd = half.size() >= minDoubled;
      if (endsOnVertex) {
        for (const Decoration& z : letters())
          weights.push_back(mayEnd && rest == edge(model_, last, z.state).times(2) + z.local ? 1 : 0);
      } else {
        weights.push_back(mayEnd && rest == edge(model_, last, last) ? 1 : 0);
      }
      const std::size_t pick = pickWeighted(weights, random_);
      if (pick >= letters().size()) {
        if (endsOnVertex) half.push_back(pick - letters().size());
        return half;
      }
      rest = rest - (edge(model_, last, letters()[pick].state) + letters()[pick].local).times(2);
      last = letters()[pick].state;
      half.push_back(pick);
    }
  }

  // The first letter of a mirror-symmetric word: weights as given per letter.
  std::size_t firstLetter(const std::vector<BigCount>& weights) { return pickWeighted(weights, random_); }

  const std::vector<Decoration>& letters() const { return model_.decorations; }

 private:
  const RingModel& model_;
  const RingWalks& walks_;
  std::mt19937_64& random_;
};

RingWord lettersOf(const RingModel& model, const std::vector<std::size_t>& indices) {
  RingWord word;
  for (std::size_t i : indices) word.push_back(model.decorations[i].vertex);
  return word;
}

RingWord drawRotationFixed(const RingModel& model, Drawer& drawer, const Value& target, int repeats) {
  const Value part = target.dividedBy(repeats);
  std::vector<std::size_t> word;
  // Words too short for a ring of three carry no weight in the class: draw again.
  do word = drawer.closedWord(part);
  while (word.size() * static_cast<std::size_t>(repeats) < 3);
  RingWord ring;
  const RingWord once = lettersOf(model, word);
  for (int r = 0; r < repeats; ++r) ring.insert(ring.end(), once.begin(), once.end());
  return ring;
}

enum class Mirror { ThroughVertexAndEdge, ThroughVertices, ThroughEdges };

RingWord drawMirrorFixed(const RingModel& model, const RingWalks& walks, Drawer& drawer,
                         const Value& target, Mirror mirror) {
  const auto& letters = model.decorations;
  std::vector<BigCount> firstWeights;
  for (const Decoration& s : letters) {
    const Value& self = edge(model, s.state, s.state);
    BigCount w = 0;
    if (mirror == Mirror::ThroughEdges) {
      const Value rest = target - s.local.times(2) - self;
      if (rest.nonNegative()) w = walks.mirrorEnd(s.state, rest) - (rest == self ? 1 : 0);
    } else {
      const Value rest = target - s.local;
      if (rest.nonNegative() && mirror == Mirror::ThroughVertexAndEdge)
        w = walks.mirrorEnd(s.state, rest) - (rest == self ? 1 : 0);
      if (rest.nonNegative() && mirror == Mirror::ThroughVertices) {
        w = walks.singleEnd(s.state, rest);
        for (const Decoration& z : letters)
          if (rest == edge(model, s.state, z.state).times(2) + z.local) w -= 1;
      }
    }
    firstWeights.push_back(w);
  }
  const std::size_t first = drawer.firstLetter(firstWeights);
  const Decoration& s = letters[first];
  Value rest = target - s.local;
  if (mirror == Mirror::ThroughEdges) rest = rest - s.local - edge(model, s.state, s.state);
  const bool endsOnVertex = mirror == Mirror::ThroughVertices;
  std::vector<std::size_t> half = drawer.halfWord(s.state, rest, endsOnVertex, 1);
  // Ring: first, the half, then the half mirrored (without a letter on the line).
  std::vector<std::size_t> ring = {first};
  ring.insert(ring.end(), half.begin(), half.end());
  std::size_t mirrored = half.size();
  if (endsOnVertex) --mirrored;  // the letter on the line stands once
  for (std::size_t i = mirrored; i-- > 0;) ring.push_back(half[i]);
  if (mirror == Mirror::ThroughEdges) ring.push_back(first);
  return lettersOf(model, ring);
}

}  // namespace

BigCount randomBelow(const BigCount& bound, std::mt19937_64& random) {
  if (bound <= 0) throw std::invalid_argument("randomBelow needs a positive bound");
  const std::size_t bits = boost::multiprecision::msb(bound) + 1;
  while (true) {
    BigCount candidate = 0;
    for (std::size_t have = 0; have < bits; have += 64) candidate = (candidate << 64) | BigCount(random());
    candidate &= (BigCount(1) << bits) - 1;
    if (candidate < bound) return candidate;
  }
}

std::size_t pickWeighted(const std::vector<BigCount>& weights, std::mt19937_64& random) {
  BigCount total = 0;
  for (const BigCount& w : weights) total += w;
  BigCount at = randomBelow(total, random);
  for (std::size_t i = 0; i < weights.size(); ++i) {
    if (at < weights[i]) return i;
    at -= weights[i];
  }
  throw std::logic_error("pickWeighted ran past its weights");
}

RingWord drawMolecule(const RingModel& model, const RingWalks& walks, const Value& target,
                      const SymmetryWeights& weights, std::mt19937_64& random) {
  std::vector<BigCount> classWeights;
  for (const auto& rotation : weights.rotations) classWeights.push_back(rotation.weight);
  classWeights.push_back(weights.vertexEdgeMirror);
  classWeights.push_back(weights.vertexMirror);
  classWeights.push_back(weights.edgeMirror);
  const std::size_t pick = pickWeighted(classWeights, random);
  Drawer drawer(model, walks, random);
  const std::size_t rotations = weights.rotations.size();
  if (pick < rotations) return drawRotationFixed(model, drawer, target, weights.rotations[pick].repeats);
  const Mirror mirrors[] = {Mirror::ThroughVertexAndEdge, Mirror::ThroughVertices, Mirror::ThroughEdges};
  return drawMirrorFixed(model, walks, drawer, target, mirrors[pick - rotations]);
}

}  // namespace thornring
