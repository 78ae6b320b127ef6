#include "edge/edge_index_example.h"

#include <algorithm>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/errors.h"
#include "core/recent_cache.h"
#include "edge/edge_index.h"
#include "edge/ring_paths.h"

namespace thornring {

namespace {

// Everything the walk back needs for one (index kind, thorn set): the
// weights, the vertex choices, and the paths from each possible first degree.
struct ExampleTables {
  EdgeIndexWeights weights;
  ChoicesByDegree choices;
  std::array<std::optional<PackedValueSets>, 5> paths;  // by first degree 2 ... 4
};

ExampleTables computeTables(IndexKind kind, unsigned thornMask) {
  ExampleTables tables;
  tables.weights = edgeIndexWeights(kind);
  tables.choices = vertexChoices(tables.weights, thornMask);
  for (int first = 2; first <= 4; ++first)
    if (!tables.choices[first].empty())
      tables.paths[first] = std::make_unique<RingPaths>(first, tables.choices, tables.weights)->packed();
  return tables;
}

// A state of the walk: a path of `length` class with `vertices` vertices,
// last ring vertex of degree `last`, whose edges weigh `value`.
struct PathState {
  int length;
  int vertices;
  int last;
  int value;
};

class Walk {
 public:
  Walk(const ExampleTables& tables, int first)
      : tables_(tables), paths_(*tables.paths[first]), first_(first) {}

  bool holds(const PathState& s) const {
    return s.vertices >= 1 && s.value >= 0 &&
           paths_.contains(RingPaths::entry(s.length, s.vertices, s.last), s.value);
  }

  // The ring whose closing edge joins a path in `end` back to its first vertex.
  Molecule ringFrom(PathState end) const {
    std::vector<RingVertex> reversed;
    PathState state = end;
    while (state.length > 1) {
      const auto [choice, before] = lastStep(state);
      reversed.push_back(choice.decoration);
      state = before;
    }
    reversed.push_back(startOf(state).decoration);
    return Molecule(std::vector<RingVertex>(reversed.rbegin(), reversed.rend()));
  }

 private:
  // The last ring vertex of a path held in `state`, and the path before it.
  // Some predecessor always holds: a value enters a set only from one. A
  // path of two ring vertices grew from a start; a longer one from a path of
  // two or from one of three or more, which share a length class.
  std::pair<VertexChoice, PathState> lastStep(const PathState& state) const {
    const auto& w = tables_.weights.w;
    static constexpr int kFromStart[] = {1}, kFromPaths[] = {2, 3};
    const std::span<const int> shorter = state.length == 2 ? std::span<const int>(kFromStart)
                                                           : std::span<const int>(kFromPaths);
    for (int length : shorter)
      for (const VertexChoice& choice : tables_.choices[state.last])
        for (int previous = 2; previous <= first_; ++previous) {
          const PathState before{length, state.vertices - choice.vertices, previous,
                                 state.value - choice.weight - w[previous][state.last]};
          if (holds(before)) return {choice, before};
        }
    throw std::logic_error("an edge-index path without a predecessor");
  }

  const VertexChoice& startOf(const PathState& state) const {
    for (const VertexChoice& choice : tables_.choices[first_])
      if (choice.vertices == state.vertices && choice.weight == state.value) return choice;
    throw std::logic_error("an edge-index path without a start");
  }

  const ExampleTables& tables_;
  const PackedValueSets& paths_;
  int first_;
};

std::optional<Molecule> walkBack(const ExampleTables& tables, int v, int value) {
  for (int first = 2; first <= 4; ++first) {
    if (!tables.paths[first]) continue;
    const Walk walk(tables, first);
    for (int last = 2; last <= first; ++last) {
      const PathState end{RingPaths::kLengthClasses, v, last, value - tables.weights.w[last][first]};
      if (walk.holds(end)) return walk.ringFrom(end);
    }
  }
  return std::nullopt;
}

// The tables of the few (index kind, thorn set) pairs asked last.
using TablesCache = RecentCache<std::pair<IndexKind, unsigned>, const ExampleTables>;
constexpr std::size_t kKeptTables = 8;

TablesCache& tablesCache() {
  static TablesCache cache(kKeptTables);
  return cache;
}

constexpr unsigned kAllThornKinds = (1u << kThornKinds) - 1;

}  // namespace

std::optional<Molecule> edgeIndexExample(IndexKind kind, unsigned thornMask, int v, int value) {
  if (thornMask > kAllThornKinds)
    throw InputError("thorn mask " + std::to_string(thornMask) + " names kinds beyond the eight");
  requireEdgeIndexTableRange(v, value);
  if (v < 3 || value <= 0) return std::nullopt;
  const auto tables = tablesCache().get(
      {kind, thornMask}, [&] { return std::make_shared<const ExampleTables>(computeTables(kind, thornMask)); });
  return walkBack(*tables, v, value);
}

void clearEdgeIndexExampleCache() { tablesCache().clear(); }

}  // namespace thornring
