#include "count/index_extremes.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "count/orbit_count.h"

namespace thornring {

namespace {

// The best value among some walks, with how many walks have it and the sum
// of their first letters' carbons (Burnside's weight of a closed word).
struct Best {
  bool any = false;
  IndexTotals totals;  // carbons as well, for checking
  BigCount ways = 0, weighted = 0;
};

// Letters that add the same, with how many they are.
struct LetterGroup {
  int state;
  IndexTotals local;
  int count;
};

std::vector<LetterGroup> groups(const IndexLetters& letters) {
  std::vector<LetterGroup> out;
  for (const IndexLetter& letter : letters.letters) {
    auto same = std::find_if(out.begin(), out.end(), [&](const LetterGroup& g) {
      return g.state == letter.state && g.local == letter.local;
    });
    if (same == out.end()) out.push_back({letter.state, letter.local, 1});
    else ++same->count;
  }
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
  Tables(const IndexLetters& letters, int most, Extreme extreme)
      : letters_(letters), most_(most), extreme_(extreme), groups_(groups(letters)) {}

  std::vector<ExtremeValue> extremes() {
    Direction d;
    fillPaths(d);
    fillHalf(d);
    std::vector<ExtremeValue> values;
    for (int v = 0; v <= most_; ++v) values.push_back(valueAt(d, v));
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

  bool better(const CodedValue& a, const CodedValue& b) const {
    const int sign = letters_.compare(a, b);
    return extreme_ == Extreme::Least ? sign < 0 : sign > 0;
  }

  // into ⊕= (totals, ways, weighted)
  void offer(Best& into, const IndexTotals& totals, const BigCount& ways, const BigCount& weighted) const {
    if (!into.any || better(totals.value, into.totals.value)) {
      into.any = true;
      into.totals = totals;
      into.ways = ways;
      into.weighted = weighted;
    } else if (totals.value == into.totals.value) {
      into.ways += ways;
      into.weighted += weighted;
    }
  }

  void fillPaths(Direction& d) {
    d.paths.assign(static_cast<std::size_t>(9 * kClasses * (most_ + 1)), Best{});
    for (const LetterGroup& g : groups_)
      if (g.local.carbons <= most_)
        offer(d.paths[cell(g.state, g.state, 0, g.local.carbons)], g.local, g.count,
              BigCount(g.count) * g.local.carbons);
    for (int c = 1; c <= most_; ++c)
      for (int f = 0; f < 3; ++f)
        for (int l = 0; l < 3; ++l)
          for (int k = 0; k < kClasses; ++k) {
            const Best& from = d.paths[cell(f, l, k, c)];
            if (!from.any) continue;
            const int next = std::min(k + 1, kClasses - 1);
            for (const LetterGroup& g : groups_) {
              if (c + g.local.carbons > most_) continue;
              offer(d.paths[cell(f, g.state, next, c + g.local.carbons)], from.totals + letters_.edge(l, g.state) + g.local,
                    from.ways * g.count, from.weighted * g.count);
            }
          }
  }

  void fillHalf(Direction& d) {
    d.half.assign(static_cast<std::size_t>(9 * (most_ + 1)), Best{});
    for (int a = 0; a < 3; ++a)
      for (const LetterGroup& g : groups_)
        if (g.local.carbons <= most_)
          offer(d.half[cell(a, g.state, g.local.carbons)], letters_.edge(a, g.state) + g.local, g.count, 0);
    for (int c = 1; c <= most_; ++c)
      for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) {
          const Best& from = d.half[cell(a, b, c)];
          if (!from.any) continue;
          for (const LetterGroup& g : groups_)
            if (c + g.local.carbons <= most_)
              offer(d.half[cell(a, g.state, c + g.local.carbons)], from.totals + letters_.edge(b, g.state) + g.local,
                    from.ways * g.count, 0);
        }
  }

  void fillFinish(Direction& d) {
    d.finish.assign(static_cast<std::size_t>(9 * (most_ + 1)), Best{});
    for (int c = 0; c <= most_; ++c)
      for (int f = 0; f < 3; ++f)
        for (int l = 0; l < 3; ++l) {
          Best& into = d.finish[cell(f, l, c)];
          if (c == 0) offer(into, letters_.edge(l, f), 1, 0);
          for (const LetterGroup& g : groups_) {
            if (g.local.carbons > c) continue;
            const Best& rest = d.finish[cell(f, g.state, c - g.local.carbons)];
            if (rest.any) offer(into, letters_.edge(l, g.state) + g.local + rest.totals, 1, 0);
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
          if (p.any) offer(out, p.totals + letters_.edge(l, f), p.ways, p.weighted);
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
          const IndexTotals doubled = h.totals.twice();
          if (family == 0 && s.local.carbons + 2 * c == v)  // vertex and the opposite edge
            offer(out, s.local + doubled + letters_.edge(b, b), h.ways * s.count, 0);
          if (family == 2 && 2 * (s.local.carbons + c) == v)  // two edges
            offer(out, s.local.twice() + letters_.edge(s.state, s.state) + doubled + letters_.edge(b, b),
                  h.ways * s.count, 0);
          if (family == 1)  // two vertices
            for (const LetterGroup& z : groups_)
              if (s.local.carbons + 2 * c + z.local.carbons == v)
                offer(out, s.local + doubled + letters_.edge(b, z.state).twice() + z.local, h.ways * s.count * z.count, 0);
        }
    return out;
  }

  static bool divisible(const CodedValue& value, int m, CodedValue* part) {
    for (int b = 0; b < kMaxBasis; ++b) {
      if (value[static_cast<std::size_t>(b)] % m != 0) return false;
      (*part)[static_cast<std::size_t>(b)] = value[static_cast<std::size_t>(b)] / m;
    }
    return true;
  }

  ExtremeValue valueAt(const Direction& d, int v) const {
    ExtremeValue out;
    if (v < 3) return out;
    const Best words = closed(d, v, 2);
    if (!words.any) return out;
    out.exists = true;
    out.value = words.totals.value;
    // Burnside's sum over the common denominator 4·v (count/orbit_count.h).
    BigCount total = 0;
    for (int m = 1; m <= v; ++m) {
      CodedValue part{};
      if (v % m != 0 || !divisible(out.value, m, &part)) continue;
      const Best repeated = closed(d, v / m, m == 1 ? 2 : m == 2 ? 1 : 0);
      if (repeated.any && repeated.totals.value == part) total += 2 * eulerPhi(m) * repeated.weighted;
    }
    const long long weights[] = {2LL * v, v, v};
    for (int family = 0; family < 3; ++family) {
      const Best folded = mirrors(d, v, family);
      if (folded.any && folded.totals.value == out.value) total += weights[family] * folded.ways;
    }
    if (total % (4 * v) != 0) throw std::logic_error("Burnside's sum at an extreme is not a multiple of the group's order");
    out.molecules = total / (4 * v);
    return out;
  }

  const IndexLetters& letters_;
  int most_;
  Extreme extreme_;
  std::vector<LetterGroup> groups_;
};

}  // namespace

IndexFinishes::IndexFinishes(const IndexLetters& letters, int mostCarbons) : letters_(letters), most_(mostCarbons) {
  if (mostCarbons < 0 || mostCarbons > 101) throw std::invalid_argument("finishes are tabled up to 101 carbons");
  const double scale = letters_.coding.denominator.convert_to<double>();
  for (const Extreme extreme : {Extreme::Least, Extreme::Greatest}) {
    std::vector<Finish>& out = extreme == Extreme::Least ? least_ : greatest_;
    for (const Best& best : Tables(letters_, most_, extreme).finishes()) {
      Finish finish;
      finish.any = best.any;
      finish.value = best.totals.value;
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

IndexExtremes::IndexExtremes(const IndexLetters& letters, int mostVertices) : letters_(letters), most_(mostVertices) {
  if (mostVertices < 0 || mostVertices > 101) throw std::invalid_argument("extremes are tabled up to 101 vertices");
  least_ = Tables(letters_, most_, Extreme::Least).extremes();
  greatest_ = Tables(letters_, most_, Extreme::Greatest).extremes();
}

const ExtremeValue& IndexExtremes::at(Extreme extreme, int vertices) const {
  static const ExtremeValue kNone;
  if (vertices < 0 || vertices > most_) return kNone;
  return (extreme == Extreme::Least ? least_ : greatest_)[static_cast<std::size_t>(vertices)];
}

}  // namespace thornring
