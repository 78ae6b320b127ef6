#include "count/index_extremes.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "count/orbit_count.h"
#include "core/limits.h"

namespace thornring {

namespace {

// The best value among some walks, with how many walks have it and the sum
// of their first letters' carbons (Burnside's weight of a closed word).
// What a walk adds: carbons and bonds of each type. Every value follows from the bonds.
struct BondTotals {
  int carbons = 0;
  EdgeCounts edges{};

  friend BondTotals operator+(BondTotals a, const BondTotals& b) {
    a.carbons += b.carbons;
    for (int t = 0; t < kEdgeTypes; ++t) a.edges[static_cast<std::size_t>(t)] += b.edges[static_cast<std::size_t>(t)];
    return a;
  }
  BondTotals twice() const { return *this + *this; }
  BondTotals times(int m) const {
    BondTotals out = *this;
    out.carbons *= m;
    for (int& e : out.edges) e *= m;
    return out;
  }
  friend bool operator==(const BondTotals&, const BondTotals&) = default;
};

// The best value among some walks (one walk standing for it), with how many
// walks have it and the sum of their first letters' carbons (Burnside's
// weight of a closed word).
struct Best {
  bool any = false;
  BondTotals totals;
  // Count192 holds every count up to 101 carbons (count/big_count.h).
  Count192 ways = 0, weighted = 0;
};

// Letters that add the same, with how many they are.
struct LetterGroup {
  int state;
  BondTotals local;
  int count;
};

std::vector<LetterGroup> groups(const IndexLetters& letters) {
  std::vector<LetterGroup> out;
  for (const IndexLetter& letter : letters.letters) {
    const BondTotals local{letter.local.carbons, letter.edges};
    auto same = std::find_if(out.begin(), out.end(), [&](const LetterGroup& g) {
      return g.state == letter.state && g.local == local;
    });
    if (same == out.end()) out.push_back({letter.state, local, 1});
    else ++same->count;
  }
  return out;
}

BondTotals ringEdge(int a, int b) {
  BondTotals out;
  ++out.edges[static_cast<std::size_t>(ringEdgeType(a, b))];
  return out;
}

// Dimensions of the tables: [a][b][class or nothing][carbons].
constexpr int kClasses = 3;  // one letter, two, three or more

// The tables of one extreme.
struct Direction {
  // paths[f][l][class][c]: words s1 … sn without the ring edge back,
  // first letter of state f, last of state l.
  std::vector<Best> paths;
  // half[a][b][c]: letters s1 … sh (h >= 1) after a letter of state a, the
  // edge to s1 included, the last of state b.
  std::vector<Best> half;
  // finish[f][l][c]: r >= 0 letters after state l and the edge back to f (values only).
  std::vector<Best> finish;
};

class Tables {
 public:
  Tables(const IndexLetters& letters, const IndexObjective& objective, int most, Extreme extreme)
      : objective_(objective), most_(most), extreme_(extreme), groups_(groups(letters)) {}

  // The extremes at every size up to the tables' reach, or at one size only.
  std::vector<ExtremeValue> extremes(std::optional<int> only = std::nullopt) {
    Direction d;
    fillPaths(d);
    fillHalf(d);
    std::vector<ExtremeValue> values(static_cast<std::size_t>(most_ + 1));
    for (int v = 0; v <= most_; ++v)
      if (!only || v == *only) values[static_cast<std::size_t>(v)] = valueAt(d, v);
    return values;
  }

  std::vector<Best> finishes() {
    Direction d;
    fillFinish(d);
    return std::move(d.finish);
  }

 private:
  std::size_t cell(int a, int b, int k, int c) const {
    return static_cast<std::size_t>(((a * 3 + b) * kClasses + k) * (most_ + 1) + c);
  }
  std::size_t cell(int a, int b, int c) const { return static_cast<std::size_t>((a * 3 + b) * (most_ + 1) + c); }

  // into ⊕= (totals, ways, weighted): a better value replaces, an equal one adds.
  void offer(Best& into, const BondTotals& totals, const Count192& ways, const Count192& weighted) const {
    const int sign = into.any ? objective_.compare(totals.edges, into.totals.edges) : 0;
    if (!into.any || (extreme_ == Extreme::Least ? sign < 0 : sign > 0)) {
      into.any = true;
      into.totals = totals;
      into.ways = ways;
      into.weighted = weighted;
    } else if (sign == 0) {
      into.ways += ways;
      into.weighted += weighted;
    }
  }

