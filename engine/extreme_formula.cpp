/*
 * Finds formulas in the size v for the least and greatest value of a degree-based index by exact
 * rational fitting over a range of sizes. extremeFormulas tables both ends, has ShapeChooser pick
 * a molecule at each size, and hands each series to fit, which tries starts, periods and degrees
 * until fitFrom accepts one. The coefficient of each radical is fitted on its own, as one
 * polynomial for each residue of v modulo the period. A formula found matches every tabled size
 * from its start on, which does not prove it for larger ones. formulaText and linearText turn the
 * results into words.
 */
#include "engine/extreme_formula.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <tuple>

#include "core/limits.h"
#include "count/index_counts.h"
#include "engine/dispatch.h"
#include "engine/example.h"
#include "engine/index/questions.h"
#include "engine/index_values.h"
#include "molecule/thorns.h"

namespace thornring {

namespace {

using Polynomial = std::vector<Rational>;  // c0, c1, …: Σ c_k · v^k

// Carries v^k along instead of recomputing it. The empty polynomial gives 0; {1, 0, 2} at v = 3
// gives 1 + 0 + 18 = 19.
Rational evaluate(const Polynomial& p, int v) {
  Rational sum = 0, power = 1;
  for (const Rational& c : p) {
    sum += c * power;
    power *= v;
  }
  return sum;
}

// The polynomial of degree below xs.size() through the points (xs[i], ys[i]), xs distinct.
Polynomial interpolate(const std::vector<int>& xs, const std::vector<Rational>& ys) {
  // Solves for the coefficients by Gauss-Jordan elimination: row i holds the powers of xs[i], then
  // ys[i] in the last column. The arithmetic is exact, so comparing with zero is reliable.
  const std::size_t n = xs.size();
  std::vector<std::vector<Rational>> rows(n, std::vector<Rational>(n + 1));
  for (std::size_t i = 0; i < n; ++i) {
    Rational power = 1;
    for (std::size_t j = 0; j < n; ++j) {
      rows[i][j] = power;
      power *= xs[i];
    }
    rows[i][n] = ys[i];
  }
  for (std::size_t c = 0; c < n; ++c) {
    // Distinct xs make the matrix invertible, so a row with a nonzero entry in column c is found;
    // a repeated x would leave the search at rows.end().
    const std::size_t pivot = static_cast<std::size_t>(
        std::find_if(rows.begin() + static_cast<long>(c), rows.end(), [c](const auto& row) { return row[c] != 0; }) -
        rows.begin());
    std::swap(rows[c], rows[pivot]);
    const Rational lead = rows[c][c];
    for (Rational& x : rows[c]) x /= lead;
    for (std::size_t r = 0; r < n; ++r) {
      if (r == c || rows[r][c] == 0) continue;
      const Rational factor = rows[r][c];
      // Starting at column c suffices, because the pivot row is already zero to the left of it.
      for (std::size_t j = c; j <= n; ++j) rows[r][j] -= factor * rows[c][j];
    }
  }
  // Zero leading coefficients are trimmed, so points that are all zero give an empty polynomial,
  // which fitFrom takes as a radical that does not occur. Points (3, 5) and (4, 5) give just {5}.
  Polynomial out;
  for (std::size_t i = 0; i < n; ++i) out.push_back(rows[i][n]);
  while (!out.empty() && out.back() == 0) out.pop_back();
  return out;
}

// A radical missing from the sum counts as coefficient 0, so sizes where it vanishes still take
// part in the fit.
Rational coefficientOf(const RadicalSum& value, const Radical& radical) {
  const auto term = value.terms().find(radical);
  return term == value.terms().end() ? Rational(0) : term->second;
}

// One end's extremes over consecutive sizes, each with a checked molecule.
struct Series {
  // Parallel vectors: entry i of each belongs to the same size, and sizes increase.
  std::vector<int> sizes;
  std::vector<RadicalSum> values;
  std::vector<Molecule> examples;
};

// The sizes of one residue from a place in the series on.
std::vector<std::size_t> residueMembers(const Series& s, std::size_t start, int period, int residue) {
  // The start is a position in the series, not a size, and so are the members returned.
  std::vector<std::size_t> members;
  for (std::size_t i = start; i < s.sizes.size(); ++i)
    if (s.sizes[i] % period == residue) members.push_back(i);
  return members;
}

// ------------------------------------------------------------ shapes

// A molecule's ring length and its thorns of each kind.
struct Shape {
  int ring = 0;
  std::array<int, kThornKinds> thorns{};
};

Shape shapeOf(const Molecule& molecule) {
  Shape shape;
  shape.ring = molecule.ringSize();
  // Slot value 0 is an empty place; kinds are numbered from 1, hence the shift down by one.
  for (const RingVertex& vertex : molecule.ring())
    for (int slot = 0; slot < 2; ++slot)
      if (vertex.thorn(slot) != 0) ++shape.thorns[static_cast<std::size_t>(vertex.thorn(slot) - 1)];
  return shape;
}

// a·v + b through every (v, y), when one line goes through them all.
std::optional<std::pair<Rational, Rational>> line(const std::vector<int>& vs, const std::vector<int>& ys) {
  // The first two points fix the line and the loop tests them all; a single point gives a
  // constant. Sizes 3, 5, 7 with counts 3, 4, 5 give a = 1/2 and b = 3/2.
  if (vs.empty()) return std::nullopt;
  Rational a = 0;
  if (vs.size() > 1) a = Rational(ys[1] - ys[0], vs[1] - vs[0]);
  const Rational b = ys[0] - a * vs[0];
  for (std::size_t i = 0; i < vs.size(); ++i)
    if (a * vs[i] + b != ys[i]) return std::nullopt;
  return std::make_pair(a, b);
}

std::string countedThorns(const Rational& a, const Rational& b, const ThornKind& kind) {
  const std::string word(kind.word);
  if (a == 0 && b == 1) return "one " + word;
  return linearText(a, b) + " " + word + "s";
}

std::string shapeText(const std::vector<std::pair<Rational, Rational>>& ring,
                      const std::vector<std::pair<Rational, Rational>>& thorns) {
  std::string text = "ring of " + linearText(ring[0].first, ring[0].second);
  std::string with;
  for (std::size_t k = 0; k < thorns.size(); ++k) {
    // A kind absent at all these sizes is left out of the text.
    if (thorns[k].first == 0 && thorns[k].second == 0) continue;
    with += (with.empty() ? "" : ", ") + countedThorns(thorns[k].first, thorns[k].second, kThornCatalogue[k]);
  }
  return with.empty() ? text : text + " with " + with;
}

// The shape as a pattern in v over the sizes given, or the last one's.
std::string residueShape(const Series& s, const std::vector<std::size_t>& members) {
  std::vector<int> vs, rings;
  std::vector<std::vector<int>> thorns(kThornKinds);
  for (const std::size_t i : members) {
    const Shape shape = shapeOf(s.examples[i]);
    vs.push_back(s.sizes[i]);
    rings.push_back(shape.ring);
    for (int k = 0; k < kThornKinds; ++k) thorns[static_cast<std::size_t>(k)].push_back(shape.thorns[static_cast<std::size_t>(k)]);
  }
  // A failed line adds no entry, so thornLines would no longer match the catalogue's order; both
  // lists are used just when every line was found.
  std::vector<std::pair<Rational, Rational>> ringLine, thornLines;
  bool pattern = true;
  if (const auto l = line(vs, rings)) ringLine.push_back(*l);
  else pattern = false;
  for (const std::vector<int>& counts : thorns) {
    if (const auto l = line(vs, counts)) thornLines.push_back(*l);
    else pattern = false;
  }
  if (pattern) return shapeText(ringLine, thornLines);
  // No one pattern: the shape of the molecule at the largest size, as numbers.
  const Shape last = shapeOf(s.examples[members.back()]);
  // Slope 0 with the count as constant lets shapeText print plain numbers.
  std::vector<std::pair<Rational, Rational>> lastThorns;
  for (const int count : last.thorns) lastThorns.emplace_back(0, count);
  return "no one pattern; at v = " + std::to_string(vs.back()) + ": " +
         shapeText({{Rational(0), Rational(last.ring)}}, lastThorns);
}

// ------------------------------------------------------------ fitting

std::optional<ExtremeFormula> fitFrom(const Series& s, const std::vector<Radical>& radicals, std::size_t start,
                                      int period, int degree) {
  ExtremeFormula out;
  out.found = true;
  out.period = period;
  out.degree = degree;
  out.from = s.sizes[start];
  out.to = s.sizes.back();
  // A polynomial of this degree is fixed by degree + 1 points. With degree 1 and period 2, each
  // parity needs 2 + 2 = 4 sizes, so at least 8 consecutive ones.
  const std::size_t fitted = static_cast<std::size_t>(degree) + 1;
  for (int residue = 0; residue < period; ++residue) {
    const std::vector<std::size_t> members = residueMembers(s, start, period, residue);
    // Two sizes at least checked beyond those fitted on.
    if (members.size() < fitted + 2) return std::nullopt;
    ResidueFormula formula;
    formula.residue = residue;
    for (const Radical& radical : radicals) {
      std::vector<int> xs;
      std::vector<Rational> ys;
      for (std::size_t k = 0; k < fitted; ++k) {
        xs.push_back(s.sizes[members[k]]);
        ys.push_back(coefficientOf(s.values[members[k]], radical));
      }
      const Polynomial p = interpolate(xs, ys);
      // The sizes not used for fitting are the test: one exact mismatch in one radical rejects the
      // whole combination of start, period and degree.
      for (std::size_t k = fitted; k < members.size(); ++k)
        if (evaluate(p, s.sizes[members[k]]) != coefficientOf(s.values[members[k]], radical)) return std::nullopt;
      if (!p.empty()) formula.terms.emplace_back(radical, p);
    }
    // The largest size any residue was fitted on; every later size served purely as a check.
    out.fittedTo = std::max(out.fittedTo, s.sizes[members[fitted - 1]]);
    out.residues.push_back(std::move(formula));
  }
  // Shapes are worked out after all residues have passed, so rejected attempts do not pay for
  // them.
  for (ResidueFormula& formula : out.residues)
    formula.shape = residueShape(s, residueMembers(s, start, period, formula.residue));
  return out;
}

ExtremeFormula fit(const Series& s) {
  // Radicals are gathered over all sizes, since one that appears at some sizes alone must be
  // matched as zero at the others.
  std::set<Radical> radicals;
  for (const RadicalSum& value : s.values)
    for (const auto& [radical, c] : value.terms()) radicals.insert(radical);
  const std::vector<Radical> basis(radicals.begin(), radicals.end());
  // The order of the loops sets the preference: the earliest start first, then the shortest
  // period, then the lowest degree. A longer period from an earlier size therefore beats a simpler
  // formula that starts later.
  for (std::size_t start = 0; start < s.sizes.size(); ++start)
    for (int period = 1; period <= kMostFormulaPeriod; ++period)
      for (int degree = 0; degree <= kMostFormulaDegree; ++degree)
        if (std::optional<ExtremeFormula> found = fitFrom(s, basis, start, period, degree)) return std::move(*found);
  ExtremeFormula none;
  if (!s.sizes.empty()) {
    none.from = s.sizes.front();
    none.to = s.sizes.back();
  }
  return none;
}

// "3v²/2", "v", "5/2": |c| · v^power, without its sign.
std::string monomialText(const Rational& c, std::size_t power) {
  // The table ends at v³, so power must be at most 3.
  static const char* const kPowers[] = {"", "v", "v²", "v³"};
  const BigInt top = boost::multiprecision::abs(numerator(c)), bottom = denominator(c);
  // A factor 1 is dropped before a power of v but kept for a constant: 1/2 gives "v/2" at power 1
  // and "1/2" at power 0.
  std::string text = power == 0 || top != 1 ? top.str() : "";
  text += kPowers[power];
  return bottom == 1 ? text : text + "/" + bottom.str();
}

// The terms, highest power first, each with its sign.
std::vector<std::pair<bool, std::string>> polynomialTerms(const Polynomial& p) {
  std::vector<std::pair<bool, std::string>> terms;
  for (std::size_t k = p.size(); k-- > 0;)
    if (p[k] != 0) terms.emplace_back(p[k] < 0, monomialText(p[k], k));
  return terms;
}

// The first term carries a bare minus or nothing; later ones get a spaced sign. The flag true
// means negative.
std::string joined(const std::vector<std::pair<bool, std::string>>& terms) {
  std::string text;
  for (const auto& [negative, term] : terms) text += (text.empty() ? (negative ? "−" : "") : (negative ? " − " : " + ")) + term;
  return text;
}

}  // namespace

// Valid for sizes whose remainder modulo the period is this formula's residue; v itself is not
// checked.
RadicalSum ResidueFormula::at(int v) const {
  RadicalSum sum;
  for (const auto& [radical, p] : terms) sum += RadicalSum::term(radical, evaluate(p, v));
  return sum;
}

namespace {

// Among the molecules at an extreme, those whose bond counts come first in
// the order m11, m12, … (greatest first): one vector a size, so that the
// shapes of consecutive sizes can follow one pattern. The extreme's own
// example where that molecule's value is not the extreme (never expected).
class ShapeChooser {
 public:
  ShapeChooser(const DegreeIndex& index, const ThornSet& thorns)
      : index_(index), thorns_(thorns), letters_(edgeCountLetters(thornMaskOf(thorns))) {}

