#include "engine/wiener_extremes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>
#include <vector>

#include "core/errors.h"
#include "core/stop_request.h"
#include "count/ring_model.h"
#include "molecule/distance_index.h"

namespace thornring {

namespace {

constexpr int kMasses = 9;  // thorn carbons on one ring carbon: 0 … 8
constexpr long long kNone = std::numeric_limits<long long>::max() / 4;

// Words of masses followed for one extreme at one size, at most: a few
// seconds. A size past it is refused rather than searched on.
constexpr long long kMostNodes = 20'000'000;

// W(C_k) + (v − k)·⌊k²/4⌋: the bare ring's pairs and every thorn carbon's
// share of the ring distances (Σ_j d_C(i, j) = ⌊k²/4⌋ from any position).
long long ringPart(long long k, long long v) {
  const long long quarter = k * k / 4;
  return k * quarter / 2 + (v - k) * quarter;
}

// At one mass, the decorations best for the direction: their f_v, how many
// there are and the least of them.
struct MassChoice {
  bool allowed = false;
  long long f = 0;
  int ways = 0;
  RingVertex first;
  std::vector<RingVertex> all;  // every one of them, in increasing order
};

std::array<MassChoice, kMasses> choicesFor(const ThornSet& thorns, long long v, int direction) {
  std::array<MassChoice, kMasses> choices{};
  for (const RingVertex& vertex : ringVertices(thorns.mask())) {  // in increasing order
    const DecorationSums sums = decorationSums(vertex);
    const long long f = sums.wiener + sums.depthSum * (v - sums.carbons);
    MassChoice& c = choices[static_cast<std::size_t>(sums.carbons - 1)];
    if (!c.allowed || direction * f < direction * c.f) {
      c = {true, f, 1, vertex, {vertex}};
    } else if (f == c.f) {
      ++c.ways;
      c.all.push_back(vertex);
    }
  }
  return choices;
}

// A way to write the words of masses on a ring of k. In the frame of the
// masses themselves (letters e_i), the coupling is Σ_{i<j} e_i·e_j·d_C(i, j).
// In the frame of the deficits below the heaviest mass t (letters
// δ_i = t − e_i, Δ = Σ δ_i), the same sum is
//   t²·W(C_k) − t·Δ·⌊k²/4⌋ + Σ_{i<j} δ_i·δ_j·d_C(i, j),
// so a nearly full ring has a small coupling left to bound. The search runs
// in the frame whose bound at the root is the tighter.
struct Frame {
  bool deficits = false;
  std::array<MassChoice, kMasses> choices{};  // by letter
  int total = 0;                              // Σ letters
  long long constant = 0;                     // W's part fixed by k and the frame
};

// Minimises Ψ = 2·direction·W over the words of masses round rings of every
// size k, the first letter the largest of the word (every ring has such a
// rotation).
class MassSearch {
 public:
  MassSearch(const std::array<MassChoice, kMasses>& choices, int vertices, int direction, long long mostNodes)
      : choices_(choices), v_(vertices), d_(direction), mostNodes_(mostNodes) {
    for (int e = kMasses - 1; e >= 0; --e)
      if (choices_[static_cast<std::size_t>(e)].allowed) heaviest_ = std::max(heaviest_, e);
  }

  void run() {
    struct Ring {
      long long root;
      int k;
      bool deficits;
      double mix;
      bool operator<(const Ring& o) const { return root < o.root; }
    };
    std::vector<Ring> rings;
    for (int k = 3; k <= v_; ++k) {
      if (v_ - k > k * heaviest_) continue;
      long long root = kNone;
      bool deficits = false;
      for (const bool frame : {false, true}) {
        start(k, frame);
        const long long here = bound(0, frame_.total);
        if (root >= kNone || (here < kNone && here > root)) {
          root = here;
          deficits = frame;
        }
      }
      if (root >= kNone) continue;
      // The mixture of the two kinds of bound that is tightest at the root.
      double mixedRoot = -HUGE_VAL, mix = 0;
      for (const double share : {0.0, 0.25, 0.5, 0.75}) {
        start(k, deficits, share);
        const double here = mixedBound(0, frame_.total);
        if (here > mixedRoot) {
          mixedRoot = here;
          mix = share;
        }
      }
      if (mixedRoot < HUGE_VAL) rings.push_back({std::max(root, static_cast<long long>(std::floor(mixedRoot))), k, deficits, mix});
    }
    std::sort(rings.begin(), rings.end());  // the most promising first: a good extreme early prunes the rest
    for (const Ring& ring : rings) {
      if (ring.root > best_) break;
      start(ring.k, ring.deficits, ring.mix);
      for (const int e : letters_) {
        if (e > frame_.total) continue;
        top_ = e;
        push(0, e);
        grow(1, frame_.total - e);
        pop(0, e);
      }
    }
  }