  void fillPaths(Direction& d) {
    d.paths.assign(static_cast<std::size_t>(9 * kClasses * (most_ + 1)), Best{});
    for (const LetterGroup& g : groups_)
      if (g.local.carbons <= most_)
        offer(d.paths[cell(g.state, g.state, 0, g.local.carbons)], g.local, g.count,
              Count192(static_cast<std::uint64_t>(g.count * g.local.carbons)));
    for (int c = 1; c <= most_; ++c)
      for (int f = 0; f < 3; ++f)
        for (int l = 0; l < 3; ++l)
          for (int k = 0; k < kClasses; ++k) {
            const Best& from = d.paths[cell(f, l, k, c)];
            if (!from.any) continue;
            const int next = std::min(k + 1, kClasses - 1);
            for (const LetterGroup& g : groups_) {
              if (c + g.local.carbons > most_) continue;
              offer(d.paths[cell(f, g.state, next, c + g.local.carbons)], from.totals + ringEdge(l, g.state) + g.local,
                    from.ways.times(static_cast<std::uint32_t>(g.count)), from.weighted.times(static_cast<std::uint32_t>(g.count)));
            }
          }
  }

  void fillHalf(Direction& d) {
    d.half.assign(static_cast<std::size_t>(9 * (most_ + 1)), Best{});
    for (int a = 0; a < 3; ++a)
      for (const LetterGroup& g : groups_)
        if (g.local.carbons <= most_)
          offer(d.half[cell(a, g.state, g.local.carbons)], ringEdge(a, g.state) + g.local, g.count, 0);
    for (int c = 1; c <= most_; ++c)
      for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) {
          const Best& from = d.half[cell(a, b, c)];
          if (!from.any) continue;
          for (const LetterGroup& g : groups_)
            if (c + g.local.carbons <= most_)
              offer(d.half[cell(a, g.state, c + g.local.carbons)], from.totals + ringEdge(b, g.state) + g.local,
                    from.ways.times(static_cast<std::uint32_t>(g.count)), 0);
        }
  }

  void fillFinish(Direction& d) {
    d.finish.assign(static_cast<std::size_t>(9 * (most_ + 1)), Best{});
    for (int c = 0; c <= most_; ++c)
      for (int f = 0; f < 3; ++f)
        for (int l = 0; l < 3; ++l) {
          Best& into = d.finish[cell(f, l, c)];
          if (c == 0) offer(into, ringEdge(l, f), 1, 0);
          for (const LetterGroup& g : groups_) {
            if (g.local.carbons > c) continue;
            const Best& rest = d.finish[cell(f, g.state, c - g.local.carbons)];
            if (rest.any) offer(into, ringEdge(l, g.state) + g.local + rest.totals, 1, 0);
          }
        }
  }

  // Closed words of carbons c in the given classes: the best value and the
  // weighted number of words at it.
  Best closed(const Direction& d, int c, int fromClass) const {
    Best out;
    for (int f = 0; f < 3; ++f)
      for (int l = 0; l < 3; ++l)
        for (int k = fromClass; k < kClasses; ++k) {
          const Best& p = d.paths[cell(f, l, k, c)];
          if (p.any) offer(out, p.totals + ringEdge(l, f), p.ways, p.weighted);
        }
    return out;
  }

  // The three mirror families at v carbons, each best with its words.
  Best mirrors(const Direction& d, int v, int family) const {
    Best out;
    for (const LetterGroup& s : groups_)
      for (int b = 0; b < 3; ++b)
        for (int c = 1; 2 * c <= v; ++c) {
          const Best& h = d.half[cell(s.state, b, c)];
          if (!h.any) continue;
          const BondTotals doubled = h.totals.twice();
          if (family == 0 && s.local.carbons + 2 * c == v)  // vertex and the opposite edge
            offer(out, s.local + doubled + ringEdge(b, b), h.ways.times(static_cast<std::uint32_t>(s.count)), 0);
          if (family == 2 && 2 * (s.local.carbons + c) == v)  // two edges
            offer(out, s.local.twice() + ringEdge(s.state, s.state) + doubled + ringEdge(b, b),
                  h.ways.times(static_cast<std::uint32_t>(s.count)), 0);
          if (family == 1)  // two vertices
            for (const LetterGroup& z : groups_)
              if (s.local.carbons + 2 * c + z.local.carbons == v)
                offer(out, s.local + doubled + ringEdge(b, z.state).twice() + z.local,
                      h.ways.times(static_cast<std::uint32_t>(s.count * z.count)), 0);
        }
    return out;
  }

