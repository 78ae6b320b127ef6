#pragma once
// Shared checks of the counting layer against the enumeration oracle, for
// the quick and the sweeping test files.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/errors.h"
#include "engine/count.h"
#include "engine/dispatch.h"
#include "engine/verify.h"
#include "molecule_enumeration.h"

namespace thornring::count_cases {

inline Question edgeIndexQuestion(const ThornSet& thorns, int indeks, int v, int br) {
  Question q;
  q.kind = QuestionKind::EdgeIndex;
  q.thorns = thorns;
  q.indeks = static_cast<std::int16_t>(indeks);
  q.v = static_cast<std::int16_t>(v);
  q.br = static_cast<std::int16_t>(br);
  return q;
}

// m11, m12, m13, m14, m22, m23, m24, m33, m34, m44.
using EdgeTypeVector = std::array<int, 10>;

inline Question edgeTypesQuestion(const ThornSet& thorns, const EdgeTypeVector& m) {
  Question q;
  q.kind = QuestionKind::EdgeTypes;
  q.thorns = thorns;
  std::int16_t Question::*fields[] = {&Question::m11, &Question::m12, &Question::m13, &Question::m14,
                                      &Question::m22, &Question::m23, &Question::m24, &Question::m33,
                                      &Question::m34, &Question::m44};
  for (std::size_t i = 0; i < m.size(); ++i) q.*fields[i] = static_cast<std::int16_t>(m[i]);
  return q;
}

inline EdgeTypeVector edgeTypesOf(const MoleculeInvariants& inv) {
  const auto& m = inv.m;
  return {m[1][1], m[1][2], m[1][3], m[1][4], m[2][2], m[2][3], m[2][4], m[3][3], m[3][4], m[4][4]};
}

// Prescribed-flags xtype, xn, xzg, xmod, each 0 or 1.
using VertexFlags = std::array<int, 4>;

inline Question vertexQuestion(const ThornSet& thorns, const VertexFlags& flags, const std::array<int, 4>& n,
                               int vertices, int m1, int modified) {
  Question q;
  q.kind = QuestionKind::VertexDegree;
  q.thorns = thorns;
  q.xtype = static_cast<std::int16_t>(flags[0]);
  q.xn = static_cast<std::int16_t>(flags[1]);
  q.xzg = static_cast<std::int16_t>(flags[2]);
  q.xmod = static_cast<std::int16_t>(flags[3]);
  q.n1 = static_cast<std::int16_t>(n[0]);
  q.n2 = static_cast<std::int16_t>(n[1]);
  q.n3 = static_cast<std::int16_t>(n[2]);
  q.n4 = static_cast<std::int16_t>(n[3]);
  q.n = static_cast<std::int16_t>(vertices);
  q.izg = static_cast<std::int16_t>(m1);
  q.imod = static_cast<std::int16_t>(modified);
  return q;
}

inline BigCount countOf(const Question& q) {
  const CountResult result = countMolecules(q);
  EXPECT_TRUE(result.count.has_value()) << result.refusal;
  return result.count.value_or(-1);
}

// The verdict of the question's own procedure, or nullopt when it has none.
inline std::optional<bool> verdictOf(const Question& q) {
  try {
    return decide(q) != 0;
  } catch (const ArithmeticError&) {
    return std::nullopt;
  } catch (const InputError&) {
    return std::nullopt;
  }
}

inline std::string describe(const Question& q) {
  std::string out = "thorns";
  for (int kind = 1; kind <= kThornKinds; ++kind) out += " " + std::to_string(q.thorns.flag(kind));
  switch (q.kind) {
    case QuestionKind::EdgeIndex:
      return out + "; index " + std::to_string(q.indeks) + " v " + std::to_string(q.v) + " value " + std::to_string(q.br);
    case QuestionKind::EdgeTypes:
      for (auto m : {q.m11, q.m12, q.m13, q.m14, q.m22, q.m23, q.m24, q.m33, q.m34, q.m44}) out += " " + std::to_string(m);
      return out;
    case QuestionKind::VertexDegree:
      return out + "; flags " + std::to_string(q.xtype) + std::to_string(q.xn) + std::to_string(q.xzg) +
             std::to_string(q.xmod) + " n " + std::to_string(q.n1) + "," + std::to_string(q.n2) + "," +
             std::to_string(q.n3) + "," + std::to_string(q.n4) + " v " + std::to_string(q.n) + " M1 " +
             std::to_string(q.izg) + " mod " + std::to_string(q.imod);
  }
  return out;
}

inline void expectCountAgreesWithVerdict(const Question& q, const BigCount& count) {
  if (const auto verdict = verdictOf(q)) {
    EXPECT_EQ(count > 0, *verdict) << describe(q);
  }
}

struct Enumerated {
  std::vector<Molecule> molecules;
  std::vector<MoleculeInvariants> invariants;
};

inline Enumerated enumerate(const ThornSet& thorns, int maxCarbons) {
  Enumerated e;
  testing_oracle::forEachMolecule(thorns, maxCarbons, [&](const Molecule& m) {
    e.molecules.push_back(m);
    e.invariants.push_back(m.invariants());
  });
  return e;
}

inline int answering(const Enumerated& e, const Question& q) {
  int found = 0;
  for (const MoleculeInvariants& inv : e.invariants) found += answersQuestion(inv, q) ? 1 : 0;
  return found;
}

// Every index kind, every v 3 ... maxCarbons, every value up to past the largest per-edge weight times v.
inline void expectEdgeIndexCountsMatch(const ThornSet& thorns, int maxCarbons) {
  const Enumerated e = enumerate(thorns, maxCarbons);
  std::map<std::tuple<int, int, int>, int> buckets;  // (kind, v, value)
  for (const MoleculeInvariants& inv : e.invariants) {
    ++buckets[{1, inv.vertices, inv.edgeZagreb}];
    ++buckets[{2, inv.vertices, inv.modifiedZagreb}];
    ++buckets[{3, inv.vertices, inv.randic}];
  }
  const int mostPerEdge[] = {0, 16, 72, 71};
  for (int kind = 1; kind <= 3; ++kind)
    for (int v = 3; v <= maxCarbons; ++v)
      for (int value = 0; value <= mostPerEdge[kind] * v + 1; ++value) {
        const Question q = edgeIndexQuestion(thorns, kind, v, value);
        const auto it = buckets.find({kind, v, value});
        const BigCount count = countOf(q);
        ASSERT_EQ(count, it == buckets.end() ? 0 : it->second) << "kind " << kind << " v " << v << " value " << value;
        expectCountAgreesWithVerdict(q, count);
      }
}

// Every vector of a molecule up to maxCarbons carbons, and every vector one
// step from one, as long as its edges (= its carbons) stay within maxCarbons.
inline void expectEdgeTypeCountsMatch(const ThornSet& thorns, int maxCarbons) {
  const Enumerated e = enumerate(thorns, maxCarbons);
  std::map<EdgeTypeVector, int> buckets;
  for (const MoleculeInvariants& inv : e.invariants) ++buckets[edgeTypesOf(inv)];
  std::set<EdgeTypeVector> asked;
  for (const auto& [m, found] : buckets) {
    asked.insert(m);
    for (std::size_t i = 0; i < m.size(); ++i)
      for (int step : {-1, 1}) {
        EdgeTypeVector near = m;
        near[i] += step;
        int edges = 0;
        for (int c : near) edges += c;
        if (near[i] >= 0 && edges <= maxCarbons) asked.insert(near);
      }
  }
  for (const EdgeTypeVector& m : asked) {
    const Question q = edgeTypesQuestion(thorns, m);
    const auto it = buckets.find(m);
    const BigCount count = countOf(q);
    ASSERT_EQ(count, it == buckets.end() ? 0 : it->second);
    expectCountAgreesWithVerdict(q, count);
  }
}

// A vertex question involves only molecules up to maxCarbons when it bounds
// their size: M1 >= 4·vertices and modified M1 >= 36/144·vertices in every one.
inline bool boundsSize(const Question& q, int maxCarbons) {
  return (q.xtype == 1 && q.n1 + q.n2 + q.n3 + q.n4 <= maxCarbons) || (q.xn == 1 && q.n <= maxCarbons) ||
         (q.xzg == 1 && q.izg <= 4 * maxCarbons) || (q.xmod == 1 && q.imod <= 36 * maxCarbons);
}

// Every combination of prescribed quantities, at every molecule's values and next to them.
inline void expectVertexCountsMatch(const ThornSet& thorns, int maxCarbons) {
  const Enumerated e = enumerate(thorns, maxCarbons);
  std::set<std::tuple<VertexFlags, std::array<int, 4>, int, int, int>> asked;
  for (const MoleculeInvariants& inv : e.invariants)
    for (int flags = 1; flags < 16; ++flags)
      for (int shift : {-1, 0, 1, 2}) {
        const VertexFlags f = {flags & 1, (flags >> 1) & 1, (flags >> 2) & 1, (flags >> 3) & 1};
        std::array<int, 4> n = {inv.n[1], inv.n[2], inv.n[3], inv.n[4]};
        n[static_cast<std::size_t>(std::abs(shift)) % 4] += shift;
        asked.insert({f, n, inv.vertices + shift, inv.zagrebM1 + 2 * shift, inv.modifiedM1 + 7 * shift});
      }
  for (const auto& [flags, n, vertices, m1, modified] : asked) {
    const Question q = vertexQuestion(thorns, flags, n, vertices, m1, modified);
    // The window's lists hold no negative number.
    if (!boundsSize(q, maxCarbons) || *std::min_element(n.begin(), n.end()) < 0) continue;
    const BigCount count = countOf(q);
    ASSERT_EQ(count, answering(e, q)) << "flags " << flags[0] << flags[1] << flags[2] << flags[3] << " n "
                                      << n[0] << "," << n[1] << "," << n[2] << "," << n[3] << " v " << vertices
                                      << " M1 " << m1 << " mod " << modified;
    expectCountAgreesWithVerdict(q, count);
  }
}

// ------------------------------------------------------------ bracelets

using Polynomial = std::vector<BigCount>;  // coefficients of x^0 ... x^N

inline Polynomial times(const Polynomial& a, const Polynomial& b) {
  Polynomial out(a.size(), 0);
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] == 0) continue;
    for (std::size_t j = 0; i + j < a.size(); ++j) out[i + j] += a[i] * b[j];
  }
  return out;
}

