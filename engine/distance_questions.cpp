#include "engine/distance_questions.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <random>
#include <unordered_map>
#include <stdexcept>

#include "core/errors.h"
#include "core/exact_work.h"
#include "core/limits.h"
#include "core/stop_request.h"
#include "count/question_count.h"
#include "count/ring_model.h"
#include "count/ring_words.h"
#include "molecule/thorns.h"

namespace thornring {

namespace {

constexpr int kFewest = limits::kFewestVertices, kMost = limits::kMostTabledVertices;

// Measurements a search beyond the reach may make for one question: about a
// second at 100 vertices.
constexpr int kSearchMeasurements = 30'000;

// ---------------------------------------------------------------- molecules of one size

Question everyMoleculeOf(const ThornSet& thorns, int vertices) {
  Question q;
  q.kind = QuestionKind::VertexDegree;
  q.thorns = thorns;
  q.xn = 1;
  q.n = static_cast<std::int16_t>(vertices);
  return q;
}

BigCount moleculesOfSize(const ThornSet& thorns, int vertices) {
  const CountResult count = countRings(everyMoleculeOf(thorns, vertices));
  if (!count.count) throw std::logic_error("the molecules of one size could not be counted: " + count.refusal);
  return *count.count;
}

bool withinReach(const ThornSet& thorns, int vertices) { return vertices <= distanceReach(thorns); }

int carbonsOf(const RingVertex& vertex) {
  int total = 1;
  for (int slot = 0; slot < 2; ++slot)
    if (vertex.thorn(slot) != 0) total += thornKind(vertex.thorn(slot)).carbons;
  return total;
}

// Every word of `vertices` carbons. A word is the least of its rotations, so
// no letter is below its first: a word goes on only while the carbons left
// can be made of letters no smaller than the first.
class SizeGoal : public WordGoal {
 public:
  SizeGoal(unsigned mask, int vertices) : letters_(ringVertices(mask)), vertices_(vertices) {
    for (const RingVertex& letter : letters_) carbons_.push_back(carbonsOf(letter));
    // fillable_[first][r]: r carbons are a sum of letters first … last.
    fillable_.assign(letters_.size() + 1, std::vector<bool>(static_cast<std::size_t>(vertices) + 1, false));
    for (std::size_t first = letters_.size(); first-- > 0;) {
      auto& row = fillable_[first];
      row[0] = true;
      for (int r = 1; r <= vertices; ++r)
        for (std::size_t l = first; l < letters_.size() && !row[static_cast<std::size_t>(r)]; ++l)
          row[static_cast<std::size_t>(r)] = carbons_[l] <= r && row[static_cast<std::size_t>(r - carbons_[l])];
    }
  }

  std::size_t letters() const override { return letters_.size(); }
  const RingVertex& vertex(std::size_t letter) const override { return letters_[letter]; }
  bool push(std::size_t letter) override {
    const std::size_t first = sums_.empty() ? letter : first_;
    const int carbons = (sums_.empty() ? 0 : sums_.back()) + carbons_[letter];
    if (carbons > vertices_ || !fillable_[first][static_cast<std::size_t>(vertices_ - carbons)]) return false;
    first_ = first;
    sums_.push_back(carbons);
    return true;
  }
  void pop() override { sums_.pop_back(); }
  bool closes() const override { return sums_.back() == vertices_; }

