/*
 * Checks a molecule against a question by comparing its invariants with what was asked, without
 * calling decide(). The thorn kinds used are tested first, then the conditions of the question's
 * family; the overload for a molecule computes the invariants and passes them on.
 */
#include "engine/verify.h"

#include "core/index_kind.h"

namespace thornring {

namespace {

// Bit kind − 1 of the mask stands for a kind: a mask of 5 means kinds 1 and 3, and both need flag
// 1. A molecule without thorns passes.
bool usesOnlyAllowedThorns(unsigned used, const ThornSet& allowed) {
  for (int kind = 1; kind <= kThornKinds; ++kind)
    if ((used >> (kind - 1)) & 1u && allowed.flag(kind) != 1) return false;
  return true;
}

int indexValue(const MoleculeInvariants& inv, IndexKind kind) {
  switch (kind) {
    case IndexKind::Zagreb: return inv.edgeZagreb;
    case IndexKind::ModifiedZagreb: return inv.modifiedZagreb;
    case IndexKind::Randic: return inv.randic;
  }
  return -1;
}

bool hasEdgeIndex(const MoleculeInvariants& inv, const Question& q) {
  const auto kind = indexKindOf(q.edgeIndexNumber());
  // The test of kind comes first because *kind may be read only when the number names an index.
  return kind && inv.vertices == q.edgeIndexVertices() && indexValue(inv, *kind) == q.edgeIndexValue();
}

bool hasEdgeTypes(const MoleculeInvariants& inv, const Question& q) {
  const auto& m = inv.m;
  return m[1][1] == q.m11 && m[1][2] == q.m12 && m[1][3] == q.m13 && m[1][4] == q.m14 &&
         m[2][2] == q.m22 && m[2][3] == q.m23 && m[2][4] == q.m24 && m[3][3] == q.m33 &&
         m[3][4] == q.m34 && m[4][4] == q.m44;
}

// Only the conditions given are compared, so one left out excludes no molecule. The four degree
// counts are given and compared together.
bool hasVertexDegrees(const MoleculeInvariants& inv, const Question& q) {
  const auto& n = inv.n;
  if (q.degreeCountsGiven() && !(n[1] == q.n1 && n[2] == q.n2 && n[3] == q.n3 && n[4] == q.n4)) return false;
  if (q.verticesGiven() && inv.vertices != q.vertices()) return false;
  if (q.m1Given() && inv.zagrebM1 != q.m1()) return false;
  if (q.modifiedM1Given() && inv.modifiedM1 != q.modifiedM1In144ths()) return false;
  return true;
}

}  // namespace

bool answersQuestion(const MoleculeInvariants& inv, const Question& q) {
  if (!usesOnlyAllowedThorns(inv.thornMask, q.thorns)) return false;
  switch (q.kind) {
    case QuestionKind::EdgeIndex: return hasEdgeIndex(inv, q);
    case QuestionKind::EdgeTypes: return hasEdgeTypes(inv, q);
    case QuestionKind::VertexDegree: return hasVertexDegrees(inv, q);
  }
  return false;
}

bool answersQuestion(const Molecule& molecule, const Question& q) {
  return answersQuestion(molecule.invariants(), q);
}

}  // namespace thornring