  // Recomputes the optimum with tie-breaking: the index decides first, then the bond counts one
  // after another.
  Molecule chosen(Extreme extreme, const ExtremeEnd& end, int vertices) const {
    std::vector<std::array<RadicalSum, kEdgeTypes>> levels(1);
    // greatestBonds maximises, so the weights are negated for the least end. A type without a
    // weight keeps coefficient zero.
    for (int t = 0; t < kEdgeTypes; ++t)
      if (const auto& w = index_.weights[static_cast<std::size_t>(t)])
        levels[0][static_cast<std::size_t>(t)] = extreme == Extreme::Least ? *w * Rational(-1) : *w;
    // One further level for each bond type, with weight 1 on that type alone, settles ties in the
    // index by that count.
    for (int t = 0; t < kEdgeTypes; ++t) {
      std::array<RadicalSum, kEdgeTypes> unit{};
      unit[static_cast<std::size_t>(t)] = RadicalSum(1);
      levels.push_back(unit);
    }
    const std::optional<EdgeCounts> edges = greatestBonds(letters_, LinearObjective(levels), vertices);
    if (!edges) return end.example;
    const std::optional<Molecule> molecule = answer(edgeTypesQuestion(thorns_, *edges)).example;
    // The value is recomputed from the molecule built, so a choice that misses the extreme falls
    // back to the example already at hand.
    if (!molecule || indexValue(index_, molecule->invariants()) != end.value) return end.example;
    return *molecule;
  }

