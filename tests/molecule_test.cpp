// The molecule model: invariants of named molecules worked out by hand, the
// canonical form, SMILES, and agreement with the engines' per-thorn tables.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "core/index_kind.h"
#include "edge/edge_index_weights.h"
#include "molecule/edge_weights.h"
#include "molecule/degree_index.h"
#include "molecule/molecule.h"
#include "molecule/thorns.h"
#include "molecule/value_table.h"

namespace thornring {
namespace {

// One hand-worked molecule: the input ring, one entry of thorn kinds per ring vertex, followed by
// the results expected of it. An empty entry is a ring vertex without thorns, so the number of
// entries is the ring size.
struct Named {
  const char* name;
  std::vector<RingVertex> ring;
  const char* smiles;
  int vertices;
  std::array<int, 4> n;  // n1 ... n4
  int m1, modifiedM1;
  // m12, m13, m14, m22, m23, m24, m33, m34, m44 (m11 is 0 in every molecule here)
  std::array<int, 9> m;
  // Integers on fixed scales: an edge with end degrees i and j adds i·j to the first, 144/(i·j) to
  // the second and 100/√(i·j), rounded per edge, to the third. Methylcyclopropane gives 58 + 50 +
  // 2·41 = 190 for the last, while randicTrue holds the unrounded sum 1.893847.
  int edgeZagreb, modifiedZagreb, randic;
  double randicTrue;
};

// The entries check themselves by hand: the n add up to the vertex count, as do the m, since a
// molecule with one ring has as many edges as vertices. modifiedM1 sums 144/d² over the vertices,
// so methylcyclopropane has 144 + 2·36 + 16 = 232.
const Named kNamed[] = {
    {"cyclopropane", {{}, {}, {}}, "C1CC1", 3, {0, 3, 0, 0}, 12, 108,
     {0, 0, 0, 3, 0, 0, 0, 0, 0}, 12, 108, 150, 1.5},
    {"methylcyclopropane", {{1}, {}, {}}, "C1(C)CC1", 4, {1, 2, 1, 0}, 18, 232,
     {0, 1, 0, 1, 2, 0, 0, 0, 0}, 19, 132, 190, 1.893847},
    {"1,1-dimethylcyclopropane", {{1, 1}, {}, {}}, "C1(C)(C)CC1", 5, {2, 2, 0, 1}, 26, 369,
     {0, 0, 2, 1, 0, 2, 0, 0, 0}, 28, 144, 220, 2.207107},
    {"1,2-dimethylcyclopropane", {{1}, {1}, {}}, "C1(C)C(C)C1", 5, {2, 1, 2, 0}, 24, 356,
     {0, 2, 0, 0, 2, 0, 1, 0, 0}, 27, 160, 231, 2.304530},
    {"tert-butylcyclohexane", {{8}, {}, {}, {}, {}, {}}, "C1(C(C)(C)C)CCCCC1", 10, {3, 5, 1, 1}, 48, 637,
     {0, 0, 3, 4, 2, 0, 0, 1, 0}, 52, 312, 461, 4.605172},
    {"1-isopropyl-1-sec-butylcyclopentane", {{4, 7}, {}, {}, {}, {}}, "C1(C(C)CC)(C(C)C)CCCC1", 12,
     {4, 5, 2, 1}, 58, 797, {1, 3, 0, 3, 1, 2, 0, 2, 0}, 69, 408, 564, 5.631863},
};

TEST(Molecule, NamedMoleculesByHand) {
  for (const Named& c : kNamed) {
    SCOPED_TRACE(c.name);
    const Molecule molecule(c.ring);
    const MoleculeInvariants inv = molecule.invariants();
    EXPECT_EQ(molecule.smiles(), c.smiles);
    EXPECT_EQ(inv.vertices, c.vertices);
    // The invariants index n by the degree itself, so slot 0 is passed over and the four compared
    // values start at degree 1.
    EXPECT_EQ((std::array<int, 4>{inv.n[1], inv.n[2], inv.n[3], inv.n[4]}), c.n);
    EXPECT_EQ(inv.zagrebM1, c.m1);
    EXPECT_EQ(inv.modifiedM1, c.modifiedM1);
    const auto& m = inv.m;
    // A bond between two vertices of degree 1 would be a whole molecule of two atoms, which cannot
    // contain a ring.
    EXPECT_EQ(m[1][1], 0);
    EXPECT_EQ((std::array<int, 9>{m[1][2], m[1][3], m[1][4], m[2][2], m[2][3], m[2][4], m[3][3],
                                  m[3][4], m[4][4]}),
              c.m);
    EXPECT_EQ(inv.edgeZagreb, c.edgeZagreb);
    EXPECT_EQ(inv.modifiedZagreb, c.modifiedZagreb);
    EXPECT_EQ(inv.randic, c.randic);
    // The table gives the irrational sums to six decimals, hence a tolerance and not equality.
    EXPECT_NEAR(inv.randicTrue, c.randicTrue, 1e-6);
    // One ring: as many edges as vertices.
    EXPECT_EQ(static_cast<int>(molecule.graph().edges.size()), inv.vertices);
  }
}

// The values as files and tables write them: keys, notation and order.
TEST(MoleculeValues, MethylcyclopropaneInTheWindowsNotation) {
  // The scaled integers appear here in their written form: 232 on the scale of 144 is 1+88/144,
  // 132 stays below one whole and becomes 0+132/144, and 190 on the scale of 100 becomes 1.90.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"vertices", "4"}, {"n1", "1"}, {"n2", "2"}, {"n3", "1"}, {"n4", "0"}, {"m1", "18"},
      {"modified_m1", "1+88/144"}, {"m11", "0"}, {"m12", "0"}, {"m13", "1"}, {"m14", "0"},
      {"m22", "1"}, {"m23", "2"}, {"m24", "0"}, {"m33", "0"}, {"m34", "0"}, {"m44", "0"},
      {"zagreb", "19"}, {"modified_zagreb", "0+132/144"}, {"randic", "1.90"}, {"randic_true", "1.893847"}};
  std::vector<std::pair<std::string, std::string>> shown;
  for (const MoleculeValue& value : moleculeValues(Molecule({{1}, {}, {}}).invariants()))
    shown.emplace_back(std::string(value.key), value.text);
  // Comparing the whole lists makes an extra, missing or reordered row fail as well as a wrong
  // text.
  EXPECT_EQ(shown, expected);
}

// The other named indices of the index table, each summed here over the
// bonds of the molecule's own graph in floating point; those with a rational
// value also written out exactly, worked by hand from m13 = 1, m22 = 1, m23 = 2.
TEST(MoleculeValues, TheIndexTablesOtherIndicesFromTheBondsDegrees) {
  // The weight function takes the degrees of a bond's two ends. It is a plain function pointer,
  // which the lambdas below convert to because they capture nothing.
  struct Case {
    const char* key;
    double (*weight)(double i, double j);
    const char* exact;  // nullptr: irrational, a plain decimal
  };
  // The order of the entries is part of the test, since the loop steps through the rows in
  // parallel. Worked examples: harmonic is 2/4 + 2/4 + 2·(2/5) = 9/5, and augmented-zagreb is
  // (3/2)³ + 2³ + 2·2³ = 219/8.
  const Case cases[] = {
      {"first-zagreb", [](double i, double j) { return i + j; }, "18"},
      {"forgotten", [](double i, double j) { return i * i + j * j; }, "44"},
      {"harmonic", [](double i, double j) { return 2 / (i + j); }, "1.800000 (9/5)"},
      {"sum-connectivity", [](double i, double j) { return 1 / std::sqrt(i + j); }, nullptr},
      {"geometric-arithmetic", [](double i, double j) { return 2 * std::sqrt(i * j) / (i + j); }, nullptr},
      {"abc", [](double i, double j) { return std::sqrt((i + j - 2) / (i * j)); }, nullptr},
      {"augmented-zagreb", [](double i, double j) { return std::pow(i * j / (i + j - 2), 3); }, "27.375000 (219/8)"},
      {"sombor", [](double i, double j) { return std::sqrt(i * i + j * j); }, nullptr},
      {"inverse-sum-indeg", [](double i, double j) { return i * j / (i + j); }, "4.150000 (83/20)"},
      {"symmetric-division-deg", [](double i, double j) { return i / j + j / i; }, "9.666667 (29/3)"},
  };
  const Molecule molecule({{1}, {}, {}});
  const MoleculeGraph graph = molecule.graph();
  // Passing the molecule and not just its invariants gives the longer table, which goes on past
  // randic_true, the last row of the invariants' table in the test above.
  const std::vector<MoleculeValue> rows = moleculeValues(molecule);
  const auto randicTrue = std::find_if(rows.begin(), rows.end(), [](const MoleculeValue& r) { return r.key == "randic_true"; });
  ASSERT_NE(randicTrue, rows.end());
  auto row = randicTrue + 1;  // the table's order, before the distance-based indices
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    ASSERT_NE(row, rows.end());
    EXPECT_EQ(row->key, c.key);
    double sum = 0;
    // A vertex's degree is the length of its adjacency list, so this sum does not depend on the m
    // counts that the invariants hold.
    for (const auto& [u, v] : graph.edges)
      sum += c.weight(static_cast<double>(graph.adjacency[u].size()), static_cast<double>(graph.adjacency[v].size()));
    // std::stod stops at the first character that cannot belong to the number, so "1.800000 (9/5)"
    // reads as 1.8. The tolerance is half a unit of the sixth decimal, the most that rounding can
    // take away.
    EXPECT_NEAR(std::stod(row->text), sum, 5e-7) << row->text;
    if (c.exact) {
      EXPECT_EQ(row->text, c.exact);
    }
    // A row counts as a number when its text is one plain figure; a fraction in brackets makes it
    // false. The null test has to come first, because a string_view must not be built from a null
    // pointer.
    EXPECT_EQ(row->number, c.exact == nullptr || std::string_view(c.exact).find('/') == std::string_view::npos);
    ++row;
  }
  EXPECT_EQ(row->key, "wiener");
}

