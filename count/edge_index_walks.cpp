/*
 * Counts ring words by carbons and index value with one recurrence, in StateRows: a row adds up
 * earlier rows, moved by the next letter. WalkTables sets it up for words that close a ring and
 * for the two kinds of mirror end. EdgeIndexWordSums advances these tables together and adds their
 * rows into four sum tables before the window drops them, while EdgeIndexWalks keeps them whole.
 * Row ranges are worked out before any cell is filled, so storage is fixed from the start.
 */
#include "count/edge_index_walks.h"

#include <algorithm>
#include <list>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "core/recent_cache.h"

namespace thornring {

// ------------------------------------------------------------------ StateRows

StateRows::StateRows(int states, int maxCarbons, std::vector<Seed> seeds,
                     std::vector<std::vector<Step>> steps, int window)
    : states_(states), maxCarbons_(maxCarbons), window_(std::clamp(window, 1, maxCarbons + 1)),
      seeds_(std::move(seeds)), steps_(std::move(steps)),
      ranges_(static_cast<std::size_t>((maxCarbons + 1) * states)) {
  setRanges();
  setSlots();
}

void StateRows::setRanges() {
  const auto widen = [](Range& r, int low, int high) {
    if (r.low > r.high) {
      r = {low, high};
    } else {
      r.low = std::min(r.low, low);
      r.high = std::max(r.high, high);
    }
  };
  for (const Seed& seed : seeds_)
    if (seed.carbons <= maxCarbons_) widen(rangeAt(seed.state, seed.carbons), seed.value, seed.value);
  // Rows go in increasing carbons because a step adds at least one, so each source range is final
  // when read. A step of value 3 from a row holding 4 ... 6 widens the target to include 7 ... 9.
  for (int v = 0; v <= maxCarbons_; ++v)
    for (int s = 0; s < states_; ++s)
      for (const Step& step : steps_[static_cast<std::size_t>(s)]) {
        if (step.carbons > v) continue;
        const Range source = range(step.to, v - step.carbons);
        if (source.low <= source.high)
          widen(rangeAt(s, v), source.low + step.value, source.high + step.value);
      }
}

void StateRows::setSlots() {
  // Slot k holds the rows of carbons k, k + window, ...: as wide as the widest.
  slotOffsets_.assign(static_cast<std::size_t>(window_ * states_), 0);
  std::size_t total = 0;
  for (int slot = 0; slot < window_; ++slot)
    for (int s = 0; s < states_; ++s) {
      int widest = 0;
      // With a window of 3, carbons 1, 4, 7 and so on share slot 1. An empty row gives 0 - 1 + 1 =
      // 0 and takes no room.
      for (int v = slot; v <= maxCarbons_; v += window_) {
        const Range r = range(s, v);
        widest = std::max(widest, r.high - r.low + 1);
      }
      slotOffsets_[static_cast<std::size_t>(slot * states_ + s)] = total;
      total += static_cast<std::size_t>(widest);
    }
  cells_.assign(total, Count192(0));
}

StateRows::Range StateRows::range(int state, int carbons) const {
  if (state < 0 || state >= states_ || carbons < 0 || carbons > maxCarbons_) return {};
  return ranges_[static_cast<std::size_t>(carbons * states_ + state)];
}

StateRows::RowView StateRows::row(int state, int carbons) const {
  // With 10 rows filled and a window of 3, carbons 7, 8 and 9 can be read; the cells of 6 have
  // since gone to row 9.
  if (carbons < 0 || carbons >= filled_ || carbons < filled_ - window_) return {};
  const Range r = range(state, carbons);
  if (r.low > r.high) return {};
  return {r.low, r.high, cells_.data() + slotOffset(state, carbons)};
}

Count192 StateRows::at(int state, int carbons, int value) const {
  const RowView r = row(state, carbons);
  // An empty row has low 1 and high 0, so every value fails one of the two tests and its null
  // cells are not touched.
  if (value < r.low || value > r.high) return 0;
  return r.cells[value - r.low];
}

void StateRows::advance() {
  const int v = filled_;
  if (v > maxCarbons_) throw std::logic_error("StateRows filled past its last row");
  // Counting row v as filled also shuts out row v - window, whose cells are about to be
  // overwritten. A step may therefore reach back at most window - 1 carbons; a longer one would
  // find an empty row and lose its words without an error.
  ++filled_;  // row v is now readable (and being written)
  for (int s = 0; s < states_; ++s) {
    const Range target = range(s, v);
    if (target.low > target.high) continue;
    Count192* cells = cells_.data() + slotOffset(s, v);
    std::fill(cells, cells + (target.high - target.low + 1), Count192(0));
    for (const Seed& seed : seeds_)
      if (seed.state == s && seed.carbons == v) cells[seed.value - target.low] += Count192(static_cast<std::uint64_t>(seed.count));
    for (const Step& step : steps_[static_cast<std::size_t>(s)]) {
      if (step.carbons > v) continue;
      const RowView source = row(step.to, v - step.carbons);
      if (source.low > source.high) continue;
      // setRanges() widened the target by this same shift, so the moved row fits without bounds
      // checks. With target.low 5, source.low 4 and a step value of 3, the first entry lands in
      // cell 2.
      Count192* to = cells + (source.low + step.value - target.low);
      const int width = source.high - source.low + 1;
      if (step.count == 1) {
        for (int i = 0; i < width; ++i) to[i] += source.cells[i];
      } else {
        const auto times = static_cast<unsigned>(step.count);
        for (int i = 0; i < width; ++i) to[i] += source.cells[i].times(times);
      }
    }
  }
}

// ------------------------------------------------------------------ ValueRows

ValueRows::ValueRows(const std::vector<int>& lows, const std::vector<int>& highs) : lows_(lows), highs_(highs) {
  std::size_t total = 0;
  for (std::size_t v = 0; v < lows.size(); ++v) {
    offsets_.push_back(total);
    if (lows[v] <= highs[v]) total += static_cast<std::size_t>(highs[v] - lows[v] + 1);
  }
  cells_.assign(total, Count192(0));
}

Count192 ValueRows::at(int carbons, int value) const {
  if (carbons < 0 || static_cast<std::size_t>(carbons) >= lows_.size()) return 0;
  const auto v = static_cast<std::size_t>(carbons);
  if (value < lows_[v] || value > highs_[v]) return 0;
  return cells_[offsets_[v] + static_cast<std::size_t>(value - lows_[v])];
}

namespace {

int edgeValue(const RingModel& model, int a, int b) {
  return model.ringEdge[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)].x[1];
}

int carbonsOf(const Decoration& d) { return d.local.x[0]; }
int valueOf(const Decoration& d) { return d.local.x[1]; }

int mostLetterCarbons(const RingModel& model) {
  int most = 1;
  for (const Decoration& d : model.decorations) most = std::max(most, carbonsOf(d));
  return most;
}

// The letters grouped by what they add; most groups hold one letter.
std::vector<StateRows::Step> groupedSteps(const RingModel& model, int from, int doubling) {
  // A doubling of 2 serves mirror words, where a letter and its edge occur on both sides of the
  // axis. A letter of 2 carbons and value 3, reached over an edge of value 1, then steps by 4
  // carbons and value 8.
  std::vector<StateRows::Step> steps;
  for (const Decoration& d : model.decorations) {
    const int carbons = doubling * carbonsOf(d);
    const int value = doubling * (valueOf(d) + edgeValue(model, from, d.state));
    auto same = std::find_if(steps.begin(), steps.end(), [&](const StateRows::Step& s) {
      return s.to == d.state && s.carbons == carbons && s.value == value;
    });
    if (same == steps.end())
      steps.push_back({d.state, carbons, value, 1});
    else
      ++same->count;
  }
  return steps;
}

std::vector<std::vector<StateRows::Step>> stepsFromEachState(const RingModel& model, int doubling) {
  std::vector<std::vector<StateRows::Step>> steps;
  for (int s = 0; s < model.states; ++s) steps.push_back(groupedSteps(model, s, doubling));
  return steps;
}

// The three walk tables of RingWalks for edge-index models, each keeping the
// given number of rows.
struct WalkTables {
  std::vector<StateRows> closing;  // by the first letter's state
  StateRows mirrorEnd, singleEnd;

