/*
 * Routes a question record to one of three decision procedures by its kind and builds the full
 * answer around the verdict. The verdict comes first, so an exception from it leaves before an
 * example, explanation or count is attempted. A yes can gain an example; a no can gain reasons,
 * suggestions and, for edge-index questions, the nearest attainable values. The count, when asked
 * for, is made for either verdict.
 */
#include "engine/dispatch.h"

#include <utility>

#include "core/index_kind.h"
#include "core/int16.h"
#include "edge/edge_index.h"
#include "edge/edge_types.h"
#include "engine/count.h"
#include "engine/example.h"
#include "engine/family_form.h"
#include "engine/reasons.h"
#include "vertex/vertex_search.h"

namespace thornring {

std::int16_t decide(const Question& q) {
  const ThornSet& t = q.thorns;
  switch (q.kind) {
    case QuestionKind::EdgeIndex:
      return JeLiIndeks(q.indeks, q.v, q.br, t.i1, t.i2, t.i3, t.i4, t.i5, t.i6, t.i7, t.i8);
    case QuestionKind::EdgeTypes:
      return TestA(t.i1, t.i2, t.i3, t.i4, t.i5, t.i6, t.i7, t.i8, q.m11, q.m12, q.m13, q.m14,
                   q.m22, q.m23, q.m24, q.m33, q.m34, q.m44);
    case QuestionKind::VertexDegree:
      return GlavnaVrhovi(t.i1, t.i2, t.i3, t.i4, t.i5, t.i6, t.i7, t.i8, q.xtype, q.xn, q.xzg,
                          q.xmod, q.n1, q.n2, q.n3, q.n4, q.n, q.izg, q.imod);
  }
  throw InputError("unknown kind of question");
}

namespace {

// An edge index's nearest attainable values, each with a molecule taking it.
std::vector<NearestValue> nearestValues(const Question& question, const WhyNot& why) {
  std::vector<NearestValue> out;
  const std::optional<IndexKind> kind = indexKindOf(question.indeks);
  if (question.kind != QuestionKind::EdgeIndex || !kind) return out;
  for (const auto& [below, value] : {std::pair{true, why.nearestBelow}, std::pair{false, why.nearestAbove}}) {
    if (!value) continue;
    // Only the target value changes; thorns, vertices and index stay those of the original
    // question.
    Question at = question;
    at.br = static_cast<std::int16_t>(*value);
    // A value for which no example turns up is dropped, so each entry carries its molecule.
    if (std::optional<Molecule> molecule = findExample(at))
      out.push_back({windowEdgeIndex(*kind), below, RadicalSum(Rational(*value, indexUnitsPerWhole(*kind))), std::move(*molecule)});
  }
  return out;
}

}  // namespace

Answer answer(const Question& question, const AnswerOptions& options) {
  const bool exists = decide(question) != 0;
  Answer result;
  if (exists && options.example) result = answerWithExample(question, exists, buildExample(question));
  else if (exists) result.verdict = Verdict::Yes;
  if (!exists && options.explain) {
    // A no: the reasons and the nearby questions that answer yes.
    WhyNot why = whyNot(question);
    result.reasons = std::move(why.reasons);
    for (SuggestedQuestion& s : why.suggestions)
      result.suggestions.push_back({std::move(s.label), jointForm(s.question), s.question});
    // By now the reasons and labels have been moved out of why; this call reads only nearestBelow
    // and nearestAbove.
    result.nearest = nearestValues(question, why);
  }
  if (options.count) result.count = countMolecules(question);
  return result;
}

std::string_view answerText(int verdict) { return verdict != 0 ? kYesText : kNoText; }

std::int16_t composeModified144(std::int16_t whole, std::int16_t fraction144) {
  // For example, 2 and 36 give 324; 227 and 79 give 32767, the largest 16-bit value, so 227 and 80
  // overflow.
  return add16(mul16(whole, 144), fraction144);
}

std::int16_t composeRandic100(std::int16_t whole, std::int16_t hundredths) {
  return add16(mul16(whole, 100), hundredths);
}

}  // namespace thornring
