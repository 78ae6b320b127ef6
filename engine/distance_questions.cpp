#include "engine/distance_questions.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <random>
#include <span>
#include <unordered_map>
#include <stdexcept>

#include "core/errors.h"
#include "core/exact_work.h"
#include "core/limits.h"
#include "core/stop_request.h"
#include "count/question_count.h"
#include "count/ring_model.h"
#include "count/ring_words.h"
#include "engine/wiener_extremes.h"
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
  q.giveVertices(static_cast<std::int16_t>(vertices));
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

using Word = std::span<const RingVertex>;

// Every molecule of `vertices` carbons as its canonical word (the least of
// its rotations and reflections), in increasing order. Words grow letter by
// letter as prenecklaces (each letter at least the one a period back), a
// word of the size closing when its length is a multiple of its period (the
// least of its rotations) and no rotation of its reversal is smaller. No
// letter of such a word is below its first, so a word goes on only while the
// carbons left can be made of letters no smaller than the first.
class SizeWords {
 public:
  SizeWords(unsigned mask, int vertices) : letters_(ringVertices(mask)), vertices_(vertices) {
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
    const std::size_t longest = static_cast<std::size_t>(vertices);
    word_.resize(longest);
    letterAt_.resize(longest);
  }

  // visit(word) for each until it returns false; false then.
  template <typename Visit>
  bool each(Visit& visit) {
    for (std::size_t first = 0; first < letters_.size(); ++first)
      if (fits(first, first, 0) && !grow(visit, first, 0, 1, carbons_[first])) return false;
    return true;
  }

 private:
  bool fits(std::size_t first, std::size_t letter, int carbons) const {
    const int total = carbons + carbons_[letter];
    return total <= vertices_ && fillable_[first][static_cast<std::size_t>(vertices_ - total)];
  }

  // The word with `letter` at position t (length t + 1), period p.
  template <typename Visit>
  bool grow(Visit& visit, std::size_t letter, std::size_t t, std::size_t p, int carbons) {
    letterAt_[t] = letter;
    word_[t] = letters_[letter];
    const std::size_t n = t + 1;
    if (carbons == vertices_) {
      if (n < 3 || n % p != 0 || !leastOfReflections(n)) return true;
      throwIfStopRequested();
      return visit(Word(word_.data(), n));
    }
    const std::size_t first = letterAt_[0];
    for (std::size_t next = letterAt_[n - p]; next < letters_.size(); ++next)
      if (fits(first, next, carbons) &&
          !grow(visit, next, n, next == letterAt_[n - p] ? p : n + 1, carbons + carbons_[next]))
        return false;
    return true;
  }

  // The word of length n is no greater than any rotation of its reversal.
  bool leastOfReflections(std::size_t n) const {
    for (std::size_t start = 0; start < n; ++start)
      for (std::size_t i = 0; i < n; ++i) {
        const std::size_t mirrored = letterAt_[(start + n - i) % n];
        if (mirrored != letterAt_[i]) {
          if (mirrored < letterAt_[i]) return false;
          break;
        }
      }
    return true;
  }

  std::vector<RingVertex> letters_;
  std::vector<int> carbons_;
  std::vector<std::vector<bool>> fillable_;
  int vertices_;
  std::vector<RingVertex> word_;
  std::vector<std::size_t> letterAt_;
};

// Calls visit(word) for every molecule of the size in canonical order until
// it returns false.
template <typename Visit>
void forEachWord(const ThornSet& thorns, int vertices, Visit visit) {
  SizeWords(thorns.mask(), vertices).each(visit);
}

Molecule moleculeOf(Word word) { return Molecule(std::vector<RingVertex>(word.begin(), word.end())); }

