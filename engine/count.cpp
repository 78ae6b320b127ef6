#include "engine/count.h"

#include <stdexcept>

#include "engine/verify.h"

namespace thornring {

namespace {

// A molecule that fails its question would be a wrong answer: never shown.
MoleculeList verified(MoleculeList list, const Question& question) {
  for (const Molecule& molecule : list.molecules)
    if (!answersQuestion(molecule, question))
      throw std::logic_error("a counted molecule does not answer its question: " + molecule.smiles());
  return list;
}

}  // namespace

CountResult countMolecules(const Question& question) { return countRings(question); }

MoleculeList listMolecules(const Question& question, std::size_t limit) {
  return verified(listRings(question, limit), question);
}

MoleculeList sampleMolecules(const Question& question, std::size_t n, std::uint64_t seed) {
  return verified(sampleRings(question, n, seed), question);
}

}  // namespace thornring