  WalkTables(const RingModel& model, int closingWindow, int mirrorWindow) {
    const int states = model.states;
    const auto once = stepsFromEachState(model, 1);
    const auto twice = stepsFromEachState(model, 2);
    for (int first = 0; first < states; ++first) {
      std::vector<StateRows::Seed> seeds;
      // A word that ends here adds no carbons, only the edge from its last letter back to the
      // first.
      for (int last = 0; last < states; ++last) seeds.push_back({last, 0, edgeValue(model, last, first), 1});
      closing.emplace_back(states, kEdgeIndexWalkCarbons, seeds, once, closingWindow);
    }
    std::vector<StateRows::Seed> mirrorSeeds, singleSeeds;
    for (int last = 0; last < states; ++last) {
      // The axis crosses the edge between the last letter and its mirror image, which has the same
      // state, so that edge counts once.
      mirrorSeeds.push_back({last, 0, edgeValue(model, last, last), 1});
      // Here the axis runs through a letter z, counted once, with equal edges to both copies of
      // the last letter. Edges of value 2 and a z of value 3 seed 2 * 2 + 3 = 7.
      for (const Decoration& z : model.decorations)
        singleSeeds.push_back({last, carbonsOf(z), 2 * edgeValue(model, last, z.state) + valueOf(z), 1});
    }
    mirrorEnd = StateRows(states, kEdgeIndexWalkCarbons, mirrorSeeds, twice, mirrorWindow);
    singleEnd = StateRows(states, kEdgeIndexWalkCarbons, singleSeeds, twice, mirrorWindow);
  }

