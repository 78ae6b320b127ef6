/*
 * Turns a plain graph of atoms and bonds into a Molecule, or throws a ClassRefusal saying why it
 * is not one carbon ring with thorns. Control runs one way through moleculeFromGraph: atoms and
 * bonds are checked as given, hydrogens are dropped to leave a carbon skeleton, the ring is found
 * and put in order, and the branches on it are matched to thorn kinds. Later steps rely on what
 * earlier ones refused, so their order matters. Two numberings are in use: skeleton indices for
 * the work, input positions for what is reported.
 */
#include "molecule/from_graph.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

#include "core/errors.h"
#include "molecule/thorns.h"

namespace thornring {

namespace {

constexpr int kCarbon = 6;
constexpr int kHydrogen = 1;
// Every rooted tree of up to four carbons is a thorn kind, so a larger
// branch never is one and its shape is only described.
constexpr int kLargestThorn = 4;

using Bonds = std::vector<std::pair<int, int>>;

// Messages count atoms from 1, but the atoms and bonds passed here are input positions counted
// from 0. A skeleton index has to go through inputPosition first.
[[noreturn]] void refuse(const std::string& message, std::vector<int> atoms = {}, Bonds bonds = {}) {
  throw ClassRefusal(message, std::move(atoms), std::move(bonds));
}

// Atoms are shown counted from 1, as a chemist reads a SMILES or a molfile.
std::string atomName(const PlainGraph& graph, int at) {
  return "atom " + std::to_string(at + 1) + " (" + graph.atoms[static_cast<std::size_t>(at)].symbol + ")";
}

// std::to_string writes a minus itself, so only the plus is added: 2 gives "+2" and -1 gives "-1".
std::string chargeText(int charge) { return (charge > 0 ? "+" : "") + std::to_string(charge); }

// The words complete the sentence "the bond between atoms 1 and 2 is ...", which is why the
// articles belong to them.
std::string_view bondKindName(PlainBondKind kind) {
  switch (kind) {
    case PlainBondKind::Single: return "single";
    case PlainBondKind::Double: return "a double bond";
    case PlainBondKind::Triple: return "a triple bond";
    case PlainBondKind::Aromatic: return "an aromatic bond";
    case PlainBondKind::Other: return "neither single, double, triple nor aromatic";
  }
  return "";
}

// Has to run before the other steps: it checks both ends of every bond, and they index by those
// ends without checking again. An end out of range is a logic_error, not a refusal, because such a
// graph describes no molecule at all.
std::vector<std::vector<int>> neighboursOf(const PlainGraph& graph) {
  std::vector<std::vector<int>> neighbours(graph.atoms.size());
  for (const PlainBond& bond : graph.bonds) {
    const auto atoms = graph.atoms.size();
    if (bond.from < 0 || bond.to < 0 || static_cast<std::size_t>(bond.from) >= atoms ||
        static_cast<std::size_t>(bond.to) >= atoms)
      throw std::logic_error("a bond to an atom the graph does not have");
    neighbours[static_cast<std::size_t>(bond.from)].push_back(bond.to);
    // A self-bond is entered once, so an atom bonded only to itself has one neighbour, itself.
    // isDroppableHydrogen tests for that case.
    if (bond.to != bond.from) neighbours[static_cast<std::size_t>(bond.to)].push_back(bond.from);
  }
  return neighbours;
}

// A hydrogen written out is dropped when it hangs on exactly one other atom:
// it only says what the carbon skeleton implies.
bool isDroppableHydrogen(const PlainGraph& graph, const std::vector<std::vector<int>>& neighbours, int at) {
  // The list counts bonds, not distinct atoms: a hydrogen bonded twice to the same carbon has two
  // entries and is not droppable. Two hydrogens bonded to each other fail as well.
  const auto& mine = neighbours[static_cast<std::size_t>(at)];
  return graph.atoms[static_cast<std::size_t>(at)].atomicNumber == kHydrogen && mine.size() == 1 &&
         mine.front() != at &&
         graph.atoms[static_cast<std::size_t>(mine.front())].atomicNumber != kHydrogen;
}

void checkAtoms(const PlainGraph& graph, const std::vector<std::vector<int>>& neighbours) {
  if (graph.atoms.empty()) refuse("there is no atom: give one molecule of carbons");
  for (int at = 0; at < static_cast<int>(graph.atoms.size()); ++at) {
    const PlainAtom& atom = graph.atoms[static_cast<std::size_t>(at)];
    if (atom.atomicNumber == kHydrogen && !isDroppableHydrogen(graph, neighbours, at))
      refuse(atomName(graph, at) + " is a hydrogen that is not bonded to exactly one carbon; written "
             "hydrogens are accepted only on a carbon", {at});
    // A hydrogen on an oxygen passes the test above; the oxygen is then refused here on its own
    // turn.
    if (atom.atomicNumber != kCarbon && atom.atomicNumber != kHydrogen)
      refuse(atomName(graph, at) + " is not carbon: every atom must be a carbon", {at});
  }
  // A second pass, so that a wrong element anywhere is reported before any charge. Hydrogens are
  // included, since skeletonOf drops them and their charge would vanish unnoticed.
  for (int at = 0; at < static_cast<int>(graph.atoms.size()); ++at)
    if (const int charge = graph.atoms[static_cast<std::size_t>(at)].charge; charge != 0)
      refuse(atomName(graph, at) + " has charge " + chargeText(charge) + ": every atom must be uncharged", {at});
}

// Removes the bonds that would upset the ring count later. A chain with one bond listed twice, for
// example, would have as many bonds as atoms and pass checkOneRing as a single ring.
void checkBonds(const PlainGraph& graph) {
  for (const PlainBond& bond : graph.bonds)
    if (bond.kind != PlainBondKind::Single)
      refuse("the bond between atoms " + std::to_string(bond.from + 1) + " and " + std::to_string(bond.to + 1) +
             " is " + std::string(bondKindName(bond.kind)) + ": every bond must be single",
             {bond.from, bond.to}, {{bond.from, bond.to}});
  std::vector<std::pair<int, int>> pairs;
  for (const PlainBond& bond : graph.bonds) {
    if (bond.from == bond.to)
      refuse(atomName(graph, bond.from) + " is bonded to itself, a ring of one atom: a ring needs at least "
             "three atoms", {bond.from});
    // With the smaller end first, bonds 2-1 and 1-2 both become (1, 2), and sorting puts them side
    // by side for adjacent_find.
    pairs.emplace_back(std::min(bond.from, bond.to), std::max(bond.from, bond.to));
  }
  std::ranges::sort(pairs);
  const auto twice = std::ranges::adjacent_find(pairs);
  if (twice != pairs.end())
    refuse("atoms " + std::to_string(twice->first + 1) + " and " + std::to_string(twice->second + 1) +
           " are bonded twice, a ring of two atoms: a ring needs at least three atoms",
           {twice->first, twice->second}, {*twice});
  // An aromatic atom whose bonds were all written single ("C1CCc1").
  for (int at = 0; at < static_cast<int>(graph.atoms.size()); ++at)
    if (graph.atoms[static_cast<std::size_t>(at)].aromatic)
      refuse(atomName(graph, at) + " is aromatic: every bond must be single", {at});
}

// The carbon skeleton: the carbons, numbered afresh, with their bonds among
// themselves and each one's position in the reader's list.
struct Skeleton {
  // Indexed by skeleton carbon, in increasing input order; needed whenever an atom is named in a
  // refusal.
  std::vector<int> inputPosition;
  // Each bond stands in the lists of both its ends, so a list's length is that carbon's degree
  // among carbons.
  std::vector<std::vector<int>> neighbours;
  // Counts each bond once, as the ring formula in checkOneRing needs.
  int bonds = 0;
};

Skeleton skeletonOf(const PlainGraph& graph) {
  Skeleton skeleton;
  // Input position to skeleton index, -1 for a hydrogen. Atoms C, H, C give 0, -1, 1 here and
  // inputPosition 0, 2.
  std::vector<int> carbonIndex(graph.atoms.size(), -1);
  for (int at = 0; at < static_cast<int>(graph.atoms.size()); ++at)
    if (graph.atoms[static_cast<std::size_t>(at)].atomicNumber == kCarbon) {
      carbonIndex[static_cast<std::size_t>(at)] = static_cast<int>(skeleton.inputPosition.size());
      skeleton.inputPosition.push_back(at);
    }
  skeleton.neighbours.resize(skeleton.inputPosition.size());
  for (const PlainBond& bond : graph.bonds) {
    const int a = carbonIndex[static_cast<std::size_t>(bond.from)];
    const int b = carbonIndex[static_cast<std::size_t>(bond.to)];
    if (a < 0 || b < 0) continue;  // a dropped hydrogen's bond
    skeleton.neighbours[static_cast<std::size_t>(a)].push_back(b);
    skeleton.neighbours[static_cast<std::size_t>(b)].push_back(a);
    ++skeleton.bonds;
  }
  return skeleton;
}

int componentCount(const Skeleton& skeleton) {
  const std::size_t size = skeleton.neighbours.size();
  std::vector<bool> seen(size, false);
  int components = 0;
  for (std::size_t start = 0; start < size; ++start) {
    if (seen[start]) continue;
    ++components;
    std::vector<int> stack = {static_cast<int>(start)};
    seen[start] = true;
    while (!stack.empty()) {
      const int at = stack.back();
      stack.pop_back();
      for (const int next : skeleton.neighbours[static_cast<std::size_t>(at)])
        if (!seen[static_cast<std::size_t>(next)]) {
          // Marked when pushed, not when popped, so that a carbon reached from two sides goes on
          // the stack only once.
          seen[static_cast<std::size_t>(next)] = true;
          stack.push_back(next);
        }
    }
  }
  return components;
}

// The ring of a connected graph with one ring (or, with several, the rings
// and what joins them): what is left when leaves are cut off again and again.
std::vector<bool> ringMembers(const Skeleton& skeleton) {
  const std::size_t size = skeleton.neighbours.size();
  std::vector<int> degree(size);
  std::vector<int> leaves;
  for (std::size_t at = 0; at < size; ++at) {
    degree[at] = static_cast<int>(skeleton.neighbours[at].size());
    if (degree[at] == 1) leaves.push_back(static_cast<int>(at));
  }
  // A lone carbon has degree 0, is never a leaf and would stay marked. Both callers therefore come
  // after checkOneRing has refused molecules without a ring.
  std::vector<bool> onRing(size, true);
  while (!leaves.empty()) {
    const int leaf = leaves.back();
    leaves.pop_back();
    onRing[static_cast<std::size_t>(leaf)] = false;
    // Cutting a leaf lowers the degree of its neighbour still standing, which becomes a leaf when
    // it reaches exactly 1. With a methyl on a ring, the methyl goes, its ring carbon falls from 3
    // to 2 and the cutting stops there.
    for (const int next : skeleton.neighbours[static_cast<std::size_t>(leaf)])
      if (onRing[static_cast<std::size_t>(next)] && --degree[static_cast<std::size_t>(next)] == 1)
        leaves.push_back(next);
  }
  return onRing;
}

void checkOneRing(const Skeleton& skeleton) {
  if (skeleton.neighbours.empty()) refuse("there is no carbon atom: give one molecule of carbons");
  // Must come before the ring count, whose formula holds only for a connected graph: two separate
  // triangles would give 6 - 6 + 1 = 1 and pass as one ring.
  if (const int components = componentCount(skeleton); components > 1)
    refuse("the input holds " + std::to_string(components) + " separate molecules: give one molecule");
  // A connected graph has as many independent rings as bonds beyond a tree's.
  const int rings = skeleton.bonds - static_cast<int>(skeleton.neighbours.size()) + 1;
  // Three carbons in a row give 2 - 3 + 1 = 0; closing them into a triangle gives 3 - 3 + 1 = 1.
  if (rings == 0) refuse("the molecule has no ring: it must have exactly one ring");
  if (rings > 1) {
    // The rings and what joins them: all that is left once the branches are cut off.
    std::vector<int> atoms;
    Bonds bonds;
    const std::vector<bool> inCore = ringMembers(skeleton);
    for (std::size_t at = 0; at < inCore.size(); ++at) {
      if (!inCore[at]) continue;
      atoms.push_back(skeleton.inputPosition[at]);
      // Taking only neighbours with a higher index lists each bond once, from its lower end.
      for (const int next : skeleton.neighbours[at])
        if (inCore[static_cast<std::size_t>(next)] && static_cast<std::size_t>(next) > at)
          bonds.emplace_back(skeleton.inputPosition[at], skeleton.inputPosition[static_cast<std::size_t>(next)]);
    }
    refuse("the molecule has " + std::to_string(rings) + " rings: it must have exactly one ring", atoms, bonds);
  }
}

// The ring atoms in ring order, from the first one the reader gave.
std::vector<int> ringOrder(const Skeleton& skeleton, const std::vector<bool>& onRing) {
  // Needs at least one marked atom, or start would lie one past the last carbon; checkOneRing sees
  // to that.
  const int start = static_cast<int>(std::ranges::find(onRing, true) - onRing.begin());
  std::vector<int> order = {start};
  // No atom is -1, so at the start the first ring neighbour in bond order sets the direction. From
  // then on, each ring atom has exactly two ring neighbours, and the one not just left is the way
  // on.
  int previous = -1, at = start;
  while (true) {
    int next = -1;
    for (const int neighbour : skeleton.neighbours[static_cast<std::size_t>(at)])
      if (onRing[static_cast<std::size_t>(neighbour)] && neighbour != previous) {
        next = neighbour;
        break;
      }
    // The walk closes when the next atom would be the start, which is not entered a second time.
    if (next == start || next < 0) return order;
    order.push_back(next);
    previous = at;
    at = next;
  }
}

// A rooted tree written so that two trees are the same exactly when their
// texts are: each carbon is "(" + its children's texts, sorted, + ")".
using ChildLists = std::vector<std::vector<int>>;

// Sorting makes the order of the children irrelevant. Three carbons in a row read "((()))" from an
// end but "(()())" from the middle, so the place of attachment counts. The recursion goes as deep
// as the tree; thornKindOf turns away larger branches before calling it.
std::string rootedTreeText(const ChildLists& children, int root) {
  std::vector<std::string> parts;
  for (const int child : children[static_cast<std::size_t>(root)]) parts.push_back(rootedTreeText(children, child));
  std::ranges::sort(parts);
  std::string text = "(";
  for (const auto& part : parts) text += part;
  return text + ")";
}

// Built once, on the first call. In the catalogue carbon 0 is the root and parent[c] is the carbon
// that c hangs on, so the loop starts at 1. Kind n is stored at n - 1, and thornKindOf adds the 1
// back.
const std::array<std::string, kThornKinds>& thornTreeTexts() {
  static const std::array<std::string, kThornKinds> texts = [] {
    std::array<std::string, kThornKinds> result;
    for (const ThornKind& kind : kThornCatalogue) {
      ChildLists children(static_cast<std::size_t>(kind.carbons));
      for (int c = 1; c < kind.carbons; ++c)
        children[static_cast<std::size_t>(kind.parent[static_cast<std::size_t>(c)])].push_back(c);
      result[static_cast<std::size_t>(kind.number - 1)] = rootedTreeText(children, 0);
    }
    return result;
  }();
  return texts;
}

// One branch: its carbons in the order met from the attachment carbon,
// each one's children among them.
struct Branch {
  std::vector<int> carbons;  // skeleton indices, the attachment carbon first
  ChildLists children;       // by position in `carbons`
};

// The carbons list is both the result and the queue of a breadth-first walk: the loop goes by
// index because the list grows under it. parentOf grows in step with it. Skipping the parent alone
// is enough to end the walk only because a branch off the single ring has no cycle.
Branch branchFrom(const Skeleton& skeleton, int ringAtom, int root) {
  Branch branch;
  std::vector<int> parentOf = {ringAtom};
  branch.carbons.push_back(root);
  for (std::size_t at = 0; at < branch.carbons.size(); ++at) {
    branch.children.emplace_back();
    const int carbon = branch.carbons[at];
    for (const int next : skeleton.neighbours[static_cast<std::size_t>(carbon)]) {
      if (next == parentOf[at]) continue;
      // The child's position is the list's present size, so it has to be read before the push
      // below.
      branch.children[at].push_back(static_cast<int>(branch.carbons.size()));
      branch.carbons.push_back(next);
      parentOf.push_back(carbon);
    }
  }
  return branch;
}

// Judged from the attachment carbon: carbons in a row that are attached by a middle one give the
// root two children and count as branched.
bool isChain(const Branch& branch) {
  return std::ranges::all_of(branch.children, [](const auto& children) { return children.size() <= 1; });
}

// The thorn kind of a branch, or 0 when it is none.
int thornKindOf(const Branch& branch) {
  if (branch.carbons.size() > static_cast<std::size_t>(kLargestThorn)) return 0;
  const std::string text = rootedTreeText(branch.children, 0);
  const auto& texts = thornTreeTexts();
  const auto found = std::ranges::find(texts, text);
  return found == texts.end() ? 0 : static_cast<int>(found - texts.begin()) + 1;
}

RingVertex ringVertexOf(const PlainGraph& graph, const Skeleton& skeleton, const std::vector<bool>& onRing,
                        int ringAtom) {
  const int shown = skeleton.inputPosition[static_cast<std::size_t>(ringAtom)];
  std::vector<int> kinds;
  for (const int neighbour : skeleton.neighbours[static_cast<std::size_t>(ringAtom)]) {
    if (onRing[static_cast<std::size_t>(neighbour)]) continue;
    const Branch branch = branchFrom(skeleton, ringAtom, neighbour);
    const int kind = thornKindOf(branch);
    if (kind == 0) {
      std::vector<int> atoms;
      // Starts with the bond that joins the branch to the ring, although the ring atom itself is
      // not among the atoms reported.
      Bonds bonds = {{shown, skeleton.inputPosition[static_cast<std::size_t>(neighbour)]}};
      for (std::size_t at = 0; at < branch.carbons.size(); ++at) {
        const int carbon = skeleton.inputPosition[static_cast<std::size_t>(branch.carbons[at])];
        atoms.push_back(carbon);
        for (const int child : branch.children[at])
          bonds.emplace_back(carbon, skeleton.inputPosition[static_cast<std::size_t>(
                                         branch.carbons[static_cast<std::size_t>(child)])]);
      }
      refuse("the branch on ring " + atomName(graph, shown) + " starting at atom " +
                 std::to_string(skeleton.inputPosition[static_cast<std::size_t>(neighbour)] + 1) + " is " +
                 branchDescription(static_cast<int>(branch.carbons.size()), isChain(branch)) +
                 ": none of the eight thorn kinds, which have one to four carbons",
             atoms, bonds);
    }
    kinds.push_back(kind);
  }
  // Fills empty places with 0. It would also drop a third branch without a word, so
  // checkBranchCounts must have run before.
  kinds.resize(2, 0);
  return RingVertex(kinds[0], kinds[1]);
}

void checkBranchCounts(const PlainGraph& graph, const Skeleton& skeleton, const std::vector<int>& ring) {
  for (const int ringAtom : ring) {
    // Two neighbours of a ring atom are on the ring and the rest start branches: five neighbours
    // mean three branches.
    const int branches = static_cast<int>(skeleton.neighbours[static_cast<std::size_t>(ringAtom)].size()) - 2;
    if (branches > 2)
      refuse("ring " + atomName(graph, skeleton.inputPosition[static_cast<std::size_t>(ringAtom)]) +
                 " carries " + std::to_string(branches) + " branches: a ring atom carries at most two",
             {skeleton.inputPosition[static_cast<std::size_t>(ringAtom)]});
  }
}

}  // namespace

std::string branchDescription(int carbons, bool chain) {
  return "a branch of " + std::to_string(carbons) + (carbons == 1 ? " carbon" : " carbons") +
         (chain ? ", a chain" : ", branched");
}

Molecule moleculeFromGraph(const PlainGraph& graph) {
  const auto neighbours = neighboursOf(graph);
  checkAtoms(graph, neighbours);
  checkBonds(graph);
  const Skeleton skeleton = skeletonOf(graph);
  checkOneRing(skeleton);
  const std::vector<bool> onRing = ringMembers(skeleton);
  const std::vector<int> ring = ringOrder(skeleton, onRing);
  // Too many branches is the plainer fault: said before any branch is judged.
  checkBranchCounts(graph, skeleton, ring);
  std::vector<RingVertex> vertices;
  // Vertices follow the ring walk, so neighbours in the list are bonded, as are the last and the
  // first. When several branches fit no kind, the first one met on this walk is the one reported.
  for (const int ringAtom : ring) vertices.push_back(ringVertexOf(graph, skeleton, onRing, ringAtom));
  return Molecule(std::move(vertices));
}

}  // namespace thornring
