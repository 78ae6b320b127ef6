/*
 * Looks for a molecule of a given size whose index values meet every condition, or whose first
 * value lies nearest below or above a bound. Search grows ring words letter by letter, drops those
 * whose least and greatest finishes rule a condition out, and follows each distinct state once.
 * When few enough carbons remain, it scans IndexCompletions, a table of finishes sorted by value,
 * instead of growing further. Floating point settles the clear comparisons and exact arithmetic
 * the close ones. ConditionsGoal offers the same pruning to a caller that builds words itself
 * through push and pop.
 */
#include "count/index_search.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <utility>
#include <unordered_set>

#include "core/stop_request.h"
#include "core/work_clock.h"
#include "core/limits.h"

namespace thornring {

namespace {

CodedValue sum(const CodedValue& a, const CodedValue& b) {
  CodedValue out;
  for (int k = 0; k < kMaxBasis; ++k) out[static_cast<std::size_t>(k)] = a[static_cast<std::size_t>(k)] + b[static_cast<std::size_t>(k)];
  return out;
}

EdgeCounts plus(EdgeCounts a, const EdgeCounts& b) {
  for (int t = 0; t < kEdgeTypes; ++t) a[static_cast<std::size_t>(t)] += b[static_cast<std::size_t>(t)];
  return a;
}

EdgeCounts minus(EdgeCounts a, const EdgeCounts& b) {
  for (int t = 0; t < kEdgeTypes; ++t) a[static_cast<std::size_t>(t)] -= b[static_cast<std::size_t>(t)];
  return a;
}

EdgeCounts ringEdgeCounts(int a, int b) {
  EdgeCounts edges{};
  ++edges[static_cast<std::size_t>(ringEdgeType(a, b))];
  return edges;
}

struct EdgeHash {
  std::size_t operator()(const EdgeCounts& edges) const {
    std::uint64_t h = 0;
    for (const int x : edges) h = (h * 131) + static_cast<std::uint64_t>(x);
    return static_cast<std::size_t>((h * 0x9E3779B97F4A7C15ull) >> 7);
  }
};

// A value in floating point with the size of its terms, which bounds its rounding.
struct Approximate {
  double value = 0, magnitude = 0;
};

// Codes are whole numbers over a common denominator, so both sums are scaled at the end. For terms
// 5 and -4.9 the value is 0.1 but the magnitude 9.9, and it is the magnitude that the rounding
// error follows.
Approximate approximate(const IndexCoding& coding, const CodedValue& value) {
  Approximate out;
  for (std::size_t b = 0; b < coding.basis.size(); ++b) {
    const double term = static_cast<double>(value[b]) * coding.approximate[b];
    out.value += term;
    out.magnitude += std::abs(term);
  }
  out.value *= coding.inverseDenominator;
  out.magnitude *= coding.inverseDenominator;
  return out;
}

// Conditions weighed that count as much work as one partial word followed.
constexpr std::size_t kChecksPerWord = 12;

// Gives each rest 27 neighbouring cells, so cellIndex(0, 0, rest + 1, 0) is the size of a table
// reaching up to `rest`, and a longer table keeps the places of the earlier cells. `letters` is 0,
// 1 or 2, where 2 stands for two or more.
std::size_t cellIndex(int first, int last, int rest, int letters) {
  return static_cast<std::size_t>(((rest * 3 + first) * 3 + last) * 3 + letters);
}

// Where a partial word stands: what decides every way it can be finished.
struct State {
  // Bond counts fix the value of every index, so words that agree in these fields have the same
  // finishes with the same results, whatever the order of their letters. Beyond three letters the
  // length no longer matters, as any such word may close.
  std::uint8_t first = 0, last = 0, length = 0, carbons = 0;  // length counted up to three
  std::array<std::uint8_t, kEdgeTypes> edges{};
  bool used = false;

  bool sameAs(const State& o) const {
    return first == o.first && last == o.last && length == o.length && carbons == o.carbons && edges == o.edges;
  }
  std::uint64_t hash() const {
    std::uint64_t h = ((static_cast<std::uint64_t>(first) * 3 + last) * 4 + length) * 128 + carbons;
    for (const auto x : edges) h = h * 131 + x;
    return (h * 0x9E3779B97F4A7C15ull) >> 11;
  }
};

// The states already followed, in one array probed linearly.
class StateSet {
 public:
  // False when the state was there already.
  bool insert(const State& state) {
    // Grows before looking, which keeps at least half the slots free; the first insertion also
    // makes the table here, since it starts empty.
    if (2 * (size_ + 1) > slots_.size()) grow();
    State& slot = find(state);
    if (slot.used) return false;
    slot = state;
    slot.used = true;
    ++size_;
    return true;
  }
  std::size_t size() const { return size_; }

