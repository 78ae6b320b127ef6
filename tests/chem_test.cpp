// The RDKit adapter: canonical SMILES of named molecules, one text for every
// description of a molecule, drawings and molfiles that RDKit reads back as
// the same molecule, the crown the large rings are drawn as, and Balaban's J
// from RDKit's own distance matrix.

#include <gtest/gtest.h>

#include <GraphMol/FileParsers/FileParsers.h>
#include <GraphMol/MolOps.h>
#include <GraphMol/RWMol.h>
#include <GraphMol/SmilesParse/SmilesParse.h>
#include <GraphMol/SmilesParse/SmilesWrite.h>

#include <cmath>
#include <memory>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "chem/rdkit_adapter.h"
#include "chem/ring_layout.h"
#include "molecule/distance_index.h"
#include "molecule/molecule.h"

namespace thornring {
namespace {

Molecule bareRing(int size) { return Molecule(std::vector<RingVertex>(static_cast<std::size_t>(size))); }

Molecule ringWithThorns(int size, const std::vector<std::pair<int, RingVertex>>& thorns) {
  std::vector<RingVertex> ring(static_cast<std::size_t>(size));
  for (const auto& [at, vertex] : thorns) ring[static_cast<std::size_t>(at)] = vertex;
  return Molecule(ring);
}

// Twenty ring carbons, each with a tert-butyl: 100 carbons, crowded.
Molecule twentyTertButyls() { return Molecule(std::vector<RingVertex>(20, RingVertex(8))); }

// RDKit's reading of a SMILES, written back canonically.
std::string canonicalFromSmiles(const std::string& smiles) {
  const std::unique_ptr<RDKit::RWMol> mol(RDKit::SmilesToMol(smiles));
  return mol ? RDKit::MolToSmiles(*mol) : "unreadable: " + smiles;
}

TEST(Chem, CanonicalSmilesOfNamedMolecules) {
  struct Case {
    const char* name;
    Molecule molecule;
    const char* want;
  };
  const Case cases[] = {
      {"cyclopropane", bareRing(3), "C1CC1"},
      {"cyclohexane", bareRing(6), "C1CCCCC1"},
      {"methylcyclopropane", Molecule({{1}, {}, {}}), "CC1CC1"},
      {"1,1-dimethylcyclopropane", Molecule({{1, 1}, {}, {}}), "CC1(C)CC1"},
      {"ethylcyclobutane", Molecule({{2}, {}, {}, {}}), "CCC1CCC1"},
      {"isopropylcyclopentane", Molecule({{}, {}, {4}, {}, {}}), "CC(C)C1CCCC1"},
      {"tert-butylcyclohexane", Molecule({{8}, {}, {}, {}, {}, {}}), "CC(C)(C)C1CCCCC1"},
      {"tert-butylcyclohexane, thorn elsewhere", Molecule({{}, {}, {}, {8}, {}, {}}), "CC(C)(C)C1CCCCC1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(canonicalSmiles(c.molecule), c.want);
  }
}

TEST(Chem, EveryDescriptionOfAMoleculeGivesOneSmiles) {
  struct Case {
    const char* name;
    Molecule one, other;
  };
  const Case cases[] = {
      {"rotated", Molecule({{1}, {}, {2}, {}}), Molecule({{}, {2}, {}, {1}})},
      {"reflected", Molecule({{1}, {3}, {}, {7}, {}}), Molecule({{1}, {}, {7}, {}, {3}})},
      {"thorns swapped on a vertex", Molecule({{4, 7}, {}, {}}), Molecule({RingVertex(7, 4), {}, {}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(canonicalSmiles(c.one), canonicalSmiles(c.other));
  }
}

TEST(Chem, DifferentMoleculesGiveDifferentSmiles) {
  const Molecule dimethyl12({{1}, {1}, {}, {}, {}, {}});
  const Molecule dimethyl13({{1}, {}, {1}, {}, {}, {}});
  const Molecule dimethyl11({{1, 1}, {}, {}, {}, {}, {}});
  const std::set<std::string> texts = {canonicalSmiles(dimethyl12), canonicalSmiles(dimethyl13),
                                        canonicalSmiles(dimethyl11)};
  EXPECT_EQ(texts.size(), 3u);
}

// The molecule's own plain SMILES, read by RDKit, is the molecule the adapter
// builds from the graph: checked on random molecules of every thorn kind.
TEST(Chem, AgreesWithThePlainSmilesOfRandomMolecules) {
  std::mt19937 random(7);
  for (int trial = 0; trial < 40; ++trial) {
    const int size = std::uniform_int_distribution<int>(3, 40)(random);
    std::vector<RingVertex> ring;
    std::uniform_int_distribution<int> kind(0, 8);
    for (int i = 0; i < size; ++i) ring.emplace_back(kind(random) * (i % 3 == 0), kind(random) * (i % 5 == 0));
    const Molecule molecule(ring);
    SCOPED_TRACE(molecule.smiles());
    EXPECT_EQ(canonicalSmiles(molecule), canonicalFromSmiles(molecule.smiles()));
  }
}

// Tags opened and closed in order; comments and the XML declaration skipped.
bool wellFormedXml(const std::string& text) {
  std::vector<std::string> open;
  std::size_t at = 0;
  bool sawRoot = false;
  while ((at = text.find('<', at)) != std::string::npos) {
    if (text.compare(at, 4, "<!--") == 0) {
      at = text.find("-->", at);
      if (at == std::string::npos) return false;
      continue;
    }
    const std::size_t end = text.find('>', at);
    if (end == std::string::npos) return false;
    const std::string tag = text.substr(at + 1, end - at - 1);
    at = end + 1;
    if (tag.starts_with('?')) continue;
    if (tag.starts_with('/')) {
      if (open.empty() || open.back() != tag.substr(1)) return false;
      open.pop_back();
      continue;
    }
    if (open.empty() && sawRoot) return false;  // a second root element
    sawRoot = true;
    if (!tag.ends_with('/')) open.push_back(tag.substr(0, tag.find_first_of(" \t\n")));
  }
  return sawRoot && open.empty();
}

// The class attributes of an SVG's elements: RDKit's drawings name what each
// line or glyph belongs to, "bond-3 atom-2 atom-3" or "atom-5".
std::set<std::string> classesOf(const std::string& svg) {
  std::set<std::string> classes;
  const std::regex attribute("class='([^']*)'");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), attribute); it != std::sregex_iterator(); ++it)
    classes.insert((*it)[1]);
  return classes;
}

TEST(Chem, DrawingIsAnSvgOfEveryBondAndAtom) {
  struct Case {
    const char* name;
    Molecule molecule;
  };
  const Case cases[] = {
      {"methylcyclopropane", Molecule({{1}, {}, {}})},
      {"1-isopropyl-1-sec-butylcyclopentane", Molecule({{4, 7}, {}, {}, {}, {}})},
      {"cycloheptacontane with thorns", ringWithThorns(70, {{0, {8}}, {10, {4, 7}}, {11, {1}}, {40, {5}}})},
      {"cyclohectane", bareRing(100)},
      {"twenty tert-butyls", twentyTertButyls()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string svg = drawingSvg(c.molecule, 400, 300);
    EXPECT_TRUE(wellFormedXml(svg));
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("width='400px' height='300px'"), std::string::npos);
    // RDKit names each bond's lines by the bond and both its atoms; the
    // adapter adds the bonds in the graph's order.
    const std::set<std::string> drawnBonds = classesOf(svg);
    const MoleculeGraph graph = c.molecule.graph();
    for (std::size_t bond = 0; bond < graph.edges.size(); ++bond) {
      const std::string name = "bond-" + std::to_string(bond), a = std::to_string(graph.edges[bond].first),
                        b = std::to_string(graph.edges[bond].second);
      EXPECT_TRUE(drawnBonds.contains(name + " atom-" + a + " atom-" + b) ||
                  drawnBonds.contains(name + " atom-" + b + " atom-" + a))
          << name;
    }
  }
}

// A carbon drawn as a corner needs no letter. On a regular polygon of twenty
// or more vertices RDKit would write a "C" on every ring carbon.
TEST(Chem, RingCarbonsAreCornersWithoutLabels) {
  const std::regex atomLabel("atom-[0-9]+");
  for (int size : {3, 6, 12, 19, 20, 21, 30, 57, 100}) {
    SCOPED_TRACE(size);
    for (const std::string& name : classesOf(drawingSvg(bareRing(size), 400, 300)))
      EXPECT_FALSE(std::regex_match(name, atomLabel)) << name;
  }
}

TEST(Chem, MolfileReadsBackAsTheSameMolecule) {
  struct Case {
    const char* name;
    Molecule molecule;
  };
  const Case cases[] = {
      {"tert-butylcyclohexane", Molecule({{8}, {}, {}, {}, {}, {}})},
      {"1-isopropyl-1-sec-butylcyclopentane", Molecule({{4, 7}, {}, {}, {}, {}})},
      {"cyclohectane", bareRing(100)},
      {"twenty tert-butyls", twentyTertButyls()},
      {"forty-ring with thorns", ringWithThorns(40, {{0, {6, 3}}, {1, {2}}, {20, {8, 8}}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = molfile(c.molecule);
    EXPECT_NE(text.find("V2000"), std::string::npos);
    EXPECT_NE(text.find("2D"), std::string::npos);
    const std::unique_ptr<RDKit::RWMol> read(RDKit::MolBlockToMol(text));
    ASSERT_TRUE(read);
    EXPECT_EQ(static_cast<int>(read->getNumAtoms()), c.molecule.invariants().vertices);
    EXPECT_EQ(RDKit::MolToSmiles(*read), canonicalSmiles(c.molecule));
    // Real coordinates, not every atom at the origin.
    const RDKit::Conformer& conformer = read->getConformer();
    std::set<std::pair<long, long>> places;
    for (const RDGeom::Point3D& p : conformer.getPositions())
      places.emplace(std::lround(p.x * 100), std::lround(p.y * 100));
    EXPECT_EQ(places.size(), read->getNumAtoms());
  }
}

TEST(Chem, AHundredCarbonMoleculeWorks) {
  const Molecule molecule = twentyTertButyls();
  ASSERT_EQ(molecule.invariants().vertices, 100);
  EXPECT_EQ(canonicalSmiles(molecule), canonicalFromSmiles(molecule.smiles()));
  EXPECT_EQ(canonicalSmiles(bareRing(100)), "C1" + std::string(98, 'C') + "C1");
}

// J = m/(μ + 1) · Σ over bonds (D(u)·D(v))^-1/2, D(u) a row sum of RDKit's
// topological distance matrix of the plain SMILES.
double balabanJByRDKit(const Molecule& molecule) {
  const std::unique_ptr<RDKit::RWMol> mol(RDKit::SmilesToMol(molecule.smiles()));
  const unsigned n = mol->getNumAtoms();
  const double* matrix = RDKit::MolOps::getDistanceMat(*mol);
  std::vector<double> rowSum(n, 0);
  for (unsigned u = 0; u < n; ++u)
    for (unsigned v = 0; v < n; ++v) rowSum[u] += matrix[u * n + v];
  double sum = 0;
  for (const RDKit::Bond* bond : mol->bonds())
    sum += 1 / std::sqrt(rowSum[bond->getBeginAtomIdx()] * rowSum[bond->getEndAtomIdx()]);
  const double bonds = mol->getNumBonds(), cycles = bonds - n + 1;
  return bonds / (cycles + 1) * sum;
}

TEST(Chem, BalabanJAgreesWithRDKitsDistanceMatrix) {
  const Molecule molecules[] = {
      bareRing(3),
      bareRing(6),
      bareRing(31),
      Molecule({{1}, {}, {}, {}, {}, {}}),
      Molecule({{8}, {}, {}, {}, {}, {}}),
      Molecule({{1, 1}, {}, {}}),
      Molecule({{7, 6}, {}, {5}, {}, {3, 2}}),
      ringWithThorns(17, {{0, RingVertex(8, 8)}, {5, RingVertex(4)}, {9, RingVertex(2, 1)}}),
      twentyTertButyls(),
  };
  for (const Molecule& molecule : molecules) {
    const double exact = distanceValues(molecule).balabanJ.approximate();
    EXPECT_NEAR(exact, balabanJByRDKit(molecule), 1e-12 * exact) << molecule.smiles();
  }
}

double distance(PlanePoint a, PlanePoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The cosine of the angle at b between its bonds to a and c: near -1 when the
// three lie on a straight line.
double cornerCosine(PlanePoint a, PlanePoint b, PlanePoint c) {
  const double ux = a.x - b.x, uy = a.y - b.y, vx = c.x - b.x, vy = c.y - b.y;
  return (ux * vx + uy * vy) / (std::hypot(ux, uy) * std::hypot(vx, vy));
}

TEST(Chem, CrownRingLayout) {
  struct Case {
    const char* name;
    Molecule molecule;
  };
  const Case cases[] = {
      {"20, bare", bareRing(20)},
      {"21, bare", bareRing(21)},
      {"22, bare", bareRing(22)},
      {"100, bare", bareRing(100)},
      {"21, one methyl", ringWithThorns(21, {{5, {1}}})},
      {"30, runs of thorns", ringWithThorns(30, {{0, {8}}, {1, {8}}, {2, {4, 7}}, {4, {1, 1}}, {9, {2}}})},
      {"25, thorns everywhere", Molecule(std::vector<RingVertex>(25, RingVertex(1)))},
      {"60, every third", ringWithThorns(60, {{0, {5}}, {3, {5}}, {6, {5}}, {9, {5}}, {12, {5}}, {15, {5}}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<PlanePoint> points = crownRingLayout(c.molecule);
    const std::size_t k = points.size();
    ASSERT_EQ(static_cast<int>(k), c.molecule.ringSize());
    double outerRadius = 0;
    for (PlanePoint p : points) outerRadius = std::max(outerRadius, std::hypot(p.x, p.y));
    for (std::size_t i = 0; i < k; ++i) {
      SCOPED_TRACE(i);
      const PlanePoint before = points[(i + k - 1) % k], here = points[i], after = points[(i + 1) % k];
      // Every bond as long as RDKit's, the closing one too.
      EXPECT_NEAR(distance(here, after), kDrawnBondLength, 1e-6);
      if (c.molecule.ring()[i].thornCount() > 0)
        EXPECT_NEAR(std::hypot(here.x, here.y), outerRadius, 1e-6) << "thorns point outwards";
      else
        EXPECT_GT(cornerCosine(before, here, after), -0.95) << "a bare carbon is a visible corner";
    }
  }
}

TEST(Chem, SmallRingsKeepRegularPolygons) {
  for (int size : {3, 6, 12, 19}) EXPECT_TRUE(crownRingLayout(bareRing(size)).empty()) << size;
}

}  // namespace
}  // namespace thornring
