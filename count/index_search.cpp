#include "count/index_search.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_set>

namespace thornring {

namespace {

// Where a partial word stands: what decides every way it can be finished.
struct State {
  std::uint8_t first = 0, last = 0, length = 0;  // length counted up to three
  bool used = false;
  std::uint16_t carbons = 0;
  CodedValue value{};

  bool sameAs(const State& other) const {
    return first == other.first && last == other.last && length == other.length && carbons == other.carbons &&
           value == other.value;
  }
  std::uint64_t hash() const {
    std::uint64_t h = (static_cast<std::uint64_t>(first) * 3 + last) * 4 + length;
    h = h * 131 + carbons;
    for (const long long x : value) h = (h ^ static_cast<std::uint64_t>(x)) * 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 29);
  }
};

// The states already followed, in one array probed linearly.
class StateSet {
 public:
  // False when the state was there already.
  bool insert(const State& state) {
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
  State& find(const State& state) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = state.hash() & mask;; at = (at + 1) & mask)
      if (!slots_[at].used || slots_[at].sameAs(state)) return slots_[at];
  }
  void grow() {
    std::vector<State> old = std::move(slots_);
    slots_.assign(std::max<std::size_t>(4096, 2 * old.size()), State{});
    size_ = 0;
    for (const State& state : old)
      if (state.used) insert(state);
  }
  std::vector<State> slots_;
  std::size_t size_ = 0;
};

struct ValueHash {
  std::size_t operator()(const CodedValue& value) const {
    std::uint64_t h = 0;
    for (const long long x : value) h = (h ^ static_cast<std::uint64_t>(x)) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(h ^ (h >> 31));
  }
};

CodedValue sum(const CodedValue& a, const CodedValue& b) {
  CodedValue out;
  for (int k = 0; k < kMaxBasis; ++k) out[static_cast<std::size_t>(k)] = a[static_cast<std::size_t>(k)] + b[static_cast<std::size_t>(k)];
  return out;
}

CodedValue difference(const CodedValue& a, const CodedValue& b) {
  CodedValue out;
  for (int k = 0; k < kMaxBasis; ++k) out[static_cast<std::size_t>(k)] = a[static_cast<std::size_t>(k)] - b[static_cast<std::size_t>(k)];
  return out;
}

std::size_t cellIndex(int first, int last, int rest, int letters) {
  return static_cast<std::size_t>(((rest * 3 + first) * 3 + last) * 3 + letters);
}

enum class Goal { InRange, Below, Above };

// Letters that add the same: one stands for all in the search.
struct Step {
  std::size_t letter;
  int state;
  IndexTotals local;
};

class Search {
 public:
  Search(const IndexFinishes& finishes, const IndexCompletions& completions, int vertices, Goal goal,
         const IndexBound& low, const IndexBound& high, std::size_t budget)
      : finishes_(finishes), completions_(completions), letters_(finishes.letters()), vertices_(vertices), goal_(goal),
        low_(low), high_(high), budget_(budget), scale_(letters_.coding.denominator.convert_to<double>()) {
    for (std::size_t i = 0; i < letters_.letters.size(); ++i) {
      const IndexLetter& letter = letters_.letters[i];
      const bool same = std::any_of(steps_.begin(), steps_.end(), [&](const Step& s) {
        return s.state == letter.state && s.local == letter.local;
      });
      if (!same) steps_.push_back({i, letter.state, letter.local});
    }
  }

  IndexFind run() {
    IndexFind out;
    if (vertices_ < 3 || vertices_ > finishes_.mostCarbons()) return out;
    try {
      for (const Step& step : steps_) {
        if (found_) break;
        if (step.local.carbons > vertices_) continue;
        word_ = {step.letter};
        grow(step.state, step.state, step.local);
      }
    } catch (const OutOfBudget&) {
      out.status = IndexFind::Status::GaveUp;  // what was found so far is not proven nearest
      return out;
    }
    if (!best_) return out;
    out.status = IndexFind::Status::Found;
    out.word = bestWord_;
    out.value = *best_;
    return out;
  }

 private:
  struct OutOfBudget {};

  // A value in floating point with the size of its terms, which bounds its rounding.
  struct Approximate {
    double value = 0, magnitude = 0;
  };
  Approximate approximate(const CodedValue& value) const {
    Approximate out;
    for (std::size_t b = 0; b < letters_.coding.basis.size(); ++b) {
      const double term = static_cast<double>(value[b]) * letters_.coding.approximate[b];
      out.value += term;
      out.magnitude += std::abs(term);
    }
    out.value /= scale_;
    out.magnitude /= scale_;
    return out;
  }