  long long best() const { return best_; }
  // Every word of masses found taking the extreme.
  const std::vector<std::vector<int>>& words() const { return words_; }

 private:
  long long dist(int i, int j) const {
    const int a = std::abs(i - j);
    return std::min(a, k_ - a);
  }

  void start(int k, bool deficits, double mix = 0) {
    k_ = k;
    mix_ = mix;
    const long long quarter = static_cast<long long>(k) * k / 4, bareRing = k * quarter / 2;
    frame_ = {deficits, {}, v_ - k, 2 * d_ * ringPart(k, v_)};
    if (deficits) {
      const long long t = heaviest_, deficit = k * t - (v_ - k);
      frame_.total = static_cast<int>(deficit);
      frame_.constant += 2 * d_ * (t * t * bareRing - t * deficit * quarter);
      for (int e = 0; e <= heaviest_; ++e) frame_.choices[static_cast<std::size_t>(heaviest_ - e)] = choices_[static_cast<std::size_t>(e)];
    } else {
      frame_.choices = choices_;
    }
    letters_.clear();
    for (int e = kMasses - 1; e >= 0; --e)
      if (frame_.choices[static_cast<std::size_t>(e)].allowed) letters_.push_back(e);
    const int heaviestLetter = letters_.front();
    word_.assign(static_cast<std::size_t>(k), 0);
    pull_.assign(static_cast<std::size_t>(k), 0);
    exact_ = 0;
    // Distances from one position to the others, nearest first: two at each
    // distance below k/2, one at k/2 for even k.
    std::vector<long long> distances;
    for (int j = 1; j < k; ++j) distances.push_back(dist(0, j));
    std::sort(distances.begin(), distances.end());
    const auto spread = [&](bool nearest) {
      std::vector<long long> sums(static_cast<std::size_t>(frame_.total) + 1, kNone);
      for (int mass = 0; mass <= frame_.total; ++mass) {
        long long left = mass, sum = 0;
        for (std::size_t t = 0; t < distances.size() && left > 0; ++t) {
          const long long here = std::min<long long>(left, heaviestLetter);
          sum += here * distances[nearest ? t : distances.size() - 1 - t];
          left -= here;
        }
        if (left == 0) sums[static_cast<std::size_t>(mass)] = sum;
      }
      return sums;
    };
    // Σ_j x_j·d(i, j) over the other positions lies between these for letters x summing to a mass.
    spread_ = spread(d_ > 0);
    rest_.assign(static_cast<std::size_t>(frame_.total) + 1, {});
    fSum_ = 0;
    squares_ = 0;
    // The cycle's distance matrix is circulant: eigenvalue ⌊k²/4⌋ on the
    // constant vector, λ_m = Σ_j d_C(0, j)·cos(2πmj/k) on the others. So
    // 2·Σ_{i<j} e_i·e_j·d_C(i, j) = eᵀDe lies between ⌊k²/4⌋·R²/k + λ·(Σ e² − R²/k)
    // for λ the least and the greatest of the others. They are sums of k
    // terms below k in size, good in double to far better than 10^-6; moved
    // outwards by that, the bound stays a bound.
    double lambda = d_ > 0 ? HUGE_VAL : -HUGE_VAL;
    for (int m = 1; m < k; ++m) {
      double sum = 0;
      for (int j = 1; j < k; ++j) sum += static_cast<double>(dist(0, j)) * std::cos(2 * M_PI * m * j / k);
      lambda = d_ > 0 ? std::min(lambda, sum) : std::max(lambda, sum);
    }
    lambda_ = lambda - d_ * 1e-6;
    const double total = v_ - k;
    spectralConstant_ = static_cast<double>(2 * d_ * ringPart(k, v_)) +
                        d_ * (static_cast<double>(quarter) - lambda_) * total * total / k;
    mixedRest_.assign(static_cast<std::size_t>(frame_.total) + 1, {});
  }

