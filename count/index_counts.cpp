/*
 * Counts rings of letters by total carbons and coded value, with Burnside's lemma over tables of
 * sorted key-and-count rows. The constructor does the work: it groups equal letters, builds rows
 * of partial rings by increasing carbons, combines them into sums for rotations and mirrors,
 * subtracts rings of one or two letters and divides by the common denominator. RowSum gathers
 * shifted copies of earlier rows and merges them in take(); the sums for the large tables share
 * one work counter, so the budget covers them together. Afterwards at() only reads the finished
 * maps.
 */
#include "count/index_counts.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "core/stop_request.h"
#include "count/orbit_count.h"
#include "count/ring_model.h"
#include "count/ring_walks.h"
#include "core/limits.h"

namespace thornring {

namespace {

using Key = CodedBox::Key;

struct Cell {
  Key key;
  Count192 count;
};
using Row = std::vector<Cell>;  // increasing keys

// Letters that add the same, with how many they are.
struct Group {
  int state, carbons;
  CodedValue local;
  int count;
};

CodedValue add(const CodedValue& a, const CodedValue& b) {
  CodedValue out;
  for (int k = 0; k < kMaxBasis; ++k) out[static_cast<std::size_t>(k)] = a[static_cast<std::size_t>(k)] + b[static_cast<std::size_t>(k)];
  return out;
}

CodedValue twice(const CodedValue& a) { return add(a, a); }

// Which keys a table keeps: those no coordinate of which lies above a bound.
class KeptKeys {
 public:
  KeptKeys(const CodedBox& box, const std::optional<CodedValue>& upper) : box_(box), upper_(upper) {}

  // A coordinate equal to its bound is kept: with a bound of 5, a 5 stays and a 6 drops the key.
  bool keeps(Key key) const {
    if (!upper_) return true;
    const CodedValue value = box_.value(key);
    for (std::size_t b = 0; b < value.size(); ++b)
      if (value[b] > (*upper_)[b]) return false;
    return true;
  }

 private:
  const CodedBox& box_;
  std::optional<CodedValue> upper_;
};

// Sums of shifted rows, each entry times a factor.
class RowSum {
 public:
  RowSum(std::size_t& work, std::size_t budget, const KeptKeys* kept = nullptr)
      : work_(work), budget_(budget), kept_(kept) {}

  // A shifted row stays in increasing order: it is one run of the merge.
  void add(const Row& row, Key shift, std::uint32_t times) {
    if (row.empty()) return;
    // Charged before the cells are copied, so a row that would pass the budget throws before it
    // takes memory.
    work_ += row.size();
    if (work_ > budget_) throw BeyondReach(kBeyondWorkBudget);
    throwIfStopRequested();
    for (const Cell& cell : row) cells_.push_back({cell.key + shift, times == 1 ? cell.count : cell.count.times(times)});
    runs_.push_back(cells_.size());
  }
  void add(Key key, std::uint32_t times) {
    cells_.push_back({key, Count192(times)});
    runs_.push_back(cells_.size());
  }

  // The runs merged pairwise, equal keys added up. The work space is kept
  // for the next row.
  Row take() {
    // Run limits with a leading 0: n runs give n + 1 entries. With no runs the loop below is
    // skipped and the result is empty.
    std::vector<std::size_t> starts = {0};
    starts.insert(starts.end(), runs_.begin(), runs_.end());
    Row& buffer = buffer_;
    buffer.resize(cells_.size());
    const auto less = [](const Cell& a, const Cell& b) { return a.key < b.key; };
    while (starts.size() > 2) {
      std::vector<std::size_t> merged = {0};
      for (std::size_t r = 0; r + 1 < starts.size(); r += 2) {
        const std::size_t begin = starts[r], middle = starts[r + 1];
        // An odd run at the end is merged with an empty range, which copies it to the buffer;
        // otherwise the swap would lose it. Limits 0, 4, 7, 9 become 0, 7, 9 and then 0, 9.
        const std::size_t end = r + 2 < starts.size() ? starts[r + 2] : middle;
        std::merge(cells_.begin() + static_cast<std::ptrdiff_t>(begin), cells_.begin() + static_cast<std::ptrdiff_t>(middle),
                   cells_.begin() + static_cast<std::ptrdiff_t>(middle), cells_.begin() + static_cast<std::ptrdiff_t>(end),
                   buffer.begin() + static_cast<std::ptrdiff_t>(begin), less);
        merged.push_back(end);
      }
      cells_.swap(buffer);
      starts = std::move(merged);
    }
    std::size_t distinct = 0;
    // Counted before the filter, so this is an upper bound on the entries kept.
    for (std::size_t i = 0; i < cells_.size(); ++i) distinct += i == 0 || cells_[i].key != cells_[i - 1].key;
    Row out;
    out.reserve(distinct);
    for (const Cell& cell : cells_) {
      if (kept_ && !kept_->keeps(cell.key)) continue;
      if (!out.empty() && out.back().key == cell.key) out.back().count += cell.count;
      else out.push_back(cell);
    }
    cells_.clear();
    runs_.clear();
    return out;
  }