 private:
  // Returns the slot that holds this state or else the free slot where it belongs. The loop ends
  // because free slots remain, and the mask works because the size is a power of two: 4096, then
  // doubled.
  State& find(const State& state) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = state.hash() & mask;; at = (at + 1) & mask)
      if (!slots_[at].used || slots_[at].sameAs(state)) return slots_[at];
  }
  void grow() {
    std::vector<State> old = std::move(slots_);
    slots_.assign(std::max<std::size_t>(4096, 2 * old.size()), State{});
    // insert() counts the states afresh as they move over. It cannot call grow() again meanwhile,
    // as the new array has at least twice the room.
    size_ = 0;
    for (const State& state : old)
      if (state.used) insert(state);
  }
  std::vector<State> slots_;
  std::size_t size_ = 0;
};

// Letters that add the same bonds and carbons: one stands for all.
struct Step {
  std::size_t letter;
  int state, carbons;
  EdgeCounts edges;
};

// One search, meant for a single run(): the states followed, the work counted and the best ring
// found are kept in members and are not reset.
class Search {
 public:
  Search(const std::vector<IndexCondition>& conditions, const IndexCompletions* completions, int vertices,
         SearchGoal goal, std::size_t budget, double deadline)
      : conditions_(conditions), completions_(completions), vertices_(vertices), goal_(goal), budget_(budget),
        deadline_(deadline) {
    // The steps come from the first condition's letters, yet their numbers also index the letters
    // of the other conditions. All conditions must therefore share one thorn set and letter order.
    const IndexLetters& letters = conditions_.front().finishes->letters();
    for (std::size_t i = 0; i < letters.letters.size(); ++i) {
      const IndexLetter& letter = letters.letters[i];
      // Equal state, carbons and bonds mean equal effect on every condition, so the later letter
      // could only repeat the earlier one's results.
      const bool same = std::any_of(steps_.begin(), steps_.end(), [&](const Step& s) {
        return s.state == letter.state && s.carbons == letter.local.carbons && s.edges == letter.edges;
      });
      if (!same) steps_.push_back({i, letter.state, letter.local.carbons, letter.edges});
    }
    for (std::size_t k = 0; k < conditions_.size(); ++k) {
      BondWeights w;
      for (int t = 0; t < kEdgeTypes; ++t) {
        // The weight of a bond type is itself a coded value, so it converts like any other; a
        // finish's value is then a plain sum of count times weight.
        const Approximate a = approximate(lettersOf(k).coding, lettersOf(k).coding.weights[static_cast<std::size_t>(t)]);
        w.value[static_cast<std::size_t>(t)] = a.value;
        w.magnitude[static_cast<std::size_t>(t)] = a.magnitude;
      }
      bondWeights_.push_back(w);
    }
  }

  IndexFind run() {
    IndexFind out;
    // Out of range, the untouched result is returned rather than an error, before any table is
    // read.
    if (vertices_ < limits::kFewestVertices || vertices_ > limits::kMostTabledVertices) return out;
    // A finish may have to cover nearly all the vertices, and promising() reads the table without
    // checking its length.
    for (const IndexCondition& c : conditions_)
      if (c.finishes->mostCarbons() < vertices_) throw std::logic_error("finishes too short for the search");
    try {
      // Each step serves once as first letter. The states followed are kept from one start to the
      // next, and the state of the first letter is part of them, as the closing edge depends on
      // it.
      for (const Step& step : steps_) {
        if (found_) break;
        if (step.carbons > vertices_) continue;
        std::vector<CodedValue> partials;
        for (const IndexCondition& c : conditions_) partials.push_back(c.finishes->letters().letters[step.letter].local.value);
        word_ = {step.letter};
        // With a single letter the first and last states coincide, and no ring edge has been added
        // yet.
        grow(step.state, step.state, step.carbons, step.edges, partials);
      }
    } catch (const OutOfBudget&) {
      out.status = IndexFind::Status::GaveUp;  // what was found so far is not proven nearest
      out.work = budget_;
      return out;
    }
    out.work = spent();
    // Running to the end without a best means that no ring does; the status then stays as
    // IndexFind sets it.
    if (!best_) return out;
    out.status = IndexFind::Status::Found;
    out.word = bestWord_;
    out.edges = bestEdges_;
    return out;
  }

 private:
  // Thrown to leave the recursion from any depth; run() catches it, so it never reaches the
  // caller.
  struct OutOfBudget {};

  // Each condition's value per bond of each type, in floating point: a
  // finish looked up is ruled out by these before any exact sum is formed.
  struct BondWeights {
    std::array<double, kEdgeTypes> value{}, magnitude{};
  };

  // Work done so far, in partial words followed: each condition weighed for
  // a letter or a finish counts as a share of one (kChecksPerWord of them
  // as much as a word), so that many conditions cannot stretch the budget.
  std::size_t spent() const { return done_.size() + checks_ / kChecksPerWord; }
  // Callers charge before doing the weighing. With 100 states followed and 600 conditions weighed,
  // the work is 100 + 600 / 12 = 150.
  void spend(std::size_t checks) {
    checks_ += checks;
    if (spent() > budget_) throw OutOfBudget{};
    // The clock is read now and then: a few thousand spends take well under a millisecond.
    constexpr std::size_t kSpendsPerClockReading = 4096;
    if (++spends_ % kSpendsPerClockReading == 0 && threadSeconds() > deadline_) throw OutOfBudget{};
  }