  // mixedRest_[R][c]: the least Σ over c positions of letters x summing to
  // R of 2·direction·f + mix·direction·x·spread(R − x) + (1 − mix)·direction·λ·e²
  // (e the mass of x): the rest's share of a mixture of the two bounds below.
  const std::vector<double>& mixedRest(int remaining) {
    std::vector<double>& row = mixedRest_[static_cast<std::size_t>(remaining)];
    if (!row.empty()) return row;
    std::vector<double> cost;
    for (int x = 0; x <= std::min(remaining, kMasses - 1); ++x) {
      const MassChoice& c = frame_.choices[static_cast<std::size_t>(x)];
      const long long pairs = spread_[static_cast<std::size_t>(remaining - x)];
      const double e = massOf(x);
      cost.push_back(c.allowed && pairs < kNone ? static_cast<double>(2 * d_ * c.f) + mix_ * d_ * x * static_cast<double>(pairs) +
                                                      (1 - mix_) * d_ * lambda_ * e * e
                                                : HUGE_VAL);
    }
    const auto width = static_cast<std::size_t>(remaining) + 1;
    std::vector<double> layer(width, HUGE_VAL), next(width);
    layer[0] = 0;
    row.push_back(layer[width - 1]);
    for (int count = 1; count <= k_; ++count) {
      std::fill(next.begin(), next.end(), HUGE_VAL);
      for (std::size_t m = 0; m < width; ++m)
        for (std::size_t x = 0; x <= m && x < cost.size(); ++x) next[m] = std::min(next[m], layer[m - x] + cost[x]);
      std::swap(layer, next);
      row.push_back(layer[width - 1]);
    }
    return row;
  }

  // A lower bound of Ψ, for positions p … k − 1 holding `remaining` letters
  // in all: mix times the bound below plus (1 − mix) times the one from the
  // spectrum, less its possible rounding (so it may be compared with Ψ's
  // whole numbers as it stands).
  double mixedBound(int p, int remaining) {
    const double rest = mixedRest(remaining)[static_cast<std::size_t>(k_ - p)];
    if (rest == HUGE_VAL) return HUGE_VAL;
    const double nearest = static_cast<double>(frame_.constant + exact_ + 2 * across(p, remaining));
    const double spectral = spectralConstant_ + static_cast<double>(fSum_) + d_ * lambda_ * static_cast<double>(squares_);
    const double bound = mix_ * nearest + (1 - mix_) * spectral + rest;
    const double size = std::abs(nearest) + std::abs(spectralConstant_) + std::abs(static_cast<double>(fSum_)) +
                        std::abs(lambda_ * static_cast<double>(squares_)) + std::abs(rest);
    return bound - 1e-9 * (size + 1);
  }

  // rest_[R][c]: the least Σ over c positions of letters summing to R of
  // 2·direction·f + direction·x·spread(R − x): what they add at best, their
  // pairs among themselves included (each pair counted from both ends).
  const std::vector<long long>& rest(int remaining) {
    std::vector<long long>& row = rest_[static_cast<std::size_t>(remaining)];
    if (!row.empty()) return row;
    std::vector<long long> cost;
    for (int x = 0; x <= std::min(remaining, kMasses - 1); ++x) {
      const MassChoice& c = frame_.choices[static_cast<std::size_t>(x)];
      const long long pairs = spread_[static_cast<std::size_t>(remaining - x)];
      cost.push_back(c.allowed && pairs < kNone ? 2 * d_ * c.f + d_ * x * pairs : kNone);
    }
    const auto width = static_cast<std::size_t>(remaining) + 1;
    std::vector<long long> layer(width, kNone), next(width);
    layer[0] = 0;
    row.push_back(layer[width - 1]);
    for (int count = 1; count <= k_; ++count) {
      std::fill(next.begin(), next.end(), kNone);
      for (std::size_t m = 0; m < width; ++m)
        for (std::size_t x = 0; x <= m && x < cost.size(); ++x)
          if (layer[m - x] < kNone && cost[x] < kNone) next[m] = std::min(next[m], layer[m - x] + cost[x]);
      std::swap(layer, next);
      row.push_back(layer[width - 1]);
    }
    return row;
  }

