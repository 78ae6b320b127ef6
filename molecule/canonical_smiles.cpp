#include "molecule/canonical_smiles.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace thornring {

namespace {

// RDKit's canonical ranking of the atoms (its partition refinement "after
// Roger Sayle", as rankMolAtoms runs it) for a skeleton of carbons joined by
// single bonds: atoms are told apart by their class, then their degree,
// then the classes of their neighbours, greatest first. Every step keeps
// RDKit's order of work, since which of two atoms alike takes the lower
// rank decides the text when they are not each other's mirror image.
class Ranking {
 public:
  explicit Ranking(const std::vector<std::vector<int>>& neighbours)
      : n_(static_cast<int>(neighbours.size())),
        neighbours_(neighbours),
        index_(size(), 0),
        order_(size()),
        count_(size(), 0),
        next_(size(), -2),
        changed_(size(), 1),
        touched_(size(), 0),
        temp_(size()) {
    // One partition of every atom, to be refined.
    for (int i = 0; i < n_; ++i) order_[at(i)] = i;
    count_[0] = n_;
    activate();
    refine();
    if (std::count(count_.begin(), count_.end(), 0) > 0) {
      // RDKit refines once more while atoms are tied, telling chiral centres
      // apart; with none, that pass only resets what it marks as changed.
      activate();
      refine();
    }
    breakTies();
  }

  // The rank of each atom: 0 … n-1.
  const std::vector<int>& ranks() const { return index_; }

 private:
  std::size_t size() const { return static_cast<std::size_t>(n_); }
  static std::size_t at(int i) { return static_cast<std::size_t>(i); }

  // The neighbours' classes of an atom, greatest first.
  int neighbourClasses(int atom, std::array<int, 4>& classes) const {
    const std::vector<int>& around = neighbours_[at(atom)];
    const int degree = static_cast<int>(around.size());
    for (int k = 0; k < degree; ++k) classes[at(k)] = index_[at(around[at(k)])];
    std::sort(classes.begin(), classes.begin() + degree, std::greater<>());
    return degree;
  }

  int compare(int i, int j) const {
    if (index_[at(i)] != index_[at(j)]) return index_[at(i)] < index_[at(j)] ? -1 : 1;
    std::array<int, 4> a{}, b{};
    const int di = neighbourClasses(i, a), dj = neighbourClasses(j, b);
    if (di != dj) return di < dj ? -1 : 1;  // the degree (and with it the hydrogens)
    for (int k = 0; k < di; ++k)
      if (a[at(k)] != b[at(k)]) return a[at(k)] < b[at(k)] ? -1 : 1;
    return 0;
  }

  int compareIfChanged(int i, int j) const { return changed_[at(i)] || changed_[at(j)] ? compare(i, j) : 0; }

  // RDKit's "hanoi" merge sort: sorts base[0 … nel), leaving in count the
  // length of each run of equal atoms at its first atom (0 at the others).
  // Returns whether the sorted atoms were left in temp rather than base.
  bool hanoi(int* base, int nel, int* temp) {
    if (nel == 1) {
      count_[at(base[0])] = 1;
      return false;
    }
    if (nel == 2) {
      const int n1 = base[0], n2 = base[1];
      const int stat = compareIfChanged(n1, n2);
      if (stat == 0) {
        count_[at(n1)] = 2;
        count_[at(n2)] = 0;
        return false;
      }
      count_[at(n1)] = 1;
      count_[at(n2)] = 1;
      if (stat > 0) std::swap(base[0], base[1]);
      return false;
    }
    int n1 = nel / 2, n2 = nel - n1;
    int *b1 = base, *t1 = temp, *b2 = base + n1, *t2 = temp + n1;
    int *s1, *s2, *ptr;
    bool result;
    if (hanoi(b1, n1, t1)) {
      s2 = hanoi(b2, n2, t2) ? t2 : b2;
      result = false;
      ptr = base;
      s1 = t1;
    } else {
      s2 = hanoi(b2, n2, t2) ? t2 : b2;
      result = true;
      ptr = temp;
      s1 = b1;
    }
    // The runs move towards the front of a buffer, never over what is still to move.
    const auto move = [](int* to, const int* from, int count) { std::copy(from, from + count, to); };
    while (true) {
      const int stat = compareIfChanged(*s1, *s2);
      const int len1 = count_[at(*s1)], len2 = count_[at(*s2)];
      if (stat == 0) {
        count_[at(*s1)] = len1 + len2;
        count_[at(*s2)] = 0;
        move(ptr, s1, len1);
        ptr += len1;
        n1 -= len1;
        if (n1 == 0) {
          if (ptr != s2) std::copy(s2, s2 + n2, ptr);
          return result;
        }
        s1 += len1;
        move(ptr, s2, len2);
        ptr += len2;
        n2 -= len2;
        if (n2 == 0) {
          move(ptr, s1, n1);
          return result;
        }
        s2 += len2;
      } else if (stat < 0) {
        move(ptr, s1, len1);
        ptr += len1;
        n1 -= len1;
        if (n1 == 0) {
          if (ptr != s2) std::copy(s2, s2 + n2, ptr);
          return result;
        }
        s1 += len1;
      } else {
        move(ptr, s2, len2);
        ptr += len2;
        n2 -= len2;
        if (n2 == 0) {
          move(ptr, s1, n1);
          return result;
        }
        s2 += len2;
      }
    }
  }

