#pragma once
// Degree-based indices: on this class every vertex has degree 1 … 4, so an
// index that sums a weight w(i, j) over the bonds is fixed by ten numbers,
// and a molecule's value by its edge-type counts m11 … m44. The table of
// named indices lives here, in one place; custom weights join it.
//
// Values are exact (core/radical.h). For coding them in the counting
// tables, every weight is written over a common basis of radicals with a
// common denominator, so that a molecule's value is a short vector of whole
// numbers and two values are equal exactly when their vectors are.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/index_kind.h"
#include "core/radical.h"
#include "molecule/molecule.h"

namespace thornring {

// The edge types in the order m11, m12, m13, m14, m22, m23, m24, m33, m34, m44.
inline constexpr int kEdgeTypes = 10;
inline constexpr std::array<std::pair<int, int>, kEdgeTypes> kEdgeTypeDegrees = {
    {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 2}, {2, 3}, {2, 4}, {3, 3}, {3, 4}, {4, 4}}};
// The place of m_ij (i <= j) in that order.
int edgeTypePlace(int i, int j);

// A named index of the table: its command-line word, its name, its formula.
struct IndexPreset {
  std::string_view word;
  std::string_view name;
  std::string_view formula;
  bool takesAlpha = false;  // (di·dj)^α: needs --alpha
};

// Every named index, the window's three first.
const std::vector<IndexPreset>& indexPresets();

struct DegreeIndex {
  std::string word;     // "sombor", "general-randic", "custom"
  std::string name;     // "Sombor index"
  std::string formula;  // "√(di² + dj²)", "(di·dj)^0.5", "w11, w12, …"
  std::string words;    // how the command line names it: "--index sombor", "--weights 0,1,…"
  // w(i, j) by edge type; none where the formula has no value (the
  // augmented Zagreb index at two leaves joined: 1/0), an edge the class never has.
  std::array<std::optional<RadicalSum>, kEdgeTypes> weights;
  // The window's notation its values are written in: the window's Zagreb,
  // modified Zagreb and Randic (as the window compares it), and the
  // quantities below (whole numbers; modified M1 in W+F/144).
  std::optional<IndexKind> notation;
  // One of the quantities the window's questions prescribe.
  bool quantity = false;

  // Same weights, same index.
  bool sameAs(const DegreeIndex& other) const { return weights == other.weights; }
};

// The exponent α of the general Randic index: |α| <= kMaxAlpha and, in
// lowest terms, a numerator of at most kMaxAlphaNumerator over a denominator
// of at most kMaxAlphaDenominator (the powers RadicalSum::power takes).
inline constexpr int kMaxAlpha = 10;
inline constexpr int kMaxAlphaNumerator = 1000;
inline constexpr int kMaxAlphaDenominator = 1'000'000;

// A named index. Throws InputError for an unknown word (the message lists
// the table's words), for general-randic without alpha, for alpha given to
// another index, or for alpha beyond the bounds above (naming --alpha).
DegreeIndex presetIndex(std::string_view word, const std::optional<Rational>& alpha = std::nullopt);

// Ten weights of the user's, w11 first.
DegreeIndex customIndex(const std::array<Rational, kEdgeTypes>& weights);
// The same from "w11,w12,…,w44" as the user writes it. Throws InputError naming `field`.
DegreeIndex customIndex(std::string_view field, std::string_view weights);

// The quantities the window's questions prescribe, each a sum over the
// bonds too: "vertices", "n1" … "n4" (vertices of each degree), "m11" …
// "m44", "zagreb-m1" and "modified-zagreb-m1". Throws InputError for another word.
DegreeIndex quantityIndex(std::string_view word);

// A number as the user writes it: "3", "-2", "5/7", "0.125", "-1.5e-2" is
// refused; each run of digits at most kMostNumberDigits long. Throws
// InputError naming `field`.
inline constexpr std::size_t kMostNumberDigits = 18;
Rational parseRational(std::string_view field, std::string_view text);

// A value of the index as the user writes it: a decimal or a fraction a/b,
// and W+F/144 for the modified Zagreb index in the window's notation.
// Throws InputError naming `field`.
RadicalSum parseIndexValue(const DegreeIndex& index, std::string_view field, std::string_view text);

// The shortest of those forms for a number: "3", "-0.125", "5/7".
std::string rationalWords(const Rational& value);

// The value of a molecule: Σ m_ij · w(i, j), exactly.
RadicalSum indexValue(const DegreeIndex& index, const MoleculeInvariants& invariants);
RadicalSum indexValueOfEdgeTypes(const DegreeIndex& index, const std::array<int, kEdgeTypes>& m);

// A value as shown: the window's indices in the window's notation ("43",
// "2+60/144", "4.90"); others with `digits` decimals, and exactly too where
// that is short: "20", "95.166667 (571/6)", "74.618084".
std::string indexValueText(const DegreeIndex& index, const RadicalSum& value, int digits = 6);

// ------------------------------------------------------------ whole-number coding

inline constexpr int kMaxBasis = kEdgeTypes - 1;  // m11 never occurs: nine weights at most
using CodedValue = std::array<long long, kMaxBasis>;

// value = Σ_b coded[b] · basis[b] / denominator.
struct IndexCoding {
  std::vector<Radical> basis;
  BigInt denominator = 1;
  std::array<CodedValue, kEdgeTypes> weights{};  // m11's is zero
  std::vector<double> approximate;               // basis[b] in floating point
  double inverseDenominator = 1;                 // 1 / denominator in floating point

  CodedValue edge(int i, int j) const { return weights[static_cast<std::size_t>(edgeTypePlace(std::min(i, j), std::max(i, j)))]; }
  RadicalSum decoded(const CodedValue& value) const;
  CodedValue coded(const RadicalSum& value) const;  // throws InputError when not a combination of the basis
  bool codes(const RadicalSum& value) const;        // whether coded() would succeed
  double approximateValue(const CodedValue& value) const;
  // The sign of a - b as values of the index, exactly.
  int compare(const CodedValue& a, const CodedValue& b) const;
};

// Throws InputError when the common denominator or a coefficient does not
// fit in 40 bits (every sum over 101 bonds then fits in 64); the message
// names the number and the limit.
IndexCoding codingOf(const DegreeIndex& index);

}  // namespace thornring