  // The sign of (partial + finish) - bound: from floating point where that
  // leaves no doubt, else exactly.
  int side(const CodedValue& partial, const Approximate& partialApproximate, const CodedValue* finish,
           const IndexFinishes::Approximate& finishApproximate, const IndexBound& bound) const {
    const double value = partialApproximate.value + finishApproximate.value;
    const double margin = (partialApproximate.magnitude + finishApproximate.magnitude + bound.magnitude) * 0x1p-40;
    if (value > bound.approximate + margin) return 1;
    if (value < bound.approximate - margin) return -1;
    CodedValue total = partial;
    if (finish)
      for (int k = 0; k < kMaxBasis; ++k) total[static_cast<std::size_t>(k)] += (*finish)[static_cast<std::size_t>(k)];
    return compareToBound(letters_.coding, total, bound);
  }

  bool accepts(const CodedValue& total) const {
    switch (goal_) {
      case Goal::InRange:
        return compareToBound(letters_.coding, total, low_) >= 0 && compareToBound(letters_.coding, total, high_) <= 0;
      case Goal::Below:
        return compareToBound(letters_.coding, total, low_) < 0 && (!best_ || letters_.compare(total, *best_) > 0);
      case Goal::Above:
        return compareToBound(letters_.coding, total, low_) > 0 && (!best_ || letters_.compare(total, *best_) < 0);
    }
    return false;
  }

  struct Candidate {
    const Step* step;
    IndexTotals totals;
    double priority;
  };

  // Whether a partial word `next` ending in state `last` can still be
  // finished into what is sought; its priority (smaller first) if so.
  std::optional<double> weigh(int first, int last, const IndexTotals& next) const {
    const int rest = vertices_ - next.carbons;
    const CodedValue* least = finishes_.value(Extreme::Least, first, last, rest);
    const CodedValue* greatest = finishes_.value(Extreme::Greatest, first, last, rest);
    if (!least || !greatest) return std::nullopt;
    const Approximate partial = approximate(next.value);
    const auto lowFinish = finishes_.approximate(Extreme::Least, first, last, rest);
    const auto highFinish = finishes_.approximate(Extreme::Greatest, first, last, rest);
    const double low = partial.value + lowFinish.value, high = partial.value + highFinish.value;
    switch (goal_) {
      case Goal::InRange:
        if (side(next.value, partial, greatest, highFinish, low_) < 0) return std::nullopt;
        if (side(next.value, partial, least, lowFinish, high_) > 0) return std::nullopt;
        return std::abs((low + high) - (low_.approximate + high_.approximate));
      case Goal::Below:
        if (side(next.value, partial, least, lowFinish, low_) >= 0) return std::nullopt;
        if (best_ && compareFinish(next.value, greatest, *best_) <= 0) return std::nullopt;
        return -high;
      case Goal::Above:
        if (side(next.value, partial, greatest, highFinish, low_) <= 0) return std::nullopt;
        if (best_ && compareFinish(next.value, least, *best_) >= 0) return std::nullopt;
        return low;
    }
    return std::nullopt;
  }

  // The last `rest` carbons from the table of finishes: every finish whose
  // value could meet the goal in floating point is checked exactly.
  void lookUp(int first, int last, const CodedValue& partial, int rest) {
    const Approximate p = approximate(partial);
    const int fewest = static_cast<int>(std::max<std::size_t>(3, word_.size()) - word_.size());  // a ring of three at least
    for (int k = std::min(fewest, 2); k < 3; ++k) {
      const auto& entries = completions_.finishes(first, last, rest, k);
      if (entries.empty()) continue;
      const double widest = completions_.widest(first, last, rest, k);
      const double margin = (p.magnitude + widest + low_.magnitude + high_.magnitude) * 0x1p-40 + 1e-300;
      const auto at = [&](double x) {
        return std::lower_bound(entries.begin(), entries.end(), x,
                                [](const IndexCompletions::Entry& e, double v) { return e.approximate < v; });
      };
      const auto consider = [&](const IndexCompletions::Entry& e) {
        const CodedValue total = sum(partial, e.value);
        if (!accepts(total)) return false;
        best_ = total;
        bestWord_.clear();
        for (std::size_t i : word_) bestWord_.push_back(letters_.letters[i].vertex);
        for (std::size_t i : completions_.finishLetters(first, last, rest, k, e.value))
          bestWord_.push_back(letters_.letters[i].vertex);
        found_ = goal_ == Goal::InRange;
        return true;
      };
      if (goal_ == Goal::InRange) {
        for (auto it = at(low_.approximate - p.value - margin); it != entries.end(); ++it) {
          if (it->approximate > high_.approximate - p.value + margin) break;
          if (consider(*it)) return;
        }
      } else if (goal_ == Goal::Below) {
        // Downwards from just below the bound; past the best, nothing helps.
        for (auto it = at(low_.approximate - p.value + margin); it != entries.begin();) {
          --it;
          if (best_ && it->approximate + p.value < approximate(*best_).value - margin) break;
          consider(*it);
        }
      } else {
        for (auto it = at(low_.approximate - p.value - margin); it != entries.end(); ++it) {
          if (best_ && it->approximate + p.value > approximate(*best_).value + margin) break;
          consider(*it);
        }
      }
    }
  }

