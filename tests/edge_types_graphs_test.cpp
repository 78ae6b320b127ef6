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
#include "molecule/molecule.h"
#include "molecule/thorns.h"
#include "procedures.h"

namespace thornring {
namespace {

// m11, m12, m13, m14, m22, m23, m24, m33, m34, m44.
using EdgeCounts = std::array<int, 10>;

// The thorn kinds on one ring vertex; 0 marks an empty place.
using Ring = std::vector<RingVertex>;

int carbonsOf(const RingVertex& vertex) {
  int carbons = 1;
  for (int slot = 0; slot < 2; ++slot)
    if (vertex.thorn(slot) != 0) carbons += thornKind(vertex.thorn(slot)).carbons;
  return carbons;
}

EdgeCounts countEdgeTypes(const MoleculeInvariants& inv) {
  const auto& m = inv.m;
  return {m[1][1], m[1][2], m[1][3], m[1][4], m[2][2], m[2][3], m[2][4], m[3][3], m[3][4], m[4][4]};
}

std::int16_t askTestA(unsigned thornMask, const EdgeCounts& m) {
  return testing_procedures::askTestA(ThornSet::fromMask(thornMask), m);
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
  const Molecule g({{8, 0}, {0, 0}, {0, 0}});
  EXPECT_EQ(g.invariants().vertices, 7);
  EXPECT_EQ(countEdgeTypes(g.invariants()), (EdgeCounts{0, 0, 0, 3, 1, 2, 0, 0, 1, 0}));
  const Molecule h({{7, 1}, {6, 0}, {0, 0}, {5, 4}});
  EXPECT_EQ(h.invariants().vertices, 4 + 4 + 1 + 4 + 4 + 3);
  EXPECT_EQ(static_cast<int>(h.graph().edges.size()), h.invariants().vertices);  // one ring: as many edges as vertices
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

    Ring ring(static_cast<size_t>(uniform(3, 12)));
    if (!allowedKinds.empty()) {
      const int places = uniform(0, 2 * static_cast<int>(ring.size()));
      for (int p = 0; p < places; ++p) {
        RingVertex& vertex = ring[static_cast<size_t>(uniform(0, static_cast<int>(ring.size()) - 1))];
        const int added = allowedKinds[static_cast<size_t>(uniform(0, static_cast<int>(allowedKinds.size()) - 1))];
        if (vertex.thornCount() < 2) vertex = RingVertex(vertex.thorn(0), added);
      }
    }

    const MoleculeInvariants inv = Molecule(ring).invariants();
    const EdgeCounts counts = countEdgeTypes(inv);
    ASSERT_EQ(inv.n[1], inv.n[3] + 2 * inv.n[4]);  // what one ring and thorns force

    SCOPED_TRACE("graph " + std::to_string(graph) + ", ring of " + std::to_string(ring.size()) +
                 ", " + describe(allowed, counts));
    EXPECT_EQ(askTestA(allowed, counts), 1);
    EXPECT_EQ(askTestA(inv.thornMask, counts), 1);
  }
}

// For each edge-type count vector of a graph with at most maxVertices
// vertices: the thorn-kind masks of the graphs that have it.
std::map<EdgeCounts, std::set<unsigned>> allSmallGraphs(int maxVertices) {
  std::vector<RingVertex> choices = {RingVertex()};
  for (int a = 1; a <= kThornKinds; ++a) choices.push_back(RingVertex(a));
  for (int a = 1; a <= kThornKinds; ++a)
    for (int b = a; b <= kThornKinds; ++b) choices.push_back(RingVertex(a, b));

  std::map<EdgeCounts, std::set<unsigned>> found;
  Ring ring;
  const std::function<void(int)> extend = [&](int verticesLeft) {
    if (ring.size() >= 3) {
      const MoleculeInvariants inv = Molecule(ring).invariants();
      found[countEdgeTypes(inv)].insert(inv.thornMask);
    }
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
