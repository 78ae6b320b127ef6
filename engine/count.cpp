/*
 * Passes counting, listing and sampling on to the ring routines and checks the molecules that come
 * back against the question. Lists are checked whole before they are returned, sources one
 * molecule at a time as they are drawn. A count carries no such check.
 */
#include "engine/count.h"

#include <stdexcept>

#include "engine/verify.h"

namespace thornring {

namespace {

// A molecule that fails its question would be a wrong answer: never shown.
const Molecule& verified(const Molecule& molecule, const Question& question) {
  if (!answersQuestion(molecule, question))
    throw std::logic_error("a counted molecule does not answer its question: " + molecule.smiles());
  return molecule;
}

// One failing molecule throws and so discards the whole list.
MoleculeList verified(MoleculeList list, const Question& question) {
  for (const Molecule& molecule : list.molecules) verified(molecule, question);
  return list;
}

class VerifiedSource : public MoleculeSource {
 public:
  VerifiedSource(std::unique_ptr<MoleculeSource> source, const Question& question)
      : source_(std::move(source)), question_(question) {}

  // The check comes before the molecule is handed out, so a failing one leaves by exception. The
  // refusal and early-stop states are copied after every draw, including the one that returns
  // nothing, so a caller can then see why the source ended.
  std::optional<Molecule> next() override {
    std::optional<Molecule> molecule = source_->next();
    if (molecule) verified(*molecule, question_);
    refusal_ = source_->refusal();
    stoppedEarly_ = source_->stoppedEarly();
    return molecule;
  }

 private:
  std::unique_ptr<MoleculeSource> source_;
  // Held by value, so the source does not depend on the caller's question staying alive.
  Question question_;
};

}  // namespace

CountResult countMolecules(const Question& question) { return countRings(question); }

MoleculeList listMolecules(const Question& question, std::size_t limit) {
  return verified(listRings(question, limit), question);
}

MoleculeList sampleMolecules(const Question& question, std::size_t n, std::uint64_t seed) {
  return verified(sampleRings(question, n, seed), question);
}

std::unique_ptr<MoleculeSource> moleculeSource(const Question& question) {
  return std::make_unique<VerifiedSource>(ringSource(question), question);
}

std::unique_ptr<MoleculeSource> sampleSource(const Question& question, std::uint64_t seed) {
  return std::make_unique<VerifiedSource>(ringSampleSource(question, seed), question);
}

}  // namespace thornring