  int compareFinish(const CodedValue& partial, const CodedValue* finish, const CodedValue& other) const {
    CodedValue total = partial;
    for (int k = 0; k < kMaxBasis; ++k) total[static_cast<std::size_t>(k)] += (*finish)[static_cast<std::size_t>(k)];
    return letters_.compare(total, other);
  }

  void grow(int first, int last, const IndexTotals& totals) {
    if (found_) return;
    State state;
    state.first = static_cast<std::uint8_t>(first);
    state.last = static_cast<std::uint8_t>(last);
    state.length = static_cast<std::uint8_t>(std::min<std::size_t>(word_.size(), 3));
    state.carbons = static_cast<std::uint16_t>(totals.carbons);
    state.value = totals.value;
    if (!done_.insert(state)) return;
    if (done_.size() > budget_) throw OutOfBudget{};
    const int rest = vertices_ - totals.carbons;
    if (rest <= completions_.reach()) {
      lookUp(first, last, totals.value, rest);
      return;
    }
    if (rest == 0) {  // no table: the ring closes here
      if (word_.size() < 3) return;
      const IndexTotals closed = totals + letters_.edge(last, first);
      if (accepts(closed.value)) {
        best_ = closed.value;
        bestWord_.clear();
        for (std::size_t i : word_) bestWord_.push_back(letters_.letters[i].vertex);
        found_ = goal_ == Goal::InRange;
      }
      return;
    }
    std::vector<Candidate> candidates;
    for (const Step& step : steps_) {
      const IndexTotals next = totals + letters_.edge(last, step.state) + step.local;
      if (next.carbons > vertices_) continue;
      if (const auto priority = weigh(first, step.state, next)) candidates.push_back({&step, next, *priority});
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.priority < b.priority; });
    for (const Candidate& c : candidates) {
      if (found_) return;
      // A best found meanwhile may rule this one out now.
      if (goal_ != Goal::InRange && !weigh(first, c.step->state, c.totals)) continue;
      word_.push_back(c.step->letter);
      grow(first, c.step->state, c.totals);
      word_.pop_back();
    }
  }

  const IndexFinishes& finishes_;
  const IndexCompletions& completions_;
  const IndexLetters& letters_;
  int vertices_;
  Goal goal_;
  const IndexBound& low_;
  const IndexBound& high_;
  std::size_t budget_;
  double scale_;
  std::vector<Step> steps_;
  std::vector<std::size_t> word_;
  StateSet done_;
  std::optional<CodedValue> best_;
  std::vector<RingVertex> bestWord_;
  bool found_ = false;
};

}  // namespace

// ------------------------------------------------------------ completions