inline Polynomial stretched(const Polynomial& a, std::size_t by) {  // a(x^by)
  Polynomial out(a.size(), 0);
  for (std::size_t i = 0; i * by < a.size(); ++i) out[i * by] = a[i];
  return out;
}

inline Polynomial power(const Polynomial& a, int k) {
  Polynomial out(a.size(), 0);
  out[0] = 1;
  for (int i = 0; i < k; ++i) out = times(out, a);
  return out;
}

inline int phi(int n) {
  int count = 0;
  for (int i = 1; i <= n; ++i) count += std::gcd(i, n) == 1 ? 1 : 0;
  return count;
}

// The number of molecules with exactly V carbons, for V = 0 ... maxCarbons:
// bracelets (rings up to rotation and reflection) over the letters, counted
// ring size by ring size with the cycle index of the dihedral group, the
// letters weighted by their carbons: f(x) = sum over letters of x^carbons.
inline std::vector<BigCount> braceletTotals(const ThornSet& thorns, int maxCarbons) {
  Polynomial f(static_cast<std::size_t>(maxCarbons) + 1, 0);
  for (const auto& letter : testing_oracle::lettersFor(thorns))
    if (letter.carbons <= maxCarbons) f[static_cast<std::size_t>(letter.carbons)] += 1;
  std::vector<BigCount> totals(f.size(), 0);
  for (int k = 3; k <= maxCarbons; ++k) {
    Polynomial sum(f.size(), 0);
    const auto add = [&sum](const Polynomial& p, const BigCount& factor) {
      for (std::size_t i = 0; i < p.size(); ++i) sum[i] += factor * p[i];
    };
    for (int d = 1; d <= k; ++d)
      if (k % d == 0) add(power(stretched(f, static_cast<std::size_t>(d)), k / d), phi(d));
    const Polynomial f2 = stretched(f, 2);
    if (k % 2 == 1) {
      add(times(f, power(f2, (k - 1) / 2)), k);
    } else {
      add(times(times(f, f), power(f2, (k - 2) / 2)), k / 2);
      add(power(f2, k / 2), k / 2);
    }
    for (std::size_t v = 0; v < f.size(); ++v) {
      EXPECT_EQ(sum[v] % (2 * k), 0);
      totals[v] += sum[v] / (2 * k);
    }
  }
  return totals;
}