  // Whether a finish with these bonds may still meet every condition but
  // the first, judged in floating point with a margin for its rounding.
  bool othersMayMeet(const std::vector<Approximate>& partials, const EdgeCounts& edges) const {
    // Starts at 1 because lookUp() picks finishes by the first condition's value. True only means
    // not ruled out: accepts() still decides on the coded values.
    for (std::size_t k = 1; k < conditions_.size(); ++k) {
      const BondWeights& w = bondWeights_[k];
      double value = partials[k].value, magnitude = partials[k].magnitude;
      for (int t = 0; t < kEdgeTypes; ++t) {
        const auto x = static_cast<double>(edges[static_cast<std::size_t>(t)]);
        value += x * w.value[static_cast<std::size_t>(t)];
        magnitude += x * w.magnitude[static_cast<std::size_t>(t)];
      }
      const IndexCondition& c = conditions_[k];
      const double margin = roundingMargin(magnitude + (c.low ? c.low->magnitude : 0) + (c.high ? c.high->magnitude : 0));
      if (c.low && value < c.low->approximate - margin) return false;
      if (c.high && value > c.high->approximate + margin) return false;
    }
    return true;
  }

  const IndexLetters& lettersOf(std::size_t k) const { return conditions_[k].finishes->letters(); }

  // The sign of value - bound, from floating point where that leaves no doubt.
  int side(std::size_t k, const CodedValue& value, const Approximate& approximate, const IndexBound& bound) const {
    // A bound that has a code of its own needs no rounding margin: two codes of the same index are
    // compared directly.
    if (bound.coded) return lettersOf(k).coding.compare(value, *bound.coded);
    const double margin = roundingMargin(approximate.magnitude + bound.magnitude);
    if (approximate.value > bound.approximate + margin) return 1;
    if (approximate.value < bound.approximate - margin) return -1;
    return compareToBound(lettersOf(k).coding, value, bound);
  }

  int side(std::size_t k, const CodedValue& value, const IndexBound& bound) const {
    return side(k, value, approximate(lettersOf(k).coding, value), bound);
  }

  // A closed ring's value of condition k meets it.
  bool meets(std::size_t k, const CodedValue& value) const {
    const IndexCondition& c = conditions_[k];
    const Approximate a = approximate(lettersOf(k).coding, value);
    // When the nearest value is sought, the first condition's low is the bound to pass, strictly:
    // a value equal to it does not count. Its high is not consulted here.
    if (k == 0 && goal_ != SearchGoal::MeetAll) {
      const int s = side(0, value, a, *c.low);
      return goal_ == SearchGoal::BelowFirst ? s < 0 : s > 0;
    }
    return (!c.low || side(k, value, a, *c.low) >= 0) && (!c.high || side(k, value, a, *c.high) <= 0);
  }

  // A closed ring's values meet every condition, and improve on the best.
  bool accepts(const std::vector<CodedValue>& values) const {
    for (std::size_t k = 0; k < conditions_.size(); ++k)
      if (!meets(k, values[k])) return false;
    if (goal_ == SearchGoal::MeetAll || !best_) return true;
    // Below the bound a larger value is nearer, above it a smaller one. A tie is refused, so the
    // first ring found at a value stays.
    const int order = lettersOf(0).compare(values[0], *bestValue_);
    return goal_ == SearchGoal::BelowFirst ? order > 0 : order < 0;
  }

  // Expects word_ to hold the letters grown so far, while `edges` must already count the whole
  // ring, its closing edge included. `tail` gives the letters that came from the table and is
  // empty when the ring closed without it.
  void take(const std::vector<CodedValue>& values, const EdgeCounts& edges, const std::vector<std::size_t>& tail) {
    best_ = true;
    bestValue_ = values[0];
    bestEdges_ = edges;
    bestWord_.clear();
    const IndexLetters& letters = lettersOf(0);
    for (std::size_t i : word_) bestWord_.push_back(letters.letters[i].vertex);
    for (std::size_t i : tail) bestWord_.push_back(letters.letters[i].vertex);
    // Any ring will do when conditions only have to be met, so this stops the search. For a
    // nearest value it goes on until nothing better is possible.
    found_ = goal_ == SearchGoal::MeetAll;
  }