 private:
  std::vector<RingVertex> letters_;
  std::vector<int> carbons_;
  std::vector<std::vector<bool>> fillable_;
  int vertices_;
  std::size_t first_ = 0;
  std::vector<int> sums_;
};

// Calls visit(molecule) for every molecule of the size in canonical order
// until it returns false.
template <typename Visit>
void forEachMolecule(const ThornSet& thorns, int vertices, Visit visit) {
  WordStream words(std::make_unique<SizeGoal>(thorns.mask(), vertices), 64 * kMostMeasuredAtOneSize);
  while (std::optional<RingWord> word = words.next()) {
    throwIfStopRequested();
    if (!visit(Molecule(std::move(*word)))) return;
  }
  if (words.stoppedEarly()) throw std::logic_error("the molecules of one size could not all be listed");
}

unsigned partsOf(const IndexQuestion& q) {
  unsigned parts = 0;
  for (const DistanceCondition& c : q.distanceConditions) parts |= c.index->parts;
  return parts;
}

// The same, Balaban's J in floating point: what a scan measures first.
unsigned roughPartsOf(const IndexQuestion& q) {
  const unsigned parts = partsOf(q);
  return parts & kBalabanJ ? (parts & ~kBalabanJ) | kBalabanJRough : parts;
}

bool isBalabanJ(const DistanceIndex& index) { return index.parts == kBalabanJ; }

// Whether a molecule meets the condition. Balaban's J is judged from its
// floating-point value unless that lies within its error of an end of the
// range; only then is its exact sum made.
bool holds(const DistanceCondition& c, const DistanceValues& values, const Molecule& m) {
  if (!isBalabanJ(*c.index)) return c.contains(c.index->value(values));
  const double x = values.balabanJRough, margin = 1e-9 * std::max(1.0, std::abs(x));
  bool sure = true;
  if (c.low) {
    const double low = c.low->approximate();
    if (x < low - margin) return false;
    sure = sure && x > low + margin;
  }
  if (c.high) {
    const double high = c.high->approximate();
    if (x > high + margin) return false;
    sure = sure && x < high - margin;
  }
  return sure || c.contains(distanceValues(m, kBalabanJ).balabanJ);
}

bool meetsDegreeConditions(const MoleculeInvariants& inv, const IndexQuestion& q) {
  for (const ValueCondition& c : q.conditions)
    if (!c.range.contains(indexValue(c.index, inv))) return false;
  return true;
}

// `values` measured with roughPartsOf(q).
bool meetsAll(const Molecule& m, const DistanceValues& values, const IndexQuestion& q) {
  for (const DistanceCondition& c : q.distanceConditions)
    if (!holds(c, values, m)) return false;
  return q.conditions.empty() || meetsDegreeConditions(m.invariants(), q);
}

std::string verticesText(int fewest, int most) {
  return fewest == most ? std::to_string(fewest) : std::to_string(fewest) + " … " + std::to_string(most);
}

// 1000000 as "1,000,000".
std::string groupedCount(std::uint64_t n) {
  std::string digits = std::to_string(n);
  for (auto at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

std::string reachText(const ThornSet& thorns) {
  return "every molecule is measured only up to " + std::to_string(distanceReach(thorns)) +
         " vertices with these thorns (at most " + groupedCount(kMostMeasuredAtOneSize) + " molecules a size)";
}

void requireFewConditions(const IndexQuestion& q) {
  const std::size_t n = q.conditions.size() + q.distanceConditions.size();
  if (n > kMostConditions)
    throw InputError("a question takes at most " + std::to_string(kMostConditions) + " conditions; this one has " +
                     std::to_string(n));
}

int fewestOf(const IndexQuestion& q) { return std::max(q.fewestVertices, kFewest); }
int mostOf(const IndexQuestion& q) { return std::min(q.mostVertices, kMost); }

Molecule checked(const Molecule& molecule, const IndexQuestion& q) {
  if (!answersQuestion(molecule, q)) throw std::logic_error("a molecule found does not answer the question: " + molecule.smiles());
  return molecule;
}

// ---------------------------------------------------------------- bounds

// Whether bounds proved for every molecule of the size leave no room for the condition.
bool boundsExclude(const DistanceCondition& c, int vertices) {
  const DistanceBounds bounds = distanceBounds(*c.index, vertices);
  return (c.low && compare(bounds.greatest, *c.low) < 0) || (c.high && compare(bounds.least, *c.high) > 0);
}

bool boundsExclude(const IndexQuestion& q, int vertices) {
  return std::any_of(q.distanceConditions.begin(), q.distanceConditions.end(),
                     [vertices](const DistanceCondition& c) { return boundsExclude(c, vertices); });
}

// ---------------------------------------------------------------- search beyond the reach

// Ring vertices by their carbons (1 … 9), for moves that keep the size.
class Decorations {
 public:
  explicit Decorations(unsigned mask) {
    for (const RingVertex& vertex : ringVertices(mask)) byCarbons_[static_cast<std::size_t>(carbons(vertex))].push_back(vertex);
  }
  static int carbons(const RingVertex& vertex) { return carbonsOf(vertex); }
  bool has(int carbons) const { return carbons >= 1 && carbons <= 9 && !byCarbons_[static_cast<std::size_t>(carbons)].empty(); }
  const RingVertex& any(int carbons, std::mt19937_64& random) const {
    const auto& choices = byCarbons_[static_cast<std::size_t>(carbons)];
    return choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random)];
  }

 private:
  std::array<std::vector<RingVertex>, 10> byCarbons_;
};

// How far a molecule is from meeting every condition, each as a share of
// its range's scale; 0 when it meets them all (in floating point: the
// molecule found is then checked exactly).
class Shortfall {
 public:
  explicit Shortfall(const IndexQuestion& q) : q_(q), parts_(roughPartsOf(q)) {}

  double of(const Molecule& molecule) const {
    const DistanceValues values = distanceValues(molecule, parts_);
    double total = 0;
    for (const DistanceCondition& c : q_.distanceConditions)
      total += gap(isBalabanJ(*c.index) ? values.balabanJRough : c.index->value(values).approximate(), c.low ? c.low->approximate() : -HUGE_VAL,
                   c.high ? c.high->approximate() : HUGE_VAL);
    if (q_.conditions.empty()) return total;
    const MoleculeInvariants inv = molecule.invariants();
    for (const ValueCondition& c : q_.conditions)
      total += gap(indexValue(c.index, inv).approximate(), c.range.low ? c.range.low->approximate() : -HUGE_VAL,
                   c.range.high ? c.range.high->approximate() : HUGE_VAL);
    return total;
  }

