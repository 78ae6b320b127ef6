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

std::optional<Molecule> edgeIndexCandidate(const Question& q) {
  if (q.v < 3) return std::nullopt;
  const auto kind = indexKindOf(q.indeks);
  if (!kind) return std::nullopt;
  const ThornSet& t = q.thorns;
  return edgeIndexExample(*kind, allowedThornMask(t), q.v, q.br);
}

}  // namespace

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
  if (!exists) return result;
  if (candidate && answersQuestion(*candidate, q))
    result.example = std::move(candidate);
  else
    result.reasons.emplace_back(kNoVerifiedExampleReason);
  return result;
}

}  // namespace thornring