  void hanoiSort(int* base, int nel) {
    if (hanoi(base, nel, temp_.data())) std::copy(temp_.data(), temp_.data() + nel, base);
  }

  // Every partition of more than one atom waits to be refined.
  void activate() {
    activeset_ = -1;
    std::fill(next_.begin(), next_.end(), -2);
    for (int i = 0; i < n_;) {
      const int j = order_[at(i)];
      if (count_[at(j)] > 1) {
        next_[at(j)] = activeset_;
        activeset_ = j;
        i += count_[at(j)];
      } else {
        ++i;
      }
    }
    std::fill(changed_.begin(), changed_.end(), 1);
  }

  // The partitions beside the atoms marked in touched_ wait to be refined again.
  void queueTouched() {
    for (int ii = 0; ii < n_; ++ii) {
      if (!touched_[at(ii)]) continue;
      const int partition = order_[at(ii)];
      if (count_[at(partition)] > 1 && next_[at(partition)] == -2) {
        next_[at(partition)] = activeset_;
        activeset_ = partition;
      }
      touched_[at(ii)] = 0;
    }
  }

  void refine() {
    while (activeset_ != -1) {
      const int partition = activeset_;
      activeset_ = next_[at(partition)];
      next_[at(partition)] = -2;
      const int len = count_[at(partition)];
      const int offset = index_[at(partition)];
      int* start = order_.data() + offset;
      hanoiSort(start, len);
      for (int k = 0; k < len; ++k) changed_[at(start[k])] = 0;
      int symclass = 0;
      for (int i = count_[at(start[0])]; i < len; ++i) {
        const int atom = start[i];
        if (count_[at(atom)]) symclass = offset + i;
        index_[at(atom)] = symclass;
        for (const int neighbour : neighbours_[at(atom)]) changed_[at(neighbour)] = 1;
      }
      for (int i = count_[at(start[0])]; i < len; ++i)
        for (const int neighbour : neighbours_[at(start[i])]) touched_[at(index_[at(neighbour)])] = 1;
      queueTouched();
    }
  }

  void breakTies() {
    for (int i = 0; i < n_; ++i) {
      const int partition = order_[at(i)];
      const int oldPart = index_[at(partition)];
      while (count_[at(partition)] > 1) {
        const int len = count_[at(partition)];
        const int offset = index_[at(partition)] + len - 1;
        const int atom = order_[at(offset)];
        index_[at(atom)] = offset;
        count_[at(partition)] = len - 1;
        count_[at(atom)] = 1;
        for (const int neighbour : neighbours_[at(atom)]) {
          touched_[at(index_[at(neighbour)])] = 1;
          changed_[at(neighbour)] = 1;
        }
        queueTouched();
        refine();
      }
      if (index_[at(partition)] != oldPart) --i;
    }
  }