template <typename Visit>
void forEachMolecule(const ThornSet& thorns, int vertices, Visit visit) {
  forEachWord(thorns, vertices, [&visit](Word word) { return visit(moleculeOf(word)); });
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
bool isWiener(const DistanceIndex& index) { return index.word == "wiener"; }

// Words of masses the proved Wiener extremes may follow for the sizes of one
// question left open by its search: a few seconds (most sizes need far fewer).
constexpr long long kWienerVerdictNodes = 40'000'000;

// Extremal molecules beyond the reach listed at most: each is checked from its own graph.
constexpr std::size_t kMostExtremalListed = 10'000;

// Whether a molecule meets the condition. Balaban's J is judged from its
// floating-point value unless that lies within its error of an end of the
// range; only then is its exact sum made.
bool holds(const DistanceCondition& c, const DistanceMeasurement& measured, Word word) {
  if (!isBalabanJ(*c.index)) return c.contains(c.index->value(measured.values));
  const double x = measured.balabanJRough, margin = 1e-9 * std::max(1.0, std::abs(x));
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
  return sure || c.contains(measureDistances(word, kBalabanJ).values.balabanJ);
}

bool meetsDegreeConditions(const MoleculeInvariants& inv, const IndexQuestion& q) {
  for (const ValueCondition& c : q.conditions)
    if (!c.range.contains(indexValue(c.index, inv))) return false;
  return true;
}

// `measured` with roughPartsOf(q).
bool meetsAll(Word word, const DistanceMeasurement& measured, const IndexQuestion& q) {
  for (const DistanceCondition& c : q.distanceConditions)
    if (!holds(c, measured, word)) return false;
  return q.conditions.empty() || meetsDegreeConditions(moleculeOf(word).invariants(), q);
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

// The least and greatest value bounds proved for every one-ring graph of v
// vertices allow, and why, by index.
struct BoundRange {
  Rational least, greatest;
};

struct BoundFormula {
  std::string_view word;
  BoundRange (*range)(long long v);
  std::string_view why;
};

long long pairs(long long v) { return v * (v - 1) / 2; }
// A one-ring graph has v bonds; every other pair lies at distance 2 … v − 1.
long long wienerLeast(long long v) { return v + 2 * (pairs(v) - v); }
long long wienerMost(long long v) { return (v * v * v - v) / 6; }  // the path's

const BoundFormula kBoundFormulas[] = {
    {"wiener", [](long long v) { return BoundRange{wienerLeast(v), wienerMost(v)}; },
     "it lies between v² − 2v (the bonds at distance 1, all other pairs at least 2) and (v³ − v)/6 (the path's)"},
    {"hyper-wiener", [](long long v) { return BoundRange{v + 3 * (pairs(v) - v), Rational(v * wienerMost(v), 2)}; },
     "it lies between 3·v(v − 1)/2 − 2v (d + d² at least 6 for pairs not bonded) and v/2 times the path's Wiener "
     "index (d ≤ v − 1)"},
    {"szeged", [](long long v) { return BoundRange{wienerLeast(v), v * (v * v / 4)}; },
     "it is at least the Wiener index, so at least v² − 2v, and each bond adds at most ⌊v²/4⌋"},
    {"pi", [](long long v) { return BoundRange{2 * v, v * v}; }, "each of the v bonds adds 2 … v"},
    {"mostar", [](long long v) { return BoundRange{0, v * (v - 2)}; }, "each of the v bonds adds 0 … v − 2"},
    {"degree-distance", [](long long v) { return BoundRange{2 * v * (v - 1), v * v * (v - 1)}; },
     "it is Σ deg(u)·D(u) with Σ deg = 2v and v − 1 ≤ D(u) ≤ v(v − 1)/2"},
    {"gutman", [](long long v) { return BoundRange{pairs(v), 16 * wienerMost(v)}; },
     "each pair adds deg·deg·d, from 1 up to 16 times its distance"},
    {"harary", [](long long v) { return BoundRange{Rational(v, 2), v + Rational(pairs(v) - v, 2)}; },
     "each pair adds 1/d: 1 for the v bonds, at most 1/2 for the rest, at least 1/(v − 1)"},
    {"balaban-j", [](long long v) { return BoundRange{Rational(v, v - 1), Rational(v * v, 2 * (v - 1))}; },
     "it is v/2 · Σ over the v bonds of (D(u)·D(v))^(−1/2) with v − 1 ≤ D ≤ v(v − 1)/2"},
    {"eccentric-connectivity", [](long long v) { return BoundRange{2 * v, 2 * v * (v - 1)}; },
     "it is Σ deg(u)·ecc(u) with Σ deg = 2v and 1 ≤ ecc ≤ v − 1"},
};

const BoundFormula& boundFormula(const DistanceIndex& index) {
  for (const BoundFormula& f : kBoundFormulas)
    if (f.word == index.word) return f;
  throw std::logic_error("no bounds for " + std::string(index.word));
}

// Which sizes of a question bounds proved for every molecule rule out, for
// each condition: worked out once for the question.
class RuledOut {
 public:
  explicit RuledOut(const IndexQuestion& q) : fewest_(fewestOf(q)) {
    for (const DistanceCondition& c : q.distanceConditions) {
      const BoundFormula& formula = boundFormula(*c.index);
      std::vector<bool>& sizes = byCondition_.emplace_back();
      for (int v = fewest_; v <= mostOf(q); ++v) {
        const BoundRange range = formula.range(v);
        sizes.push_back((c.low && compare(SquareRootSum(range.greatest), *c.low) < 0) ||
                        (c.high && compare(SquareRootSum(range.least), *c.high) > 0));
      }
    }
  }
  // The condition numbered `condition` is ruled out at v vertices (fewestOf(q) <= v <= mostOf(q)).
  bool condition(std::size_t condition, int v) const { return byCondition_[condition][static_cast<std::size_t>(v - fewest_)]; }
  bool size(int v) const {
    for (std::size_t c = 0; c < byCondition_.size(); ++c)
      if (condition(c, v)) return true;
    return false;
  }

 private:
  int fewest_;
  std::vector<std::vector<bool>> byCondition_;
};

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
    const DistanceMeasurement measured = measureDistances(molecule, parts_);
    double total = 0;
    for (const DistanceCondition& c : q_.distanceConditions)
      total += gap(isBalabanJ(*c.index) ? measured.balabanJRough : c.index->value(measured.values).approximate(),
                   c.low ? c.low->approximate() : -HUGE_VAL, c.high ? c.high->approximate() : HUGE_VAL);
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

// ---------------------------------------------------------------- the proved extremes of the Wiener index

struct WienerVerdict {
  bool ruledOut = false;            // no molecule of the size meets the question's Wiener conditions
  std::optional<Molecule> example;  // an extremal molecule answering the whole question
};

// For a question with a Wiener condition, at one size: what the least and
// greatest Wiener index at that size (wiener_extremes.h) settle.
WienerVerdict wienerVerdict(const IndexQuestion& q, int vertices, long long& nodesLeft) {
  if (std::none_of(q.distanceConditions.begin(), q.distanceConditions.end(),
                   [](const DistanceCondition& c) { return isWiener(*c.index); }))
    return {};
  WienerExtremes ends;
  try {
    ends = wienerExtremes(q.thorns, vertices, nodesLeft);
  } catch (const WienerSearchTooLong&) {
    return {};  // left open
  }
  if (!ends.least) return {true, std::nullopt};
  for (const auto* end : {&ends.least, &ends.greatest})
    if (answersQuestion((*end)->example, q)) return {false, (*end)->example};
  const SquareRootSum least(Rational(ends.least->value)), greatest(Rational(ends.greatest->value));
  for (const DistanceCondition& c : q.distanceConditions)
    if (isWiener(*c.index) && ((c.low && compare(greatest, *c.low) < 0) || (c.high && compare(least, *c.high) > 0)))
      return {true, std::nullopt};
  return {};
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

void explain(const IndexQuestion& q, const RuledOut& ruledOut, int scannedUpTo, const std::vector<Nearest>& nearest,
             Answer& out) {
  const int fewest = fewestOf(q), most = mostOf(q);
  if (scannedUpTo >= fewest)
    out.reasons.push_back("every molecule of " + verticesText(fewest, scannedUpTo) +
                          " vertices with these thorns was measured: none meets every condition");
  if (most > scannedUpTo) {
    for (std::size_t k = 0; k < q.distanceConditions.size(); ++k) {
      const DistanceCondition& c = q.distanceConditions[k];
      const int from = std::max(fewest, scannedUpTo + 1);
      bool all = true;
      for (int v = from; v <= most && all; ++v) all = ruledOut.condition(k, v);
      if (all) {
        out.reasons.push_back("at " + verticesText(from, most) + " vertices no molecule has the " + conditionText(c) +
                              ": " + std::string(boundFormula(*c.index).why));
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
                                 widened(q, k, found->first, below), std::nullopt});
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
  explicit ScanSource(IndexQuestion q) : q_(std::move(q)), ruledOut_(q_), size_(fewestOf(q_)) {}

  std::optional<Molecule> next() override {
    while (true) {
      if (at_ < found_.size()) return found_[at_++];
      found_.clear();
      at_ = 0;
      if (size_ > mostOf(q_)) return std::nullopt;
      const int v = size_++;
      if (ruledOut_.size(v)) continue;
      if (!withinReach(q_.thorns, v)) {
        refusal_ = "the molecules of " + std::to_string(v) + " vertices and beyond are not listed: " + reachText(q_.thorns);
        size_ = mostOf(q_) + 1;
        return std::nullopt;
      }
      // One size at a time: its answers are few beside the molecules measured.
      const unsigned parts = roughPartsOf(q_);
      forEachWord(q_.thorns, v, [&](Word word) {
        if (meetsAll(word, measureDistances(word, parts), q_)) found_.push_back(moleculeOf(word));
        return true;
      });
    }
  }

 private:
  IndexQuestion q_;
  RuledOut ruledOut_;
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
std::string beyondReach(const IndexQuestion& q, const RuledOut& ruledOut, const char* what) {
  for (int v = fewestOf(q); v <= mostOf(q); ++v)
    if (!ruledOut.size(v) && !withinReach(q.thorns, v))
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
  const BoundFormula& formula = boundFormula(index);
  const BoundRange range = formula.range(vertices);
  return {range.least, range.greatest, std::string(formula.why)};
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
  const RuledOut ruledOut(q);
  std::vector<Nearest> nearest(q.distanceConditions.size());
  for (int v = fewest; v <= std::min(most, reach); ++v) {
    if (ruledOut.size(v) && !explainNo) continue;
    std::optional<Molecule> example;
    forEachWord(q.thorns, v, [&](Word word) {
      const DistanceMeasurement measured = measureDistances(word, parts);
      const DistanceValues& values = measured.values;
      if (meetsAll(word, measured, q)) {
        example = moleculeOf(word);
        return false;
      }
      if (!explainNo) return true;
      const Molecule m = moleculeOf(word);
      if (!meetsDegreeConditions(m.invariants(), q)) return true;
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
    if (!ruledOut.size(v)) open.push_back(v);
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
    // The search missed: the proved extremes of the Wiener index may rule a
    // size out, or answer it with an extremal molecule.
    std::vector<int> stillOpen;
    long long nodesLeft = kWienerVerdictNodes;
    for (const int v : open) {
      const WienerVerdict verdict = wienerVerdict(q, v, nodesLeft);
      if (verdict.example) {
        out.verdict = Verdict::Yes;
        out.example = checked(*verdict.example, q);
        return out;
      }
      if (!verdict.ruledOut) stillOpen.push_back(v);
    }
    if (!stillOpen.empty()) {
      out.verdict = Verdict::Undecided;
      out.undecided = "Not decided: at " + verticesText(stillOpen.front(), stillOpen.back()) + " vertices a search measured " +
                      groupedCount(static_cast<std::uint64_t>(kSearchMeasurements - left)) +
                      " molecules without finding one, and no bound rules them out; " + reachText(q.thorns) + ". Up to " +
                      std::to_string(reach) + " vertices the answer is proved.";
      return out;
    }
    if (explainNo)
      out.reasons.push_back("at " + verticesText(open.front(), open.back()) +
                            " vertices the least and greatest Wiener index (each proved by a search over the masses "
                            "round the ring) leave no molecule meeting every condition");
  }
  out.verdict = Verdict::No;
  if (explainNo) explain(q, ruledOut, std::min(most, reach), nearest, out);
  return out;
}

CountResult distanceCount(const IndexQuestion& q) {
  requireFewConditions(q);
  const RuledOut ruledOut(q);
  if (std::string refusal = beyondReach(q, ruledOut, "not counted"); !refusal.empty()) return {std::nullopt, refusal};
  BigCount total = 0;
  const unsigned parts = roughPartsOf(q);
  for (int v = fewestOf(q); v <= mostOf(q); ++v) {
    if (ruledOut.size(v)) continue;
    forEachWord(q.thorns, v, [&](Word word) {
      if (meetsAll(word, measureDistances(word, parts), q)) ++total;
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
  if (std::string refusal = beyondReach(q, RuledOut(q), "not drawn"); !refusal.empty())
    return std::make_unique<DrawSource>(std::vector<Molecule>{}, refusal, seed);
  std::vector<Molecule> pool;
  ScanSource all(q);
  while (std::optional<Molecule> m = all.next()) pool.push_back(std::move(*m));
  return std::make_unique<DrawSource>(std::move(pool), pool.empty() ? "no molecule answers the question" : "", seed);
}

// ---------------------------------------------------------------- extremes and spectra

namespace {

// Rows of distinct exact values (or pairs of them), met one molecule at a
// time: equal values share a hash, so a value is compared only with the rows
// of its hash (an open-addressed table of row numbers: hundreds of thousands
// of rows without a node each).
template <typename Row>
class DistinctRows {
 public:
  // Room for `rows` rows from the start: growing a table of hundreds of
  // thousands of values would copy it again and again.
  explicit DistinctRows(std::size_t rows = 0) { rows_.reserve(rows); }

  // The row for which same(row) holds, else a new one from make().
  template <typename Same, typename Make>
  Row& find(std::size_t hash, Same same, Make make) {
    if (2 * (rows_.size() + 1) > slots_.size()) grow();
    hash = spread(hash);
    std::size_t at = hash & (slots_.size() - 1);
    for (; slots_[at] != 0; at = (at + 1) & (slots_.size() - 1)) {
      const std::size_t row = slots_[at] - 1;
      if (hashes_[row] == hash && same(rows_[row])) return rows_[row];
    }
    slots_[at] = rows_.size() + 1;
    hashes_.push_back(hash);
    return rows_.emplace_back(make());
  }
  std::vector<Row> take() { return std::move(rows_); }

 private:
  // Every bit of the hash into the low ones the table uses (splitmix64's finish).
  static std::size_t spread(std::size_t x) {
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9u;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBu;
    return x ^ (x >> 31);
  }
  void grow() {
    slots_.assign(std::max<std::size_t>(64, 2 * slots_.size()), 0);
    for (std::size_t row = 0; row < hashes_.size(); ++row) {
      std::size_t at = hashes_[row] & (slots_.size() - 1);
      while (slots_[at] != 0) at = (at + 1) & (slots_.size() - 1);
      slots_[at] = row + 1;
    }
  }

  std::vector<std::size_t> slots_;  // row + 1, or 0 for none
  std::vector<std::size_t> hashes_;
  std::vector<Row> rows_;
};

// Every value at one size with its count, increasing.
struct ValueTally {
  SquareRootSum value;
  std::uint64_t molecules = 0;
  double approximate = 0;
  long long whole = 0;  // the value, for an index of whole numbers
};

// Orders by floating point where it cannot err (the values' terms are good
// to far better than a billionth of their size), exactly otherwise.
bool before(const SquareRootSum& a, double approximateA, const SquareRootSum& b, double approximateB) {
  const double margin = 1e-9 * std::max({1.0, std::abs(approximateA), std::abs(approximateB)});
  if (std::abs(approximateA - approximateB) > margin) return approximateA < approximateB;
  return compare(a, b) < 0;
}

std::vector<ValueTally> tally(const DistanceIndex& index, const ThornSet& thorns, int vertices) {
  // Whole numbers take few values; the others nearly one a molecule.
  DistinctRows<ValueTally> distinct(index.whole ? 0 : static_cast<std::size_t>(moleculesOfSize(thorns, vertices)));
  forEachWord(thorns, vertices, [&](Word word) {
    DistanceValues values = measureDistances(word, index.parts).values;
    if (index.whole) {
      const long long x = index.whole(values);
      distinct
          .find(static_cast<std::size_t>(x), [x](const ValueTally& row) { return row.whole == x; },
                [x] { return ValueTally{SquareRootSum(Rational(x)), 0, static_cast<double>(x), x}; })
          .molecules += 1;
    } else {
      SquareRootSum x = isBalabanJ(index) ? std::move(values.balabanJ) : index.value(values);
      distinct
          .find(x.hash(), [&x](const ValueTally& row) { return row.value == x; },
                [&x] {
                  const double approximate = x.approximate();
                  return ValueTally{std::move(x), 0, approximate};
                })
          .molecules += 1;
    }
    return true;
  });
  std::vector<ValueTally> rows = distinct.take();
  std::sort(rows.begin(), rows.end(), [](const ValueTally& a, const ValueTally& b) {
    return before(a.value, a.approximate, b.value, b.approximate);
  });
  return rows;
}

// An index's value in floating point, for a scan: good to about 10^-15 of
// its size.
double roughValue(const DistanceIndex& index, const DistanceMeasurement& measured) {
  if (isBalabanJ(index)) return measured.balabanJRough;
  if (index.whole) return static_cast<double>(index.whole(measured.values));
  return index.value(measured.values).approximate();
}

unsigned roughParts(const DistanceIndex& index) { return isBalabanJ(index) ? kBalabanJRough : index.parts; }

// Every molecule taking the least or the greatest value at one size, kept
// in one pass: floating point drops those provably short of the running
// extreme; exact values decide among the rest.
class ExtremeKeeper {
 public:
  ExtremeKeeper(const DistanceIndex& index, bool least) : index_(index), sign_(least ? 1 : -1) {}

  void offer(double x, Word word) {
    const double key = sign_ * x;
    if (key > best_ + margin(best_)) return;
    best_ = std::min(best_, key);
    candidates_.emplace_back(key, moleculeOf(word));
    if (candidates_.size() > 2 * kept_ + 64) prune();
  }

  // The extreme value and every molecule taking it, in canonical order.
  std::optional<std::pair<SquareRootSum, std::vector<Molecule>>> take() {
    prune();
    std::optional<std::pair<SquareRootSum, std::vector<Molecule>>> end;
    for (auto& [key, m] : candidates_) {
      SquareRootSum value = index_.value(distanceValues(m, index_.parts));
      const int order = end ? sign_ * compare(value, end->first) : -1;
      if (order < 0) end.emplace(std::move(value), std::vector<Molecule>{});
      if (order <= 0) end->second.push_back(std::move(m));
    }
    return end;
  }

 private:
  static double margin(double x) { return 1e-9 * std::max(1.0, std::abs(x)); }
  void prune() {
    std::erase_if(candidates_, [this](const auto& c) { return c.first > best_ + margin(best_); });
    kept_ = candidates_.size();
  }

  const DistanceIndex& index_;
  int sign_;
  double best_ = HUGE_VAL;
  std::vector<std::pair<double, Molecule>> candidates_;  // in canonical order
  std::size_t kept_ = 0;
};

struct ExtremeMolecules {
  std::optional<std::pair<SquareRootSum, std::vector<Molecule>>> least, greatest;
};

// Both ends at one size within the reach, in one pass over its molecules.
ExtremeMolecules extremeMolecules(const DistanceIndex& index, const ThornSet& thorns, int vertices) {
  ExtremeKeeper least(index, true), greatest(index, false);
  const unsigned parts = roughParts(index);
  forEachWord(thorns, vertices, [&](Word word) {
    const double x = roughValue(index, measureDistances(word, parts));
    least.offer(x, word);
    greatest.offer(x, word);
    return true;
  });
  return {least.take(), greatest.take()};
}

// An end of a row: its value, how many take it, and the first of them checked from its own graph.
std::optional<DistanceExtremeEnd> endOf(const DistanceIndex& index,
                                        const std::optional<std::pair<SquareRootSum, std::vector<Molecule>>>& end) {
  if (!end) return std::nullopt;
  const Molecule& first = end->second.front();
  if (index.value(distanceValuesOfGraph(first)) != end->first)
    throw std::logic_error("an extremal molecule's own graph gives another value: " + first.smiles());
  return DistanceExtremeEnd{end->first, BigCount(end->second.size()), first};
}

}  // namespace

std::vector<DistanceExtremesRow> distanceExtremes(const DistanceIndex& index, const ThornSet& thorns, int fewest,
                                                  int most) {
  ExactWorkScope allowance;
  std::vector<DistanceExtremesRow> rows;
  for (int v = std::max(fewest, kFewest); v <= std::min(most, kMost); ++v) {
    DistanceExtremesRow row;
    row.vertices = v;
    std::string searchRefusal;
    if (isWiener(index)) {
      try {
        const WienerExtremes ends = wienerExtremes(thorns, v);
        const auto end = [](const std::optional<WienerExtreme>& e) -> std::optional<DistanceExtremeEnd> {
          if (!e) return std::nullopt;
          return DistanceExtremeEnd{SquareRootSum(Rational(e->value)), e->molecules, e->example};
        };
        row.least = end(ends.least);
        row.greatest = end(ends.greatest);
        rows.push_back(std::move(row));
        continue;
      } catch (const WienerSearchTooLong& tooLong) {
        searchRefusal = std::string(tooLong.what()) + "; ";
      }
    }
    if (!withinReach(thorns, v)) {
      row.refusal = "beyond reach: " + searchRefusal + reachText(thorns);
    } else {
      const ExtremeMolecules ends = extremeMolecules(index, thorns, v);
      row.least = endOf(index, ends.least);
      row.greatest = endOf(index, ends.greatest);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::unique_ptr<MoleculeSource> distanceExtremeSource(const DistanceIndex& index, const ThornSet& thorns, int vertices,
                                                      Extreme extreme) {
  if (vertices < kFewest || vertices > kMost) return std::make_unique<VectorSource>(std::vector<Molecule>{}, "");
  std::string searchRefusal;
  if (isWiener(index) && !withinReach(thorns, vertices)) {
    try {
      WienerExtremeList list = wienerExtremeMolecules(thorns, vertices, extreme == Extreme::Least, kMostExtremalListed);
      return std::make_unique<VectorSource>(std::move(list.molecules), std::move(list.refusal));
    } catch (const WienerSearchTooLong& tooLong) {
      searchRefusal = std::string(tooLong.what()) + "; ";
    }
  }
  if (!withinReach(thorns, vertices))
    return std::make_unique<VectorSource>(std::vector<Molecule>{}, "beyond reach: " + searchRefusal + reachText(thorns));
  ExactWorkScope allowance;
  ExtremeMolecules ends = extremeMolecules(index, thorns, vertices);
  auto& end = extreme == Extreme::Least ? ends.least : ends.greatest;
  return std::make_unique<VectorSource>(end ? std::move(end->second) : std::vector<Molecule>{}, "");
}

DistanceSpectrum distanceSpectrum(const DistanceIndex& index, const ThornSet& thorns, int vertices) {
  DistanceSpectrum out;
  if (vertices < kFewest || vertices > kMost) return out;
  if (!withinReach(thorns, vertices)) {
    out.refusal = "the values at " + std::to_string(vertices) + " vertices are beyond reach: " + reachText(thorns);
    return out;
  }
  ExactWorkScope allowance;
  std::vector<ValueTally> rows = tally(index, thorns, vertices);
  out.values.reserve(rows.size());
  out.molecules.reserve(rows.size());
  for (ValueTally& row : rows) {
    out.values.push_back(std::move(row.value));
    out.molecules.push_back(BigCount(row.molecules));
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
  try {
    DistinctRows<DistanceRegionPoint> distinct;
    forEachMolecule(thorns, vertices, [&](const Molecule& m) {
      const DistanceValues values = distanceValues(m, parts);
      const MoleculeInvariants inv = m.invariants();
      SquareRootSum x = axisValue(a, values, inv), y = axisValue(b, values, inv);
      distinct
          .find(x.hash() * 0x9E3779B97F4A7C15u + y.hash(), [&](const DistanceRegionPoint& p) { return p.a == x && p.b == y; },
                [&] { return DistanceRegionPoint{std::move(x), std::move(y), 0, m}; })
          .molecules += 1;
      return true;
    });
    out.points = distinct.take();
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