  void advance() {
    for (StateRows& rows : closing) rows.advance();
    mirrorEnd.advance();
    singleEnd.advance();
  }
};

bool onlyCarbonsAndValue(const Value& rest) {
  for (int i = 2; i < kValueDims; ++i)
    if (rest.x[static_cast<std::size_t>(i)] != 0) return false;
  return true;
}

BigCount lookUp(const StateRows& rows, int state, const Value& rest) {
  if (!onlyCarbonsAndValue(rest)) return 0;
  return rows.at(state, rest.x[0], rest.x[1]).toBig();
}

BigCount lookUp(const ValueRows& rows, const Value& rest) {
  if (!onlyCarbonsAndValue(rest)) return 0;
  return rows.at(rest.x[0], rest.x[1]).toBig();
}

// One term of a Burnside sum: row (carbons - shift.carbons) of a walk table,
// moved up by shift.value, times `times`.
struct Term {
  // Points into a WalkTables, which must stay in place while the sums are filled.
  const StateRows* table;
  int state, carbons, value;
  unsigned times;
};

// A sum table: its rows' ranges are those of its terms' rows, moved.
class SumBuilder {
 public:
  explicit SumBuilder(std::vector<Term> terms) : terms_(std::move(terms)) {}

  ValueRows emptyTable() const {
    std::vector<int> lows(kEdgeIndexWalkCarbons + 1, 1), highs(kEdgeIndexWalkCarbons + 1, 0);
    for (int v = 0; v <= kEdgeIndexWalkCarbons; ++v)
      for (const Term& t : terms_) {
        // Ranges are known before the first advance(), so the sum tables can be laid out while the
        // walk tables are still unfilled.
        const StateRows::Range r = t.table->range(t.state, v - t.carbons);
        if (r.low > r.high) continue;
        auto& low = lows[static_cast<std::size_t>(v)];
        auto& high = highs[static_cast<std::size_t>(v)];
        if (low > high) low = r.low + t.value, high = r.high + t.value;
        low = std::min(low, r.low + t.value);
        high = std::max(high, r.high + t.value);
      }
    return ValueRows(lows, highs);
  }

  void addRow(ValueRows& sum, int v) const {
    for (const Term& t : terms_) {
      // Needs the walk tables advanced through row v, with the row t.carbons back still in their
      // window. An empty view runs the loop below zero times.
      const StateRows::RowView r = t.table->row(t.state, v - t.carbons);
      for (int b = r.low; b <= r.high; ++b) {
        const Count192& entry = r.cells[b - r.low];
        if (t.times == 1)
          sum.cell(v, b + t.value) += entry;
        else
          sum.cell(v, b + t.value) += entry.times(t.times);
      }
    }
  }

 private:
  std::vector<Term> terms_;
};

}  // namespace

// ---------------------------------------------------------- EdgeIndexWordSums