 private:
  static double gap(double value, double low, double high) {
    const double scale = std::max({1.0, std::isfinite(low) ? std::abs(low) * 1e-3 : 0.0,
                                   std::isfinite(high) ? std::abs(high) * 1e-3 : 0.0});
    if (value < low) return (low - value) / scale;
    if (value > high) return (value - high) / scale;
    return 0;
  }

  const IndexQuestion& q_;
  unsigned parts_;
};

// A neighbour of the word with the same number of carbons, or none when the
// move picked does not apply.
std::optional<std::vector<RingVertex>> moved(std::vector<RingVertex> ring, const Decorations& decorations,
                                             std::mt19937_64& random) {
  const auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
  const std::size_t i = pick(ring.size()), j = pick(ring.size());
  const int ci = Decorations::carbons(ring[i]), cj = Decorations::carbons(ring[j]);
  switch (pick(5)) {
    case 0:  // another decoration of the same carbons
      ring[i] = decorations.any(ci, random);
      return ring;
    case 1: {  // carbons from one ring vertex to another
      const int shift = static_cast<int>(pick(3)) + 1;
      if (i == j || !decorations.has(ci + shift) || !decorations.has(cj - shift)) return std::nullopt;
      ring[i] = decorations.any(ci + shift, random);
      ring[j] = decorations.any(cj - shift, random);
      return ring;
    }
    case 2:  // a ring vertex fewer, its carbons to another
      if (i == j || ring.size() <= 3 || !decorations.has(ci + cj)) return std::nullopt;
      ring[j] = decorations.any(ci + cj, random);
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
      return ring;
    case 3: {  // a ring vertex more, carbons taken from one
      const int share = 1 + static_cast<int>(pick(static_cast<std::size_t>(std::max(1, ci - 1))));
      if (ci < 2 || !decorations.has(share) || !decorations.has(ci - share)) return std::nullopt;
      ring[i] = decorations.any(ci - share, random);
      ring.insert(ring.begin() + static_cast<std::ptrdiff_t>(j), decorations.any(share, random));
      return ring;
    }
    default:  // two ring vertices change places
      if (ring[i] == ring[j]) return std::nullopt;
      std::swap(ring[i], ring[j]);
      return ring;
  }
}

// Walks downhill from random molecules of the size towards the conditions,
// sideways steps allowed; a molecule meeting them all, or none once
// `measurements` (counted down) are spent.
std::optional<Molecule> searchBeyond(const IndexQuestion& q, int vertices, int& measurements, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  const Decorations decorations(q.thorns.mask());
  const Shortfall shortfall(q);
  const std::unique_ptr<MoleculeSource> starts = ringSampleSource(everyMoleculeOf(q.thorns, vertices), random());
  while (measurements > 0) {
    std::optional<Molecule> start = starts->next();
    if (!start) return std::nullopt;
    Molecule current = *start;
    double here = shortfall.of(current);
    --measurements;
    for (int stale = 0; stale < 400 && measurements > 0;) {
      throwIfStopRequested();
      if (here == 0) {
        if (answersQuestion(current, q)) return current.canonical();
        break;  // floating point was fooled at the range's very edge: start afresh
      }
      const std::optional<std::vector<RingVertex>> next = moved(current.ring(), decorations, random);
      if (!next) continue;
      const Molecule candidate(*next);
      const double there = shortfall.of(candidate);
      --measurements;
      ++stale;
      if (there < here) stale = 0;
      if (there <= here) {
        current = candidate;
        here = there;
      }
    }
  }
  return std::nullopt;
}

// ---------------------------------------------------------------- explaining a no

std::string conditionText(const DistanceCondition& c) {
  const std::string name(c.index->name);
  if (c.low && c.high && *c.low == *c.high) return name + " " + distanceValueText(*c.low);
  if (c.low && c.high) return name + " in " + distanceValueText(*c.low) + " … " + distanceValueText(*c.high);
  if (c.low) return name + " at least " + distanceValueText(*c.low);
  return name + " at most " + distanceValueText(*c.high);
}

// Nearest values of one condition among the molecules meeting every other one.
struct Nearest {
  std::optional<std::pair<SquareRootSum, Molecule>> below, above;

