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
#include "engine/answer.h"
#include "engine/joint_question.h"
#include "count/big_count.h"
#include "count/index_extremes.h"
#include "count/question_count.h"
#include "molecule/degree_index.h"
#include "molecule/distance_index.h"
#include "molecule/molecule.h"

namespace thornring {

// The front door: the one question in, the one answer record out. A
// question of the window's shapes is answered by the window's own procedure
// (engine/family_form.h); any other by the joint search. A no is explained
// (reasons, nearest values, suggestions) unless `options.explain` is off,
// which saves the searches that takes. Throws InputError for a question it
// cannot take (a condition on an index with no weight for a bond the class has).
Answer answer(const IndexQuestion& question, const AnswerOptions& options = {});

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
