// Why no skeleton has the ten edge-type counts: the first necessary condition
// they fail, and the nearest vectors (one count up or down by one, or two
// counts trading one edge) that answer yes.

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/limits.h"
#include "engine/reasons_support.h"
#include "molecule/thorns.h"

namespace thornring {

namespace {

struct EdgeType {
  const char* name;
  std::int16_t Question::*field;
};

constexpr std::array<EdgeType, 10> kEdgeTypes = {{{"m11", &Question::m11},
                                                  {"m12", &Question::m12},
                                                  {"m13", &Question::m13},
                                                  {"m14", &Question::m14},
                                                  {"m22", &Question::m22},
                                                  {"m23", &Question::m23},
                                                  {"m24", &Question::m24},
                                                  {"m33", &Question::m33},
                                                  {"m34", &Question::m34},
                                                  {"m44", &Question::m44}}};

std::string str(long long value) { return std::to_string(value); }

// "n3 = (m13 + m23 + 2·m33 + m34)/3 must be a whole number ...: here it is 4/3".
std::optional<std::string> notWhole(const char* count, const char* formula, long long ends,
                                    int degree) {
  if (ends % degree == 0) return std::nullopt;
  static constexpr const char* kNumberWords[] = {"", "one", "two", "three", "four"};
  return std::string(count) + " = " + formula + "/" + str(degree) +
         " must be a whole number, since every vertex of degree " + str(degree) + " ends " +
         kNumberWords[degree] + " bonds: here it is " + str(ends) + "/" + str(degree);
}

// The thorn kinds with a bond between a vertex of degree 1 and one of degree
// `other`, hanging on a ring vertex of degree 3 or 4.
std::vector<const ThornKind*> kindsWithLeafBond(int other) {
  std::vector<const ThornKind*> kinds;
  for (const ThornKind& kind : kThornCatalogue) {
    bool has = false;
    for (int host : {3, 4})
      for (const auto& [a, b] : thornEdgeDegrees(kind, host))
        has |= (a == 1 && b == other) || (a == other && b == 1);
    if (has) kinds.push_back(&kind);
  }
  return kinds;
}

// Every bond at a vertex of degree 1 lies in a thorn or bonds one to the ring.
std::optional<std::string> leafBondsWithoutThorn(const Question& q) {
  const std::array<std::pair<int, std::int16_t>, 3> leafBonds = {{{2, q.m12}, {3, q.m13}, {4, q.m14}}};
  for (const auto& [other, count] : leafBonds) {
    if (count <= 0) continue;
    std::vector<std::string> captions;
    bool allowed = false;
    for (const ThornKind* kind : kindsWithLeafBond(other)) {
      captions.emplace_back(kind->caption);
      allowed |= q.thorns.flag(kind->number) == 1;
    }
    if (!allowed)
      return "m1" + str(other) + " > 0 needs a thorn with a bond between vertices of degree 1 and " +
             str(other) + " (" + reasons::joined(captions, "or") + "), and none of them is allowed";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> failedEdgeTypeCondition(const Question& q) {
  const long long m12 = q.m12, m13 = q.m13, m14 = q.m14, m22 = q.m22, m23 = q.m23, m24 = q.m24,
                  m33 = q.m33, m34 = q.m34, m44 = q.m44;
  if (q.m11 != 0)
    return "m11 must be 0: a bond between two vertices of degree 1 is a two-carbon molecule of "
           "its own, with no ring";
  const long long degree3Ends = m13 + m23 + 2 * m33 + m34;
  const long long degree4Ends = m14 + m24 + m34 + 2 * m44;
  const long long degree2Ends = m12 + 2 * m22 + m23 + m24;
  if (auto why = notWhole("n3", "(m13 + m23 + 2·m33 + m34)", degree3Ends, 3)) return why;
  if (auto why = notWhole("n4", "(m14 + m24 + m34 + 2·m44)", degree4Ends, 4)) return why;
  if (auto why = notWhole("n2", "(m12 + 2·m22 + m23 + m24)", degree2Ends, 2)) return why;
  const long long n1 = m12 + m13 + m14, n3 = degree3Ends / 3, n4 = degree4Ends / 4;
  if (n1 != n3 + 2 * n4)
    return "n1 must equal n3 + 2·n4, since one ring has as many bonds as atoms: here n1 = m12 + "
           "m13 + m14 = " + str(n1) + " and n3 + 2·n4 = " + str(n3 + 2 * n4);
  const long long ringCapable = m22 + m23 + m24 + m33 + m34 + m44;
  if (ringCapable < 3)
    return "a ring of at least three vertices needs at least three bonds between vertices of "
           "degree 2 … 4 (m22 + m23 + m24 + m33 + m34 + m44 >= 3): here " + str(ringCapable);
  return leafBondsWithoutThorn(q);
}

namespace reasons {

namespace {

std::string changeLabel(const Question& q, std::initializer_list<const EdgeType*> changed) {
  std::vector<std::string> parts;
  for (const EdgeType* type : changed) parts.push_back(std::string(type->name) + " = " + str(q.*type->field));
  return joined(parts, "and");
}

bool inList(int value) { return value >= 0 && value <= limits::kMaxCount; }

// A changed vector is asked of the engines only when it passes the necessary
// conditions: most small changes break a whole-number count and need no search.
bool offerVector(WhyNot& why, std::string label, const Question& near) {
  return !failedEdgeTypeCondition(near) && offer(why, std::move(label), near);
}

int offerSingleChanges(const Question& q, WhyNot& why, int room) {
  int offered = 0;
  for (const EdgeType& type : kEdgeTypes)
    for (int step : {-1, +1}) {
      if (offered == room) return offered;
      const int value = q.*type.field + step;
      if (!inList(value)) continue;
      Question near = q;
      near.*type.field = static_cast<std::int16_t>(value);
      offered += offerVector(why, changeLabel(near, {&type}), near) ? 1 : 0;
    }
  return offered;
}

int offerTrades(const Question& q, WhyNot& why, int room) {
  int offered = 0;
  for (const EdgeType& down : kEdgeTypes)
    for (const EdgeType& up : kEdgeTypes) {
      if (offered == room) return offered;
      if (&down == &up || !inList(q.*down.field - 1) || !inList(q.*up.field + 1)) continue;
      Question near = q;
      near.*down.field = static_cast<std::int16_t>(q.*down.field - 1);
      near.*up.field = static_cast<std::int16_t>(q.*up.field + 1);
      const EdgeType* first = &down < &up ? &down : &up;
      const EdgeType* second = &down < &up ? &up : &down;
      offered += offerVector(why, changeLabel(near, {first, second}), near) ? 1 : 0;
    }
  return offered;
}

}  // namespace

WhyNot whyNotEdgeTypes(const Question& q) {
  WhyNot why;
  const std::optional<std::string> failed = failedEdgeTypeCondition(q);
  why.reasons.push_back(failed ? *failed
                               : "no split of the thorns between ring vertices of degree 3 and 4 "
                                 "fits these counts");
  // Nearest first: one count changed by one; only when none answers yes, two
  // counts trading one edge.
  if (offerSingleChanges(q, why, kMaxEdgeTypeSuggestions) == 0)
    offerTrades(q, why, kMaxEdgeTypeSuggestions);
  tryOneMoreThornKind(q, why, ThornHint::OnlyWhenOneHelps);
  return why;
}

}  // namespace reasons

}  // namespace thornring