  void offer(const DistanceCondition& c, const SquareRootSum& value, const Molecule& molecule) {
    if (c.high && compare(value, *c.high) > 0) {
      if (!above || compare(value, above->first) < 0) above.emplace(value, molecule);
    } else if (c.low && compare(value, *c.low) < 0) {
      if (!below || compare(value, below->first) > 0) below.emplace(value, molecule);
    }
  }
};

// A question's ends are written as fractions: an irrational value is
// widened to the millionth beyond it, outwards.
SquareRootSum writable(const SquareRootSum& value, bool below) {
  if (value.isRational()) return value;
  const double millionths = value.approximate() * 1e6;
  return Rational(static_cast<long long>(below ? std::floor(millionths) - 1 : std::ceil(millionths) + 1), 1'000'000);
}

IndexQuestion widened(IndexQuestion q, std::size_t condition, const SquareRootSum& value, bool below) {
  DistanceCondition& c = q.distanceConditions[condition];
  if (below) c.low = writable(value, true);
  else c.high = writable(value, false);
  return q;
}

void explain(const IndexQuestion& q, int scannedUpTo, const std::vector<Nearest>& nearest, Answer& out) {
  const int fewest = fewestOf(q), most = mostOf(q);
  if (scannedUpTo >= fewest)
    out.reasons.push_back("every molecule of " + verticesText(fewest, scannedUpTo) +
                          " vertices with these thorns was measured: none meets every condition");
  if (most > scannedUpTo) {
    for (const DistanceCondition& c : q.distanceConditions) {
      const int from = std::max(fewest, scannedUpTo + 1);
      bool all = true;
      for (int v = from; v <= most && all; ++v) all = boundsExclude(c, v);
      if (all) {
        out.reasons.push_back("at " + verticesText(from, most) + " vertices no molecule has the " + conditionText(c) +
                              ": " + distanceBounds(*c.index, from).why);
        break;
      }
    }
  }
  for (std::size_t k = 0; k < q.distanceConditions.size(); ++k) {
    const DistanceCondition& c = q.distanceConditions[k];
    for (const bool below : {true, false}) {
      const auto& found = below ? nearest[k].below : nearest[k].above;
      if (!found) continue;
      out.nearest.push_back({c.index, below, found->first, found->second});
      out.suggestions.push_back({std::string(c.index->name) + (below ? " down to " : " up to ") +
                                     distanceValueText(found->first),
                                 widened(q, k, found->first, below)});
    }
  }
}

// ---------------------------------------------------------------- regions

std::optional<SquareRootSum> asSquareRoots(const RadicalSum& value) {
  SquareRootSum out;
  for (const auto& [radical, c] : value.terms()) {
    if (radical.root > 2) return std::nullopt;
    long long radicand = 1;
    for (std::size_t p = 0; p < kRadicalPrimes.size(); ++p)
      if (radical.exponents[p] != 0) radicand *= kRadicalPrimes[p];
    out.add(c, radicand);
  }
  return out;
}

SquareRootSum axisValue(const RegionAxis& axis, const DistanceValues& values, const MoleculeInvariants& inv) {
  if (axis.distance) return axis.distance->value(values);
  const std::optional<SquareRootSum> value = asSquareRoots(indexValue(*axis.degree, inv));
  if (!value) throw std::logic_error("a degree-based value beyond square roots");
  return *value;
}

// (b - a) × (c - a): positive when a, b, c turn counterclockwise. In floating
// point unless the product lies within its error of zero.
struct Corner {
  const DistanceRegionPoint* point;
  double a, b;
};

int turn(const Corner& p, const Corner& q, const Corner& r) {
  const double left = (q.a - p.a) * (r.b - p.b), right = (q.b - p.b) * (r.a - p.a);
  const double size = std::max({std::abs(p.a), std::abs(q.a), std::abs(r.a), std::abs(p.b), std::abs(q.b), std::abs(r.b), 1.0});
  const double error = 1e-12 * size * (std::abs(q.a - p.a) + std::abs(r.a - p.a) + std::abs(q.b - p.b) + std::abs(r.b - p.b));
  if (std::abs(left - right) > error) return left > right ? 1 : -1;
  return compare((q.point->a - p.point->a) * (r.point->b - p.point->b),
                 (q.point->b - p.point->b) * (r.point->a - p.point->a));
}

// Andrew's monotone chain over points sorted by a, then b; collinear points dropped.
std::vector<DistanceRegionPoint> hullOf(const std::vector<DistanceRegionPoint>& points,
                                        const std::vector<std::pair<double, double>>& approximate) {
  if (points.size() < 3) return points;
  std::vector<Corner> corners;
  for (std::size_t i = 0; i < points.size(); ++i) corners.push_back({&points[i], approximate[i].first, approximate[i].second});
  std::vector<Corner> hull;
  const auto chain = [&](auto first, auto last) {
    const std::size_t floor = hull.size() + 1;
    for (auto p = first; p != last; ++p) {
      while (hull.size() >= floor + 1 && turn(hull[hull.size() - 2], hull.back(), *p) <= 0) hull.pop_back();
      hull.push_back(*p);
    }
    hull.pop_back();
  };
  chain(corners.begin(), corners.end());
  chain(corners.rbegin(), corners.rend());
  std::vector<DistanceRegionPoint> out;
  for (const Corner& c : hull) out.push_back(*c.point);
  return out;
}

class VectorSource : public MoleculeSource {
 public:
  VectorSource(std::vector<Molecule> molecules, std::string refusal) : molecules_(std::move(molecules)) {
    refusal_ = std::move(refusal);
  }
  std::optional<Molecule> next() override {
    if (at_ < molecules_.size()) return molecules_[at_++];
    return std::nullopt;
  }

 private:
  std::vector<Molecule> molecules_;
  std::size_t at_ = 0;
};

// The answering molecules size by size, measured as they are asked for.
class ScanSource : public MoleculeSource {
 public:
  explicit ScanSource(IndexQuestion q) : q_(std::move(q)), size_(fewestOf(q_)) {}