 private:
  std::size_t& work_;
  std::size_t budget_;
  const KeptKeys* kept_;
  Row cells_, buffer_;
  std::vector<std::size_t> runs_;  // where each run ends
};

// Binary search, which relies on increasing keys; a missing key counts as 0.
BigCount countAt(const Row& row, Key key) {
  const auto it = std::lower_bound(row.begin(), row.end(), key, [](const Cell& c, Key k) { return c.key < k; });
  return it != row.end() && it->key == key ? it->count.toBig() : BigCount(0);
}

}  // namespace

IndexLetters bondSumLetters(const std::array<CodedValue, kEdgeTypes>& weights, int coordinates, unsigned thornMask) {
  // Any index will do for the letters; the coding is then the sums themselves.
  IndexLetters letters = indexLetters(presetIndex("zagreb"), thornMask);
  IndexCoding& coding = letters.coding;
  coding.basis.assign(static_cast<std::size_t>(coordinates), Radical{});
  coding.denominator = 1;
  coding.approximate.assign(static_cast<std::size_t>(coordinates), 1.0);
  coding.weights = weights;
  // Has to follow the new weights, since the values are computed from the coding.
  for (IndexLetter& letter : letters.letters) letter.local.value = codedValue(coding, letter.edges);
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 3; ++b)
      letters.ringEdge[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)].value = coding.edge(a + 2, b + 2);
  return letters;
}

IndexLetters edgeCountLetters(unsigned thornMask) {
  std::array<CodedValue, kEdgeTypes> weights{};
  // Type 0 gets no coordinate and type t counts in coordinate t - 1, so a bond of type 3 adds 1 to
  // coordinate 2 alone.
  for (int t = 1; t < kEdgeTypes; ++t) weights[static_cast<std::size_t>(t)][static_cast<std::size_t>(t - 1)] = 1;
  return bondSumLetters(weights, kMaxBasis, thornMask);
}

