/*
 * Each function starts from a default Question, sets the kind, turns a thorn mask into flags and
 * fills in only the fields its kind needs; the rest keep their defaults.
 */
#pragma once
// Questions the window tests hand to the windows directly, built in one place.

#include <cstdint>

#include "core/index_kind.h"
#include "core/question.h"

namespace thornring::ui_tests {

inline Question edgeTypesQuestion(unsigned thornMask, std::int16_t m13, std::int16_t m22,
                                  std::int16_t m23) {
  Question q;
  q.kind = QuestionKind::EdgeTypes;
  q.thorns = ThornSet::fromMask(thornMask);
  q.m13 = m13;
  q.m22 = m22;
  q.m23 = m23;
  return q;
}

inline Question edgeIndexQuestion(IndexKind index, std::int16_t vertices, std::int16_t value,
                                  unsigned thornMask) {
  Question q;
  q.kind = QuestionKind::EdgeIndex;
  q.thorns = ThornSet::fromMask(thornMask);
  q.indeks = static_cast<std::int16_t>(indexNumber(index));
  q.v = vertices;
  // In the index's own unit: 489 for a Randic index of 4.89.
  q.br = value;
  return q;
}

inline Question vertexCountsQuestion(std::int16_t n1, std::int16_t n2, std::int16_t n3,
                                     std::int16_t n4, unsigned thornMask) {
  Question q;
  q.kind = QuestionKind::VertexDegree;
  q.thorns = ThornSet::fromMask(thornMask);
  // Marks the four counts as prescribed; the window sets this flag from its own check box.
  q.xtype = 1;
  q.n1 = n1;
  q.n2 = n2;
  q.n3 = n3;
  q.n4 = n4;
  return q;
}

inline Question verticesQuestion(std::int16_t vertices, unsigned thornMask) {
  Question q;
  q.kind = QuestionKind::VertexDegree;
  q.thorns = ThornSet::fromMask(thornMask);
  // Without this flag n would be filled in but not prescribed.
  q.xn = 1;
  q.n = vertices;
  return q;
}

}  // namespace thornring::ui_tests