  std::optional<Molecule> next() override {
    while (true) {
      if (at_ < found_.size()) return found_[at_++];
      found_.clear();
      at_ = 0;
      if (size_ > mostOf(q_)) return std::nullopt;
      const int v = size_++;
      if (boundsExclude(q_, v)) continue;
      if (!withinReach(q_.thorns, v)) {
        refusal_ = "the molecules of " + std::to_string(v) + " vertices and beyond are not listed: " + reachText(q_.thorns);
        size_ = mostOf(q_) + 1;
        return std::nullopt;
      }
      // One size at a time: its answers are few beside the molecules measured.
      const unsigned parts = roughPartsOf(q_);
      forEachMolecule(q_.thorns, v, [&](const Molecule& m) {
        if (meetsAll(m, distanceValues(m, parts), q_)) found_.push_back(m);
        return true;
      });
    }
  }

 private:
  IndexQuestion q_;
  int size_;
  std::vector<Molecule> found_;
  std::size_t at_ = 0;
};

class DrawSource : public MoleculeSource {
 public:
  DrawSource(std::vector<Molecule> pool, std::string refusal, std::uint64_t seed)
      : pool_(std::move(pool)), random_(seed) {
    refusal_ = std::move(refusal);
  }
  std::optional<Molecule> next() override {
    if (!refusal_.empty() || pool_.empty()) return std::nullopt;
    return pool_[std::uniform_int_distribution<std::size_t>(0, pool_.size() - 1)(random_)];
  }

