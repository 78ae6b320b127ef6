// What the example pane computes for a molecule of 100 carbons, the largest
// the window asks about: the canonical SMILES and the drawing together, and
// each alone, on rings drawn as polygons and as crowns; and the canonical
// SMILES written without RDKit.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "chem/rdkit_adapter.h"
#include "molecule/canonical_smiles.h"
#include "molecule/molecule.h"

namespace {

using thornring::Molecule;
using thornring::RingVertex;

struct NamedMolecule {
  const char* name;
  Molecule molecule;
};

// Each of 100 carbons.
std::vector<NamedMolecule> hundredCarbonMolecules() {
  std::vector<RingVertex> fortyRing(40);
  for (std::size_t i = 0; i < fortyRing.size(); i += 2) fortyRing[i] = RingVertex(i % 4 == 0 ? 4 : 1, 1);
  // 40 ring carbons, ten isopropyl-methyl and ten dimethyl vertices: 40 + 10·4 + 10·2.
  return {
      {"ring of 100", Molecule(std::vector<RingVertex>(100))},
      {"ring of 20, tert-butyl on each", Molecule(std::vector<RingVertex>(20, RingVertex(8)))},
      {"ring of 40, two thorns on every other", Molecule(fortyRing)},
  };
}

const NamedMolecule& molecule(const benchmark::State& state) {
  static const std::vector<NamedMolecule> molecules = hundredCarbonMolecules();
  return molecules[static_cast<std::size_t>(state.range(0))];
}

void BM_SmilesAndDrawing(benchmark::State& state) {
  const NamedMolecule& m = molecule(state);
  for (auto _ : state) {
    benchmark::DoNotOptimize(thornring::canonicalSmiles(m.molecule));
    benchmark::DoNotOptimize(thornring::drawingSvg(m.molecule, 600, 450));
  }
  state.SetLabel(m.name);
}
BENCHMARK(BM_SmilesAndDrawing)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_CanonicalSmiles(benchmark::State& state) {
  const NamedMolecule& m = molecule(state);
  for (auto _ : state) benchmark::DoNotOptimize(thornring::canonicalSmiles(m.molecule));
  state.SetLabel(m.name);
}
BENCHMARK(BM_CanonicalSmiles)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The same text written without RDKit (molecule/canonical_smiles.h).
void BM_OwnCanonicalSmiles(benchmark::State& state) {
  const NamedMolecule& m = molecule(state);
  for (auto _ : state) benchmark::DoNotOptimize(thornring::rdkitStyleCanonicalSmiles(m.molecule));
  state.SetLabel(m.name);
}
BENCHMARK(BM_OwnCanonicalSmiles)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_Drawing(benchmark::State& state) {
  const NamedMolecule& m = molecule(state);
  for (auto _ : state) benchmark::DoNotOptimize(thornring::drawingSvg(m.molecule, 600, 450));
  state.SetLabel(m.name);
}
BENCHMARK(BM_Drawing)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_Molfile(benchmark::State& state) {
  const NamedMolecule& m = molecule(state);
  for (auto _ : state) benchmark::DoNotOptimize(thornring::molfile(m.molecule));
  state.SetLabel(m.name);
}
BENCHMARK(BM_Molfile)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
