// Example molecules against the procedures' verdicts, exhaustively for small
// questions and at random up to the window's largest values: an example
// exists exactly when the procedure says yes, and it answers the question.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/limits.h"
#include "core/question.h"
#include "edge/attainable_values.h"
#include "engine/dispatch.h"
#include "engine/example.h"
#include "engine/verify.h"
#include "molecule/molecule.h"
#include "molecule/thorns.h"

namespace thornring {
namespace {

constexpr unsigned kThornSets = 256;
constexpr int kSmallVertices = 12;

std::int16_t i16(int v) { return static_cast<std::int16_t>(v); }

std::string describe(const Question& q) {
  std::ostringstream out;
  const ThornSet& t = q.thorns;
  out << "thorns " << t.i1 << t.i2 << t.i3 << t.i4 << t.i5 << t.i6 << t.i7 << t.i8;
  switch (q.kind) {
    case QuestionKind::EdgeIndex: out << " index " << q.indeks << " v " << q.v << " value " << q.br; break;
    case QuestionKind::EdgeTypes:
      out << " m " << q.m11 << "," << q.m12 << "," << q.m13 << "," << q.m14 << "," << q.m22 << ","
          << q.m23 << "," << q.m24 << "," << q.m33 << "," << q.m34 << "," << q.m44;
      break;
    case QuestionKind::VertexDegree:
      out << " flags " << q.xtype << q.xn << q.xzg << q.xmod << " counts " << q.n1 << "," << q.n2
          << "," << q.n3 << "," << q.n4 << " n " << q.n << " M1 " << q.izg << " mod " << q.imod;
      break;
  }
  return out.str();
}

// Counts the questions asked and the yes among them, and fails (once per
// test, to keep the output short) on an example that is missing, unasked for
// or wrong.
class ExampleCheck {
 public:
  void check(const Question& q) {
    ++asked_;
    bool yes = false;
    try {
      yes = decide(q) != 0;
    } catch (const ArithmeticError&) {
      // No verdict, and no example either.
      EXPECT_THROW(buildExample(q), ArithmeticError) << describe(q);
      return;
    }
    const std::optional<Molecule> example = buildExample(q);
    yes_ += yes;
    const bool right = example.has_value() == yes && (!example || answersQuestion(*example, q));
    if (!right && failures_++ < 5)
      ADD_FAILURE() << describe(q) << ": verdict " << yes << ", example "
                    << (example ? example->smiles() + (answersQuestion(*example, q) ? "" : " (fails the check)")
                                : std::string("none"));
  }
  ~ExampleCheck() {
    EXPECT_EQ(failures_, 0);
    EXPECT_GT(yes_, 0);
    std::cout << "[ questions ] " << asked_ << " asked, " << yes_ << " yes\n";
  }

