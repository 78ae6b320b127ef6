#pragma once
// The least and the greatest value of a degree-based index as closed forms
// in the number of vertices v: for each residue of v modulo a period, a
// polynomial in v (one per radical of the values, so a square-root index
// keeps exact radical coefficients). Each polynomial is fitted on the first
// sizes of its residue and checked at every other size asked; nothing is
// claimed beyond the sizes checked.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/question.h"
#include "core/radical.h"
#include "count/index_extremes.h"
#include "molecule/degree_index.h"

namespace thornring {

inline constexpr int kMostFormulaPeriod = 12;
inline constexpr int kMostFormulaDegree = 3;

// Σ radical · (c0 + c1·v + c2·v² + c3·v³) over the value's radicals.
struct ResidueFormula {
  int residue = 0;  // v ≡ residue (mod period)
  std::vector<std::pair<Radical, std::vector<Rational>>> terms;
  // The extremal molecules' shape over these sizes: "ring of v − 4 with one
  // tert-butyl", or the shape at the largest size when it follows no pattern.
  std::string shape;

  RadicalSum at(int v) const;
};

struct ExtremeFormula {
  bool found = false;
  int period = 0, degree = 0;
  // Fitted on from … fittedTo, checked at every size from … to; the sizes
  // asked below `from` follow no formula of these bounds that holds above.
  int from = 0, fittedTo = 0, to = 0;
  std::vector<ResidueFormula> residues;  // one per residue 0 … period − 1
};

struct ExtremeFormulas {
  int fewest = 0, most = 0;  // the sizes asked
  ExtremeFormula least, greatest;
};

// The formulas over fewest … most (3 … 101): the smallest start from which a
// formula of period <= 12 and degree <= 3 fits every size, then the smallest
// period, then the smallest degree; each residue keeps at least two sizes
// beyond the degree + 1 it is fitted on. Throws InputError as
// indexExtremes() does.
ExtremeFormulas extremeFormulas(const DegreeIndex& index, const ThornSet& thorns, int fewest, int most);

// "3v²/2 − v + 4 + (v − 2)·√2"; "0" for nothing.
std::string formulaText(const ResidueFormula& formula);

// "v − 4", "(v − 3)/2", "5": a·v + b.
std::string linearText(const Rational& a, const Rational& b);

}  // namespace thornring
