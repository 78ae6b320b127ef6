#pragma once
// The one catalogue of thorn kinds: their numbers, the window's captions, the
// command-line words, and each kind's carbon tree. Everything else that needs
// a fact about a thorn kind derives it from here.

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/question.h"

namespace thornring {

struct ThornKind {
  int number;                // 1 ... 8, the window's order
  std::string_view caption;  // the window's check box
  std::string_view word;     // the command line's name
  std::string_view name;     // the chemical name
  int carbons;
  // parent[c] is the carbon that carbon c hangs on; -1 for the ring vertex.
  // Carbon 0 is the attachment carbon; parents come before their children.
  std::array<int, 4> parent;
};

inline constexpr std::array<ThornKind, kThornKinds> kThornCatalogue = {{
    {1, "Methyl-thorn", "methyl", "methyl", 1, {-1}},
    {2, "Ethyl-thorn", "ethyl", "ethyl", 2, {-1, 0}},
    {3, "Propyl-thorn", "propyl", "propyl", 3, {-1, 0, 1}},
    {4, "Isopropyl-thorn", "isopropyl", "isopropyl", 3, {-1, 0, 0}},
    {5, "Butyl-thorn", "butyl", "butyl", 4, {-1, 0, 1, 2}},
    {6, "(2-methyl-propyl)-thorn", "isobutyl", "2-methyl-propyl", 4, {-1, 0, 1, 1}},
    {7, "(1-methyl-propyl)-thorn", "sec-butyl", "1-methyl-propyl", 4, {-1, 0, 0, 2}},
    {8, "(1,1-dimethyl-ethyl)-thorn", "tert-butyl", "1,1-dimethyl-ethyl", 4, {-1, 0, 0, 0}},
}};

// number is 1 ... 8.
const ThornKind& thornKind(int number);

// Numbers of the thorn's carbons of degree 1 ... 4 (index 0 ... 3), its bond
// to the ring vertex counted at the attachment carbon.
using DegreeCounts = std::array<int, 4>;
DegreeCounts thornDegreeCounts(const ThornKind& kind);

// Degree of each carbon of the thorn, the bond to the ring counted.
std::vector<int> thornCarbonDegrees(const ThornKind& kind);

// The end degrees of every edge of the thorn when it hangs on a ring vertex
// of degree hostDegree, its bond to that vertex first.
std::vector<std::pair<int, int>> thornEdgeDegrees(const ThornKind& kind, int hostDegree);

// The thorn written as a SMILES branch from its attachment carbon: "CC(C)C".
std::string thornSmiles(const ThornKind& kind);

// The shape of a thorn as the degree counts see it.
enum class ThornShape {
  Methyl,    // a single carbon
  Chain,     // unbranched, two carbons or more
  Branched,  // one carbon of degree 3
  Tert,      // one carbon of degree 4
};
ThornShape thornShape(const ThornKind& kind);

}  // namespace thornring
