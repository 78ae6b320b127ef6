#pragma once
// How many molecules answer a question, which they are, and a random few of
// them: the question's prescribed values become totals of a ring model, and
// the molecules with those totals are counted, listed or drawn.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/question.h"
#include "count/big_count.h"
#include "molecule/molecule.h"

namespace thornring {

// Either an exact count, or (for a question beyond exact counting) no number
// and a plain sentence saying why.
struct CountResult {
  std::optional<BigCount> count;
  std::string refusal;
};

struct MoleculeList {
  std::vector<Molecule> molecules;  // canonical forms
  // Set when no list could be made; molecules is then empty.
  std::string refusal;
  // The search gave up (work budget) before finding `limit` molecules or
  // running out of them: those found are still the first ones, in order,
  // and more may follow.
  bool stoppedEarly = false;
};

// Questions with at most this much work are counted (about 2 s on the
// development machine); beyond it the answer is a refusal.
struct CountBudget {
  std::size_t tableEntries = 200'000;    // edge types: remembered table entries
  double additiveWork = 60e6;            // vertex degrees: box cells times letters
  std::size_t listSteps = 2'000'000;     // partial words a list may try
};

CountResult countRings(const Question& question, const CountBudget& budget = {});

// The first `limit` molecules answering the question, in the order of their
// canonical forms (Molecule's order), each once.
MoleculeList listRings(const Question& question, std::size_t limit, const CountBudget& budget = {});

// `n` molecules drawn independently and uniformly from those answering the
// question (with repetition), reproducible from the seed. Empty when none answers.
MoleculeList sampleRings(const Question& question, std::size_t n, std::uint64_t seed,
                         const CountBudget& budget = {});

}  // namespace thornring
