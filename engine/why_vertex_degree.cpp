// Why no skeleton has the prescribed vertex degrees: the first relation
// between the prescribed values that fails, or the first condition that the
// fitting counts n1 ... n4 fail under the allowed thorn kinds.

#include <algorithm>
#include <array>
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "core/index_kind.h"
#include "core/limits.h"
#include "engine/reasons_support.h"
#include "molecule/edge_weights.h"
#include "molecule/thorns.h"

namespace thornring {

namespace {

// What the allowed thorn kinds of one shape bring besides their bond to the
// ring: vertices of degree 1 (the shape's own number), and at least
// `degree2` vertices of degree 2. A chain thorn (methyl counted as one with
// no degree-2 carbon) ends in one vertex of degree 1; a branched thorn in two
// round a vertex of degree 3 of its own; a tert thorn in three round a
// vertex of degree 4. Longer thorns of a shape only add vertices of degree 2,
// which the ring could hold instead, so the leanest allowed one stands for all.
struct ShapeInUse {
  // While this is false, degree2 is only its starting 0 and says nothing about the shape.
  bool allowed = false;
  int degree2 = 0;
};

struct AllowedShapes {
  ShapeInUse chain, branched, tert;
  bool any() const { return chain.allowed || branched.allowed || tert.allowed; }
};

// Folds the catalogue into three shapes, so that the search below counts thorns by shape and not
// by kind. Only kinds with flag 1 take part.
AllowedShapes allowedShapes(const ThornSet& thorns) {
  AllowedShapes shapes;
  for (const ThornKind& kind : kThornCatalogue) {
    if (thorns.flag(kind.number) != 1) continue;
    // Index 1 holds the vertices of degree 2, as the counts start at degree 1.
    const int degree2 = thornDegreeCounts(kind)[1];
    // Chain is the default; the two tests below redirect the pointer for the other shapes.
    ShapeInUse* shape = &shapes.chain;
    if (thornShape(kind) == ThornShape::Branched) shape = &shapes.branched;
    if (thornShape(kind) == ThornShape::Tert) shape = &shapes.tert;
    // The first allowed kind must set the number outright, because a minimum with the starting 0
    // would stay 0 whatever the kind holds.
    shape->degree2 = shape->allowed ? std::min(shape->degree2, degree2) : degree2;
    shape->allowed = true;
  }
  return shapes;
}

std::string str(long long value) { return std::to_string(value); }

// How far the ways of hanging the n1 vertices of degree 1 on thorns got.
struct ThornSplits {
  // The four flags are stages in order. Each is set once some split passes that stage and the ones
  // before it, so the first flag still false names the obstacle no split overcomes.
  bool leavesFit = false;        // n1 = chains + 2·branched + 3·tert
  bool ownVerticesFit = false;   // branched <= n3, tert <= n4
  bool degree2Fit = false;       // the thorns' degree-2 vertices <= n2
  // Stays INT_MAX until a split passes the own-vertices stage, so it may be quoted only when
  // ownVerticesFit is true.
  int fewestThornDegree2 = INT_MAX;
  // Stays -1 until a split passes the degree-2 stage.
  int mostRingVertices = -1;
  bool ringFits = false;
};

// Tries each number of tert and branched thorns and leaves the remaining vertices of degree 1 to
// chains. For n1 = 4 with all shapes allowed, the splits (tert, branched, chains) are (0,0,4),
// (0,1,2), (0,2,0) and (1,0,1).
ThornSplits searchThornSplits(const AllowedShapes& s, int n1, int n2, int n3, int n4) {
  ThornSplits found;
  // A shape that is not allowed still gets its pass with zero thorns, so the other shapes are
  // tried without it.
  for (int tert = 0; 3 * tert <= n1 && (tert == 0 || s.tert.allowed); ++tert) {
    for (int branched = 0; 3 * tert + 2 * branched <= n1 && (branched == 0 || s.branched.allowed);
         ++branched) {
      const int chains = n1 - 3 * tert - 2 * branched;
      // Skips instead of stopping, because one more branched thorn may use up the leftover: with
      // n1 = 5 and no chains, one tert and one branched thorn fit.
      if (chains > 0 && !s.chain.allowed) continue;
      found.leavesFit = true;
      if (branched > n3 || tert > n4) continue;
      found.ownVerticesFit = true;
      // Uses the leanest thorn of each shape, so this is the least the split can hold and failing
      // the next test rules the split out.
      const int thornDegree2 =
          chains * s.chain.degree2 + branched * s.branched.degree2 + tert * s.tert.degree2;
      found.fewestThornDegree2 = std::min(found.fewestThornDegree2, thornDegree2);
      if (thornDegree2 > n2) continue;
      found.degree2Fit = true;
      // What the thorns do not hold lies in the ring. No test of free ring bonds is needed: with
      // n1 = n3 + 2·n4 they equal the number of thorns. For n1 = 4, n3 = 2, n4 = 1, one branched
      // thorn and two chains make three thorns, and the ring keeps one vertex of degree 3 and one
      // of degree 4, with 1 + 2 = 3 places.
      const int ring = (n2 - thornDegree2) + (n3 - branched) + (n4 - tert);
      found.mostRingVertices = std::max(found.mostRingVertices, ring);
      if (ring >= 3) {
        // One workable split settles the question. mostRingVertices may then be short of the true
        // maximum, but it is quoted only when no split fits.
        found.ringFits = true;
        return found;
      }
    }
  }
  return found;
}

// Reached only with chains not allowed, since chains alone can take up any n1. That leaves
// branched alone, tert alone, or both.
std::string leavesReason(const AllowedShapes& s, int n1) {
  const std::string start = "with these thorn kinds every thorn ends in ";
  if (!s.tert.allowed)
    return start + "two vertices of degree 1, so n1 must be even: here n1 = " + str(n1);
  if (!s.branched.allowed)
    return start + "three vertices of degree 1, so n1 must be a multiple of 3: here n1 = " + str(n1);
  // With both shapes, twos and threes add up to every number from 2 on, so for a positive n1 this
  // line speaks of n1 = 1.
  return start + "two or three vertices of degree 1, so n1 cannot be " + str(n1);
}

// Chains are again not allowed here, because a split into chains alone needs no vertex of degree 3
// or 4 inside a thorn. The stage before also passed, so with one shape n1 is a multiple of 2 or of
// 3 and the rounded-up divisions are exact: n1 = 6 needs three branched thorns or two tert thorns.
std::string ownVerticesReason(const AllowedShapes& s, int n1, int n3, int n4) {
  const std::string start = "with these thorn kinds every thorn holds a vertex of degree ";
  if (!s.tert.allowed)
    return start + "3 of its own besides its two vertices of degree 1, so n3 must be at least n1/2 = " +
           str((n1 + 1) / 2) + ": here n3 = " + str(n3);
  if (!s.branched.allowed)
    return start + "4 of its own besides its three vertices of degree 1, so n4 must be at least n1/3 = " +
           str((n1 + 2) / 3) + ": here n4 = " + str(n4);
  return start + "3 of its own (with two vertices of degree 1) or of degree 4 (with three), and n3 = " +
         str(n3) + ", n4 = " + str(n4) + " are too few for n1 = " + str(n1);
}

// fewest is the smallest need among the splits that passed the earlier stages, and it exceeds n2
// here. The bracket with details is dropped when neither chains nor branched thorns must hold a
// vertex of degree 2.
std::string degree2Reason(const AllowedShapes& s, int fewest, int n2) {
  std::vector<std::string> holds;
  if (s.chain.allowed && s.chain.degree2 > 0)
    holds.push_back("a chain thorn holds at least " + str(s.chain.degree2));
  if (s.branched.allowed && s.branched.degree2 > 0)
    holds.push_back("a branched thorn at least " + str(s.branched.degree2));
  const std::string why = holds.empty() ? "" : " (" + reasons::joined(holds, "and") + ")";
  return "with these thorn kinds the thorns alone hold at least " + str(fewest) +
         " vertices of degree 2" + why + ", but n2 = " + str(n2);
}

}  // namespace

// An empty result means the counts can be built. The tests run from the general to the particular,
// and later ones build on earlier ones, so their order matters. Both reasonFromRelations and
// reasonFromCounts end up here.
std::optional<std::string> whyCountsCannotBeBuilt(const ThornSet& thorns, int n1, int n2, int n3,
                                                  int n4) {
  // Twice the number of bonds is n1 + 2·n2 + 3·n3 + 4·n4; setting the bonds equal to the number of
  // vertices gives this relation, in which n2 cancels.
  if (n1 != n3 + 2 * n4)
    return "n1 must equal n3 + 2·n4, since one ring has as many bonds as atoms: here n1 = " +
           str(n1) + " and n3 + 2·n4 = " + str(n3 + 2 * n4);
  if (n2 + n3 + n4 < 3)
    return "a ring needs at least three ring vertices (n2 + n3 + n4 >= 3): here n2 + n3 + n4 = " +
           str(n2 + n3 + n4);
  // The relation above then makes n3 and n4 zero too, so n2 is at least 3 and forms the ring
  // whatever thorns are allowed.
  if (n1 == 0) return std::nullopt;  // a bare ring
  const AllowedShapes shapes = allowedShapes(thorns);
  if (!shapes.any())
    return "with no thorn kind allowed every skeleton is a bare ring, so n1, n3 and n4 must be 0";
  const ThornSplits splits = searchThornSplits(shapes, n1, n2, n3, n4);
  // The stages are asked in the order the search passes them, so the reason given is the first one
  // that stops every split.
  if (!splits.leavesFit) return leavesReason(shapes, n1);
  if (!splits.ownVerticesFit) return ownVerticesReason(shapes, n1, n3, n4);
  if (!splits.degree2Fit) return degree2Reason(shapes, splits.fewestThornDegree2, n2);
  if (!splits.ringFits)
    return "with these thorn kinds at most " + str(splits.mostRingVertices) +
           " vertices are left for the ring once the thorns have theirs, and a ring needs at "
           "least three";
  return std::nullopt;
}

namespace reasons {

namespace {

using Counts = std::array<int, 4>;

std::string countsText(const Counts& c) {
  return str(c[0]) + ", " + str(c[1]) + ", " + str(c[2]) + ", " + str(c[3]);
}

// "n = 10 and Zagreb M1 = 41"
std::string prescribedText(const Question& q) {
  std::vector<std::string> parts;
  if (q.verticesGiven()) parts.push_back("n = " + str(q.vertices()));
  if (q.m1Given()) parts.push_back("Zagreb M1 = " + str(q.m1()));
  if (q.modifiedM1Given()) parts.push_back("modified Zagreb M1 = " + modified144Text(q.modifiedM1In144ths()));
  return joined(parts, "and");
}

// A vertex index of counts n1 ... n4.
long long vertexIndexOf(VertexIndexKind kind, long long n1, long long n2, long long n3, long long n4) {
  // The modified index is kept in 144ths because 144 is divisible by 1, 4, 9 and 16: the weights
  // 144, 36, 16 and 9 are whole and comparisons are exact.
  return vertexIndexWeight(kind, 1) * n1 + vertexIndexWeight(kind, 2) * n2 +
         vertexIndexWeight(kind, 3) * n3 + vertexIndexWeight(kind, 4) * n4;
}

// With n1 = n3 + 2·n4:  n = n2 + 2·n3 + 3·n4,  M1 = 4·n2 + 10·n3 + 18·n4,
// modified M1 (in 144ths) = 36·n2 + 160·n3 + 297·n4.
long long verticesOf(long long n2, long long n3, long long n4) { return n2 + 2 * n3 + 3 * n4; }
// Takes n1 from the ring relation. For n2 = 3 and n3 = 1 it is 1, and M1 = 1 + 12 + 9 = 22, the
// same as 4·3 + 10·1.
long long zagrebOf(long long n2, long long n3, long long n4) {
  return vertexIndexOf(VertexIndexKind::ZagrebM1, n3 + 2 * n4, n2, n3, n4);
}
long long modifiedOf(long long n2, long long n3, long long n4) {
  return vertexIndexOf(VertexIndexKind::ModifiedM1, n3 + 2 * n4, n2, n3, n4);
}

// Every n1 ... n4 of one ring that gives the prescribed values (at least one
// of n, M1 and modified M1 is prescribed), in increasing n3, then n4.
std::vector<Counts> countsGiving(const Question& q) {
  // Runs over n3 and n4, solves one prescribed quantity for n2, and lets the other prescribed ones
  // accept or reject the result.
  std::vector<Counts> found;
  for (int n3 = 0; n3 <= limits::kMaxCount; ++n3)
    for (int n4 = 0; n4 <= limits::kMaxCount; ++n4) {
      long long n2 = 0;
      if (q.verticesGiven()) {
        // May come out negative, which the common test below drops. For n = 10 with n3 = n4 = 1 it
        // gives n2 = 5, and n1 is then 3.
        n2 = q.vertices() - 2LL * n3 - 3LL * n4;
      } else if (q.m1Given()) {
        const long long rest = q.m1() - 10LL * n3 - 18LL * n4;
        // n2 must be whole and not negative: M1 = 40 with n3 = n4 = 1 leaves 12 and n2 = 3, while
        // M1 = 42 leaves 14 and fits nothing.
        if (rest < 0 || rest % 4 != 0) continue;
        n2 = rest / 4;
      } else {
        const long long rest = q.modifiedM1In144ths() - 160LL * n3 - 297LL * n4;
        if (rest < 0 || rest % 36 != 0) continue;
        n2 = rest / 36;
      }
      if (n2 < 0) continue;
      if (q.verticesGiven() && verticesOf(n2, n3, n4) != q.vertices()) continue;
      if (q.m1Given() && zagrebOf(n2, n3, n4) != q.m1()) continue;
      if (q.modifiedM1Given() && modifiedOf(n2, n3, n4) != q.modifiedM1In144ths()) continue;
      found.push_back({n3 + 2 * n4, static_cast<int>(n2), n3, n4});
    }
  return found;
}

// Bounds that follow from the relations alone, before any count is tried.
std::optional<std::string> relationBound(const Question& q) {
  // The order decides which reason is shown, as the first failing bound wins. Each bound is tested
  // only when the quantities it uses are prescribed.
  if (q.verticesGiven() && q.vertices() < 3)
    return "a ring needs at least three vertices: here n = " + str(q.vertices());
  if (q.m1Given() && q.m1() % 2 != 0)
    return "Zagreb M1 of a one-ring skeleton is even (a sum of squared degrees has the parity of "
           "the degree sum, twice the number of bonds): here it is " + str(q.m1());
  if (q.m1Given() && q.verticesGiven() && q.m1() < 4 * q.vertices())
    return "Zagreb M1 = 4·n + 2·n3 + 6·n4 for one ring, so with n = " + str(q.vertices()) +
           " it is at least " + str(4 * q.vertices()) + ": here it is " + str(q.m1());
  // As n is at least 2·n3 + 3·n4, twice n covers 2·n3 + 6·n4. The limit is reached with n2 = n3 =
  // 0: three vertices of degree 4 and six of degree 1 give n = 9 and M1 = 54.
  if (q.m1Given() && q.verticesGiven() && q.m1() > 6 * q.vertices())
    return "Zagreb M1 = 4·n + 2·n3 + 6·n4 for one ring, and 2·n3 + 6·n4 is at most 2·n, so with n = " +
           str(q.vertices()) + " it is at most " + str(6 * q.vertices()) + ": here it is " + str(q.m1());
  // With n prescribed the bound 4·n already covers this, since n is at least 3; the test matters
  // when M1 comes without n.
  if (q.m1Given() && q.m1() < 12)
    return "Zagreb M1 of a one-ring skeleton is at least 12, that of the three-ring: here it is " +
           str(q.m1());
  if (q.modifiedM1Given() && q.verticesGiven() && q.modifiedM1In144ths() < 36 * q.vertices())
    return "modified Zagreb M1 = (36·n + 88·n3 + 189·n4)/144 for one ring, so with n = " + str(q.vertices()) +
           " it is at least " + modified144Text(36 * q.vertices()) + ": here it is " + modified144Text(q.modifiedM1In144ths());
  // Per vertex of n, a vertex of degree 4 adds 189/3 = 63 and one of degree 3 adds 88/2 = 44, so
  // 63 is the larger share and 36 + 63 = 99 the ceiling.
  if (q.modifiedM1Given() && q.verticesGiven() && q.modifiedM1In144ths() > 99 * q.vertices())
    return "modified Zagreb M1 = (36·n + 88·n3 + 189·n4)/144 for one ring, and 88·n3 + 189·n4 is at "
           "most 63·n, so with n = " + str(q.vertices()) + " it is at most " + modified144Text(99 * q.vertices()) +
           ": here it is " + modified144Text(q.modifiedM1In144ths());
  if (q.modifiedM1Given() && q.modifiedM1In144ths() < 108)
    return "modified Zagreb M1 of a one-ring skeleton is at least 0+108/144, that of the "
           "three-ring: here it is " + modified144Text(q.modifiedM1In144ths());
  // Taking 9·M1 = 36·n2 + 90·n3 + 162·n4 from the modified index removes n2 and leaves 70·n3 +
  // 135·n4, which cannot be negative.
  if (q.modifiedM1Given() && q.m1Given() && q.modifiedM1In144ths() < 9 * q.m1())
    return "modified Zagreb M1 = (9·M1 + 70·n3 + 135·n4)/144 for one ring, so with M1 = " +
           str(q.m1()) + " it is at least " + modified144Text(9 * q.m1()) + ": here it is " +
           modified144Text(q.modifiedM1In144ths());
  return std::nullopt;
}

// For questions without prescribed counts: bounds first, then the counts that fit the values, then
// those with enough ring vertices, and last the thorn kinds.
std::string reasonFromRelations(const Question& q) {
  if (!q.verticesGiven() && !q.m1Given() && !q.modifiedM1Given())
    return "nothing is prescribed, and every skeleton of one ring qualifies";
  if (auto bound = relationBound(q)) return *bound;
  const std::string given = prescribedText(q);
  const std::vector<Counts> fitting = countsGiving(q);
  if (fitting.empty()) return "no whole numbers n1 … n4 with n1 = n3 + 2·n4 give " + given;
  // Vertices of degree 1 cannot lie in the ring, so c[0] is left out of the sum.
  std::vector<Counts> withRing;
  for (const Counts& c : fitting)
    if (c[1] + c[2] + c[3] >= 3) withRing.push_back(c);
  if (withRing.empty())
    return "a ring needs at least three ring vertices (n2 + n3 + n4 >= 3), and the counts that give " +
           given + " have fewer" + (fitting.size() > 1 ? ", for example n1 … n4 = " : ": n1 … n4 = ") +
           countsText(fitting.front());
  const auto reasonFor = [&](const Counts& c) {
    return whyCountsCannotBeBuilt(q.thorns, c[0], c[1], c[2], c[3]);
  };
  // Should some fitting counts be buildable after all, say no more than the verdict.
  if (std::any_of(withRing.begin(), withRing.end(), [&](const Counts& c) { return !reasonFor(c); }))
    return "no skeleton of one ring with these thorn kinds has " + given;
  // Each set of counts left has a reason at this point, so dereferencing reasonFor(first) below
  // holds. The first set is the one with the smallest n3, then the smallest n4.
  const Counts& first = withRing.front();
  if (withRing.size() == 1)
    return "the only counts that give " + given + " with at least three ring vertices are n1 … n4 = " +
           countsText(first) + ", and " + *reasonFor(first);
  return "none of the " + str(static_cast<long long>(withRing.size())) +
         " sets of counts n1 … n4 that give " + given +
         " with at least three ring vertices can be built; for n1 … n4 = " + countsText(first) + ": " +
         *reasonFor(first);
}

// With counts prescribed nothing has to be searched for. The other prescribed values are first
// compared with what the counts give, and only counts that agree with them are tested against the
// ring and the thorns.
std::string reasonFromCounts(const Question& q) {
  const long long n1 = q.n1, n2 = q.n2, n3 = q.n3, n4 = q.n4;
  if (q.verticesGiven() && n1 + n2 + n3 + n4 != q.vertices())
    return "n1 … n4 must add up to the number of vertices: " + str(n1) + " + " + str(n2) + " + " +
           str(n3) + " + " + str(n4) + " = " + str(n1 + n2 + n3 + n4) + ", not " + str(q.vertices());
  const long long zagreb = vertexIndexOf(VertexIndexKind::ZagrebM1, n1, n2, n3, n4);
  if (q.m1Given() && zagreb != q.m1())
    return "Zagreb M1 of these counts is n1 + 4·n2 + 9·n3 + 16·n4 = " + str(zagreb) + ", not " +
           str(q.m1());
  const long long modified = vertexIndexOf(VertexIndexKind::ModifiedM1, n1, n2, n3, n4);
  if (q.modifiedM1Given() && modified != q.modifiedM1In144ths())
    return "modified Zagreb M1 of these counts is (144·n1 + 36·n2 + 16·n3 + 9·n4)/144 = " +
           modified144Text(static_cast<int>(modified)) + ", not " + modified144Text(q.modifiedM1In144ths());
  if (auto why = whyCountsCannotBeBuilt(q.thorns, q.n1, q.n2, q.n3, q.n4)) return *why;
  // Reached when the counts pass every test above, so no particular reason can be named.
  return "no skeleton of one ring with these thorn kinds has these counts";
}

// std::to_string is overloaded; this wrapper has the exact signature of the text parameter below.
std::string wholeText(int value) { return std::to_string(value); }

// Each prescribed quantity alone, the others kept: its nearest values that answer yes.
void offerNearestQuantities(const Question& q, WhyNot& why) {
  using Field = std::int16_t Question::*;
  // Binds the parts common to each quantity: the search runs from 0 to high, and the setter
  // changes that one field in a copy of the question.
  const auto nearestOf = [&](Field field, int high, const std::string& label, std::string (*text)(int)) {
    offerNearestValues(
        q, q.*field, 0, high, [field](Question& near, int v) { near.*field = static_cast<std::int16_t>(v); },
        label + " = ", text, why);
  };
  // Each count is varied alone, so a suggestion here never trades one count against another.
  if (q.degreeCountsGiven()) {
    const std::array<std::pair<Field, const char*>, 4> counts = {
        {{&Question::n1, "n1"}, {&Question::n2, "n2"}, {&Question::n3, "n3"}, {&Question::n4, "n4"}}};
    for (const auto& [field, name] : counts) nearestOf(field, limits::kMaxCount, name, wholeText);
  }
  if (q.verticesGiven()) nearestOf(&Question::n, limits::kMaxVertices, "n", wholeText);
  if (q.m1Given()) nearestOf(&Question::izg, limits::kMaxZagreb, "Zagreb M1", wholeText);
  // The field holds 144ths, so the label needs its own text function; the lambda captures nothing
  // and can therefore be passed as a plain function pointer.
  if (q.modifiedM1Given())
    nearestOf(&Question::imod, limits::kMaxVertexModified144, "modified Zagreb M1",
              [](int v) { return modified144Text(v); });
}

}  // namespace

// Gives one reason, then the nearest quantities, then the hint about one more thorn kind. Unknown
// flags return early, before any suggestion is sought.
WhyNot whyNotVertexDegree(const Question& q) {
  WhyNot why;
  // Without counts the search knows only the flags 0 and 1 of the other three.
  const bool flagsKnown = [&] {
    for (std::int16_t flag : {q.xn, q.xzg, q.xmod})
      if (flag != 0 && flag != 1) return false;
    return true;
  }();
  // Prescribed counts make the question go through reasonFromCounts, so the flags are held to 0
  // and 1 only without them.
  if (!q.degreeCountsGiven() && !flagsKnown) {
    why.reasons.push_back("a prescribed-flag other than 0 or 1 prescribes nothing the search knows");
    return why;
  }
  why.reasons.push_back(q.degreeCountsGiven() ? reasonFromCounts(q) : reasonFromRelations(q));
  offerNearestQuantities(q, why);
  tryOneMoreThornKind(q, why, ThornHint::OnlyWhenOneHelps);
  return why;
}

}  // namespace reasons

}  // namespace thornring