// A chosen index leads: its row moved to the front, or made when the table
// has none; the blank rows of a table yet to be filled follow the same order.
TEST(MoleculeValues, AChosenIndexComesFirst) {
  const Molecule molecule({{1}, {}, {}});
  struct Case {
    DegreeIndex index;
    const char* key;
    const char* caption;
    const char* text;
  };
  // A null text leaves the value unchecked. The custom weights follow the edge types in the order
  // m11, m12, m13, m14, m22 and so on, so the single 1 in third place picks out m13, which is 1 in
  // methylcyclopropane.
  const Case cases[] = {
      {presetIndex("sombor"), "sombor", "Sombor index", nullptr},
      {presetIndex("randic-exact"), "randic_true", "Randic index, exact", "1.893847"},
      // (di·dj)^1 is the Zagreb index, 3 + 4 + 2·6 = 19.
      {presetIndex("general-randic", Rational(1)), "general-randic", "General Randic index (α = 1)", "19"},
      {customIndex("w", "0,0,1,0,0,0,0,0,0,0"), "custom", "Custom index", "1"},
  };
  // The row count without a chosen index is the baseline that tells a moved row from an added one.
  const std::size_t usual = moleculeValues(molecule).size();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const std::vector<MoleculeValue> rows = moleculeValues(molecule, c.index);
    EXPECT_EQ(rows.front().key, c.key);
    EXPECT_EQ(rows.front().caption, c.caption);
    if (c.text) {
      EXPECT_EQ(rows.front().text, c.text);
    }
    // Exactly one row may carry the key: an index that the table already has must leave its old
    // place when it goes to the front.
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [&](const MoleculeValue& r) { return r.key == c.key; }), 1);
    // The bracket is a bool added as 0 or 1. Sombor and the exact Randic index already have a row,
    // so the size stays; the custom and general Randic indices gain one.
    EXPECT_EQ(rows.size(), usual + (c.index.word == "custom" || c.index.word == "general-randic"));
    const std::vector<MoleculeValue> blank = moleculeValueRows(c.index);
    // The sizes must agree before the loop below indexes both lists with the same i.
    ASSERT_EQ(blank.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(blank[i].key, rows[i].key);
  }
}