  // A lower bound of Ψ over every finish of positions p … k − 1 with `remaining` left to place.
  long long bound(int p, int remaining) {
    const long long rest = this->rest(remaining)[static_cast<std::size_t>(k_ - p)];
    if (rest >= kNone) return kNone;
    return frame_.constant + exact_ + 2 * across(p, remaining) + rest;
  }

  // The pairs across: direction·Σ_j x_j·pull_j is least with what is left
  // on the positions of least direction·pull, as much as each takes.
  long long across(int p, int remaining) {
    long long sum = 0;
    if (p == 0 || remaining == 0) return 0;
    pulls_.clear();
    for (int j = p; j < k_; ++j) pulls_.push_back(d_ * pull_[static_cast<std::size_t>(j)]);
    std::sort(pulls_.begin(), pulls_.end());
    long long left = remaining;
    for (std::size_t t = 0; t < pulls_.size() && left > 0; ++t) {
      const long long here = std::min<long long>(left, top_);
      sum += here * pulls_[t];
      left -= here;
    }
    return sum;
  }

  int massOf(int x) const { return frame_.deficits ? heaviest_ - x : x; }

  void push(int p, int x) {
    word_[static_cast<std::size_t>(p)] = x;
    fSum_ += 2 * d_ * frame_.choices[static_cast<std::size_t>(x)].f;
    squares_ += massOf(x) * massOf(x);
    exact_ += 2 * d_ * frame_.choices[static_cast<std::size_t>(x)].f + 2 * d_ * x * pull_[static_cast<std::size_t>(p)];
    for (int j = p + 1; j < k_; ++j) pull_[static_cast<std::size_t>(j)] += x * dist(p, j);
  }
  void pop(int p, int x) {
    fSum_ -= 2 * d_ * frame_.choices[static_cast<std::size_t>(x)].f;
    squares_ -= massOf(x) * massOf(x);
    for (int j = p + 1; j < k_; ++j) pull_[static_cast<std::size_t>(j)] -= x * dist(p, j);
    exact_ -= 2 * d_ * frame_.choices[static_cast<std::size_t>(x)].f + 2 * d_ * x * pull_[static_cast<std::size_t>(p)];
  }

  void grow(int p, int remaining) {
    if (++nodes_ > mostNodes_)
      throw WienerSearchTooLong("the search for the " + std::string(d_ > 0 ? "least" : "greatest") + " Wiener index at " +
                                std::to_string(v_) + " vertices passed its budget of " + std::to_string(mostNodes_) +
                                " words of masses");
    if ((nodes_ & 0xFFFF) == 0) throwIfStopRequested();
    if (p == k_) {
      if (remaining != 0) return;
      const long long value = frame_.constant + exact_;
      if (value < best_) {
        best_ = value;
        words_.clear();
      }
      if (value == best_) {
        std::vector<int> masses = word_;
        if (frame_.deficits)
          for (int& x : masses) x = heaviest_ - x;
        words_.push_back(std::move(masses));
      }
      return;
    }
    if (remaining > (k_ - p) * top_ || bound(p, remaining) > best_) return;
    if (mixedBound(p, remaining) > static_cast<double>(best_)) return;
    for (const int x : letters_) {
      if (x > top_ || x > remaining) continue;
      push(p, x);
      grow(p + 1, remaining - x);
      pop(p, x);
    }
  }