 private:
  // Held by reference, so the index must outlive the chooser.
  const DegreeIndex& index_;
  ThornSet thorns_;
  IndexLetters letters_;
};

}  // namespace

ExtremeFormulas extremeFormulas(const DegreeIndex& index, const ThornSet& thorns, int fewest, int most) {
  ExtremeFormulas out;
  // The range is clamped to the tabled sizes, and the clamped bounds are reported so a caller can
  // see what was covered.
  out.fewest = std::max(fewest, limits::kFewestVertices);
  out.most = std::min(most, limits::kMostTabledVertices);
  Series least, greatest;
  const ShapeChooser shapes(index, thorns);
  for (const ExtremesRow& row : indexExtremes(index, thorns, out.fewest, out.most)) {
    if (!row.least || !row.greatest) throw std::logic_error("a size with no molecule, though a bare ring has every size");
    // Both ends go through the same steps; the pointers let the loop append to the right series.
    for (auto [series, end, extreme] : {std::tuple{&least, &*row.least, Extreme::Least},
                                        std::tuple{&greatest, &*row.greatest, Extreme::Greatest}}) {
      series->sizes.push_back(row.vertices);
      series->values.push_back(end->value);
      series->examples.push_back(shapes.chosen(extreme, *end, row.vertices));
    }
  }
  out.least = fit(least);
  out.greatest = fit(greatest);
  return out;
}

// Terms follow the order of the formula's radicals. The rational part is spliced in as separate
// terms, while any other radical gets its whole polynomial as one factor.
std::string formulaText(const ResidueFormula& formula) {
  std::vector<std::pair<bool, std::string>> terms;
  for (const auto& [radical, p] : formula.terms) {
    const std::vector<std::pair<bool, std::string>> own = polynomialTerms(p);
    if (radical.isOne()) {
      terms.insert(terms.end(), own.begin(), own.end());
    } else if (own.size() == 1 && own[0].second.find('/') == std::string::npos) {
      const std::string& m = own[0].second;
      // A coefficient of ±1 leaves just the radical with its sign; a fraction takes the next
      // branch, where parentheses keep its denominator off the radical.
      terms.emplace_back(own[0].first, (m == "1" ? "" : m + "·") + radical.text());
    } else if (own.size() == 1) {
      terms.emplace_back(own[0].first, "(" + own[0].second + ")·" + radical.text());
    } else {
      // The sign goes inside the parentheses.
      terms.emplace_back(false, "(" + joined(own) + ")·" + radical.text());
    }
  }
  return terms.empty() ? "0" : joined(terms);
}

// Puts a·v + b over one denominator: a = 1/2 and b = −3/2 give common 2, n = 1, m = −3, hence "(v
// − 3)/2". A single term needs no parentheses, as in "v/2".
std::string linearText(const Rational& a, const Rational& b) {
  const BigInt common = boost::multiprecision::lcm(denominator(a), denominator(b));
  const Rational n = a * common, m = b * common;
  std::vector<std::pair<bool, std::string>> terms;
  if (n != 0) terms.emplace_back(n < 0, monomialText(n, 1));
  // The constant is kept when both parts are zero, so the text is "0" and not empty.
  if (m != 0 || n == 0) terms.emplace_back(m < 0, monomialText(m, 0));
  const std::string text = joined(terms);
  if (common == 1) return text;
  return (terms.size() == 1 ? text : "(" + text + ")") + "/" + common.str();
}

}  // namespace thornring