// Kind k sets bit k − 1, so kinds 4 and 7 give 0x08 + 0x40 = 0x48. The mask tells which kinds
// occur, not how often: two thorns of kind 8 set 0x80 once.
TEST(Molecule, ThornMaskNamesTheKindsUsed) {
  EXPECT_EQ(Molecule({{4, 7}, {}, {}}).invariants().thornMask, 0x48u);
  EXPECT_EQ(Molecule({{}, {}, {}}).invariants().thornMask, 0u);
  EXPECT_EQ(Molecule({{8, 8}, {1}, {}}).invariants().thornMask, 0x81u);
}

// A ring needs at least three vertices, and a thorn number must lie in 0 to 8. The second thorn is
// checked like the first.
TEST(Molecule, RefusesWhatIsNotOfTheClass) {
  EXPECT_THROW(Molecule({{}, {}}), InputError);
  EXPECT_THROW(Molecule({}), InputError);
  EXPECT_THROW(RingVertex(9), InputError);
  EXPECT_THROW(RingVertex(1, -1), InputError);
}

// Kind 0 stands for no thorn, so it adds nothing to the count and its position is irrelevant. The
// degree is the two ring bonds plus the number of thorns, which makes it 4 for a vertex with two.
TEST(Molecule, ThornOrderOnAVertexDoesNotMatter) {
  EXPECT_EQ(RingVertex(4, 7), RingVertex(7, 4));
  EXPECT_EQ(RingVertex(0, 3), RingVertex(3));
  EXPECT_EQ(RingVertex(3).thornCount(), 1);
  EXPECT_EQ(RingVertex(3, 5).degree(), 4);
}

