// Why an edge index is not attained: the attainable values nearest to it with
// the same number of vertices, the numbers of vertices at which it is
// attained, and the thorn kinds that would attain it.

#include <optional>
#include <string>

#include "core/index_kind.h"
#include "core/limits.h"
#include "edge/attainable_values.h"
#include "engine/reasons_support.h"

namespace thornring::reasons {

namespace {

// An empty side means that no attainable value lies there within the window; the asked value
// itself is put on neither side.
struct Nearest {
  std::optional<int> below, above;
};

// Attainable values for v vertices nearest to `value` on either side, within
// what the window can enter (values start at 1: every bond weighs something).
Nearest nearestValues(const EdgeIndexSpectrum& spectrum, int v, int value, int maximum) {
  Nearest nearest;
  // This relies on the values coming in increasing order: each smaller value overwrites below, so
  // the last one stays, and the first larger one ends the search. Values 10, 12, 15 around 13 give
  // below 12 and above 15.
  for (int attained : spectrum.values(v)) {
    // A value past the maximum cannot be entered as a question, so above stays empty rather than
    // name it.
    if (attained > maximum) break;
    if (attained < value) nearest.below = attained;
    if (attained > value) {
      nearest.above = attained;
      break;
    }
  }
  return nearest;
}

// Both ends are set together or both are empty. Sizes between them are not promised: the value may
// be missing at some of them.
struct VertexRange {
  std::optional<int> fewest, most;
};

VertexRange verticesAttaining(const EdgeIndexSpectrum& spectrum, int value) {
  VertexRange range;
  for (int v = 3; v <= limits::kMaxVertices; ++v) {
    if (!spectrum.attainable(v, value)) continue;
    // Set once, at the first size that works, while most moves on with each later one.
    if (!range.fewest) range.fewest = v;
    range.most = v;
  }
  return range;
}

std::string verticesText(int v) { return std::to_string(v) + (v == 1 ? " vertex" : " vertices"); }

// Expects q.v to lie between 3 and the vertex limit, which the caller checks. Adds one reason and
// then offers the neighbouring values as questions of their own.
void explainValuesAt(const Question& q, IndexKind kind, const EdgeIndexSpectrum& spectrum,
                     WhyNot& why) {
  const std::string name(indexName(kind));
  const int maximum = indexWindowMaximum(kind);
  const Nearest nearest = nearestValues(spectrum, q.v, q.br, maximum);
  why.nearestBelow = nearest.below;
  why.nearestAbove = nearest.above;
  const std::string start = "with " + verticesText(q.v) + " and " + allowedThornsText(q.thorns) + ", ";
  const auto text = [kind](int value) { return indexValueText(kind, value); };
  if (nearest.below && nearest.above)
    why.reasons.push_back(start + "the attainable " + name + " values nearest to " + text(q.br) +
                          " are " + text(*nearest.below) + " below and " + text(*nearest.above) + " above");
  else if (nearest.above)
    why.reasons.push_back(start + "the nearest attainable " + name + " value is " + text(*nearest.above) +
                          ", above " + text(q.br) + "; none lies below");
  else if (nearest.below)
    why.reasons.push_back(start + "the nearest attainable " + name + " value is " + text(*nearest.below) +
                          ", below " + text(q.br) + "; none lies above up to " + text(maximum));
  else
    why.reasons.push_back(start + "no " + name + " value up to " + text(maximum) + " is attainable");
  // The lower neighbour is offered before the upper. Only br changes in the copy, so the number of
  // vertices and the thorn kinds stay as asked.
  for (const std::optional<int>& value : {nearest.below, nearest.above}) {
    if (!value) continue;
    Question near = q;
    near.br = static_cast<std::int16_t>(*value);
    offer(why, name + " " + indexValueText(kind, *value), near);
  }
}

void explainVerticesFor(const Question& q, IndexKind kind, const EdgeIndexSpectrum& spectrum,
                        WhyNot& why) {
  const std::string value = std::string(indexName(kind)) + " " + indexValueText(kind, q.br);
  const VertexRange range = verticesAttaining(spectrum, q.br);
  // Testing fewest is enough, since most is set in the same pass; both can be dereferenced after
  // this return.
  if (!range.fewest) {
    why.reasons.push_back(value + " is attained with no number of vertices from 3 to " +
                          std::to_string(limits::kMaxVertices) + " under these thorn kinds");
    return;
  }
  if (*range.fewest == *range.most)
    why.reasons.push_back(value + " is attained only with " + verticesText(*range.fewest));
  else
    why.reasons.push_back(value + " is attained with " + std::to_string(*range.fewest) +
                          " vertices at the fewest and " + std::to_string(*range.most) +
                          " at the most");
  // Here the index value stays and the number of vertices changes, the reverse of what
  // explainValuesAt offers.
  for (int v : {*range.fewest, *range.most}) {
    Question near = q;
    near.v = static_cast<std::int16_t>(v);
    offer(why, verticesText(v), near);
  }
}

}  // namespace

// Without an index there is no spectrum to consult, so that case returns at once with no
// suggestion. Otherwise reasons and offers are gathered in order: values at this size, sizes for
// this value, then one more thorn kind.
WhyNot whyNotEdgeIndex(const Question& q) {
  WhyNot why;
  const std::optional<IndexKind> kind = indexKindOf(q.indeks);
  if (!kind) {
    why.reasons.push_back("no index is chosen: Zagreb, modified Zagreb or Randic");
    return why;
  }
  const auto spectrum = edgeIndexSpectrum(*kind, allowedThornMask(q.thorns));
  // Fewer than three vertices gets its own reason. A size above the limit gets none here, but
  // explainVerticesFor below still runs for both.
  if (q.v < 3)
    why.reasons.push_back("a ring needs at least three vertices, and " + verticesText(q.v) +
                          (q.v == 1 ? " is" : " are") + " asked");
  else if (q.v <= limits::kMaxVertices)
    explainValuesAt(q, *kind, *spectrum, why);
  explainVerticesFor(q, *kind, *spectrum, why);
  tryOneMoreThornKind(q, why, ThornHint::AlsoWhenNoneHelps);
  return why;
}

}  // namespace thornring::reasons