  ExtremeValue valueAt(const Direction& d, int v) const {
    ExtremeValue out;
    if (v < 3) return out;
    const Best words = closed(d, v, 2);
    if (!words.any) return out;
    out.exists = true;
    out.edges = words.totals.edges;
    // Burnside's sum over the common denominator 4·v (count/orbit_count.h):
    // a word a rotation repeats m times is m copies of a word of v/m carbons
    // whose value is the extreme's m-th part.
    BigCount total = 0;
    for (int m = 1; m <= v; ++m) {
      if (v % m != 0) continue;
      const Best repeated = closed(d, v / m, m == 1 ? 2 : m == 2 ? 1 : 0);
      if (repeated.any && objective_.compare(repeated.totals.times(m).edges, out.edges) == 0)
        total += 2 * eulerPhi(m) * repeated.weighted.toBig();
    }
    const long long weights[] = {2LL * v, v, v};
    for (int family = 0; family < 3; ++family) {
      const Best folded = mirrors(d, v, family);
      if (folded.any && objective_.compare(folded.totals.edges, out.edges) == 0) total += weights[family] * folded.ways.toBig();
    }
    if (total % (4 * v) != 0) throw std::logic_error("Burnside's sum at an extreme is not a multiple of the group's order");
    out.molecules = total / (4 * v);
    return out;
  }

  const IndexObjective& objective_;
  int most_;
  Extreme extreme_;
  std::vector<LetterGroup> groups_;
};

}  // namespace

// ------------------------------------------------------------ objectives

CodingObjective::CodingObjective(const IndexCoding& coding) : coding_(coding) {
  const double scale = coding.denominator.convert_to<double>();
  for (int t = 0; t < kEdgeTypes; ++t)
    for (std::size_t b = 0; b < coding.basis.size(); ++b) {
      const double term = static_cast<double>(coding.weights[static_cast<std::size_t>(t)][b]) * coding.approximate[b] / scale;
      weight_[static_cast<std::size_t>(t)] += term;
      magnitude_[static_cast<std::size_t>(t)] += std::abs(term);
    }
}

int CodingObjective::compare(const EdgeCounts& a, const EdgeCounts& b) const {
  // Floating point first; the coded values only where it leaves doubt.
  double sum = 0, magnitude = 0;
  bool equal = true;
  for (int t = 0; t < kEdgeTypes; ++t) {
    const int d = a[static_cast<std::size_t>(t)] - b[static_cast<std::size_t>(t)];
    if (d == 0) continue;
    equal = false;
    sum += d * weight_[static_cast<std::size_t>(t)];
    magnitude += std::abs(d) * magnitude_[static_cast<std::size_t>(t)];
  }
  if (equal) return 0;
  const double bound = 4 * roundingMargin(magnitude);
  if (sum > bound) return 1;
  if (sum < -bound) return -1;
  return coding_.compare(codedValue(coding_, a), codedValue(coding_, b));
}

LinearObjective::LinearObjective(std::vector<std::array<RadicalSum, kEdgeTypes>> levels) : levels_(std::move(levels)) {
  for (const auto& level : levels_) {
    std::array<double, kEdgeTypes> weight{}, magnitude{};
    for (int t = 0; t < kEdgeTypes; ++t)
      for (const auto& [radical, c] : level[static_cast<std::size_t>(t)].terms()) {
        const double term = c.convert_to<double>() * radical.approximate();
        weight[static_cast<std::size_t>(t)] += term;
        magnitude[static_cast<std::size_t>(t)] += std::abs(term);
      }
    weights_.push_back(weight);
    magnitudes_.push_back(magnitude);
  }
}

int LinearObjective::compare(const EdgeCounts& a, const EdgeCounts& b) const {
  for (std::size_t level = 0; level < levels_.size(); ++level) {
    double sum = 0, magnitude = 0;
    bool equal = true;
    for (int t = 0; t < kEdgeTypes; ++t) {
      const int d = a[static_cast<std::size_t>(t)] - b[static_cast<std::size_t>(t)];
      if (d == 0) continue;
      equal = false;
      sum += d * weights_[level][static_cast<std::size_t>(t)];
      magnitude += std::abs(d) * magnitudes_[level][static_cast<std::size_t>(t)];
    }
    if (equal) return 0;
    const double bound = 4 * roundingMargin(magnitude);
    if (sum > bound) return 1;
    if (sum < -bound) return -1;
    RadicalSum exact;
    for (int t = 0; t < kEdgeTypes; ++t) {
      const int d = a[static_cast<std::size_t>(t)] - b[static_cast<std::size_t>(t)];
      if (d != 0) exact += levels_[level][static_cast<std::size_t>(t)] * Rational(d);
    }
    if (const int sign = thornring::compare(exact, RadicalSum())) return sign;
  }
  return 0;
}

