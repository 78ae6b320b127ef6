/*
 * Sends a question to its own family's builder and lets a molecule out as an example once
 * answersQuestion has accepted it. buildExample chooses the builder by the question's kind,
 * findExample adds the check, and answerWithExample makes the same check on a candidate handed in
 * with a verdict.
 */
#include "engine/example.h"

#include <string>

#include "core/index_kind.h"
#include "edge/attainable_values.h"
#include "edge/edge_index_example.h"
#include "edge/edge_types_example.h"
#include "engine/verify.h"
#include "vertex/vertex_example.h"

namespace thornring {

namespace {

// Fewer than three vertices cannot close a ring, and a number indexKindOf does not know has no
// weights to build for; both give no candidate.
std::optional<Molecule> edgeIndexCandidate(const Question& q) {
  if (q.edgeIndexVertices() < 3) return std::nullopt;
  const auto kind = indexKindOf(q.edgeIndexNumber());
  if (!kind) return std::nullopt;
  const ThornSet& t = q.thorns;
  return edgeIndexExample(*kind, allowedThornMask(t), q.edgeIndexVertices(), q.edgeIndexValue());
}

}  // namespace

Question edgeTypesQuestion(const ThornSet& thorns, const std::array<int, 10>& edges) {
  Question q;
  q.kind = QuestionKind::EdgeTypes;
  q.thorns = thorns;
  // Listed in the order of the edges array, m11 to m44: position t fills field t, so reordering
  // either one silently swaps bond counts.
  std::int16_t Question::*fields[] = {&Question::m11, &Question::m12, &Question::m13, &Question::m14, &Question::m22,
                                      &Question::m23, &Question::m24, &Question::m33, &Question::m34, &Question::m44};
  for (std::size_t t = 0; t < edges.size(); ++t) q.*fields[t] = static_cast<std::int16_t>(edges[t]);
  return q;
}

std::optional<Molecule> buildExample(const Question& q) {
  switch (q.kind) {
    case QuestionKind::EdgeIndex: return edgeIndexCandidate(q);
    case QuestionKind::EdgeTypes: return edgeTypesExample(q);
    case QuestionKind::VertexDegree: return vertexDegreeExample(q);
  }
  return std::nullopt;
}

std::optional<Molecule> findExample(const Question& q) {
  std::optional<Molecule> candidate = buildExample(q);
  if (candidate && !answersQuestion(*candidate, q)) return std::nullopt;
  return candidate;
}

Answer answerWithExample(const Question& q, bool exists, std::optional<Molecule> candidate) {
  Answer result;
  result.verdict = exists ? Verdict::Yes : Verdict::No;
  // A no returns here, so a candidate passed along with it is dropped unchecked.
  if (!exists) return result;
  if (candidate && answersQuestion(*candidate, q))
    result.example = std::move(candidate);
  else
    result.reasons.emplace_back(kNoVerifiedExampleReason);
  return result;
}

}  // namespace thornring