  int n_;
  const std::vector<std::vector<int>>& neighbours_;
  std::vector<int> index_, order_, count_, next_, changed_;
  std::vector<char> touched_;
  std::vector<int> temp_;
  int activeset_ = -1;
};

// RDKit's depth-first writing from the lowest-ranked atom: neighbours in
// the order of their ranks, a bond in the ring after every bond off it; a
// first pass finds the ring's closing bond, the second writes the text.
class Writer {
 public:
  Writer(const std::vector<std::vector<int>>& neighbours, const std::vector<int>& ranks, int ringSize)
      : neighbours_(neighbours), ranks_(ranks), ringSize_(ringSize), colour_(neighbours.size(), kWhite) {
    const int start = static_cast<int>(std::min_element(ranks.begin(), ranks.end()) - ranks.begin());
    findClosure(start, -1);
    std::fill(colour_.begin(), colour_.end(), kWhite);
    text_.reserve(3 * neighbours.size());
    write(start, -1);
  }

  std::string text() && { return std::move(text_); }

 private:
  enum Colour : char { kWhite, kGrey, kBlack };
  // RDKit's weights: a ring bond's neighbour comes after every other, a
  // neighbour closing the ring before every other.
  static constexpr long kAtoms = 5000, kBondTypes = 32, kSingle = 1;
  static constexpr long kRingBond = (kBondTypes - kSingle) * kAtoms * kAtoms;
  static constexpr long kClosing = -(kBondTypes + 1) * kAtoms * kAtoms + (kBondTypes - kSingle) * kAtoms;

  static std::size_t at(int i) { return static_cast<std::size_t>(i); }
  bool inRing(int a, int b) const { return a < ringSize_ && b < ringSize_; }

  template <typename Weight>
  std::vector<std::pair<long, int>> sortedNeighbours(int atom, int parent, Weight weight) const {
    std::vector<std::pair<long, int>> next;
    for (const int neighbour : neighbours_[at(atom)])
      if (neighbour != parent) {
        const std::optional<long> w = weight(neighbour);
        if (w) next.emplace_back(*w, neighbour);
      }
    std::sort(next.begin(), next.end());
    return next;
  }

  void findClosure(int atom, int parent) {
    colour_[at(atom)] = kGrey;
    const auto next = sortedNeighbours(atom, parent, [&](int neighbour) -> std::optional<long> {
      const long rank = ranks_[at(neighbour)];
      if (colour_[at(neighbour)] == kGrey) return rank + kClosing;
      return inRing(atom, neighbour) ? rank + kRingBond : rank;
    });
    for (const auto& [weight, neighbour] : next) {
      if (colour_[at(neighbour)] == kWhite) findClosure(neighbour, atom);
      else if (colour_[at(neighbour)] == kGrey) closure_ = {neighbour, atom};
    }
    colour_[at(atom)] = kBlack;
  }

  void write(int atom, int parent) {
    text_ += 'C';
    colour_[at(atom)] = kGrey;
    int partner = -1;
    if (atom == closure_.first || atom == closure_.second) {
      partner = atom == closure_.first ? closure_.second : closure_.first;
      text_ += '1';  // opening the ring here, or closing it
    }
    const auto next = sortedNeighbours(atom, parent, [&](int neighbour) -> std::optional<long> {
      if (colour_[at(neighbour)] != kWhite || neighbour == partner) return std::nullopt;
      const long rank = ranks_[at(neighbour)];
      return inRing(atom, neighbour) ? rank + kRingBond : rank;
    });
    for (std::size_t k = 0; k < next.size(); ++k) {
      const int neighbour = next[k].second;
      if (colour_[at(neighbour)] != kWhite) continue;
      const bool branch = k + 1 != next.size();
      if (branch) text_ += '(';
      write(neighbour, atom);
      if (branch) text_ += ')';
    }
    colour_[at(atom)] = kBlack;
  }

  const std::vector<std::vector<int>>& neighbours_;
  const std::vector<int>& ranks_;
  int ringSize_;
  std::vector<Colour> colour_;
  std::pair<int, int> closure_{-1, -1};
  std::string text_;
};

}  // namespace

std::string rdkitStyleCanonicalSmiles(const Molecule& molecule) {
  const MoleculeGraph graph = molecule.graph();
  const Ranking ranking(graph.adjacency);
  return Writer(graph.adjacency, ranking.ranks(), molecule.ringSize()).text();
}

}  // namespace thornring
