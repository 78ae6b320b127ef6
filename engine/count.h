#pragma once
// How many molecules answer a question, and which: the front door to the
// counting layer. Every molecule handed out here has been checked against
// the question from its own graph.

#include <cstdint>
#include <memory>

#include "core/question.h"
#include "count/question_count.h"

namespace thornring {

// The exact number of molecules (rings up to rotation and reflection) that
// answer the question, or a refusal in plain words when it is beyond exact
// counting. Throws nothing for any question record.
CountResult countMolecules(const Question& question);

// The first `limit` molecules answering the question, each once as its
// canonical form, in the canonical forms' order.
MoleculeList listMolecules(const Question& question, std::size_t limit);

// `n` molecules drawn uniformly and independently from those answering the
// question; the same seed gives the same molecules.
MoleculeList sampleMolecules(const Question& question, std::size_t n, std::uint64_t seed);

// The same, one molecule at a time: a list of any length in the memory of
// one molecule. Each is checked against the question before it is handed out.
std::unique_ptr<MoleculeSource> moleculeSource(const Question& question);
std::unique_ptr<MoleculeSource> sampleSource(const Question& question, std::uint64_t seed);

}  // namespace thornring