 private:
  long asked_ = 0, yes_ = 0, failures_ = 0;
};

// ---------------------------------------------------------------- edge index

Question edgeIndexQuestion(unsigned mask, int indeks, int v, int value) {
  Question q;
  q.kind = QuestionKind::EdgeIndex;
  q.thorns = ThornSet::fromMask(mask);
  q.indeks = i16(indeks), q.v = i16(v), q.br = i16(value);
  return q;
}

// Every value up to what twelve vertices can reach: each edge weighs at most
// 16, 144/144 or 100/100 of its kind's unit.
TEST(ExampleSweep, EveryEdgeIndexValueUpToTwelveVerticesForEveryThornSet) {
  ExampleCheck check;
  for (int indeks = 1; indeks <= 3; ++indeks) {
    const int perEdge = indeks == 1 ? 16 : indeks == 2 ? 144 : 100;
    for (unsigned mask = 0; mask < kThornSets; ++mask)
      for (int v = 2; v <= kSmallVertices; ++v)
        for (int value = 0; value <= perEdge * v + 1; ++value) check.check(edgeIndexQuestion(mask, indeks, v, value));
  }
}

TEST(ExampleSweep, RandomEdgeIndexQuestionsUpToTheWindowsLargest) {
  std::mt19937 random(20250101);
  const auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  const int largest[] = {0, limits::kMaxZagreb, limits::kMaxEdgeModified144, limits::kMaxRandic100};
  ExampleCheck check;
  for (int i = 0; i < 1500; ++i) {
    const int indeks = uniform(1, 3);
    const unsigned mask = static_cast<unsigned>(uniform(0, 255));
    const int v = uniform(3, limits::kMaxVertices);
    // Half the questions ask an attainable value, so that many are yes.
    const std::vector<int> values = edgeIndexSpectrum(static_cast<IndexKind>(indeks), mask)->values(v);
    int value = uniform(0, largest[indeks]);
    if (!values.empty() && uniform(0, 1) == 0) value = values[static_cast<std::size_t>(uniform(0, static_cast<int>(values.size()) - 1))];
    if (value > largest[indeks]) value = largest[indeks];
    check.check(edgeIndexQuestion(mask, indeks, v, value));
  }
}

// ---------------------------------------------------------------- edge types

// m11, m12, m13, m14, m22, m23, m24, m33, m34, m44.
using EdgeCounts = std::array<int, 10>;

EdgeCounts edgeCountsOf(const Molecule& molecule) {
  const auto& m = molecule.invariants().m;
  return {m[1][1], m[1][2], m[1][3], m[1][4], m[2][2], m[2][3], m[2][4], m[3][3], m[3][4], m[4][4]};
}

Question edgeTypesQuestion(unsigned mask, const EdgeCounts& m) {
  Question q;
  q.kind = QuestionKind::EdgeTypes;
  q.thorns = ThornSet::fromMask(mask);
  std::int16_t* fields[] = {&q.m11, &q.m12, &q.m13, &q.m14, &q.m22, &q.m23, &q.m24, &q.m33, &q.m34, &q.m44};
  for (std::size_t i = 0; i < m.size(); ++i) *fields[i] = i16(m[i]);
  return q;
}

// Every decoration of one ring vertex: bare, one thorn, two thorns.
std::vector<RingVertex> decorations() {
  std::vector<RingVertex> out = {RingVertex()};
  for (int a = 1; a <= kThornKinds; ++a) {
    out.emplace_back(a);
    for (int b = a; b <= kThornKinds; ++b) out.emplace_back(a, b);
  }
  return out;
}

int carbonsOf(const RingVertex& vertex) {
  int carbons = 1;
  for (int slot = 0; slot < 2; ++slot)
    if (vertex.thorn(slot) != 0) carbons += thornKind(vertex.thorn(slot)).carbons;
  return carbons;
}

// The edge-type counts of every molecule with at most twelve vertices, from
// every sequence of decorated ring vertices (rotations and reflections too:
// there are only some twenty thousand sequences).
std::set<EdgeCounts> smallMoleculesEdgeCounts() {
  const std::vector<RingVertex> all = decorations();
  std::set<EdgeCounts> counts;
  std::vector<RingVertex> ring;
  const auto extend = [&](auto&& self, int carbons) -> void {
    if (ring.size() >= 3) counts.insert(edgeCountsOf(Molecule(ring)));
    for (const RingVertex& vertex : all) {
      const int more = carbons + carbonsOf(vertex);
      if (more > kSmallVertices) continue;
      ring.push_back(vertex);
      self(self, more);
      ring.pop_back();
    }
  };
  extend(extend, 0);
  return counts;
}

TEST(ExampleSweep, EdgeTypesOfEverySmallMoleculeAndItsNearMissesForEveryThornSet) {
  const std::set<EdgeCounts> exact = smallMoleculesEdgeCounts();
  std::set<EdgeCounts> nearMisses;
  for (const EdgeCounts& m : exact)
    for (std::size_t i = 0; i < m.size(); ++i)
      for (int step : {-1, 1}) {
        EdgeCounts changed = m;
        changed[i] += step;
        if (changed[i] >= 0 && !exact.contains(changed)) nearMisses.insert(changed);
      }
  ExampleCheck check;
  for (unsigned mask = 0; mask < kThornSets; ++mask) {
    for (const EdgeCounts& m : exact) check.check(edgeTypesQuestion(mask, m));
    for (const EdgeCounts& m : nearMisses) check.check(edgeTypesQuestion(mask, m));
  }
}

// Random molecules of up to 250 ring vertices, whose counts reach the
// window's 250, asked with their own thorn kinds and with random sets; and
// random counts.
TEST(ExampleSweep, RandomEdgeTypesUpToTheWindowsLargest) {
  std::mt19937 random(20250102);
  const auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  const std::vector<RingVertex> all = decorations();
  ExampleCheck check;
  for (int i = 0; i < 1500; ++i) {
    const unsigned mask = static_cast<unsigned>(uniform(0, 255));
    std::vector<int> kinds = {0};
    for (int kind = 1; kind <= kThornKinds; ++kind)
      if (mask & (1u << (kind - 1))) kinds.push_back(kind);
    const int size = uniform(3, 250);
    const int thornPercent = uniform(0, 100);
    std::vector<RingVertex> ring;
    for (int v = 0; v < size; ++v) {
      const auto pick = [&] { return uniform(0, 99) < thornPercent ? kinds[static_cast<std::size_t>(uniform(0, static_cast<int>(kinds.size()) - 1))] : 0; };
      ring.emplace_back(pick(), pick());
    }
    EdgeCounts m = edgeCountsOf(Molecule(ring));
    if (*std::max_element(m.begin(), m.end()) > limits::kMaxCount) continue;
    check.check(edgeTypesQuestion(mask, m));
    check.check(edgeTypesQuestion(static_cast<unsigned>(uniform(0, 255)), m));
    const std::size_t changed = static_cast<std::size_t>(uniform(0, 9));
    m[changed] = std::max(0, m[changed] + (uniform(0, 1) != 0 ? 1 : -1));
    check.check(edgeTypesQuestion(mask, m));
    EdgeCounts counts;
    for (int& c : counts) c = uniform(0, 3) == 0 ? 0 : uniform(0, limits::kMaxCount);
    counts[0] = 0;
    check.check(edgeTypesQuestion(mask, counts));
  }
}

// ---------------------------------------------------------------- vertex degrees

struct VertexValues {
  std::optional<std::array<int, 4>> counts;
  std::optional<int> n, izg, imod;
};

Question vertexQuestion(unsigned mask, const VertexValues& values) {
  Question q;
  q.kind = QuestionKind::VertexDegree;
  q.thorns = ThornSet::fromMask(mask);
  if (values.counts) {
    q.xtype = 1;
    q.n1 = i16((*values.counts)[0]), q.n2 = i16((*values.counts)[1]);
    q.n3 = i16((*values.counts)[2]), q.n4 = i16((*values.counts)[3]);
  }
  if (values.n) q.xn = 1, q.n = i16(*values.n);
  if (values.izg) q.xzg = 1, q.izg = i16(*values.izg);
  if (values.imod) q.xmod = 1, q.imod = i16(*values.imod);
  return q;
}

// Every set of counts with at most twelve vertices, alone and with each
// combination of n, M1 and modified M1 prescribed at their own values or
// one off; and each single value over its range up to twelve vertices.
TEST(ExampleSweep, VertexQuestionsUpToTwelveVerticesForEveryThornSet) {
  std::vector<VertexValues> grid;
  for (int n1 = 0; n1 <= kSmallVertices; ++n1)
    for (int n2 = 0; n1 + n2 <= kSmallVertices; ++n2)
      for (int n3 = 0; n1 + n2 + n3 <= kSmallVertices; ++n3)
        for (int n4 = 0; n1 + n2 + n3 + n4 <= kSmallVertices; ++n4) {
          const std::array<int, 4> c = {n1, n2, n3, n4};
          grid.push_back({c, {}, {}, {}});
          if (n1 != n3 + 2 * n4) continue;
          const int n = n1 + n2 + n3 + n4;
          const int izg = n1 + 4 * n2 + 9 * n3 + 16 * n4;
          const int imod = 144 * n1 + 36 * n2 + 16 * n3 + 9 * n4;
          for (int off : {-1, 0, 1})
            for (int flags = 1; flags < 8; ++flags) {
              VertexValues values;
              if (flags & 1) values.n = n + off;
              if (flags & 2) values.izg = izg + 2 * off;
              if (flags & 4) values.imod = imod + off;
              grid.push_back(values);
              values.counts = c;
              grid.push_back(values);
            }
        }
  for (int n = 0; n <= kSmallVertices + 1; ++n) grid.push_back({{}, n, {}, {}});
  for (int izg = 0; izg <= 16 * kSmallVertices; ++izg) grid.push_back({{}, {}, izg, {}});
  for (int imod = 0; imod <= 144 * kSmallVertices; ++imod) grid.push_back({{}, {}, {}, imod});
  grid.push_back({});

  ExampleCheck check;
  for (unsigned mask = 0; mask < kThornSets; ++mask)
    for (const VertexValues& values : grid) {
      if (values.n && *values.n < 0) continue;
      check.check(vertexQuestion(mask, values));
    }
}

// M1 alone is answered from thresholds without a candidate, and the example
// then comes from the whole search; modified M1 alone has the longest search.
TEST(ExampleSweep, ZagrebOrModifiedAloneOverTheWholeListsForSingleThornKinds) {
  std::vector<unsigned> masks = {0, 0xFF};
  for (int kind = 1; kind <= kThornKinds; ++kind) masks.push_back(1u << (kind - 1));
  ExampleCheck check;
  for (unsigned mask : masks) {
    for (int izg = 0; izg <= limits::kMaxZagreb; ++izg) check.check(vertexQuestion(mask, {{}, {}, izg, {}}));
    for (int imod = 0; imod <= limits::kMaxVertexModified144; imod += 7)
      check.check(vertexQuestion(mask, {{}, {}, {}, imod}));
  }
}

TEST(ExampleSweep, RandomVertexQuestionsUpToTheWindowsLargest) {
  std::mt19937 random(20250103);
  const auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  ExampleCheck check;
  for (int i = 0; i < 3000; ++i) {
    const unsigned mask = static_cast<unsigned>(uniform(0, 255));
    VertexValues values;
    const int flags = uniform(0, 15);
    if (flags & 8) {
      // Counts that keep n1 = n3 + 2·n4 half the time.
      const int n4 = uniform(0, 125), n3 = uniform(0, limits::kMaxCount - 2 * n4);
      const int n1 = uniform(0, 1) != 0 ? n3 + 2 * n4 : uniform(0, limits::kMaxCount);
      values.counts = std::array<int, 4>{n1, uniform(0, limits::kMaxCount), n3, n4};
    }
    if (flags & 1) values.n = uniform(0, limits::kMaxVertices);
    if (flags & 2) values.izg = uniform(0, limits::kMaxZagreb);
    if (flags & 4) values.imod = uniform(0, limits::kMaxVertexModified144);
    check.check(vertexQuestion(mask, values));
  }
}

}  // namespace
}  // namespace thornring