 private:
  std::vector<Molecule> pool_;
  std::mt19937_64 random_;
};

// The sizes a count, list or draw must measure; a refusal when one lies beyond the reach.
std::string beyondReach(const IndexQuestion& q, const char* what) {
  for (int v = fewestOf(q); v <= mostOf(q); ++v)
    if (!boundsExclude(q, v) && !withinReach(q.thorns, v))
      return std::string(what) + ": " + reachText(q.thorns) + "; this question reaches " + std::to_string(v) +
             " vertices: ask about at most " + std::to_string(distanceReach(q.thorns)) + " vertices";
  return {};
}

}  // namespace

// ---------------------------------------------------------------- the reach and the bounds

int distanceReach(const ThornSet& thorns) {
  thread_local std::map<unsigned, int> known;
  const unsigned mask = thorns.mask();
  if (const auto at = known.find(mask); at != known.end()) return at->second;
  int reach = kFewest - 1;
  while (reach < kMost && moleculesOfSize(thorns, reach + 1) <= kMostMeasuredAtOneSize) ++reach;
  return known[mask] = reach;
}

DistanceBounds distanceBounds(const DistanceIndex& index, int vertices) {
  const long long v = vertices, pairs = v * (v - 1) / 2;
  // A one-ring graph has v bonds; every other pair lies at distance 2 … v − 1.
  const long long wienerLeast = v + 2 * (pairs - v), wienerMost = (v * v * v - v) / 6;  // the path's
  const std::string_view w = index.word;
  const auto bounds = [](const Rational& least, const Rational& greatest, std::string why) {
    return DistanceBounds{least, greatest, std::move(why)};
  };
  if (w == "wiener")
    return bounds(wienerLeast, wienerMost, "it lies between v² − 2v (the bonds at distance 1, all other pairs at least 2) "
                                           "and (v³ − v)/6 (the path's)");
  if (w == "hyper-wiener")
    return bounds(v + 3 * (pairs - v), Rational(v * wienerMost, 2),
                  "it lies between 3·v(v − 1)/2 − 2v (d + d² at least 6 for pairs not bonded) and v/2 times the path's "
                  "Wiener index (d ≤ v − 1)");
  if (w == "szeged")
    return bounds(wienerLeast, v * (v * v / 4),
                  "it is at least the Wiener index, so at least v² − 2v, and each bond adds at most ⌊v²/4⌋");
  if (w == "pi") return bounds(2 * v, v * v, "each of the v bonds adds 2 … v");
  if (w == "mostar") return bounds(0, v * (v - 2), "each of the v bonds adds 0 … v − 2");
  if (w == "degree-distance")
    return bounds(2 * v * (v - 1), v * v * (v - 1),
                  "it is Σ deg(u)·D(u) with Σ deg = 2v and v − 1 ≤ D(u) ≤ v(v − 1)/2");
  if (w == "gutman")
    return bounds(pairs, 16 * wienerMost, "each pair adds deg·deg·d, from 1 up to 16 times its distance");
  if (w == "harary")
    return bounds(Rational(v, 2), v + Rational(pairs - v, 2),
                  "each pair adds 1/d: 1 for the v bonds, at most 1/2 for the rest, at least 1/(v − 1)");
  if (w == "balaban-j")
    return bounds(Rational(v, v - 1), Rational(v * v, 2 * (v - 1)),
                  "it is v/2 · Σ over the v bonds of (D(u)·D(v))^(−1/2) with v − 1 ≤ D ≤ v(v − 1)/2");
  if (w == "eccentric-connectivity")
    return bounds(2 * v, 2 * v * (v - 1), "it is Σ deg(u)·ecc(u) with Σ deg = 2v and 1 ≤ ecc ≤ v − 1");
  throw std::logic_error("no bounds for " + std::string(w));
}

// ---------------------------------------------------------------- questions

bool DistanceCondition::contains(const SquareRootSum& value) const {
  return (!low || compare(value, *low) >= 0) && (!high || compare(value, *high) <= 0);
}

bool meetsDistanceConditions(const Molecule& molecule, const IndexQuestion& question) {
  if (question.distanceConditions.empty()) return true;
  const DistanceValues values = distanceValuesOfGraph(molecule);
  for (const DistanceCondition& c : question.distanceConditions)
    if (!c.contains(c.index->value(values))) return false;
  return true;
}

Answer distanceAnswer(const IndexQuestion& q, bool explainNo) {
  requireFewConditions(q);
  Answer out;
  const int fewest = fewestOf(q), most = mostOf(q);
  const int reach = distanceReach(q.thorns);
  // Explaining a no names exact nearest values, so it measures J exactly.
  const unsigned parts = explainNo ? partsOf(q) | roughPartsOf(q) : roughPartsOf(q);
  std::vector<Nearest> nearest(q.distanceConditions.size());
  for (int v = fewest; v <= std::min(most, reach); ++v) {
    if (boundsExclude(q, v) && !explainNo) continue;
    std::optional<Molecule> example;
    forEachMolecule(q.thorns, v, [&](const Molecule& m) {
      const DistanceValues values = distanceValues(m, parts);
      if (meetsAll(m, values, q)) {
        example = m;
        return false;
      }
      if (!explainNo || !meetsDegreeConditions(m.invariants(), q)) return true;
      // Nearest values of each condition among the molecules meeting all the others.
      for (std::size_t k = 0; k < q.distanceConditions.size(); ++k) {
        bool others = true;
        for (std::size_t j = 0; j < q.distanceConditions.size() && others; ++j)
          others = j == k || q.distanceConditions[j].contains(q.distanceConditions[j].index->value(values));
        if (others) nearest[k].offer(q.distanceConditions[k], q.distanceConditions[k].index->value(values), m);
      }
      return true;
    });
    if (example) {
      out.verdict = Verdict::Yes;
      out.example = checked(*example, q);
      return out;
    }
  }
  std::vector<int> open;
  for (int v = std::max(fewest, reach + 1); v <= most; ++v)
    if (!boundsExclude(q, v)) open.push_back(v);
  if (!open.empty()) {
    // Each open size its share of the measurements, those a size leaves over going to the next.
    int left = kSearchMeasurements;
    for (std::size_t at = 0; at < open.size(); ++at) {
      int share = left / static_cast<int>(open.size() - at);
      left -= share;
      const std::optional<Molecule> found = searchBeyond(q, open[at], share, static_cast<std::uint64_t>(open[at]));
      left += share;
      if (found) {
        out.verdict = Verdict::Yes;
        out.example = checked(*found, q);
        return out;
      }
    }
    out.verdict = Verdict::Undecided;
    out.undecided = "Not decided: at " + verticesText(open.front(), open.back()) + " vertices a search measured " +
                    groupedCount(static_cast<std::uint64_t>(kSearchMeasurements - left)) + " molecules without finding one, and no bound rules them out; " +
                    reachText(q.thorns) + ". Up to " + std::to_string(reach) + " vertices the answer is proved.";
    return out;
  }
  out.verdict = Verdict::No;
  if (explainNo) explain(q, std::min(most, reach), nearest, out);
  return out;
}

CountResult distanceCount(const IndexQuestion& q) {
  requireFewConditions(q);
  if (std::string refusal = beyondReach(q, "not counted"); !refusal.empty()) return {std::nullopt, refusal};
  BigCount total = 0;
  const unsigned parts = roughPartsOf(q);
  for (int v = fewestOf(q); v <= mostOf(q); ++v) {
    if (boundsExclude(q, v)) continue;
    forEachMolecule(q.thorns, v, [&](const Molecule& m) {
      if (meetsAll(m, distanceValues(m, parts), q)) ++total;
      return true;
    });
  }
  return {total, {}};
}

std::unique_ptr<MoleculeSource> distanceSource(const IndexQuestion& q) {
  requireFewConditions(q);
  return std::make_unique<ScanSource>(q);
}

std::unique_ptr<MoleculeSource> distanceSampleSource(const IndexQuestion& q, std::uint64_t seed) {
  requireFewConditions(q);
  if (std::string refusal = beyondReach(q, "not drawn"); !refusal.empty())
    return std::make_unique<DrawSource>(std::vector<Molecule>{}, refusal, seed);
  std::vector<Molecule> pool;
  ScanSource all(q);
  while (std::optional<Molecule> m = all.next()) pool.push_back(std::move(*m));
  return std::make_unique<DrawSource>(std::move(pool), pool.empty() ? "no molecule answers the question" : "", seed);
}

// ---------------------------------------------------------------- extremes and spectra

namespace {

// Every value at one size with its count and first molecule, increasing.
struct ValueTally {
  SquareRootSum value;
  BigCount molecules;
  Molecule example;
  double approximate = 0;
};

// Equal sums have equal terms: a hash that equal values share.
std::size_t termsHash(const SquareRootSum& value) {
  std::size_t hash = 0;
  for (const auto& [radicand, c] : value.terms())
    hash = hash * 1'000'003u ^ std::hash<long long>{}(radicand) ^ (std::hash<Rational>{}(c) << 1);
  return hash;
}

// Orders by floating point where it cannot err (the values' terms are good
// to far better than a billionth of their size), exactly otherwise.
bool before(const SquareRootSum& a, double approximateA, const SquareRootSum& b, double approximateB) {
  const double margin = 1e-9 * std::max({1.0, std::abs(approximateA), std::abs(approximateB)});
  if (std::abs(approximateA - approximateB) > margin) return approximateA < approximateB;
  return compare(a, b) < 0;
}

std::vector<ValueTally> tally(const DistanceIndex& index, const ThornSet& thorns, int vertices) {
  std::vector<ValueTally> rows;
  if (index.whole) {
    std::unordered_map<long long, std::size_t> place;
    forEachMolecule(thorns, vertices, [&](const Molecule& m) {
      const long long value = index.whole(distanceValues(m, index.parts));
      const auto [at, fresh] = place.emplace(value, rows.size());
      if (fresh) rows.push_back({SquareRootSum(Rational(value)), 0, m, static_cast<double>(value)});
      rows[at->second].molecules += 1;
      return true;
    });
  } else {
    std::unordered_multimap<std::size_t, std::size_t> place;
    forEachMolecule(thorns, vertices, [&](const Molecule& m) {
      SquareRootSum value = index.value(distanceValues(m, index.parts));
      const std::size_t hash = termsHash(value);
      const auto [first, last] = place.equal_range(hash);
      const auto same = std::find_if(first, last, [&](const auto& entry) { return rows[entry.second].value == value; });
      if (same != last) {
        rows[same->second].molecules += 1;
        return true;
      }
      place.emplace(hash, rows.size());
      const double approximate = value.approximate();
      rows.push_back({std::move(value), 1, m, approximate});
      return true;
    });
  }
  std::sort(rows.begin(), rows.end(), [](const ValueTally& a, const ValueTally& b) {
    return before(a.value, a.approximate, b.value, b.approximate);
  });
  return rows;
}

}  // namespace

namespace {

// One end of Balaban's J at one size: floating point keeps the molecules
// within its error of the running extreme; their exact sums decide among them.
class RoughEnd {
 public:
  explicit RoughEnd(bool least) : sign_(least ? 1 : -1) {}