// ------------------------------------------------------------ sampling

// Draws `perMolecule` times as many molecules as answer the question and
// checks the tally against the uniform distribution by Pearson's chi-square
// test at the 0.1 % level (the seed is fixed, so the outcome is too).
inline void expectUniformSample(const Question& q, int perMolecule, std::uint64_t seed) {
  const MoleculeList all = listMolecules(q, 100000);
  ASSERT_GE(all.molecules.size(), 2u);
  ASSERT_EQ(BigCount(all.molecules.size()), countOf(q));
  std::map<std::string, int> tally;
  for (const Molecule& m : all.molecules) tally[m.smiles()] = 0;
  const std::size_t draws = all.molecules.size() * static_cast<std::size_t>(perMolecule);
  const MoleculeList sample = sampleMolecules(q, draws, seed);
  ASSERT_EQ(sample.molecules.size(), draws);
  for (const Molecule& m : sample.molecules) {
    const auto it = tally.find(m.smiles());
    ASSERT_NE(it, tally.end()) << m.smiles() << " is not in the list";
    ++it->second;
  }
  double chiSquare = 0;
  for (const auto& [smiles, seen] : tally) chiSquare += (seen - perMolecule) * (seen - perMolecule) / double(perMolecule);
  // Wilson and Hilferty: the chi-square quantile from the normal one (z = 3.09 at 0.1 %).
  const double df = static_cast<double>(tally.size() - 1);
  const double z = 3.09, spread = 2.0 / (9.0 * df);
  const double critical = df * std::pow(1.0 - spread + z * std::sqrt(spread), 3);
  EXPECT_LT(chiSquare, critical) << tally.size() << " molecules, " << draws << " draws";
}

}  // namespace thornring::count_cases