  // Whether some finish of condition k, between its least and greatest,
  // can still meet it; for the first, the priority of trying it (smaller first).
  bool promising(std::size_t k, int first, int last, int rest, const CodedValue& partial, double* priority) const {
    // These ranges only rule words out. A finish inside the range need not exist at the value
    // wanted, and it may have too few letters for a ring of three.
    const IndexFinishes& finishes = *conditions_[k].finishes;
    const CodedValue* least = finishes.value(Extreme::Least, first, last, rest);
    const CodedValue* greatest = finishes.value(Extreme::Greatest, first, last, rest);
    if (!least || !greatest) return false;
    const Approximate p = approximate(lettersOf(k).coding, partial);
    const auto lowFinish = finishes.approximate(Extreme::Least, first, last, rest);
    const auto highFinish = finishes.approximate(Extreme::Greatest, first, last, rest);
    const Approximate low{p.value + lowFinish.value, p.magnitude + lowFinish.magnitude};
    const Approximate high{p.value + highFinish.value, p.magnitude + highFinish.magnitude};
    const IndexCondition& c = conditions_[k];
    if (k == 0 && goal_ == SearchGoal::BelowFirst) {
      // Some finish must come out below the bound, so the least is tested. With bound 10, partial
      // 4 and finishes adding 3 to 8, the range is 7 to 12 and the word stays.
      if (side(0, sum(partial, *least), low, *c.low) >= 0) return false;
      // Even the greatest finish has to beat the best so far. With a best of 8, a range of 7 to 8
      // is dropped, since a tie gains nothing.
      if (best_ && lettersOf(0).compare(sum(partial, *greatest), *bestValue_) <= 0) return false;
      *priority = -high.value;
      return true;
    }
    if (k == 0 && goal_ == SearchGoal::AboveFirst) {
      // The mirror image of the case above: the greatest finish must pass the bound, and the least
      // must lie under the best found.
      if (side(0, sum(partial, *greatest), high, *c.low) <= 0) return false;
      if (best_ && lettersOf(0).compare(sum(partial, *least), *bestValue_) >= 0) return false;
      *priority = low.value;
      return true;
    }
    if (c.low && side(k, sum(partial, *greatest), high, *c.low) < 0) return false;
    if (c.high && side(k, sum(partial, *least), low, *c.high) > 0) return false;
    if (k == 0) {
      // Aims at the middle of the wanted interval, or at its one bound. For 10 to 14 the target is
      // 12, and a range of 7 to 12 with middle 9.5 gets priority 2.5.
      const double target = c.low && c.high ? (c.low->approximate + c.high->approximate) / 2
                            : c.low        ? c.low->approximate
                            : c.high       ? c.high->approximate
                                           : (low.value + high.value) / 2;
      *priority = std::abs((low.value + high.value) / 2 - target);
    }
    return true;
  }

  struct Candidate {
    const Step* step;
    EdgeCounts edges;
    std::vector<CodedValue> partials;
    double priority;
  };

  // `carbons` and `partials` must already include the step. Only condition 0 writes the priority,
  // which is left unset if that condition rules the step out.
  bool weigh(int first, const Step& step, int carbons, const std::vector<CodedValue>& partials, double* priority) const {
    for (std::size_t k = 0; k < conditions_.size(); ++k)
      if (!promising(k, first, step.state, vertices_ - carbons, partials[k], priority)) return false;
    return true;
  }

  // Follows one partial word whose last letter is already in word_ and counted in carbons, edges
  // and partials. `first` and `last` are states, not letter numbers.
  void grow(int first, int last, int carbons, const EdgeCounts& edges, const std::vector<CodedValue>& partials) {
    if (found_) return;
    State state;
    state.first = static_cast<std::uint8_t>(first);
    state.last = static_cast<std::uint8_t>(last);
    state.length = static_cast<std::uint8_t>(std::min<std::size_t>(word_.size(), 3));
    state.carbons = static_cast<std::uint8_t>(carbons);
    for (int t = 0; t < kEdgeTypes; ++t) state.edges[static_cast<std::size_t>(t)] = static_cast<std::uint8_t>(edges[static_cast<std::size_t>(t)]);
    // A state met before is dropped even if the best has changed since: a better best only narrows
    // what can be accepted, so a second visit could find nothing new.
    if (!done_.insert(state)) return;
    // Charges no conditions, but the state just inserted counts as work, so the budget and the
    // clock are checked here too.
    spend(0);
    throwIfStopRequested();
    const int rest = vertices_ - carbons;
    // Growing stops as soon as the table covers the carbons left. As `rest` shrinks with each
    // letter, everything deeper would be covered as well.
    if (completions_ && rest <= completions_->reach()) {
      lookUp(first, last, rest, edges, partials);
      return;
    }
    if (rest == 0) {  // no table: the ring closes here
      // One or two letters cannot form a ring. No carbons are left to lengthen the word, so it
      // ends here.
      if (word_.size() < 3) return;
      std::vector<CodedValue> values;
      for (std::size_t k = 0; k < conditions_.size(); ++k) values.push_back(sum(partials[k], lettersOf(k).edge(last, first).value));
      if (accepts(values)) take(values, plus(edges, ringEdgeCounts(last, first)), {});
      return;
    }
    std::vector<Candidate> candidates;
    for (const Step& step : steps_) {
      const int next = carbons + step.carbons;
      if (next > vertices_) continue;
      // Adding a letter brings the ring edge from the previous letter and the bonds of the new
      // letter's own thorns; the edge back to the first letter waits until the ring closes.
      Candidate c{&step, plus(plus(edges, ringEdgeCounts(last, step.state)), step.edges), {}, 0};
      for (std::size_t k = 0; k < conditions_.size(); ++k)
        c.partials.push_back(sum(sum(partials[k], lettersOf(k).edge(last, step.state).value),
                                 lettersOf(k).letters[step.letter].local.value));
      spend(conditions_.size());
      if (weigh(first, step, next, c.partials, &c.priority)) candidates.push_back(std::move(c));
    }
    // Trying the most promising first brings an early hit, or an early good best that prunes the
    // rest. Being stable, the sort keeps equal priorities in step order, so the search runs the
    // same way each time.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.priority < b.priority; });
    for (const Candidate& c : candidates) {
      if (found_) return;
      double ignored = 0;
      // A best found meanwhile may rule this one out now.
      if (goal_ != SearchGoal::MeetAll && !weigh(first, *c.step, carbons + c.step->carbons, c.partials, &ignored)) continue;
      // word_ is shared by the whole recursion, so each letter is taken off again before the next
      // is tried. If an exception skips that, the search is over anyway.
      word_.push_back(c.step->letter);
      grow(first, c.step->state, carbons + c.step->carbons, c.edges, c.partials);
      word_.pop_back();
    }
  }