IndexCompletions::IndexCompletions(const IndexLetters& letters, int maxRest, std::size_t maxEntries)
    : letters_(letters) {
  const double scale = letters.coding.denominator.convert_to<double>();
  std::size_t entries = 0;
  std::vector<std::unordered_set<CodedValue, ValueHash>> sets;
  for (int rest = 0; rest <= maxRest; ++rest) {
    sets.resize(cellIndex(0, 0, rest + 1, 0));
    for (int first = 0; first < 3; ++first)
      for (int last = 0; last < 3; ++last) {
        if (rest == 0) sets[cellIndex(first, last, 0, 0)].insert(letters.edge(last, first).value);
        for (const IndexLetter& letter : letters.letters) {
          if (letter.local.carbons > rest) continue;
          const CodedValue step = sum(letters.edge(last, letter.state).value, letter.local.value);
          for (int from = 0; from < 3; ++from) {
            const auto& source = sets[cellIndex(first, letter.state, rest - letter.local.carbons, from)];
            auto& target = sets[cellIndex(first, last, rest, std::min(from + 1, 2))];
            for (const CodedValue& value : source) target.insert(sum(step, value));
          }
        }
      }
    std::size_t added = 0;
    for (int first = 0; first < 3; ++first)
      for (int last = 0; last < 3; ++last)
        for (int k = 0; k < 3; ++k) added += sets[cellIndex(first, last, rest, k)].size();
    if (entries + added > maxEntries) break;
    entries += added;
    reach_ = rest;
    cells_.resize(cellIndex(0, 0, rest + 1, 0));
    for (int first = 0; first < 3; ++first)
      for (int last = 0; last < 3; ++last)
        for (int k = 0; k < 3; ++k) {
          auto& cell = cells_[cellIndex(first, last, rest, k)];
          for (const CodedValue& value : sets[cellIndex(first, last, rest, k)]) {
            Entry entry;
            entry.value = value;
            for (std::size_t b = 0; b < letters.coding.basis.size(); ++b) {
              const double term = static_cast<double>(value[b]) * letters.coding.approximate[b] / scale;
              entry.approximate += term;
              entry.magnitude += std::abs(term);
            }
            cell.push_back(entry);
          }
          std::sort(cell.begin(), cell.end(), [](const Entry& a, const Entry& b) { return a.approximate < b.approximate; });
          double widest = 0;
          for (const Entry& entry : cell) widest = std::max(widest, entry.magnitude);
          widest_.resize(cells_.size());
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

const std::vector<IndexCompletions::Entry>& IndexCompletions::finishes(int first, int last, int rest, int letters) const {
  static const std::vector<Entry> kNone;
  const auto* found = cell(first, last, rest, letters);
  return found ? *found : kNone;
}

bool IndexCompletions::has(int first, int last, int rest, int letters, const CodedValue& value) const {
  const auto* entries = cell(first, last, rest, letters);
  return entries && std::any_of(entries->begin(), entries->end(), [&](const Entry& e) { return e.value == value; });
}

std::vector<std::size_t> IndexCompletions::finishLetters(int first, int last, int rest, int letters,
                                                         const CodedValue& value) const {
  if (letters == 0) return {};
  for (std::size_t i = 0; i < letters_.letters.size(); ++i) {
    const IndexLetter& letter = letters_.letters[i];
    const int left = rest - letter.local.carbons;
    if (left < 0) continue;
    const CodedValue after = difference(value, sum(letters_.edge(last, letter.state).value, letter.local.value));
    for (int from = letters == 1 ? 0 : 1; from <= (letters == 1 ? 0 : 2); ++from) {
      if (!has(first, letter.state, left, from, after)) continue;
      std::vector<std::size_t> out = {i};
      for (const std::size_t next : finishLetters(first, letter.state, left, from, after)) out.push_back(next);
      return out;
    }
  }
  throw std::logic_error("a finish listed among the completions has no letters");
}

IndexBound::IndexBound(const RadicalSum& value) : exact(value) {
  for (const auto& [radical, c] : value.terms()) {
    const double term = c.convert_to<double>() * radical.approximate();
    approximate += term;
    magnitude += std::abs(term);
  }
}

int compareToBound(const IndexCoding& coding, const CodedValue& value, const IndexBound& bound) {
  // Floating point decides unless the two lie within rounding of each other:
  // each side is a sum of at most nine terms, each good to 2^-50 of its size.
  double approximate = 0, magnitude = 0;
  for (std::size_t b = 0; b < coding.basis.size(); ++b) {
    const double term = static_cast<double>(value[b]) * coding.approximate[b];
    approximate += term;
    magnitude += std::abs(term);
  }
  const double scale = coding.denominator.convert_to<double>();
  approximate /= scale;
  const double margin = (magnitude / scale + bound.magnitude) * 0x1p-40;
  if (approximate > bound.approximate + margin) return 1;
  if (approximate < bound.approximate - margin) return -1;
  return compare(coding.decoded(value), bound.exact);
}

IndexFind findInRange(const IndexFinishes& finishes, const IndexCompletions& completions, int vertices,
                      const IndexBound& low, const IndexBound& high, std::size_t budget) {
  if (compare(low.exact, high.exact) > 0) return {};
  return Search(finishes, completions, vertices, Goal::InRange, low, high, budget).run();
}

IndexFind nearestBelow(const IndexFinishes& finishes, const IndexCompletions& completions, int vertices,
                       const IndexBound& bound, std::size_t budget) {
  return Search(finishes, completions, vertices, Goal::Below, bound, bound, budget).run();
}

IndexFind nearestAbove(const IndexFinishes& finishes, const IndexCompletions& completions, int vertices,
                       const IndexBound& bound, std::size_t budget) {
  return Search(finishes, completions, vertices, Goal::Above, bound, bound, budget).run();
}

}  // namespace thornring