IndexFinishes::IndexFinishes(const IndexLetters& letters, int mostCarbons) : letters_(letters), most_(mostCarbons) {
  if (mostCarbons < 0 || mostCarbons > limits::kMostTabledVertices) throw std::invalid_argument("finishes are tabled up to 101 carbons");
  const double scale = letters_.coding.denominator.convert_to<double>();
  const CodingObjective objective(letters_.coding);
  for (const Extreme extreme : {Extreme::Least, Extreme::Greatest}) {
    std::vector<Finish>& out = extreme == Extreme::Least ? least_ : greatest_;
    for (const Best& best : Tables(letters_, objective, most_, extreme).finishes()) {
      Finish finish;
      finish.any = best.any;
      finish.value = codedValue(letters_.coding, best.totals.edges);
      for (std::size_t b = 0; b < letters_.coding.basis.size(); ++b) {
        const double term = static_cast<double>(finish.value[b]) * letters_.coding.approximate[b] / scale;
        finish.approximate.value += term;
        finish.approximate.magnitude += std::abs(term);
      }
      out.push_back(finish);
    }
  }
}

const CodedValue* IndexFinishes::value(Extreme extreme, int first, int last, int carbons) const {
  if (carbons < 0 || carbons > most_) return nullptr;
  const Finish& finish = (extreme == Extreme::Least ? least_ : greatest_)[cell(first, last, carbons)];
  return finish.any ? &finish.value : nullptr;
}

IndexFinishes::Approximate IndexFinishes::approximate(Extreme extreme, int first, int last, int carbons) const {
  return (extreme == Extreme::Least ? least_ : greatest_)[cell(first, last, carbons)].approximate;
}

IndexExtremes::IndexExtremes(const IndexLetters& letters, int mostVertices)
    : IndexExtremes(letters, CodingObjective(letters.coding), mostVertices) {
  for (auto* values : {&least_, &greatest_})
    for (ExtremeValue& value : *values)
      if (value.exists) value.value = codedValue(letters_.coding, value.edges);
}

IndexExtremes::IndexExtremes(const IndexLetters& letters, const IndexObjective& objective, int mostVertices)
    : letters_(letters), most_(mostVertices) {
  if (mostVertices < 0 || mostVertices > limits::kMostTabledVertices) throw std::invalid_argument("extremes are tabled up to 101 vertices");
  least_ = Tables(letters_, objective, most_, Extreme::Least).extremes();
  greatest_ = Tables(letters_, objective, most_, Extreme::Greatest).extremes();
}

const ExtremeValue& IndexExtremes::at(Extreme extreme, int vertices) const {
  static const ExtremeValue kNone;
  if (vertices < 0 || vertices > most_) return kNone;
  return (extreme == Extreme::Least ? least_ : greatest_)[static_cast<std::size_t>(vertices)];
}

ExtremeValue greatestAt(const IndexLetters& letters, const IndexObjective& objective, int vertices) {
  if (vertices < 0 || vertices > limits::kMostTabledVertices) return {};
  return Tables(letters, objective, vertices, Extreme::Greatest).extremes(vertices)[static_cast<std::size_t>(vertices)];
}

std::optional<EdgeCounts> greatestBonds(const IndexLetters& letters, const IndexObjective& objective, int vertices) {
  // Rings of one or two letters hold at most 18 carbons: beyond, every
  // closed word is a molecule, and a letter with its best finish is the best.
  constexpr int kShortRingCarbons = 18;
  if (vertices <= kShortRingCarbons) {
    const ExtremeValue best = greatestAt(letters, objective, vertices);
    if (!best.exists) return std::nullopt;
    return best.edges;
  }
  if (vertices > limits::kMostTabledVertices) return std::nullopt;
  const std::vector<Best> finish = Tables(letters, objective, vertices, Extreme::Greatest).finishes();
  std::optional<EdgeCounts> best;
  for (const LetterGroup& s : groups(letters)) {
    if (s.local.carbons > vertices) continue;
    const Best& rest = finish[static_cast<std::size_t>((s.state * 3 + s.state) * (vertices + 1) + vertices - s.local.carbons)];
    if (!rest.any) continue;
    const EdgeCounts edges = (s.local + rest.totals).edges;
    if (!best || objective.compare(edges, *best) > 0) best = edges;
  }
  return best;
}

}  // namespace thornring