// Turning or mirroring the ring keeps each vertex's neighbours, so these arrangements must compare
// as the same molecule and share one canonical form. The counterexamples change who is next to
// whom: thorn 2 sits between 1 and 3 in the first ring, but thorn 3 is the middle one in the last.
TEST(Molecule, RotationsAndReflectionsAreTheSameMolecule) {
  const Molecule a({{1}, {2}, {3}, {}, {}});
  const std::vector<std::vector<RingVertex>> same = {
      {{2}, {3}, {}, {}, {1}},  // rotated
      {{3}, {2}, {1}, {}, {}},  // reflected
      {{}, {3}, {2}, {1}, {}},  // both
  };
  for (const auto& ring : same) {
    EXPECT_TRUE(a.sameMoleculeAs(Molecule(ring)));
    EXPECT_EQ(a.canonical(), Molecule(ring).canonical());
  }
  // 1,2- and 1,3-dimethylcyclopentane differ.
  EXPECT_FALSE(Molecule({{1}, {1}, {}, {}, {}}).sameMoleculeAs(Molecule({{1}, {}, {1}, {}, {}})));
  // Same thorns, other order round the ring.
  EXPECT_FALSE(a.sameMoleculeAs(Molecule({{1}, {3}, {2}, {}, {}})));
}

TEST(Molecule, CanonicalFormIsTheLeastArrangementAndKeepsTheInvariants) {
  // The fixed seed gives the same stream of random numbers on each run, so a failure can be
  // repeated.
  std::mt19937 random(5);
  for (int i = 0; i < 300; ++i) {
    std::vector<RingVertex> ring(3 + random() % 9);
    // Rings have 3 to 11 vertices. The first thorn is drawn from 0 to 8, and about one vertex in
    // three also draws a second, so degrees 2, 3 and 4 can all occur.
    for (auto& v : ring) v = RingVertex(static_cast<int>(random() % 9), random() % 3 == 0 ? static_cast<int>(random() % 9) : 0);
    const Molecule m(ring);
    const Molecule c = m.canonical();
    EXPECT_LE(c, m);
    EXPECT_EQ(c.canonical(), c);
    EXPECT_EQ(c.invariants(), m.invariants());
    // Reading the ring backwards and then starting at a random vertex gives another arrangement of
    // the same molecule, so its canonical form must come out identical.
    std::vector<RingVertex> turned(ring.rbegin(), ring.rend());
    std::rotate(turned.begin(), turned.begin() + static_cast<long>(random() % turned.size()), turned.end());
    EXPECT_EQ(Molecule(turned).canonical(), c);
  }
}

// The thorn trees, checked against the chemistry of each kind.
TEST(ThornCatalogue, TreesGiveTheKnownShapes) {
  // The counts are of thorn carbons with degree 1, 2, 3 and 4, where the bond to the ring counts
  // too. The first carbon of isopropyl therefore has degree 3, giving {2, 0, 1, 0}, and the SMILES
  // starts at that carbon.
  struct Case { int kind; const char* smiles; DegreeCounts counts; ThornShape shape; };
  const Case cases[] = {
      {1, "C", {1, 0, 0, 0}, ThornShape::Methyl},
      {2, "CC", {1, 1, 0, 0}, ThornShape::Chain},
      {3, "CCC", {1, 2, 0, 0}, ThornShape::Chain},
      {4, "C(C)C", {2, 0, 1, 0}, ThornShape::Branched},
      {5, "CCCC", {1, 3, 0, 0}, ThornShape::Chain},
      {6, "CC(C)C", {2, 1, 1, 0}, ThornShape::Branched},
      {7, "C(C)CC", {2, 1, 1, 0}, ThornShape::Branched},
      {8, "C(C)(C)C", {3, 0, 0, 1}, ThornShape::Tert},
  };
  for (const Case& c : cases) {
    const ThornKind& kind = thornKind(c.kind);
    SCOPED_TRACE(std::string(kind.name));
    EXPECT_EQ(kind.number, c.kind);
    EXPECT_EQ(thornSmiles(kind), c.smiles);
    EXPECT_EQ(thornDegreeCounts(kind), c.counts);
    EXPECT_EQ(thornShape(kind), c.shape);
    EXPECT_EQ(kind.carbons, c.counts[0] + c.counts[1] + c.counts[2] + c.counts[3]);
    // The separate carbon table is indexed by kind number and must stay in step with the
    // catalogue.
    EXPECT_EQ(kThornCarbons[static_cast<std::size_t>(c.kind)], kind.carbons);
  }
  // Kind 0 is valid on a ring vertex, where it means no thorn, but it has no entry to look up
  // here.
  EXPECT_THROW(thornKind(0), InputError);
  EXPECT_THROW(thornKind(9), InputError);
}

