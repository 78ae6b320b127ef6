#pragma once
// What the parts of the index engine share: the tables kept for one index
// and thorn set, the conditions as the search takes them, the search with
// its budget, and the words for a condition. Not for use outside engine/index.

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/limits.h"
#include "core/work_clock.h"
#include "count/index_counts.h"
#include "count/index_search.h"
#include "count/index_spectrum.h"
#include "count/question_count.h"
#include "engine/index/questions.h"
#include "engine/index_values.h"

namespace thornring::index_parts {

inline constexpr int kFewest = limits::kFewestVertices, kMost = limits::kMostTabledVertices;


// What questions about one index and one thorn set share: the letters and
// the finishing bounds at once, the rest when first needed.
struct IndexTables {
  IndexTables(const DegreeIndex& index, unsigned mask) : letters(indexLetters(index, mask)), finishes(letters, kMost) {}

  const IndexCompletions& completions() {
    std::call_once(completionsMade, [this] {
      completionTable = std::make_unique<IndexCompletions>(finishes.letters(), kCompletionCarbons, kCompletionEntries);
    });
    return *completionTable;
  }
  const IndexExtremes& extremes() {
    std::call_once(extremesMade, [this] { extremeTable = std::make_unique<IndexExtremes>(letters, kMost); });
    return *extremeTable;
  }
  // Counts up to `vertices`, kept while no larger size is asked.
  std::shared_ptr<const IndexValueCounts> counts(int vertices) {
    std::lock_guard guard(countsLock);
    if (!countTable || countTable->mostVertices() < vertices)
      countTable = std::make_shared<const IndexValueCounts>(letters, vertices);
    return countTable;
  }

  IndexLetters letters;
  IndexFinishes finishes;
  std::once_flag completionsMade, extremesMade;
  std::unique_ptr<IndexCompletions> completionTable;
  std::unique_ptr<IndexExtremes> extremeTable;
  std::mutex countsLock;
  std::shared_ptr<const IndexValueCounts> countTable;
};

// The tables of an index for a thorn set (its mask), made once and kept
// for the few asked last.
std::shared_ptr<IndexTables> tablesFor(const DegreeIndex& index, unsigned mask);

// Σ over the bonds of 1: every molecule has as many bonds as vertices.
DegreeIndex bondIndex();

// "a Sombor index from 30 to 32", "n4 = 1", "m22 at least 3".
std::string conditionText(const ValueCondition& c);
// "12 vertices", "12 … 14 vertices".
std::string verticesText(const IndexQuestion& q);

// The conditions as the search takes them, each index's tables kept alive.
struct Prepared {
  std::vector<std::shared_ptr<IndexTables>> tables;
  std::vector<IndexCondition> conditions;
};

Prepared prepare(const std::vector<ValueCondition>& conditions, unsigned mask);

// With no condition, every molecule of the sizes asked answers.
std::vector<ValueCondition> conditionsOf(const IndexQuestion& q);

// The sizes of the question's range at which every condition could be met
// on its own (and the vertices its exact counts add up to): the searches
// and counts need look at no other.
std::vector<int> sizesOf(const IndexQuestion& q, const std::vector<ValueCondition>& conditions, const Prepared& prepared);

// InputError for more conditions than a question takes, or for an index
// with no weight for a bond the class has.
void requireWeights(const std::vector<ValueCondition>& conditions);
// A question made from the window's question is answerable as it stands;
// any other is checked.
void requireAnswerable(const IndexQuestion& question);

// The work one question's searches share, in partial words followed and in
// processor time: the verdict's searches at every size together, and apart
// from them those for the reasons of a no. About a second each.
struct SearchBudget {
  std::size_t left = kIndexSearchBudget;
  double deadline = threadSeconds() + kIndexSearchSeconds;

  IndexFind spent(IndexFind found) {
    left -= std::min(left, found.work);
    return found;
  }
};

// A quick search without the table of finishes; a thorough one with it,
// with what is left of the budget; the quick one, then the thorough one
// when the quick one gave up.
IndexFind quickSearch(const Prepared& prepared, int vertices, SearchGoal goal, SearchBudget& budget);
IndexFind thoroughSearch(const Prepared& prepared, int vertices, SearchGoal goal, SearchBudget& budget);
IndexFind search(const Prepared& prepared, int vertices, SearchGoal goal, SearchBudget& budget);

// The molecule of a word found, canonical, checked against the question
// from its own graph (a logic_error if it does not answer it).
Molecule checked(const std::vector<RingVertex>& word, const IndexQuestion& question);

// A refusal as a sentence of its own.
std::string sentence(std::string text);

class RefusedSource : public MoleculeSource {
 public:
  explicit RefusedSource(std::string why) { refusal_ = std::move(why); }
  std::optional<Molecule> next() override { return std::nullopt; }
};

}  // namespace thornring::index_parts
