#pragma once
// Questions about any degree-based index (molecule/degree_index.h), beside
// the window's own questions: is there a molecule whose values lie in
// ranges, how many and which are there, and which are the least and
// greatest values at each size. The same front door for every front end:
// the command line, the window and the Python module.
//
// Every molecule handed out has been checked against the question from its
// own graph. A count is exact or refused in words; a search that cannot
// decide within its budget says so instead of guessing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/question.h"
#include "count/big_count.h"
#include "count/index_extremes.h"
#include "count/question_count.h"
#include "molecule/degree_index.h"
#include "molecule/distance_index.h"
#include "molecule/molecule.h"

namespace thornring {

// low <= value <= high; an end left out is open.
struct ValueRange {
  std::optional<RadicalSum> low, high;

  bool contains(const RadicalSum& value) const;
};

// One index's value in a range.
struct ValueCondition {
  DegreeIndex index;
  ValueRange range;
};

// A distance-based index's value in a range: low <= value <= high, an end
// left out open.
struct DistanceCondition {
  const DistanceIndex* index = nullptr;  // an entry of distanceIndices()
  std::optional<SquareRootSum> low, high;

  bool contains(const SquareRootSum& value) const;
};

// Conditions one question may join: each is searched along with all the
// others, and a no is explained by sets of them.
inline constexpr std::size_t kMostConditions = 32;

// Is there a molecule with fewestVertices … mostVertices vertices, only the
// allowed thorn kinds (flag 1), and every condition met? One condition is the
// range question; several, a joint question.
struct IndexQuestion {
  int fewestVertices = 0, mostVertices = 0;
  ThornSet thorns;
  std::vector<ValueCondition> conditions;
  std::vector<DistanceCondition> distanceConditions = {};
};

// A value attainable beside the range asked, with a molecule taking it.
struct NearestValue {
  DegreeIndex index;  // of the condition it is near
  bool below = true;  // below the range, else above it
  RadicalSum value;
  Molecule molecule;
};

// The same for a distance-based index.
struct DistanceNearest {
  const DistanceIndex* index = nullptr;
  bool below = true;
  SquareRootSum value;
  Molecule molecule;
};

struct IndexSuggestion {
  std::string label;
  IndexQuestion question;
};

struct IndexAnswer {
  enum class Verdict { Yes, No, Undecided };
  Verdict verdict = Verdict::No;
  std::optional<Molecule> example;  // with a yes, checked against every condition
  // With a no: plain sentences saying why, the nearest attainable values
  // (each with its molecule), and nearby questions that answer yes.
  std::vector<std::string> reasons;
  std::vector<NearestValue> nearest;
  std::vector<DistanceNearest> distanceNearest;
  std::vector<IndexSuggestion> suggestions;
  // Undecided: why there is no verdict (a search that ran out of budget).
  std::string undecided;
};

// The front door for these questions. A no is explained (reasons, nearest
// values, suggestions) unless `explain` is off, which saves the searches
// that takes. Throws InputError for a question it cannot take (a condition
// on an index with no weight for a bond the class has).
IndexAnswer answer(const IndexQuestion& question, bool explain = true);

// Whether the molecule answers the question, from its own graph.
bool answersQuestion(const Molecule& molecule, const IndexQuestion& question);

// How many molecules answer it, exactly, or a refusal in words.
CountResult countMolecules(const IndexQuestion& question);

// The molecules answering it, by number of vertices and then in canonical
// order; and a uniform random sample of them.
std::unique_ptr<MoleculeSource> moleculeSource(const IndexQuestion& question);
std::unique_ptr<MoleculeSource> sampleSource(const IndexQuestion& question, std::uint64_t seed);

// ------------------------------------------------------------ extremes

struct ExtremeEnd {
  RadicalSum value;
  BigCount molecules;  // how many attain it
  Molecule example;    // one of them, checked
};

struct ExtremesRow {
  int vertices = 0;
  std::optional<ExtremeEnd> least, greatest;  // none when no molecule has this many vertices
};

// The least and greatest value at each size fewest … most (3 … 101).
std::vector<ExtremesRow> indexExtremes(const DegreeIndex& index, const ThornSet& thorns, int fewest, int most);

// Every molecule attaining the least or greatest value at one size, in canonical order.
std::unique_ptr<MoleculeSource> extremeSource(const DegreeIndex& index, const ThornSet& thorns, int vertices,
                                              Extreme extreme);

// ------------------------------------------------------------ spectrum

// Values kept in the index's whole-number coding: a spectrum may hold
// hundreds of thousands, each turned into an exact sum only when asked.
struct IndexSpectrum {
  IndexCoding coding;
  std::vector<CodedValue> values;  // increasing
  std::vector<BigCount> molecules;  // with each value, when counts were asked for
  std::string refusal;              // when set, values is empty and this says why

  RadicalSum value(std::size_t i) const { return coding.decoded(values[i]); }
  // The value as indexValueText() writes it, quickly where floating point suffices.
  std::string text(const DegreeIndex& index, std::size_t i, int digits = 6) const;
};

// Every value the index takes at `vertices` vertices, with how many
// molecules take each when `counts`.
IndexSpectrum indexSpectrum(const DegreeIndex& index, const ThornSet& thorns, int vertices, bool counts);

// Empties the tables kept between questions, so that the next one is cold.
void clearIndexTables();

}  // namespace thornring