IndexValueCounts::IndexValueCounts(const IndexLetters& letters, int mostVertices, std::size_t budget,
                                   const std::optional<CodedValue>& upper)
    : most_(mostVertices) {
  if (mostVertices < 0 || mostVertices > limits::kMostTabledVertices) throw std::invalid_argument("values are counted up to 101 vertices");
  const CodedBox box(letters, mostVertices + 2);
  std::vector<Group> groups;
  for (const IndexLetter& letter : letters.letters) {
    // Equal letters lead to equal shifts, so one addition with a factor replaces several and
    // spends less of the budget.
    auto same = std::find_if(groups.begin(), groups.end(), [&](const Group& g) {
      return g.state == letter.state && g.carbons == letter.local.carbons && g.local == letter.local.value;
    });
    if (same == groups.end()) groups.push_back({letter.state, letter.local.carbons, letter.local.value, 1});
    else ++same->count;
  }
  const auto edge = [&letters](int a, int b) { return letters.edge(a, b).value; };
  const int most = mostVertices;
  std::size_t work = 0;

  // closing[f][s][c]: after a letter of state s, r >= 0 letters, then the edge to f.
  // mirrorEnd[s][c], singleEnd[s][c]: doubled letters after s, then the edge
  // to the last one's image, or one letter on the mirror line.
  std::vector<std::vector<std::vector<Row>>> closing(3, std::vector<std::vector<Row>>(3, std::vector<Row>(static_cast<std::size_t>(most + 1))));
  std::vector<std::vector<Row>> mirrorEnd(3, std::vector<Row>(static_cast<std::size_t>(most + 1)));
  std::vector<std::vector<Row>> singleEnd = mirrorEnd;
  const KeptKeys kept(box, upper);
  RowSum sum(work, budget, &kept), mirror(work, budget, &kept), single(work, budget, &kept);
  // Carbons grow in the outer loop because each row is made from rows with fewer carbons, of any
  // state. This needs letters of at least one carbon: with none, a row would read itself or one
  // not yet filled.
  for (int c = 0; c <= most; ++c)
    for (int s = 0; s < 3; ++s) {
      for (int f = 0; f < 3; ++f) {
        if (c == 0) sum.add(box.place(edge(s, f)), 1);
        for (const Group& g : groups)
          if (g.carbons <= c)
            sum.add(closing[static_cast<std::size_t>(f)][static_cast<std::size_t>(g.state)][static_cast<std::size_t>(c - g.carbons)],
                    box.shift(add(edge(s, g.state), g.local)), static_cast<std::uint32_t>(g.count));
        closing[static_cast<std::size_t>(f)][static_cast<std::size_t>(s)][static_cast<std::size_t>(c)] = sum.take();
      }
      if (c == 0) mirror.add(box.place(edge(s, s)), 1);
      for (const Group& g : groups) {
        // A letter on the mirror line is its own image: its carbons and local value count once,
        // its edge to s twice. This comes before the skip below, because at c = 3 a letter of 3
        // carbons fits here although its double, 6, does not.
        if (g.carbons == c) single.add(box.place(add(twice(edge(s, g.state)), g.local)), static_cast<std::uint32_t>(g.count));
        if (2 * g.carbons > c) continue;
        // Letter and image both add their edge and local value, but the factor stays g.count, not
        // its square, because the letter determines its image.
        const Key step = box.shift(twice(add(edge(s, g.state), g.local)));
        const auto from = static_cast<std::size_t>(c - 2 * g.carbons);
        mirror.add(mirrorEnd[static_cast<std::size_t>(g.state)][from], step, static_cast<std::uint32_t>(g.count));
        single.add(singleEnd[static_cast<std::size_t>(g.state)][from], step, static_cast<std::uint32_t>(g.count));
      }
      mirrorEnd[static_cast<std::size_t>(s)][static_cast<std::size_t>(c)] = mirror.take();
      singleEnd[static_cast<std::size_t>(s)][static_cast<std::size_t>(c)] = single.take();
    }

  // Burnside's four sums at every size, less the words too short for a ring.
  std::vector<Row> closed(static_cast<std::size_t>(most + 1)), vertexEdge = closed, vertex = closed, edges = closed;
  RowSum cl(work, budget, &kept), ve(work, budget, &kept), vv(work, budget, &kept), ee(work, budget, &kept);
  for (int v = 1; v <= most; ++v) {
    for (const Group& g : groups) {
      const auto state = static_cast<std::size_t>(g.state);
      const auto times = static_cast<std::uint32_t>(g.count);
      if (g.carbons <= v) {
        const auto rest = static_cast<std::size_t>(v - g.carbons);
        // Weighting by the first letter's carbons gives rings of different lengths one
        // denominator. Over the n rotations of a word with v carbons these weights sum to v, so
        // dividing the weighted sum by 2v equals dividing the plain number of words by 2n.
        cl.add(closing[state][state][rest], box.shift(g.local), times * static_cast<std::uint32_t>(g.carbons));
        ve.add(mirrorEnd[state][rest], box.shift(g.local), times);
        vv.add(singleEnd[state][rest], box.shift(g.local), times);
      }
      // No letter lies on this mirror: the first letter is doubled as well and joined to its image
      // by an edge, and mirrorEnd supplies the edge at the other end.
      if (2 * g.carbons <= v)
        ee.add(mirrorEnd[state][static_cast<std::size_t>(v - 2 * g.carbons)], box.shift(add(twice(g.local), edge(g.state, g.state))), times);
    }
    closed[static_cast<std::size_t>(v)] = cl.take();
    vertexEdge[static_cast<std::size_t>(v)] = ve.take();
    vertex[static_cast<std::size_t>(v)] = vv.take();
    edges[static_cast<std::size_t>(v)] = ee.take();
  }
  // The rings of one and two letters that the sums above hold: closed words
  // of one letter, of two (weighted by the first letter's carbons), and the
  // mirror words of rings of one or two for each mirror.
  std::vector<RowSum> oneLetter, twoLetters, shortMirror[3];
  // The sums below take single keys, which are not charged, so this counter stays 0. They need no
  // filter, because their rows are only looked up at keys derived from the filtered ones.
  std::size_t unbounded = 0;
  for (int v = 0; v <= most; ++v) {
    oneLetter.emplace_back(unbounded, SIZE_MAX);
    twoLetters.emplace_back(unbounded, SIZE_MAX);
    for (auto& family : shortMirror) family.emplace_back(unbounded, SIZE_MAX);
  }
  for (const Group& s : groups) {
    const auto times = static_cast<std::uint32_t>(s.count);
    if (s.carbons <= most) {
      oneLetter[static_cast<std::size_t>(s.carbons)].add(box.place(add(s.local, edge(s.state, s.state))), times * static_cast<std::uint32_t>(s.carbons));
      shortMirror[0][static_cast<std::size_t>(s.carbons)].add(box.place(add(s.local, edge(s.state, s.state))), times);
    }
    if (2 * s.carbons <= most)
      shortMirror[2][static_cast<std::size_t>(2 * s.carbons)].add(box.place(twice(add(s.local, edge(s.state, s.state)))), times);
    for (const Group& t : groups) {
      if (s.carbons + t.carbons > most) continue;
      const auto both = static_cast<std::size_t>(s.carbons + t.carbons);
      // The loops meet both orders of a pair, each weighted by its own first letter as in closed:
      // single letters of 1 and 3 carbons add 1 and 3 at size 4.
      twoLetters[both].add(box.place(add(add(s.local, t.local), add(edge(s.state, t.state), edge(t.state, s.state)))),
                           times * static_cast<std::uint32_t>(t.count * s.carbons));
      shortMirror[1][both].add(box.place(add(add(s.local, twice(edge(s.state, t.state))), t.local)),
                               times * static_cast<std::uint32_t>(t.count));
    }
  }
  std::vector<Row> one, two, mirrorShort[3];
  for (int v = 0; v <= most; ++v) {
    one.push_back(oneLetter[static_cast<std::size_t>(v)].take());
    two.push_back(twoLetters[static_cast<std::size_t>(v)].take());
    for (int family = 0; family < 3; ++family) mirrorShort[family].push_back(shortMirror[family][static_cast<std::size_t>(v)].take());
  }

  counts_.resize(static_cast<std::size_t>(most + 1));
  for (int v = 3; v <= most; ++v) {
    auto& out = counts_[static_cast<std::size_t>(v)];
    // Going through closed alone misses no value, since words that a rotation or mirror leaves
    // unchanged are closed words too.
    for (const Cell& cell : closed[static_cast<std::size_t>(v)]) {
      const CodedValue value = box.value(cell.key);
      BigCount total = 0;
      // A word that repeats m times is m copies of a word with v / m carbons. For v = 6 and m = 3
      // that is a word of 2 carbons with a third of the value, and its factor 2 * eulerPhi(3) is
      // 4.
      for (int m = 1; m <= v; ++m) {
        if (v % m != 0) continue;
        CodedValue part{};
        bool whole = true;
        for (int b = 0; b < kMaxBasis && whole; ++b) {
          whole = value[static_cast<std::size_t>(b)] % m == 0;
          part[static_cast<std::size_t>(b)] = value[static_cast<std::size_t>(b)] / m;
        }
        if (!whole) continue;
        const Key key = box.place(part);
        const auto size = static_cast<std::size_t>(v / m);
        BigCount words = countAt(closed[size], key);
        // A ring needs three letters. One letter repeated three times is already enough, so
        // one-letter words are taken out for m = 1 and 2, and two-letter words for m = 1 only.
        if (m <= 2) words -= countAt(one[size], key);
        if (m == 1) words -= countAt(two[size], key);
        total += 2 * eulerPhi(m) * words;
      }
      const auto size = static_cast<std::size_t>(v);
      // Over 4v the weights stay whole: a ring with an odd number of letters has only this kind of
      // mirror, at weight 2v, while an even one splits its mirrors equally between the two kinds
      // below, at v each.
      total += 2 * BigCount(v) * (countAt(vertexEdge[size], cell.key) - countAt(mirrorShort[0][size], cell.key));
      total += BigCount(v) * (countAt(vertex[size], cell.key) - countAt(mirrorShort[1][size], cell.key));
      total += BigCount(v) * (countAt(edges[size], cell.key) - countAt(mirrorShort[2][size], cell.key));
      if (total % (4 * v) != 0) throw std::logic_error("Burnside's sum is not a multiple of the group's order");
      // Values that only rings of one or two letters take have come down to 0 and get no entry.
      if (total > 0) out.emplace(value, total / (4 * v));
    }
  }
}

// The reference points into this object, or to a shared empty map for sizes out of range, so it
// must not be used after the object is gone.
const std::map<CodedValue, BigCount>& IndexValueCounts::at(int vertices) const {
  static const std::map<CodedValue, BigCount> kNone;
  if (vertices < 3 || vertices > most_) return kNone;
  return counts_[static_cast<std::size_t>(vertices)];
}

}  // namespace thornring