  // The last `rest` carbons from the table of finishes: every finish whose
  // first value could do in floating point is checked exactly.
  void lookUp(int first, int last, int rest, const EdgeCounts& edges, const std::vector<CodedValue>& partials) {
    const IndexCondition& primary = conditions_.front();
    const Approximate p = approximate(lettersOf(0).coding, partials[0]);
    std::vector<Approximate> others;
    for (std::size_t c = 0; c < conditions_.size(); ++c) others.push_back(approximate(lettersOf(c).coding, partials[c]));
    // One letter so far needs two more, two need one, and three or more need none. So k starts at
    // 2, 1 or 0, and the cell for 2 also holds the longer finishes.
    const int fewest = static_cast<int>(std::max<std::size_t>(3, word_.size()) - word_.size());  // a ring of three at least
    for (int k = std::min(fewest, 2); k < 3; ++k) {
      const auto& entries = completions_->finishes(first, last, rest, k);
      if (entries.empty()) continue;
      // Uses the largest magnitude in the cell, so a single margin covers every entry and the two
      // ends of the scan can be found without looking at each one.
      const double margin = roundingMargin(p.magnitude + completions_->widest(first, last, rest, k) +
                                           (primary.low ? primary.low->magnitude : 0) +
                                           (primary.high ? primary.high->magnitude : 0)) +
                            1e-300;
      const auto at = [&](double x) {
        return std::lower_bound(entries.begin(), entries.end(), x,
                                [](const IndexCompletions::Entry& e, double v) { return e.approximate < v; });
      };
      // Tries one finish and says whether it was taken. The cheap floating-point test of the other
      // conditions comes first; only then are exact values formed and the letters recovered, which
      // is the costly part.
      const auto consider = [&](const IndexCompletions::Entry& e) {
        spend(conditions_.size());
        if (!othersMayMeet(others, e.edges)) return false;
        std::vector<CodedValue> values;
        for (std::size_t c = 0; c < conditions_.size(); ++c)
          values.push_back(sum(partials[c], codedValue(lettersOf(c).coding, e.edges)));
        if (!accepts(values)) return false;
        take(values, plus(edges, e.edges), completions_->finishLetters(first, last, rest, k, e.edges));
        return true;
      };
      if (goal_ == SearchGoal::MeetAll) {
        // With low 10, high 12 and a partial of 4, only finishes adding 6 to 8 are read, widened
        // by the margin at both ends. The first one accepted ends the scan.
        auto it = primary.low ? at(primary.low->approximate - p.value - margin) : entries.begin();
        for (; it != entries.end(); ++it) {
          if (primary.high && it->approximate > primary.high->approximate - p.value + margin) break;
          if (consider(*it)) return;
        }
      } else if (goal_ == SearchGoal::BelowFirst) {
        // Downwards from just below the bound; past the best, nothing helps.
        for (auto it = at(primary.low->approximate - p.value + margin); it != entries.begin();) {
          --it;
          if (best_ && it->approximate + p.value < approximate(lettersOf(0).coding, *bestValue_).value - margin) break;
          // The scan goes on even after a hit: entries closer together than rounding may be listed
          // out of their true order, and the next one could still be nearer.
          consider(*it);
        }
      } else {
        // Starts a margin before the bound, so that a value which rounding put on the wrong side
        // is not missed; accepts() turns away those that do not pass it.
        for (auto it = at(primary.low->approximate - p.value - margin); it != entries.end(); ++it) {
          if (best_ && it->approximate + p.value > approximate(lettersOf(0).coding, *bestValue_).value + margin) break;
          consider(*it);
        }
      }
    }
  }

  // Only a reference: the caller's conditions have to outlive the search.
  const std::vector<IndexCondition>& conditions_;
  const IndexCompletions* completions_;
  int vertices_;
  SearchGoal goal_;
  std::size_t budget_;
  double deadline_;
  std::size_t spends_ = 0;
  std::size_t checks_ = 0;
  std::vector<BondWeights> bondWeights_;
  std::vector<Step> steps_;
  std::vector<std::size_t> word_;
  StateSet done_;
  // best_ says that the members below hold a ring; found_ says that the search may stop.
  bool best_ = false, found_ = false;
  std::optional<CodedValue> bestValue_;
  EdgeCounts bestEdges_{};
  std::vector<RingVertex> bestWord_;
};

}  // namespace