// The edge engine sums each thorn's edges over its tree; these are the
// same sums written out by hand, bond to the ring first.
TEST(ThornCatalogue, EdgeIndexWeightsOfThornsAgreeWithTheHandSums) {
  for (const IndexKind index : kIndexKinds) {
    const EdgeIndexWeights t = edgeIndexWeights(index);
    const auto& w = t.w;
    // A ring vertex that carries a thorn has degree 3 or 4, from two ring bonds and one or two
    // thorns, so these are the host degrees that matter.
    for (int k = 3; k <= 4; ++k) {
      SCOPED_TRACE(std::string(indexName(index)) + ", host degree " + std::to_string(k));
      // Position k of the array belongs to thorn kind k, with 0 for no thorn. The entry for kind 8
      // reads w[4][3] when the host degree is 3, so the weight table must be filled for both
      // orders of the degrees.
      const std::array<int, kSlotKinds> byHand = {
          0,
          w[1][k],                                // methyl
          w[2][k] + w[1][2],                      // ethyl
          w[2][k] + w[2][2] + w[1][2],            // propyl
          w[3][k] + 2 * w[1][3],                  // isopropyl
          w[2][k] + 2 * w[2][2] + w[1][2],        // butyl
          w[2][k] + w[2][3] + 2 * w[1][3],        // (2-methyl-propyl)
          w[3][k] + w[1][3] + w[2][3] + w[1][2],  // (1-methyl-propyl)
          w[4][k] + 3 * w[1][4],                  // (1,1-dimethyl-ethyl)
      };
      EXPECT_EQ(t.x[static_cast<std::size_t>(k)], byHand);
    }
  }
}

// The engines' per-thorn weights against molecules built and measured: a
// three-ring with one thorn (host degree 3) or two of a kind (degree 4).
TEST(ThornCatalogue, EngineTablesAgreeWithBuiltMolecules) {
  const auto value = [](const MoleculeInvariants& inv, IndexKind index) {
    switch (index) {
      case IndexKind::Zagreb: return inv.edgeZagreb;
      case IndexKind::ModifiedZagreb: return inv.modifiedZagreb;
      case IndexKind::Randic: return inv.randic;
    }
    return -1;
  };
  for (const IndexKind index : kIndexKinds) {
    const EdgeIndexWeights t = edgeIndexWeights(index);
    const auto& w = t.w;
    for (const ThornKind& kind : kThornCatalogue) {
      SCOPED_TRACE(std::string(indexName(index)) + ", " + std::string(kind.name));
      const auto one = Molecule({{kind.number}, {}, {}}).invariants();
      // With one thorn the three-ring has one 2-2 bond and two 2-3 bonds, and the thorn's own
      // table entry supplies the rest. For Zagreb and methyl that is 4 + 2·6 + 3 = 19, as for
      // methylcyclopropane above.
      EXPECT_EQ(value(one, index), w[2][2] + 2 * w[2][3] + t.x[3][static_cast<std::size_t>(kind.number)]);
      const auto two = Molecule({{kind.number, kind.number}, {}, {}}).invariants();
      // Two thorns raise the host to degree 4, so the ring bonds at it become 2-4 and the entry
      // for host degree 4 counts twice. For Zagreb and methyl: 4 + 2·8 + 2·4 = 28.
      EXPECT_EQ(value(two, index), w[2][2] + 2 * w[2][4] + 2 * t.x[4][static_cast<std::size_t>(kind.number)]);
      EXPECT_EQ(one.vertices, 3 + kind.carbons);
      // A 1-1 edge has the unscaled weight 1 under all three indices, so this pins the scale of
      // each.
      EXPECT_EQ(edgeIndexWeight(index, 1, 1), index == IndexKind::Zagreb ? 1 : index == IndexKind::ModifiedZagreb ? 144 : 100);
    }
  }
}

}  // namespace
}  // namespace thornring
