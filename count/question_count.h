#pragma once
// How many molecules answer a question, which they are, and a random few of
// them: the question's prescribed values become totals of a ring model, and
// the molecules with those totals are counted, listed or drawn.

#include <cstdint>
#include <memory>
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
  std::size_t tableEntries = 500'000;     // edge types: remembered table entries
  double additiveWork = 60e6;            // vertex degrees: box cells times letters
  std::size_t listSteps = 2'000'000;     // partial words a list may try
};

CountResult countRings(const Question& question, const CountBudget& budget = {});

// Molecules handed out one at a time, so that a long list holds in memory
// only the one in hand.
class MoleculeSource {
 public:
  virtual ~MoleculeSource() = default;
  // The next molecule, as its canonical form; nullopt when there are no
  // more, when the search stopped early, or when it was refused.
  virtual std::optional<Molecule> next() = 0;
  // Set when no (further) molecule could be given, saying why.
  const std::string& refusal() const { return refusal_; }
  // The search gave up (work budget) before running out of molecules: those
  // given are still the first ones, in order, and more may follow.
  bool stoppedEarly() const { return stoppedEarly_; }

 protected:
  std::string refusal_;
  bool stoppedEarly_ = false;
};

// The molecules answering the question in the order of their canonical
// forms (Molecule's order), each once.
std::unique_ptr<MoleculeSource> ringSource(const Question& question, const CountBudget& budget = {});

// Molecules drawn independently and uniformly from those answering the
// question, without end (none when no molecule answers), reproducible from the seed.
std::unique_ptr<MoleculeSource> ringSampleSource(const Question& question, std::uint64_t seed,
                                                 const CountBudget& budget = {});

// The first `limit` molecules of ringSource.
MoleculeList listRings(const Question& question, std::size_t limit, const CountBudget& budget = {});

// The first `n` molecules of ringSampleSource. Empty when none answers.
MoleculeList sampleRings(const Question& question, std::size_t n, std::uint64_t seed,
                         const CountBudget& budget = {});

}  // namespace thornring