// ------------------------------------------------------------ completions

IndexCompletions::IndexCompletions(const IndexLetters& letters, int maxRest, std::size_t maxEntries)
    : letters_(letters) {
  std::size_t entries = 0;
  // Sets merge letter orders with the same bonds into one entry. They are kept for every rest so
  // far, because longer finishes are built from shorter ones.
  std::vector<std::unordered_set<EdgeCounts, EdgeHash>> sets;
  for (int rest = 0; rest <= maxRest; ++rest) {
    sets.resize(cellIndex(0, 0, rest + 1, 0));
    for (int first = 0; first < 3; ++first)
      for (int last = 0; last < 3; ++last) {
        // With no carbons left, the one finish is the closing edge. Every longer finish is built
        // in front of it, so each entry's bonds include that edge.
        if (rest == 0) sets[cellIndex(first, last, 0, 0)].insert(ringEdgeCounts(last, first));
        for (const IndexLetter& letter : letters.letters) {
          if (letter.local.carbons > rest) continue;
          const EdgeCounts step = plus(ringEdgeCounts(last, letter.state), letter.edges);
          for (int from = 0; from < 3; ++from) {
            // Each letter has at least its ring carbon, so the source belongs to a smaller rest
            // and is complete, and it is never the set being filled. The letter goes in front: the
            // old finish must start from its state.
            const auto& source = sets[cellIndex(first, letter.state, rest - letter.local.carbons, from)];
            // Zero letters become one, one becomes two or more, and that last class maps to
            // itself.
            auto& target = sets[cellIndex(first, last, rest, std::min(from + 1, 2))];
            for (const EdgeCounts& edges : source) target.insert(plus(step, edges));
          }
        }
      }
    std::size_t added = 0;
    for (int first = 0; first < 3; ++first)
      for (int last = 0; last < 3; ++last)
        for (int k = 0; k < 3; ++k) added += sets[cellIndex(first, last, rest, k)].size();
    // A rest is kept whole or not at all, since a partly filled one would make the search miss
    // rings. The table then ends at the previous rest, and reach_ tells the search so.
    if (entries + added > maxEntries) break;
    entries += added;
    reach_ = rest;
    cells_.resize(cellIndex(0, 0, rest + 1, 0));
    widest_.resize(cells_.size());
    for (int first = 0; first < 3; ++first)
      for (int last = 0; last < 3; ++last)
        for (int k = 0; k < 3; ++k) {
          auto& cell = cells_[cellIndex(first, last, rest, k)];
          double widest = 0;
          for (const EdgeCounts& edges : sets[cellIndex(first, last, rest, k)]) {
            const Approximate a = approximate(letters.coding, codedValue(letters.coding, edges));
            cell.push_back({a.value, a.magnitude, edges});
            widest = std::max(widest, a.magnitude);
          }
          // lookUp() finds its range by binary search, which needs this order.
          std::sort(cell.begin(), cell.end(), [](const Entry& a, const Entry& b) { return a.approximate < b.approximate; });
          widest_[cellIndex(first, last, rest, k)] = widest;
        }
  }
}

double IndexCompletions::widest(int first, int last, int rest, int letters) const {
  return rest < 0 || rest > reach_ ? 0 : widest_[cellIndex(first, last, rest, letters)];
}

const std::vector<IndexCompletions::Entry>* IndexCompletions::cell(int first, int last, int rest, int letters) const {
  if (rest < 0 || rest > reach_) return nullptr;
  return &cells_[cellIndex(first, last, rest, letters)];
}

// Outside the table the answer is an empty list, so callers can loop over it without testing the
// reach. The shared empty vector makes it possible to return a reference.
const std::vector<IndexCompletions::Entry>& IndexCompletions::finishes(int first, int last, int rest, int letters) const {
  static const std::vector<Entry> kNone;
  const auto* found = cell(first, last, rest, letters);
  return found ? *found : kNone;
}

bool IndexCompletions::has(int first, int last, int rest, int letters, const EdgeCounts& edges) const {
  const auto* entries = cell(first, last, rest, letters);
  // Has to scan the cell: its entries are ordered by value, which says nothing about where given
  // bond counts stand.
  return entries && std::any_of(entries->begin(), entries->end(), [&](const Entry& e) { return e.edges == edges; });
}

