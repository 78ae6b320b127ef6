// Edge-type answers checked against concrete graphs of the class, built and
// counted here from the graph definition alone: a ring of ring vertices,
// each carrying zero, one or two thorns of the eight alkyl kinds.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/question.h"
#include "edge/edge_types.h"

namespace thornring {
namespace {

// m11, m12, m13, m14, m22, m23, m24, m33, m34, m44.
using EdgeCounts = std::array<int, 10>;

int edgeTypeIndex(int a, int b) {
  if (a > b) std::swap(a, b);
  static constexpr int kIndex[5][5] = {
      {-1, -1, -1, -1, -1}, {-1, 0, 1, 2, 3}, {-1, 1, 4, 5, 6}, {-1, 2, 5, 7, 8}, {-1, 3, 6, 8, 9}};
  return kIndex[a][b];
}

// A thorn's carbons, numbered from 0 (the carbon bonded to the ring vertex),
// and its bonds between them.
struct ThornShape {
  int carbons;
  std::vector<std::pair<int, int>> bonds;
};

// Indexed by thorn kind 1 ... 8 in the window's order.
const std::array<ThornShape, kThornKinds + 1> kShapes = {{
    {0, {}},                        // (no thorn)
    {1, {}},                        // methyl
    {2, {{0, 1}}},                  // ethyl
    {3, {{0, 1}, {1, 2}}},          // propyl
    {3, {{0, 1}, {0, 2}}},          // isopropyl
    {4, {{0, 1}, {1, 2}, {2, 3}}},  // butyl
    {4, {{0, 1}, {1, 2}, {1, 3}}},  // 2-methyl-propyl
    {4, {{0, 1}, {0, 2}, {2, 3}}},  // 1-methyl-propyl
    {4, {{0, 1}, {0, 2}, {0, 3}}},  // 1,1-dimethyl-ethyl
}};

// The thorn kinds on one ring vertex; 0 marks an empty place.
using RingVertex = std::array<int, 2>;
using Ring = std::vector<RingVertex>;

int carbonsOf(const RingVertex& vertex) {
  return 1 + kShapes[vertex[0]].carbons + kShapes[vertex[1]].carbons;
}

unsigned thornKindsOf(const Ring& ring) {
  unsigned mask = 0;
  for (const auto& vertex : ring)
    for (const int kind : vertex)
      if (kind != 0) mask |= 1u << (kind - 1);
  return mask;
}

struct Graph {
  int vertices = 0;
  std::vector<std::pair<int, int>> edges;
};

Graph buildGraph(const Ring& ring) {
  Graph g;
  const int ringSize = static_cast<int>(ring.size());
  g.vertices = ringSize;
  for (int v = 0; v < ringSize; ++v) g.edges.emplace_back(v, (v + 1) % ringSize);
  for (int v = 0; v < ringSize; ++v)
    for (const int kind : ring[v]) {
      if (kind == 0) continue;
      const int first = g.vertices;
      g.vertices += kShapes[kind].carbons;
      g.edges.emplace_back(v, first);
      for (const auto& [a, b] : kShapes[kind].bonds) g.edges.emplace_back(first + a, first + b);
    }
  return g;
}

std::vector<int> degreesOf(const Graph& g) {
  std::vector<int> degree(g.vertices, 0);
  for (const auto& [a, b] : g.edges) {
    ++degree[a];
    ++degree[b];
  }
  return degree;
}

EdgeCounts countEdgeTypes(const Graph& g) {
  const std::vector<int> degree = degreesOf(g);
  EdgeCounts counts{};
  for (const auto& [a, b] : g.edges) ++counts[edgeTypeIndex(degree[a], degree[b])];
  return counts;
}

std::int16_t askTestA(unsigned thornMask, const EdgeCounts& m) {
  const ThornSet t = ThornSet::fromMask(thornMask);
  const auto c = [&](int i) { return static_cast<std::int16_t>(m[i]); };
  return TestA(t.i1, t.i2, t.i3, t.i4, t.i5, t.i6, t.i7, t.i8, c(0), c(1), c(2), c(3), c(4), c(5),
               c(6), c(7), c(8), c(9));
}

std::string describe(unsigned thornMask, const EdgeCounts& m) {
  static constexpr const char* kNames[] = {"m11", "m12", "m13", "m14", "m22",
                                           "m23", "m24", "m33", "m34", "m44"};
  std::string text = "thorn kinds mask " + std::to_string(thornMask) + ":";
  for (int i = 0; i < 10; ++i)
    if (m[i] != 0) text += " " + std::string(kNames[i]) + " " + std::to_string(m[i]);
  return text;
}

TEST(EdgeTypeGraphs, BuilderCountsATertButylCyclopropaneByHand) {
  const Graph g = buildGraph({{8, 0}, {0, 0}, {0, 0}});
  EXPECT_EQ(g.vertices, 7);
  EXPECT_EQ(countEdgeTypes(g), (EdgeCounts{0, 0, 0, 3, 1, 2, 0, 0, 1, 0}));
  const Graph h = buildGraph({{7, 1}, {6, 0}, {0, 0}, {5, 4}});
  EXPECT_EQ(h.vertices, 4 + 4 + 1 + 4 + 4 + 3);
  EXPECT_EQ(static_cast<int>(h.edges.size()), h.vertices);  // one ring: as many edges as vertices
}

// Every graph of the class has its own edge-type counts, so the answer for
// them is yes: with the thorn kinds it uses, and with any set allowing them.
TEST(EdgeTypeGraphs, EveryRandomGraphOfTheClassIsFound) {
  std::mt19937 random(20240611);
  const auto uniform = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  for (int graph = 0; graph < 400; ++graph) {
    const unsigned allowed = static_cast<unsigned>(uniform(0, 255));
    std::vector<int> allowedKinds;
    for (int kind = 1; kind <= kThornKinds; ++kind)
      if (allowed & (1u << (kind - 1))) allowedKinds.push_back(kind);

    Ring ring(static_cast<size_t>(uniform(3, 12)), RingVertex{0, 0});
    if (!allowedKinds.empty()) {
      const int places = uniform(0, 2 * static_cast<int>(ring.size()));
      for (int p = 0; p < places; ++p) {
        RingVertex& vertex = ring[static_cast<size_t>(uniform(0, static_cast<int>(ring.size()) - 1))];
        const int slot = vertex[0] == 0 ? 0 : 1;
        if (vertex[slot] == 0)
          vertex[slot] = allowedKinds[static_cast<size_t>(uniform(0, static_cast<int>(allowedKinds.size()) - 1))];
      }
    }

    const Graph g = buildGraph(ring);
    const EdgeCounts counts = countEdgeTypes(g);
    const std::vector<int> degree = degreesOf(g);
    int n[5] = {};
    for (const int d : degree) ++n[d];
    ASSERT_EQ(n[0], 0);
    ASSERT_EQ(n[1], n[3] + 2 * n[4]);  // what one ring and thorns force

    SCOPED_TRACE("graph " + std::to_string(graph) + ", ring of " + std::to_string(ring.size()) +
                 ", " + describe(allowed, counts));
    EXPECT_EQ(askTestA(allowed, counts), 1);
    EXPECT_EQ(askTestA(thornKindsOf(ring), counts), 1);
  }
}

// For each edge-type count vector of a graph with at most maxVertices
// vertices: the thorn-kind masks of the graphs that have it.
std::map<EdgeCounts, std::set<unsigned>> allSmallGraphs(int maxVertices) {
  std::vector<RingVertex> choices = {{0, 0}};
  for (int a = 1; a <= kThornKinds; ++a) choices.push_back({a, 0});
  for (int a = 1; a <= kThornKinds; ++a)
    for (int b = a; b <= kThornKinds; ++b) choices.push_back({a, b});

  std::map<EdgeCounts, std::set<unsigned>> found;
  Ring ring;
  const std::function<void(int)> extend = [&](int verticesLeft) {
    if (ring.size() >= 3) found[countEdgeTypes(buildGraph(ring))].insert(thornKindsOf(ring));
    for (const auto& vertex : choices) {
      if (carbonsOf(vertex) > verticesLeft) continue;
      ring.push_back(vertex);
      extend(verticesLeft - carbonsOf(vertex));
      ring.pop_back();
    }
  };
  extend(maxVertices);
  return found;
}

bool existsWith(const std::map<EdgeCounts, std::set<unsigned>>& graphs, const EdgeCounts& counts,
                unsigned allowed) {
  const auto it = graphs.find(counts);
  if (it == graphs.end()) return false;
  for (const unsigned used : it->second)
    if ((used & ~allowed) == 0) return true;
  return false;
}

// A graph has as many vertices as edges, so enumerating every graph with at
// most V vertices decides every question whose counts add up to at most V.
TEST(EdgeTypeGraphs, SmallQuestionsAgreeWithEveryGraphEnumerated) {
  constexpr int kMaxVertices = 14;
  const auto graphs = allSmallGraphs(kMaxVertices);

  // Counts that some graph has, under every thorn set.
  for (const auto& [counts, masks] : graphs)
    for (unsigned allowed = 0; allowed < 256; ++allowed)
      EXPECT_EQ(askTestA(allowed, counts), existsWith(graphs, counts, allowed) ? 1 : 0)
          << describe(allowed, counts);

  // Every vector of counts with a small sum, under every thorn set.
  constexpr int kMaxEdges = 7;
  EdgeCounts counts{};
  const std::function<void(int, int)> each = [&](int index, int edgesLeft) {
    if (index == static_cast<int>(counts.size())) {
      for (unsigned allowed = 0; allowed < 256; ++allowed)
        EXPECT_EQ(askTestA(allowed, counts), existsWith(graphs, counts, allowed) ? 1 : 0)
            << describe(allowed, counts);
      return;
    }
    for (int m = 0; m <= edgesLeft; ++m) {
      counts[index] = m;
      each(index + 1, edgesLeft - m);
    }
    counts[index] = 0;
  };
  each(0, kMaxEdges);
}

}  // namespace
}  // namespace thornring
