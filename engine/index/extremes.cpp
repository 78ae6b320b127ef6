// The least and greatest value at each size, with how many molecules take
// each and one of them checked; every molecule taking one.
#include <algorithm>
#include <stdexcept>

#include "core/exact_work.h"
#include "engine/index/parts.h"

namespace thornring {

using namespace index_parts;

// Reads the least and greatest coded values from the tables kept for an index and thorn set, then
// turns each into an exact question whose range has that value at both ends. indexExtremes()
// searches for one molecule per end, while extremeSource() passes the question to moleculeSource()
// to list them.
std::vector<ExtremesRow> indexExtremes(const DegreeIndex& index, const ThornSet& thorns, int fewest, int most) {
  requireWeights({{index, {}}});
  ExactWorkScope allowance;
  const unsigned mask = thornMaskOf(thorns);
  const auto tables = tablesFor(index, mask);
  const IndexExtremes& extremes = tables->extremes();
  std::vector<ExtremesRow> rows;
  // Sizes outside the tabled range get no row, whereas a tabled size without molecules gets a row
  // with both ends empty.
  for (int v = std::max(fewest, kFewest); v <= std::min(most, kMost); ++v) {
    ExtremesRow row;
    row.vertices = v;
    for (const Extreme extreme : {Extreme::Least, Extreme::Greatest}) {
      const ExtremeValue& at = extremes.at(extreme, v);
      if (!at.exists) continue;
      const RadicalSum value = tables->letters.coding.decoded(at.value);
      IndexQuestion exactly{v, v, thorns, {{index, {value, value}}}};
      Prepared prepared = prepare(exactly.conditions, mask);
      // Each end starts with a fresh budget, so a costly search cannot starve the next.
      SearchBudget budget;
      const IndexFind found = search(prepared, v, SearchGoal::MeetAll, budget);
      // The table says this value is attained, so even a search that gave up counts as an error.
      if (found.status != IndexFind::Status::Found)
        throw std::logic_error("no molecule found at an extreme value");
      (extreme == Extreme::Least ? row.least : row.greatest) = ExtremeEnd{value, at.molecules, checked(found.word, exactly)};
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::unique_ptr<MoleculeSource> extremeSource(const DegreeIndex& index, const ThornSet& thorns, int vertices,
                                              Extreme extreme) {
  requireWeights({{index, {}}});
  if (vertices < kFewest || vertices > kMost) return std::make_unique<RefusedSource>("");
  const auto tables = tablesFor(index, thornMaskOf(thorns));
  const ExtremeValue& at = tables->extremes().at(extreme, vertices);
  IndexQuestion exactly{vertices, vertices, thorns, {}};
  // The substitute condition wants a bond sum of 0, which no ring of kFewest or more vertices has.
  if (!at.exists) {
    // No molecule of that size: an empty list.
    exactly.conditions = {{bondIndex(), {RadicalSum(0), RadicalSum(0)}}};
  } else {
    const RadicalSum value = tables->letters.coding.decoded(at.value);
    exactly.conditions = {{index, {value, value}}};
  }
  return moleculeSource(exactly);
}

}  // namespace thornring