// The table stores bonds without letters, so a word is rebuilt by undoing the construction: take
// off a letter whose remainder is itself listed, then repeat from its state. Where several words
// share the bonds, the first in letter order is returned.
std::vector<std::size_t> IndexCompletions::finishLetters(int first, int last, int rest, int letters,
                                                         const EdgeCounts& edges) const {
  if (letters == 0) return {};
  for (std::size_t i = 0; i < letters_.letters.size(); ++i) {
    const IndexLetter& letter = letters_.letters[i];
    const int left = rest - letter.local.carbons;
    if (left < 0) continue;
    const EdgeCounts after = minus(edges, plus(ringEdgeCounts(last, letter.state), letter.edges));
    // A negative count means that this letter uses a bond the finish does not have.
    if (std::any_of(after.begin(), after.end(), [](int x) { return x < 0; })) continue;
    // After one of exactly one letter, none is left. After one of two or more, the remainder has
    // one letter or again two or more, so both cells are tried.
    for (int from = letters == 1 ? 0 : 1; from <= (letters == 1 ? 0 : 2); ++from) {
      if (!has(first, letter.state, left, from, after)) continue;
      std::vector<std::size_t> out = {i};
      for (const std::size_t next : finishLetters(first, letter.state, left, from, after)) out.push_back(next);
      return out;
    }
  }
  throw std::logic_error("a finish listed among the completions has no letters");
}

// ------------------------------------------------------------ bounds

IndexBound::IndexBound(const RadicalSum& value) : exact(value) {
  // Adds up value and size of the terms separately, since terms of opposite sign may cancel. For 3
  // and -1.41 the approximate value is 1.59 and the magnitude 4.41.
  for (const auto& [radical, c] : value.terms()) {
    const double term = c.convert_to<double>() * radical.approximate();
    approximate += term;
    magnitude += std::abs(term);
  }
}

namespace {

// The least and greatest value at `vertices` vertices, in floating point;
// none when no molecule has that many.
std::optional<std::pair<double, double>> valueSpan(const IndexCondition& condition, int vertices) {
  const IndexFinishes& finishes = *condition.finishes;
  const IndexLetters& letters = finishes.letters();
  std::optional<std::pair<double, double>> span;
  // Reads each ring from its first letter: that letter's own value plus a finish which starts from
  // and returns to the same state.
  for (const IndexLetter& s : letters.letters) {
    const int rest = vertices - s.local.carbons;
    if (rest < 0 || !finishes.value(Extreme::Least, s.state, s.state, rest)) continue;
    const double start = approximate(letters.coding, s.local.value).value;
    const double least = start + finishes.approximate(Extreme::Least, s.state, s.state, rest).value;
    const double greatest = start + finishes.approximate(Extreme::Greatest, s.state, s.state, rest).value;
    span = span ? std::pair(std::min(span->first, least), std::max(span->second, greatest)) : std::pair(least, greatest);
  }
  return span;
}

// The step between neighbouring values of an index of rational weights
// (1 for whole numbers, 1/144 for 144ths); 0 for one with radicals.
double valueStep(const IndexCoding& coding) {
  if (coding.basis.size() != 1 || !coding.basis.front().isOne()) return 0;
  return coding.inverseDenominator;
}

}  // namespace

// Chooses the condition that leaves the smallest share of its index's range, because the first
// condition decides the order of the search and which table entries are read. Ties go to the
// earlier one.
std::size_t leadingCondition(const std::vector<IndexCondition>& conditions, int vertices) {
  std::size_t best = 0;
  // Higher than any share can be, so the first condition always replaces it.
  double bestShare = 2;
  for (std::size_t k = 0; k < conditions.size(); ++k) {
    const IndexCondition& c = conditions[k];
    const auto span = valueSpan(c, vertices);
    if (!span) return k;  // nothing to search
    const double step = valueStep(c.finishes->letters().coding);
    const double low = c.low ? std::max(span->first, c.low->approximate) : span->first;
    const double high = c.high ? std::min(span->second, c.high->approximate) : span->second;
    // For whole numbers spanning 0 to 100, a window of 40 to 49 gives (9 + 1) / (100 + 1), about
    // 0.1. The step keeps an exact value from counting as nothing, and the tiny term avoids 0 / 0
    // when both span and step are zero.
    const double share = (std::max(0.0, high - low) + step) / (span->second - span->first + step + 1e-300);
    if (share < bestShare) best = k, bestShare = share;
  }
  return best;
}

IndexBound::IndexBound(const RadicalSum& value, const IndexCoding& coding) : IndexBound(value) {
  // Stays unset when the number is no whole multiple of the index's codes; comparisons then go
  // through floating point and, if too close, the exact sum.
  if (coding.codes(value)) coded = coding.coded(value);
}

int compareToBound(const IndexCoding& coding, const CodedValue& value, const IndexBound& bound) {
  if (bound.coded) return coding.compare(value, *bound.coded);
  // Floating point decides unless the two lie within rounding of each other:
  // each side is a sum of at most nine terms, each good to 2^-50 of its size.
  const Approximate a = approximate(coding, value);
  const double margin = roundingMargin(a.magnitude + bound.magnitude);
  if (a.value > bound.approximate + margin) return 1;
  if (a.value < bound.approximate - margin) return -1;
  // Decoding into an exact sum is the slow path, taken only when the margin leaves the sign open.
  return compare(coding.decoded(value), bound.exact);
}

