/*
 * Translates between the window's fixed-field Question and the IndexQuestion that lists conditions
 * on one molecule. One direction writes each prescribed field as an exact condition over a range
 * of sizes. The other tries three shapes in turn and gives nothing as soon as a condition, value
 * or size does not match. Both directions find indices by word in one shared table, and both hold
 * the modified M1 in 144ths on the window's side, so a question can go across and back unchanged.
 */
#include "engine/family_form.h"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>

#include "core/index_kind.h"
#include "core/limits.h"

namespace thornring {

namespace {

// The position carries meaning: entry d is the count of vertices of degree d + 1, and jointForm()
// pairs it with its own array by position.
constexpr std::array<const char*, 4> kDegreeWords = {"n1", "n2", "n3", "n4"};
// Same order as the m arrays in edgeTypesForm() and jointForm(); a change here must be made in
// both.
constexpr std::array<const char*, 10> kBondWords = {"m11", "m12", "m13", "m14", "m22",
                                                    "m23", "m24", "m33", "m34", "m44"};
// The window's edge indices, by their number (1 Zagreb, 2 modified, 3 Randic).
constexpr std::array<const char*, 4> kEdgeIndexWords = {"", "zagreb", "modified-zagreb", "randic"};

// The quantities and indices the window's questions name, built once: a
// question is made from them often (every batch line of the command line).
const DegreeIndex& windowIndex(std::string_view word) {
  // The transparent comparator std::less<> lets find() take the string_view without making a
  // std::string.
  static const std::map<std::string, DegreeIndex, std::less<>> indices = [] {
    std::map<std::string, DegreeIndex, std::less<>> out;
    for (const char* w : kDegreeWords) out.emplace(w, quantityIndex(w));
    for (const char* w : kBondWords) out.emplace(w, quantityIndex(w));
    for (const char* w : {"zagreb-m1", "modified-zagreb-m1"}) out.emplace(w, quantityIndex(w));
    // Starts at 1 because entry 0 is only a placeholder that makes the position equal the index
    // number.
    for (std::size_t i = 1; i < kEdgeIndexWords.size(); ++i) out.emplace(kEdgeIndexWords[i], presetIndex(kEdgeIndexWords[i]));
    return out;
  }();
  // The word must be one of those put in above. The reference stays valid because the map is
  // static and never changed.
  return indices.find(word)->second;
}

// Both ends of the range are the same value, which is the form exactValue() recognises on the way
// back.
ValueCondition exactly(const DegreeIndex& index, const Rational& value) {
  return {index, {RadicalSum(value), RadicalSum(value)}};
}

// A condition's one value, when its range is a single rational number.
std::optional<Rational> exactValue(const ValueCondition& c) {
  if (!c.range.low || !c.range.high || !(*c.range.low == *c.range.high) || !c.range.low->isRational())
    return std::nullopt;
  return c.range.low->rational();
}

// value × units as a 16-bit count the window's procedures take (0 … 32767).
std::optional<std::int16_t> asCount(const Rational& value, int units = 1) {
  const Rational scaled = value * units;
  // With 144 units, 25/36 becomes 100 and is accepted, while 1/100 becomes 36/25 and is refused.
  // The range is tested before the conversion, so the narrowing below loses nothing.
  if (denominator(scaled) != 1 || scaled < 0 || scaled > INT16_MAX) return std::nullopt;
  return static_cast<std::int16_t>(numerator(scaled).convert_to<int>());
}

// The exact values of the quantities prescribed, by word; none when a
// condition is not an exact 16-bit quantity or a quantity is prescribed twice.
std::optional<std::map<std::string, std::int16_t>> exactQuantities(const IndexQuestion& q) {
  std::map<std::string, std::int16_t> values;
  for (const ValueCondition& c : q.conditions) {
    if (!c.index.quantity) return std::nullopt;
    const std::optional<Rational> value = exactValue(c);
    if (!value) return std::nullopt;
    // The squares 1, 4, 9 and 16 all divide 144, so a sum of 1/d² over degrees 1 to 4 is a whole
    // number of 144ths.
    const std::optional<std::int16_t> count = asCount(*value, c.index.word == "modified-zagreb-m1" ? 144 : 1);
    // emplace() reports false for a word already present, so a quantity prescribed twice is
    // refused even when both values agree.
    if (!count || !values.emplace(c.index.word, *count).second) return std::nullopt;
  }
  return values;
}

// An empty result means not prescribed, which differs from a prescribed zero.
std::optional<int> valueOf(const std::map<std::string, std::int16_t>& values, const char* word) {
  const auto found = values.find(word);
  if (found == values.end()) return std::nullopt;
  return found->second;
}

// Tested before an int is narrowed to the window's 16-bit fields.
bool fits(int x) { return x >= 0 && x <= INT16_MAX; }

// The degree counts n1 … n4 the prescribed ones determine, through
// n1 = n3 + 2·n4 and their sum being the number of vertices `size`.
std::optional<std::array<int, 4>> degreeCounts(const std::map<std::string, std::int16_t>& values,
                                               std::optional<int> size) {
  std::optional<int> n1 = valueOf(values, "n1"), n2 = valueOf(values, "n2"), n3 = valueOf(values, "n3"),
                     n4 = valueOf(values, "n4");
  // Two of n1, n3 and n4 give the third; n2 comes last because it needs all three and the size.
  // With n3 = 2, n4 = 1 and size 10, n1 = 4 and n2 = 3. Counts that were all prescribed are passed
  // on as given, without being compared here.
  if (!n1 && n3 && n4) n1 = *n3 + 2 * *n4;
  if (!n3 && n1 && n4) n3 = *n1 - 2 * *n4;
  // An odd difference leaves n4 unset, since no whole number satisfies the relation, and the
  // function then returns none.
  if (!n4 && n1 && n3 && (*n1 - *n3) % 2 == 0) n4 = (*n1 - *n3) / 2;
  if (!n2 && n1 && n3 && n4 && size) n2 = *size - *n1 - *n3 - *n4;
  if (!n1 || !n2 || !n3 || !n4) return std::nullopt;
  const std::array<int, 4> n = {*n1, *n2, *n3, *n4};
  // A derived count can be negative: n1 = 2 with n4 = 2 gives n3 = −2.
  for (const int x : n)
    if (!fits(x)) return std::nullopt;
  return n;
}

// The most vertices a molecule answering a vertex-degree question without a
// prescribed number of vertices can have: the degree counts' sum; else, as
// Σ d = 2·vertices, by convexity M1 = Σ d² >= 4·vertices and the modified
// M1 = Σ 1/d² >= vertices / 4.
int largestSizeLookedAt(const Question& q) {
  if (q.xtype == 1) return q.n1 + q.n2 + q.n3 + q.n4;
  int largest = 0;
  if (q.xzg == 1) largest = q.izg / 4;
  // INT16_MAX stands in for the missing bound when only the modified M1 is given. With izg = 50
  // and imod = 360 the bounds are 12 and 10, so the result is 10.
  if (q.xmod == 1) largest = std::min(q.xzg == 1 ? largest : INT16_MAX, 4 * q.imod / 144);
  return largest;
}

// Accepts only degree counts and the two M1 quantities; a bond count among the conditions makes
// the whole question none.
std::optional<Question> vertexDegreeForm(const IndexQuestion& q) {
  const auto values = exactQuantities(q);
  if (!values) return std::nullopt;
  for (const auto& [word, value] : *values)
    if (word != "n1" && word != "n2" && word != "n3" && word != "n4" && word != "zagreb-m1" &&
        word != "modified-zagreb-m1")
      return std::nullopt;
  Question out;
  out.kind = QuestionKind::VertexDegree;
  out.thorns = q.thorns;
  const bool oneSize = q.fewestVertices == q.mostVertices;
  std::optional<int> size;
  if (oneSize) size = q.fewestVertices;
  const bool someCounts = std::any_of(kDegreeWords.begin(), kDegreeWords.end(),
                                      [&](const char* word) { return values->contains(word); });
  if (someCounts) {
    // Counts that cannot be completed to all four reject the question, even if an M1 value is
    // prescribed too.
    const auto n = degreeCounts(*values, size);
    if (!n) return std::nullopt;
    out.xtype = 1;
    out.n1 = static_cast<std::int16_t>((*n)[0]);
    out.n2 = static_cast<std::int16_t>((*n)[1]);
    out.n3 = static_cast<std::int16_t>((*n)[2]);
    out.n4 = static_cast<std::int16_t>((*n)[3]);
    // Without a fixed size, the sum of the counts becomes the size, and it is held against the
    // range asked further down.
    if (!size) size = (*n)[0] + (*n)[1] + (*n)[2] + (*n)[3];
  }
  if (const auto m1 = valueOf(*values, "zagreb-m1")) {
    out.xzg = 1;
    out.izg = static_cast<std::int16_t>(*m1);
  }
  if (const auto modified = valueOf(*values, "modified-zagreb-m1")) {
    out.xmod = 1;
    out.imod = static_cast<std::int16_t>(*modified);
  }
  if (oneSize) {
    if (!fits(q.fewestVertices)) return std::nullopt;
    out.xn = 1;
    out.n = static_cast<std::int16_t>(q.fewestVertices);
    return out;
  }
  if (size) {  // fixed by the degree counts
    if (*size < q.fewestVertices || *size > q.mostVertices) return std::nullopt;
    return out;
  }
  // Any size the window's procedure may look at must lie in the range asked.
  if (out.xzg != 1 && out.xmod != 1) return std::nullopt;
  // With izg = 50 the procedure may look at up to 12 vertices, so a range ending at 10 is refused:
  // its answer could be a molecule larger than asked.
  if (q.fewestVertices > limits::kFewestVertices || largestSizeLookedAt(out) > q.mostVertices) return std::nullopt;
  return out;
}

// Ten conditions, no duplicates in exactQuantities() and every bond word found below together mean
// that each count is prescribed exactly once.
std::optional<Question> edgeTypesForm(const IndexQuestion& q) {
  if (q.conditions.size() != kBondWords.size()) return std::nullopt;
  const auto values = exactQuantities(q);
  if (!values) return std::nullopt;
  std::array<std::int16_t, 10> m{};
  int size = 0;
  for (std::size_t t = 0; t < kBondWords.size(); ++t) {
    const auto value = valueOf(*values, kBondWords[t]);
    if (!value) return std::nullopt;
    m[t] = static_cast<std::int16_t>(*value);
    size += *value;
  }
  // Every molecule has as many bonds as vertices.
  if (size < q.fewestVertices || size > q.mostVertices) return std::nullopt;
  Question out;
  out.kind = QuestionKind::EdgeTypes;
  out.thorns = q.thorns;
  std::tie(out.m11, out.m12, out.m13, out.m14, out.m22, out.m23, out.m24, out.m33, out.m34, out.m44) =
      std::tie(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9]);
  return out;
}

// Needs a single condition at a single size, on one of the named edge indices and with a value
// that is a whole number of that index's units.
std::optional<Question> edgeIndexForm(const IndexQuestion& q) {
  if (q.conditions.size() != 1 || q.fewestVertices != q.mostVertices) return std::nullopt;
  if (q.fewestVertices < limits::kFewestVertices || q.fewestVertices > limits::kMostTabledVertices) return std::nullopt;
  const ValueCondition& c = q.conditions.front();
  if (c.index.quantity || !c.index.notation) return std::nullopt;
  const IndexKind kind = *c.index.notation;
  // Having a notation is not enough: the word must also be the one the window uses for that kind.
  if (c.index.word != kEdgeIndexWords[static_cast<std::size_t>(indexNumber(kind))]) return std::nullopt;
  const std::optional<Rational> value = exactValue(c);
  if (!value) return std::nullopt;
  const std::optional<std::int16_t> units = asCount(*value, indexUnitsPerWhole(kind));
  if (!units) return std::nullopt;
  Question out;
  out.kind = QuestionKind::EdgeIndex;
  out.thorns = q.thorns;
  out.indeks = static_cast<std::int16_t>(indexNumber(kind));
  out.v = static_cast<std::int16_t>(q.fewestVertices);
  out.br = *units;
  return out;
}

}  // namespace