  void offer(double x, const Molecule& m) {
    const double key = sign_ * x;
    if (key > best_ + margin(best_)) return;
    best_ = std::min(best_, key);
    candidates_.emplace_back(key, m);
    if (candidates_.size() > 2 * kept_ + 64) prune();
  }

  std::optional<DistanceExtremeEnd> exactly() {
    prune();
    std::optional<DistanceExtremeEnd> end;
    for (const auto& [key, m] : candidates_) {
      const SquareRootSum value = distanceValues(m, kBalabanJ).balabanJ;
      const int order = end ? sign_ * compare(value, end->value) : -1;
      if (order < 0) end = DistanceExtremeEnd{value, 1, m};
      else if (order == 0) end->molecules += 1;
    }
    return end;
  }

 private:
  static double margin(double x) { return 1e-9 * std::max(1.0, std::abs(x)); }
  void prune() {
    std::erase_if(candidates_, [this](const auto& c) { return c.first > best_ + margin(best_); });
    kept_ = candidates_.size();
  }

  int sign_;
  double best_ = HUGE_VAL;
  std::vector<std::pair<double, Molecule>> candidates_;  // in canonical order
  std::size_t kept_ = 0;
};

void balabanExtremes(const ThornSet& thorns, DistanceExtremesRow& row) {
  RoughEnd least(true), greatest(false);
  forEachMolecule(thorns, row.vertices, [&](const Molecule& m) {
    const double x = distanceValues(m, kBalabanJRough).balabanJRough;
    least.offer(x, m);
    greatest.offer(x, m);
    return true;
  });
  row.least = least.exactly();
  row.greatest = greatest.exactly();
}

}  // namespace

std::vector<DistanceExtremesRow> distanceExtremes(const DistanceIndex& index, const ThornSet& thorns, int fewest,
                                                  int most) {
  ExactWorkScope allowance;
  std::vector<DistanceExtremesRow> rows;
  for (int v = std::max(fewest, kFewest); v <= std::min(most, kMost); ++v) {
    DistanceExtremesRow row;
    row.vertices = v;
    if (!withinReach(thorns, v)) {
      row.refusal = "beyond reach: " + reachText(thorns);
      rows.push_back(std::move(row));
      continue;
    }
    if (isBalabanJ(index)) {
      balabanExtremes(thorns, row);
      rows.push_back(std::move(row));
      continue;
    }
    const std::vector<ValueTally> values = tally(index, thorns, v);
    if (!values.empty()) {
      row.least = DistanceExtremeEnd{values.front().value, values.front().molecules, values.front().example};
      row.greatest = DistanceExtremeEnd{values.back().value, values.back().molecules, values.back().example};
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::unique_ptr<MoleculeSource> distanceExtremeSource(const DistanceIndex& index, const ThornSet& thorns, int vertices,
                                                      Extreme extreme) {
  if (vertices < kFewest || vertices > kMost) return std::make_unique<VectorSource>(std::vector<Molecule>{}, "");
  if (!withinReach(thorns, vertices))
    return std::make_unique<VectorSource>(std::vector<Molecule>{}, "beyond reach: " + reachText(thorns));
  const std::vector<DistanceExtremesRow> rows = distanceExtremes(index, thorns, vertices, vertices);
  if (!rows.front().least) return std::make_unique<VectorSource>(std::vector<Molecule>{}, "");
  IndexQuestion q;
  q.fewestVertices = q.mostVertices = vertices;
  q.thorns = thorns;
  const SquareRootSum value = extreme == Extreme::Least ? rows.front().least->value : rows.front().greatest->value;
  q.distanceConditions.push_back({&index, value, value});
  ScanSource all(q);
  std::vector<Molecule> molecules;
  while (std::optional<Molecule> m = all.next()) molecules.push_back(std::move(*m));
  return std::make_unique<VectorSource>(std::move(molecules), "");
}

DistanceSpectrum distanceSpectrum(const DistanceIndex& index, const ThornSet& thorns, int vertices) {
  DistanceSpectrum out;
  if (vertices < kFewest || vertices > kMost) return out;
  if (!withinReach(thorns, vertices)) {
    out.refusal = "the values at " + std::to_string(vertices) + " vertices are beyond reach: " + reachText(thorns);
    return out;
  }
  ExactWorkScope allowance;
  for (ValueTally& row : tally(index, thorns, vertices)) {
    out.values.push_back(std::move(row.value));
    out.molecules.push_back(row.molecules);
  }
  return out;
}

// ---------------------------------------------------------------- regions

std::string RegionAxis::name() const { return distance ? std::string(distance->name) : degree->name; }

DistanceRegion distanceRegion(const RegionAxis& a, const RegionAxis& b, const ThornSet& thorns, int vertices) {
  DistanceRegion out;
  for (const RegionAxis* axis : {&a, &b})
    if (axis->degree && std::any_of(axis->degree->weights.begin(), axis->degree->weights.end(),
                                    [](const auto& w) { return w && !asSquareRoots(*w); }))
      out.refusal = "the " + axis->degree->name + " beside a distance-based index: only indices whose values are sums "
                    "of square roots are paired with one";
  if (!out.refusal.empty() || vertices < kFewest || vertices > kMost) return out;
  if (!withinReach(thorns, vertices)) {
    out.refusal = "the pairs at " + std::to_string(vertices) + " vertices are beyond reach: " + reachText(thorns);
    return out;
  }
  ExactWorkScope allowance;
  const unsigned parts = (a.distance ? a.distance->parts : 0) | (b.distance ? b.distance->parts : 0);
  std::unordered_multimap<std::size_t, std::size_t> place;
  try {
    forEachMolecule(thorns, vertices, [&](const Molecule& m) {
      const DistanceValues values = distanceValues(m, parts);
      const MoleculeInvariants inv = m.invariants();
      DistanceRegionPoint point{axisValue(a, values, inv), axisValue(b, values, inv), 1, m};
      const std::size_t hash = termsHash(point.a) * 31 + termsHash(point.b);
      const auto [first, last] = place.equal_range(hash);
      const auto same = std::find_if(first, last, [&](const auto& entry) {
        return out.points[entry.second].a == point.a && out.points[entry.second].b == point.b;
      });
      if (same != last) {
        out.points[same->second].molecules += 1;
        return true;
      }
      place.emplace(hash, out.points.size());
      out.points.push_back(std::move(point));
      return true;
    });
    std::vector<std::pair<double, double>> approximate;
    for (const DistanceRegionPoint& p : out.points) approximate.emplace_back(p.a.approximate(), p.b.approximate());
    std::vector<std::size_t> order(out.points.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](std::size_t i, std::size_t j) {
      const DistanceRegionPoint &p = out.points[i], &q = out.points[j];
      if (before(p.a, approximate[i].first, q.a, approximate[j].first)) return true;
      if (before(q.a, approximate[j].first, p.a, approximate[i].first)) return false;
      return before(p.b, approximate[i].second, q.b, approximate[j].second);
    });
    std::vector<DistanceRegionPoint> sorted;
    std::vector<std::pair<double, double>> sortedApproximate;
    for (const std::size_t i : order) {
      sorted.push_back(std::move(out.points[i]));
      sortedApproximate.push_back(approximate[i]);
    }
    out.points = std::move(sorted);
    out.hull = hullOf(out.points, sortedApproximate);
  } catch (const ExactWorkExceeded& refused) {
    out = {};
    out.refusal = refused.what();
  }
  return out;
}

}  // namespace thornring