IndexFind searchMolecule(const std::vector<IndexCondition>& conditions, const IndexCompletions* completions,
                         int vertices, SearchGoal goal, std::size_t budget, double deadline) {
  if (conditions.empty()) throw std::invalid_argument("a search needs a condition");
  // The nearest-value goals read the first condition's low without testing that it is there.
  if (goal != SearchGoal::MeetAll && !conditions.front().low)
    throw std::invalid_argument("a nearest value needs its bound");
  // An empty interval in one condition settles the matter before any searching. Equal ends are
  // allowed and ask for exactly that value.
  for (const IndexCondition& c : conditions)
    if (c.low && c.high && compare(c.low->exact, c.high->exact) > 0) return {};
  return Search(conditions, completions, vertices, goal, budget, deadline).run();
}

// Both ends belong to the interval, and an absent bound does not restrict.
bool meetsCondition(const IndexCondition& condition, const CodedValue& value) {
  const IndexCoding& coding = condition.finishes->letters().coding;
  return (!condition.low || compareToBound(coding, value, *condition.low) >= 0) &&
         (!condition.high || compareToBound(coding, value, *condition.high) <= 0);
}

// `partial` must include the letter of state `last` but not the edge after it. True is no promise:
// with a partial of 1 and finishes adding 3 or 9, an interval of 6 to 8 passes, though neither 4
// nor 10 lies in it.
bool mayMeetCondition(const IndexCondition& condition, int first, int last, int rest, const CodedValue& partial) {
  const IndexFinishes& finishes = *condition.finishes;
  const CodedValue* least = finishes.value(Extreme::Least, first, last, rest);
  const CodedValue* greatest = finishes.value(Extreme::Greatest, first, last, rest);
  if (!least || !greatest) return false;
  const IndexCoding& coding = finishes.letters().coding;
  return (!condition.high || compareToBound(coding, sum(partial, *least), *condition.high) <= 0) &&
         (!condition.low || compareToBound(coding, sum(partial, *greatest), *condition.low) >= 0);
}

namespace {

// Keeps one frame per letter, each with running totals, so that taking a letter back is a plain
// pop with nothing to subtract.
class ConditionsGoal : public WordGoal {
 public:
  ConditionsGoal(std::vector<IndexCondition> conditions, int vertices)
      : conditions_(std::move(conditions)), vertices_(vertices), letters_(conditions_.front().finishes->letters()) {}

  std::size_t letters() const override { return letters_.letters.size(); }
  const RingVertex& vertex(std::size_t letter) const override { return letters_.letters[letter].vertex; }

  // A refused letter leaves the frames as they were, so pop() belongs only to a push that returned
  // true.
  bool push(std::size_t letter) override {
    const IndexLetter& l = letters_.letters[letter];
    const bool firstLetter = frames_.empty();
    Frame next;
    // The first letter's state is copied into every frame, as both the bounds and the closing edge
    // need it at each length.
    next.first = firstLetter ? l.state : frames_.front().first;
    next.last = l.state;
    next.carbons = (firstLetter ? 0 : frames_.back().carbons) + l.local.carbons;
    if (next.carbons > vertices_) return false;
    for (std::size_t k = 0; k < conditions_.size(); ++k) {
      const IndexLetters& own = conditions_[k].finishes->letters();
      CodedValue partial = own.letters[letter].local.value;
      // From the second letter on, the partial gains the ring edge from the previous letter as
      // well. Each condition uses its own codes, so the edge is looked up in its own table.
      if (!firstLetter) partial = sum(sum(frames_.back().partials[k], own.edge(frames_.back().last, l.state).value), partial);
      if (!mayMeetCondition(conditions_[k], next.first, next.last, vertices_ - next.carbons, partial)) return false;
      next.partials.push_back(partial);
    }
    frames_.push_back(std::move(next));
    return true;
  }
  void pop() override { frames_.pop_back(); }
  // Needs at least one letter pushed. The closing edge is added only for this test, so the word
  // can still be taken back or changed afterwards.
  bool closes() const override {
    const Frame& frame = frames_.back();
    if (frame.carbons != vertices_) return false;
    for (std::size_t k = 0; k < conditions_.size(); ++k)
      if (!meetsCondition(conditions_[k],
                          sum(frame.partials[k], conditions_[k].finishes->letters().edge(frame.last, frame.first).value)))
        return false;
    return true;
  }

 private:
  struct Frame {
    int first = 0, last = 0, carbons = 0;
    std::vector<CodedValue> partials;  // one per condition
  };
  // Must be declared before letters_: members are initialised in this order, and letters_ refers
  // to the letters inside the first condition's finishes, which have to live as long as the goal.
  std::vector<IndexCondition> conditions_;
  int vertices_;
  const IndexLetters& letters_;
  std::vector<Frame> frames_;
};

}  // namespace

std::unique_ptr<WordGoal> conditionsGoal(std::vector<IndexCondition> conditions, int vertices) {
  // Checked before construction, because the constructor reads the first condition straight away.
  if (conditions.empty()) throw std::invalid_argument("a goal needs a condition");
  return std::make_unique<ConditionsGoal>(std::move(conditions), vertices);
}

}  // namespace thornring