const DegreeIndex& windowEdgeIndex(IndexKind kind) {
  return windowIndex(kEdgeIndexWords[static_cast<std::size_t>(indexNumber(kind))]);
}

IndexQuestion jointForm(const Question& q) {
  IndexQuestion joint;
  // Keeping the original lets familyForm() hand it back without working it out again from the
  // conditions.
  joint.form = q;
  joint.thorns = q.thorns;
  joint.fewestVertices = limits::kFewestVertices;
  joint.mostVertices = limits::kMostTabledVertices;
  switch (q.kind) {
    case QuestionKind::VertexDegree:
      if (q.xtype == 1) {
        const int n[] = {q.n1, q.n2, q.n3, q.n4};
        for (std::size_t d = 0; d < kDegreeWords.size(); ++d)
          joint.conditions.push_back(exactly(windowIndex(kDegreeWords[d]), n[d]));
      }
      if (q.xzg == 1) joint.conditions.push_back(exactly(windowIndex("zagreb-m1"), q.izg));
      // Undoes the scaling in exactQuantities(): imod = 100 is written as 25/36.
      if (q.xmod == 1) joint.conditions.push_back(exactly(windowIndex("modified-zagreb-m1"), Rational(q.imod, 144)));
      // Otherwise the upper end is raised where needed, so that it covers the sizes the window's
      // procedure may look at; degree counts adding up to 150 raise it to 150.
      if (q.xn == 1) joint.fewestVertices = joint.mostVertices = q.n;
      else joint.mostVertices = std::max(joint.mostVertices, largestSizeLookedAt(q));
      break;
    case QuestionKind::EdgeTypes: {
      const int m[] = {q.m11, q.m12, q.m13, q.m14, q.m22, q.m23, q.m24, q.m33, q.m34, q.m44};
      int bonds = 0;
      for (std::size_t t = 0; t < kBondWords.size(); ++t) {
        joint.conditions.push_back(exactly(windowIndex(kBondWords[t]), m[t]));
        bonds += m[t];
      }
      // Every molecule has as many bonds as vertices.
      joint.mostVertices = std::max(joint.mostVertices, bonds);
      break;
    }
    case QuestionKind::EdgeIndex: {
      joint.fewestVertices = joint.mostVertices = q.v;
      const std::optional<IndexKind> kind = indexKindOf(q.indeks);
      // Must come before the next statement, which uses the number as an array position.
      if (!kind) throw std::invalid_argument("an edge-index question names no index");
      joint.conditions.push_back(
          exactly(windowIndex(kEdgeIndexWords[static_cast<std::size_t>(q.indeks)]), Rational(q.br, indexUnitsPerWhole(*kind))));
      break;
    }
  }
  return joint;
}

std::optional<Question> familyForm(const IndexQuestion& q) {
  // The stored form wins over the conditions, so code that changes the conditions must reset it
  // first, as explainNo() does.
  if (q.form && q.distanceConditions.empty()) return q.form;
  // Without this, a question with one size and no conditions would pass vertexDegreeForm() as a
  // question about the size alone.
  if (q.conditions.empty()) return std::nullopt;
  // The three shapes exclude one another, because the first refuses quantities, the second needs
  // the bond words and the third refuses them; the order does not affect the result.
  if (auto form = edgeIndexForm(q)) return form;
  if (auto form = edgeTypesForm(q)) return form;
  return vertexDegreeForm(q);
}

}  // namespace thornring