EdgeIndexWordSums::EdgeIndexWordSums(IndexKind kind, unsigned thornMask)
    : model_(edgeIndexModel(kind, thornMask)) {
  const int most = mostLetterCarbons(model_);
  // Each window covers the longest reach back plus the current row: one letter for the closing
  // tables, two copies of a letter for the mirror tables. With letters of at most 3 carbons that
  // is 4 and 7 rows.
  WalkTables walks(model_, most + 1, 2 * most + 1);
  std::vector<Term> closed, vertexEdge, vertex, edge;
  // Each term fixes a letter s and lets a walk table supply the rest of the word. Two mirror terms
  // put s on the axis, counted once; in the edge term s and its image face each other across an
  // edge, giving 2 * valueOf(s) + self.
  for (const Decoration& s : model_.decorations) {
    const int self = edgeValue(model_, s.state, s.state);
    closed.push_back({&walks.closing[static_cast<std::size_t>(s.state)], s.state, carbonsOf(s), valueOf(s),
                      static_cast<unsigned>(s.weight)});
    vertexEdge.push_back({&walks.mirrorEnd, s.state, carbonsOf(s), valueOf(s), 1});
    vertex.push_back({&walks.singleEnd, s.state, carbonsOf(s), valueOf(s), 1});
    edge.push_back({&walks.mirrorEnd, s.state, 2 * carbonsOf(s), 2 * valueOf(s) + self, 1});
  }
  const SumBuilder closedSum(closed), vertexEdgeSum(vertexEdge), vertexSum(vertex), edgeSum(edge);
  closedWords_ = closedSum.emptyTable();
  vertexEdgeMirror_ = vertexEdgeSum.emptyTable();
  vertexMirror_ = vertexSum.emptyTable();
  edgeMirror_ = edgeSum.emptyTable();
  for (int v = 0; v <= kEdgeIndexWalkCarbons; ++v) {
    walks.advance();
    closedSum.addRow(closedWords_, v);
    vertexEdgeSum.addRow(vertexEdgeMirror_, v);
    vertexSum.addRow(vertexMirror_, v);
    edgeSum.addRow(edgeMirror_, v);
    // Less the mirror words too short for a ring of three.
    for (const Decoration& s : model_.decorations) {
      // These words come from the seeds alone: one letter on the axis, s and its image joined by
      // two edges, or s and z both on the axis. addRow() has just put each into this same row v,
      // so taking 1 away can't go below 0.
      const int self = edgeValue(model_, s.state, s.state);
      if (v == carbonsOf(s)) vertexEdgeMirror_.cell(v, valueOf(s) + self) -= 1;
      if (v == 2 * carbonsOf(s)) edgeMirror_.cell(v, 2 * valueOf(s) + 2 * self) -= 1;
      for (const Decoration& z : model_.decorations)
        if (v == carbonsOf(s) + carbonsOf(z))
          vertexMirror_.cell(v, valueOf(s) + 2 * edgeValue(model_, s.state, z.state) + valueOf(z)) -= 1;
    }
  }
}

BigCount EdgeIndexWordSums::weightedClosedWords(const Value& total) const { return lookUp(closedWords_, total); }
BigCount EdgeIndexWordSums::vertexEdgeMirrorWords(const Value& target) const {
  return lookUp(vertexEdgeMirror_, target);
}
BigCount EdgeIndexWordSums::vertexMirrorWords(const Value& target) const { return lookUp(vertexMirror_, target); }
BigCount EdgeIndexWordSums::edgeMirrorWords(const Value& target) const { return lookUp(edgeMirror_, target); }

std::size_t EdgeIndexWordSums::cells() const {
  return closedWords_.cells() + vertexEdgeMirror_.cells() + vertexMirror_.cells() + edgeMirror_.cells();
}

// ------------------------------------------------------------- EdgeIndexWalks

EdgeIndexWalks::EdgeIndexWalks(IndexKind kind, unsigned thornMask) : model_(edgeIndexModel(kind, thornMask)) {
  constexpr int kEveryRow = kEdgeIndexWalkCarbons + 1;
  // With a window of every row no slot is used twice, so any number of carbons can still be read
  // after the fill.
  WalkTables walks(model_, kEveryRow, kEveryRow);
  for (int v = 0; v <= kEdgeIndexWalkCarbons; ++v) walks.advance();
  closing_ = std::move(walks.closing);
  mirrorEnd_ = std::move(walks.mirrorEnd);
  singleEnd_ = std::move(walks.singleEnd);
}

BigCount EdgeIndexWalks::closing(int last, int first, const Value& rest) const {
  // The first letter's state picks the table, because the closing edge is already in its seeds;
  // the last letter's state picks the row.
  return lookUp(closing_[static_cast<std::size_t>(first)], last, rest);
}

BigCount EdgeIndexWalks::mirrorEnd(int last, const Value& rest) const { return lookUp(mirrorEnd_, last, rest); }

BigCount EdgeIndexWalks::singleEnd(int last, const Value& rest) const { return lookUp(singleEnd_, last, rest); }

// -------------------------------------------------------------------- cache

namespace {

// Each entry holds a few hundred thousand cells (some megabytes).
constexpr std::size_t kCachedTables = 8;

RecentCache<unsigned, const EdgeIndexWordSums>& sumCache() {
  static RecentCache<unsigned, const EdgeIndexWordSums> cache(kCachedTables);
  return cache;
}

}  // namespace

std::shared_ptr<const EdgeIndexWordSums> edgeIndexWordSums(IndexKind kind, unsigned thornMask) {
  if (thornMask > 0xFFu) throw std::invalid_argument("a thorn mask beyond the eight kinds");
  // The mask fills the low 8 bits and the kind those above: kind number 2 with mask 0x05 gives
  // 0x205. A wider mask would run into the kind and share a key with another question, hence the
  // check above.
  const unsigned key = static_cast<unsigned>(indexNumber(kind)) << 8 | thornMask;
  return sumCache().get(key, [&] { return std::make_shared<const EdgeIndexWordSums>(kind, thornMask); });
}

// Callers that still hold a shared_ptr keep their tables.
void clearEdgeIndexWordSumCache() { sumCache().clear(); }

}  // namespace thornring
