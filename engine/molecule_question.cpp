/*
 * Builds a question from a molecule's invariants: the thorn mask is copied for every family, then
 * one helper per family writes the values that family asks about. Values pass through one range
 * check that either narrows them to the question's sixteen-bit fields or throws, so a failure
 * leaves the caller with no half-filled question.
 */
#include "engine/molecule_question.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/limits.h"

namespace thornring {

namespace {

// A value within a list's range, as the list holds it; beyond it the
// question cannot be posed in the window, and the message says so.
std::string wholeText(int value) { return std::to_string(value); }

std::int16_t listValue(std::string_view name, int value, int maximum,
                       std::string (*shown)(int) = wholeText) {
  // The comparison is made in int, before the narrowing, so a value too large for sixteen bits is
  // refused instead of wrapping, provided the maximum itself fits. Only the upper end is tested.
  if (value > maximum)
    throw InputError("the molecule's " + std::string(name) + " is " + shown(value) +
                     ", beyond the window's lists, which go up to " + shown(maximum));
  return static_cast<std::int16_t>(value);
}

std::int16_t vertexCount(const MoleculeInvariants& inv) {
  return listValue("number of vertices", inv.vertices, limits::kMaxVertices);
}

void prescribeVertexDegrees(Question& q, const MoleculeInvariants& inv) {
  // The degree itself is the subscript, so n1 is read from inv.n[1], not inv.n[0].
  const auto count = [&inv](int d) {
    return listValue("n" + std::to_string(d), inv.n[static_cast<std::size_t>(d)], limits::kMaxCount);
  };
  q.giveDegreeCounts(count(1), count(2), count(3), count(4));
  q.giveVertices(vertexCount(inv));
  q.giveM1(listValue("Zagreb M1 index", inv.zagrebM1, limits::kMaxZagreb));
  q.giveModifiedM1(listValue("modified Zagreb M1 index", inv.modifiedM1, limits::kMaxVertexModified144, modified144Text));
}

void prescribeEdgeTypes(Question& q, const MoleculeInvariants& inv) {
  static constexpr std::array<std::pair<int, int>, 10> kPairs = {
      {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 2}, {2, 3}, {2, 4}, {3, 3}, {3, 4}, {4, 4}}};
  // Must stay in the same order as kPairs, since one position selects both. Position 5, for
  // example, is the pair {2, 3}: inv.m[2][3] goes to q.m23, and an error would name m23.
  const std::array<std::int16_t*, 10> fields = {&q.m11, &q.m12, &q.m13, &q.m14, &q.m22,
                                                &q.m23, &q.m24, &q.m33, &q.m34, &q.m44};
  for (std::size_t at = 0; at < kPairs.size(); ++at) {
    const auto [i, j] = kPairs[at];
    *fields[at] = listValue("m" + std::to_string(i) + std::to_string(j),
                            inv.m[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)], limits::kMaxCount);
  }
}

int indexValue(const MoleculeInvariants& inv, IndexKind kind) {
  switch (kind) {
    case IndexKind::Zagreb: return inv.edgeZagreb;
    case IndexKind::ModifiedZagreb: return inv.modifiedZagreb;
    case IndexKind::Randic: return inv.randic;
  }
  return 0;
}

void prescribeEdgeIndex(Question& q, const MoleculeInvariants& inv, IndexKind kind) {
  // The formatter affects only the error message; the value stored stays an integer in the index's
  // own unit.
  std::string (*shown)(int) = wholeText;
  if (kind == IndexKind::ModifiedZagreb) shown = modified144Text;
  if (kind == IndexKind::Randic) shown = hundredthsText;
  q.setEdgeIndex(static_cast<std::int16_t>(indexNumber(kind)), vertexCount(inv),
                 listValue(std::string(indexName(kind)) + " index", indexValue(inv, kind), indexWindowMaximum(kind), shown));
}

}  // namespace

Question questionAbout(const MoleculeInvariants& inv, QuestionKind kind, IndexKind index) {
  Question q;
  q.kind = kind;
  q.thorns = ThornSet::fromMask(inv.thornMask);
  switch (kind) {
    case QuestionKind::VertexDegree: prescribeVertexDegrees(q, inv); break;
    case QuestionKind::EdgeTypes: prescribeEdgeTypes(q, inv); break;
    // Only this family reads the index argument.
    case QuestionKind::EdgeIndex: prescribeEdgeIndex(q, inv, index); break;
  }
  return q;
}

Question questionAbout(const Molecule& molecule, QuestionKind kind, IndexKind index) {
  return questionAbout(molecule.invariants(), kind, index);
}

}  // namespace thornring