  const std::array<MassChoice, kMasses>& choices_;
  int v_, d_;
  int heaviest_ = 0;  // the heaviest mass allowed
  Frame frame_;
  std::vector<int> letters_;  // the frame's, largest first
  int k_ = 0, top_ = 0;
  std::vector<int> word_;
  std::vector<long long> pull_;   // Σ_{i<p} x_i·d(i, j) for each position j
  std::vector<long long> pulls_;  // room for bound()
  long long exact_ = 0;           // Ψ's terms of positions 0 … p − 1, their pairs included
  std::vector<long long> spread_;
  std::vector<std::vector<long long>> rest_;
  long long fSum_ = 0, squares_ = 0;  // Σ 2·direction·f and Σ e² of positions 0 … p − 1
  double lambda_ = 0, spectralConstant_ = 0;
  double mix_ = 0;  // the share of the bound from the nearest placement in the mixture
  std::vector<std::vector<double>> mixedRest_;
  long long best_ = kNone;
  std::vector<std::vector<int>> words_;
  long long mostNodes_, nodes_ = 0;

 public:
  long long nodes() const { return nodes_; }
};

// The symmetries of a ring of k: position i goes to (s + i) mod k, or to (s − i) mod k.
std::vector<int> symmetry(int k, int s, bool reflect) {
  std::vector<int> image(static_cast<std::size_t>(k));
  for (int i = 0; i < k; ++i) image[static_cast<std::size_t>(i)] = ((reflect ? s - i : s + i) % k + k) % k;
  return image;
}

std::vector<int> read(const std::vector<int>& word, const std::vector<int>& image) {
  std::vector<int> out;
  for (const int i : image) out.push_back(word[static_cast<std::size_t>(i)]);
  return out;
}

std::vector<int> canonicalMasses(const std::vector<int>& word) {
  const int k = static_cast<int>(word.size());
  std::vector<int> best = word;
  for (int s = 0; s < k; ++s)
    for (const bool reflect : {false, true}) best = std::min(best, read(word, symmetry(k, s, reflect)));
  return best;
}

// Molecules whose word of masses is one of the orbit of `word`, each
// position a best decoration of its mass: by Burnside's lemma, the mean over
// the word's symmetries of the decoration words each leaves unchanged (the
// same best decoration along each of its cycles).
BigCount moleculesOn(const std::vector<int>& word, const std::array<MassChoice, kMasses>& choices) {
  const int k = static_cast<int>(word.size());
  BigCount fixed = 0;
  int symmetries = 0;
  for (int s = 0; s < k; ++s)
    for (const bool reflect : {false, true}) {
      const std::vector<int> image = symmetry(k, s, reflect);
      if (read(word, image) != word) continue;
      ++symmetries;
      BigCount product = 1;
      std::vector<bool> seen(static_cast<std::size_t>(k), false);
      for (int i = 0; i < k; ++i) {
        if (seen[static_cast<std::size_t>(i)]) continue;
        for (int j = i; !seen[static_cast<std::size_t>(j)]; j = image[static_cast<std::size_t>(j)]) seen[static_cast<std::size_t>(j)] = true;
        product *= choices[static_cast<std::size_t>(word[static_cast<std::size_t>(i)])].ways;
      }
      fixed += product;
    }
  if (fixed % symmetries != 0) throw std::logic_error("Burnside's sum is not a multiple of the symmetries");
  return fixed / symmetries;
}

// The least molecule in canonical order on the orbits of these words: at
// each reading of a word, the least best decoration at every position.
Molecule firstMolecule(const std::set<std::vector<int>>& words, const std::array<MassChoice, kMasses>& choices) {
  std::optional<std::vector<RingVertex>> first;
  for (const std::vector<int>& word : words) {
    const int k = static_cast<int>(word.size());
    for (int s = 0; s < k; ++s)
      for (const bool reflect : {false, true}) {
        std::vector<RingVertex> ring;
        for (const int e : read(word, symmetry(k, s, reflect))) ring.push_back(choices[static_cast<std::size_t>(e)].first);
        if (!first || ring < *first) first = std::move(ring);
      }
  }
  return Molecule(*first);
}

// The extreme value at one size, with the words of masses taking it (each
// once, as the least of its rotations and reflections).
struct Found {
  std::array<MassChoice, kMasses> choices;
  long long value = 0;
  std::set<std::vector<int>> words;
};

// Spends the words of masses followed from `nodesLeft`.
std::optional<Found> search(const ThornSet& thorns, int vertices, int direction, long long& nodesLeft) {
  Found found{choicesFor(thorns, vertices, direction), 0, {}};
  MassSearch search(found.choices, vertices, direction, std::min(nodesLeft, kMostNodes));
  try {
    search.run();
  } catch (const WienerSearchTooLong&) {
    nodesLeft -= search.nodes();
    throw;
  }
  nodesLeft -= search.nodes();
  if (search.words().empty()) return std::nullopt;
  found.value = search.best() / (2 * direction);
  for (const std::vector<int>& word : search.words()) found.words.insert(canonicalMasses(word));
  return found;
}

void check(const Molecule& molecule, int vertices, long long value) {
  if (molecule.invariants().vertices != vertices || distanceValuesOfGraph(molecule).wiener != value)
    throw std::logic_error("an extremal molecule's own graph disagrees: " + molecule.smiles());
}

std::optional<WienerExtreme> extreme(const ThornSet& thorns, int vertices, int direction, long long& nodesLeft) {
  const std::optional<Found> found = search(thorns, vertices, direction, nodesLeft);
  if (!found) return std::nullopt;
  WienerExtreme out{found->value, 0, firstMolecule(found->words, found->choices)};
  for (const std::vector<int>& word : found->words) out.molecules += moleculesOn(word, found->choices);
  if (out.example.canonical() != out.example) throw std::logic_error("the first extremal molecule is not canonical");
  check(out.example, vertices, out.value);
  return out;
}

}  // namespace

WienerExtremes wienerExtremes(const ThornSet& thorns, int vertices) {
  long long nodesLeft = 2 * kMostNodes;
  return wienerExtremes(thorns, vertices, nodesLeft);
}

WienerExtremes wienerExtremes(const ThornSet& thorns, int vertices, long long& nodesLeft) {
  if (vertices < 3) return {};
  // The same sizes are asked about again and again (a plot, a table, each
  // question about a range): each thread keeps what it found.
  thread_local std::map<std::pair<unsigned, int>, WienerExtremes> known;
  const std::pair<unsigned, int> key{thorns.mask(), vertices};
  if (const auto at = known.find(key); at != known.end()) return at->second;
  WienerExtremes found{extreme(thorns, vertices, 1, nodesLeft), extreme(thorns, vertices, -1, nodesLeft)};
  return known.emplace(key, std::move(found)).first->second;
}

WienerExtremeList wienerExtremeMolecules(const ThornSet& thorns, int vertices, bool least, std::size_t most) {
  WienerExtremeList out;
  long long nodesLeft = kMostNodes;
  const std::optional<Found> found = vertices < 3 ? std::nullopt : search(thorns, vertices, least ? 1 : -1, nodesLeft);
  if (!found) return out;
  BigCount count = 0;
  for (const std::vector<int>& word : found->words) count += moleculesOn(word, found->choices);
  if (count > most) {
    out.refusal = count.str() + " molecules take the " + (least ? "least" : "greatest") + " Wiener index at " +
                  std::to_string(vertices) + " vertices: more than the " + std::to_string(most) + " a list holds";
    return out;
  }
  // Every best decoration at every position of every reading of each word.
  std::set<Molecule> molecules;
  for (const std::vector<int>& word : found->words) {
    std::vector<std::size_t> pick(word.size(), 0);
    while (true) {
      std::vector<RingVertex> ring;
      for (std::size_t i = 0; i < word.size(); ++i) ring.push_back(found->choices[static_cast<std::size_t>(word[i])].all[pick[i]]);
      molecules.insert(Molecule(std::move(ring)).canonical());
      std::size_t i = 0;
      for (; i < word.size(); ++i) {
        if (++pick[i] < found->choices[static_cast<std::size_t>(word[i])].all.size()) break;
        pick[i] = 0;
      }
      if (i == word.size()) break;
    }
  }
  if (BigCount(molecules.size()) != count) throw std::logic_error("the extremal molecules listed are not as many as counted");
  for (const Molecule& m : molecules) check(m, vertices, found->value);
  out.molecules.assign(molecules.begin(), molecules.end());
  return out;
}

}  // namespace thornring
