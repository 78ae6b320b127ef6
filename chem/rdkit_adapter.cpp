#include "chem/rdkit_adapter.h"

#include <GraphMol/Depictor/RDDepictor.h>
#include <GraphMol/FileParsers/FileParsers.h>
#include <GraphMol/FileParsers/MolWriters.h>
#include <GraphMol/MolDraw2D/MolDraw2DSVG.h>
#include <GraphMol/MolOps.h>
#include <GraphMol/RWMol.h>
#include <GraphMol/SmilesParse/SmilesWrite.h>

#include <algorithm>
#include <sstream>

#include "chem/drawing_check.h"
#include "chem/ring_layout.h"

namespace thornring {
namespace {

// The carbons and single bonds of the skeleton, nothing worked out yet.
RDKit::RWMol carbonSkeleton(const Molecule& molecule) {
  const MoleculeGraph graph = molecule.graph();
  RDKit::RWMol mol;
  for (std::size_t atom = 0; atom < graph.adjacency.size(); ++atom) {
    constexpr bool updateLabel = false, takeOwnership = true;
    mol.addAtom(new RDKit::Atom(6), updateLabel, takeOwnership);
  }
  for (const auto& [a, b] : graph.edges)
    mol.addBond(static_cast<unsigned>(a), static_cast<unsigned>(b), RDKit::Bond::SINGLE);
  return mol;
}

RDKit::RWMol rdkitMolecule(const Molecule& molecule) {
  RDKit::RWMol mol = carbonSkeleton(molecule);
  // Works out the implied hydrogens and the ring.
  RDKit::MolOps::sanitizeMol(mol);
  return mol;
}

std::vector<PlanePoint> conformerPoints(const RDKit::ROMol& mol) {
  const RDKit::Conformer& conformer = mol.getConformer();
  std::vector<PlanePoint> points;
  for (unsigned atom = 0; atom < mol.getNumAtoms(); ++atom) {
    const RDGeom::Point3D& p = conformer.getAtomPos(atom);
    points.push_back({p.x, p.y});
  }
  return points;
}

// RDKit's own layout, always: CoordGen draws macrocycles nicely but needs
// about half a second for a ring of 30 carbons and minutes for one of 100.
// Small rings are its regular polygons; larger ones get the crown of
// crownRingLayout, and RDKit hangs the thorns on it.
void computeDrawingCoordinates(RDKit::RWMol& mol, const Molecule& molecule) {
  const std::vector<PlanePoint> ring = crownRingLayout(molecule);
  RDGeom::INT_POINT2D_MAP fixed;
  for (std::size_t i = 0; i < ring.size(); ++i)
    fixed[static_cast<int>(i)] = RDGeom::Point2D(ring[i].x, ring[i].y);
  // No random sampling of bond flips: it draws from RDKit's one shared random
  // generator, which is not safe from several threads, and it fails on a
  // molecule without a rotatable bond. RDKit's deterministic flipping of
  // colliding branches runs instead.
  constexpr unsigned flipsPerSample = 0, samples = 0;
  constexpr int seed = 0;
  constexpr bool clearConformers = true, permuteQuaternaryCarbons = false, forceRDKitLayout = true;
  const bool alignLongAxis = ring.empty();  // a fixed crown keeps its place
  RDDepict::compute2DCoords(mol, ring.empty() ? nullptr : &fixed, alignLongAxis, clearConformers,
                            flipsPerSample, samples, seed, permuteQuaternaryCarbons, forceRDKitLayout);
}

// RDKit's layout leaves thorns on neighbouring ring atoms crossing or
// touching when they are crowded; they are turned apart here.
void repairCoordinates(RDKit::RWMol& mol, const Molecule& molecule) {
  std::vector<PlanePoint> points = conformerPoints(mol);
  repairDrawing(points, molecule.graph(), molecule.ringSize());
  RDKit::Conformer& conformer = mol.getConformer();
  for (unsigned atom = 0; atom < mol.getNumAtoms(); ++atom)
    conformer.setAtomPos(atom, RDGeom::Point3D(points[atom].x, points[atom].y, 0));
}

RDKit::RWMol drawnMolecule(const Molecule& molecule) {
  RDKit::RWMol mol = rdkitMolecule(molecule);
  computeDrawingCoordinates(mol, molecule);
  repairCoordinates(mol, molecule);
  return mol;
}

}  // namespace

// The SMILES of a list needs only what the writer reads: each atom's
// hydrogen count and the ring. Sanitizing would also look for aromaticity,
// conjugation and charges a saturated hydrocarbon cannot have, and takes
// most of the time of a long list.
std::string canonicalSmiles(const Molecule& molecule) {
  RDKit::RWMol mol = carbonSkeleton(molecule);
  mol.updatePropertyCache();
  RDKit::MolOps::findSSSR(mol);
  return RDKit::MolToSmiles(mol);
}

std::string drawingSvg(const Molecule& molecule, int width, int height) {
  const RDKit::RWMol mol = drawnMolecule(molecule);
  RDKit::MolDraw2DSVG drawer(width, height);
  RDKit::MolDrawOptions& options = drawer.drawOptions();
  // A small molecule at a modest size rather than blown up to fill the
  // picture; large ones shrink to fit.
  options.fixedBondLength = std::min(width, height) / 8.0;
  // Crowded thorns may touch; red squares on them would read as an error.
  options.flagCloseContactsDist = -1;
  drawer.drawMolecule(mol);
  drawer.finishDrawing();
  return drawer.getDrawingText();
}

std::vector<PlanePoint> drawingCoordinates(const Molecule& molecule) { return conformerPoints(drawnMolecule(molecule)); }

std::string molfile(const Molecule& molecule) { return RDKit::MolToMolBlock(drawnMolecule(molecule)); }

std::string sdfRecord(const Molecule& molecule, const std::string& name, const std::string& comment,
                      const SdfFields& fields) {
  RDKit::RWMol mol = drawnMolecule(molecule);
  mol.setProp(RDKit::common_properties::_Name, name);
  if (!comment.empty()) mol.setProp(RDKit::common_properties::MolFileComments, comment);
  std::vector<std::string> names;
  for (const auto& [key, value] : fields) {
    mol.setProp(key, value);
    names.push_back(key);
  }
  std::ostringstream text;
  {
    RDKit::SDWriter writer(&text);
    writer.setProps(names);  // exactly these, in this order
    writer.write(mol);
    writer.close();
  }
  return text.str();
}

}  // namespace thornring
