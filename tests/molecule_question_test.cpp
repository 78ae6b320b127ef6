// The question a molecule answers: filled from the molecule in each family,
// it is answered yes by the engines and the molecule itself passes the
// check against it; values beyond the window's lists are refused by name.

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "core/errors.h"
#include "engine/dispatch.h"
#include "engine/molecule_question.h"
#include "engine/verify.h"
#include "random_molecules.h"

namespace thornring {
namespace {

struct Family {
  const char* name;
  QuestionKind kind;
  IndexKind index;
};

constexpr Family kFamilies[] = {
    {"vertex degrees", QuestionKind::VertexDegree, IndexKind::Zagreb},
    {"edge types", QuestionKind::EdgeTypes, IndexKind::Zagreb},
    {"edge index, Zagreb", QuestionKind::EdgeIndex, IndexKind::Zagreb},
    {"edge index, modified Zagreb", QuestionKind::EdgeIndex, IndexKind::ModifiedZagreb},
    {"edge index, Randic", QuestionKind::EdgeIndex, IndexKind::Randic},
};

// Within every list's range: at most 100 vertices keeps each value inside.
bool withinTheLists(const Molecule& molecule) {
  for (const Family& family : kFamilies) try {
      questionAbout(molecule, family.kind, family.index);
    } catch (const InputError&) {
      return false;
    }
  return true;
}

TEST(MoleculeQuestion, RandomMoleculesAnswerTheirOwnQuestionsYes) {
  std::mt19937 random(1014);
  for (int trial = 0; trial < 200; ++trial) {
    const Molecule molecule = testing_random::randomMolecule(random, trial < 150 ? 40 : 100);
    SCOPED_TRACE(molecule.smiles());
    ASSERT_TRUE(withinTheLists(molecule));
    for (const Family& family : kFamilies) {
      SCOPED_TRACE(family.name);
      const Question question = questionAbout(molecule, family.kind, family.index);
      EXPECT_TRUE(answersQuestion(molecule, question));
      EXPECT_TRUE(answer(question).exists());
    }
  }
}

TEST(MoleculeQuestion, FieldsOfMethylcyclononane) {
  const Molecule molecule({{1}, {}, {}, {}, {}, {}, {}, {}, {}});
  const Question vertex = questionAbout(molecule, QuestionKind::VertexDegree);
  EXPECT_EQ(vertex.kind, QuestionKind::VertexDegree);
  EXPECT_EQ(vertex.thorns, ThornSet::fromMask(1u));
  EXPECT_EQ((std::array{vertex.xtype, vertex.xn, vertex.xzg, vertex.xmod}), (std::array<std::int16_t, 4>{1, 1, 1, 1}));
  EXPECT_EQ((std::array{vertex.n1, vertex.n2, vertex.n3, vertex.n4}), (std::array<std::int16_t, 4>{1, 8, 1, 0}));
  EXPECT_EQ(vertex.n, 10);
  EXPECT_EQ(vertex.izg, 42);
  EXPECT_EQ(vertex.imod, 3 * 144 + 16);

  const Question edges = questionAbout(molecule, QuestionKind::EdgeTypes);
  EXPECT_EQ((std::array{edges.m13, edges.m22, edges.m23, edges.m11, edges.m33}),
            (std::array<std::int16_t, 5>{1, 7, 2, 0, 0}));

  // The window's Randic: 4.90, the sum of per-edge hundredths, not the true 4.894.
  const Question randic = questionAbout(molecule, QuestionKind::EdgeIndex, IndexKind::Randic);
  EXPECT_EQ(randic.indeks, 3);
  EXPECT_EQ(randic.v, 10);
  EXPECT_EQ(randic.br, 490);
  const Question zagreb = questionAbout(molecule, QuestionKind::EdgeIndex, IndexKind::Zagreb);
  EXPECT_EQ(zagreb.indeks, 1);
  EXPECT_EQ(zagreb.br, 43);  // the edge family's Zagreb, not M1 = 42
}

TEST(MoleculeQuestion, ValuesBeyondTheListsAreRefusedByName) {
  // Up to 100 vertices every value fits its list (degrees are at most 4), so
  // only larger molecules are refused.
  const Molecule bigRing(std::vector<RingVertex>(101));
  const Molecule hugeRing(std::vector<RingVertex>(251));
  struct Case {
    const char* name;
    const Molecule& molecule;
    QuestionKind kind;
    IndexKind index;
    const char* want;
  };
  const Case cases[] = {
      {"vertices, vertex degrees", bigRing, QuestionKind::VertexDegree, IndexKind::Zagreb,
       "the molecule's number of vertices is 101, beyond the window's lists, which go up to 100"},
      {"vertices, edge index", bigRing, QuestionKind::EdgeIndex, IndexKind::Randic,
       "the molecule's number of vertices is 101, beyond the window's lists, which go up to 100"},
      {"m22", hugeRing, QuestionKind::EdgeTypes, IndexKind::Zagreb,
       "the molecule's m22 is 251, beyond the window's lists, which go up to 250"},
      {"n2", hugeRing, QuestionKind::VertexDegree, IndexKind::Zagreb,
       "the molecule's n2 is 251, beyond the window's lists, which go up to 250"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      questionAbout(c.molecule, c.kind, c.index);
      ADD_FAILURE() << "accepted";
    } catch (const InputError& e) {
      EXPECT_EQ(std::string(e.what()), c.want);
    }
  }
}

// Edge types prescribe no number of vertices: a molecule of 180 carbons can
// still be asked about.
TEST(MoleculeQuestion, EdgeTypesOfAMoleculeBeyondAHundredVertices) {
  const Molecule crowded(std::vector<RingVertex>(20, RingVertex(8, 8)));
  const Question question = questionAbout(crowded, QuestionKind::EdgeTypes);
  EXPECT_TRUE(answersQuestion(crowded, question));
  EXPECT_TRUE(answer(question).exists());
}

}  // namespace
}  // namespace thornring
