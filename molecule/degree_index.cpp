/*
 * Turns a named index, a structural quantity or ten typed numbers into a DegreeIndex: one exact
 * weight for each bond type, a type being the pair of degrees at the bond's ends. An index value
 * is then the sum of bond counts times weights, kept exact as a RadicalSum and rounded only when
 * it is written as text. For counting, codingOf rewrites the weights as whole numbers over one
 * common denominator, one slot per distinct radical. The resulting IndexCoding must be built
 * first; its other methods translate values to and from that form and compare them.
 */
#include "molecule/degree_index.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/errors.h"
#include "core/limits.h"
#include "core/shown_text.h"
#include "molecule/edge_weights.h"

namespace thornring {

namespace {

using Weight = std::optional<RadicalSum> (*)(int i, int j, const Rational& alpha);

// One row of the table. The weight function is called once per bond type when an index is built;
// it returns nothing where the formula has no value, and its alpha argument matters only to the
// row whose preset takes an exponent.
struct Entry {
  IndexPreset preset;
  Weight weight;
  // Set only where every value is a whole number of the kind's units, so that indexValueText can
  // use that kind's own notation. Rows that leave it empty are written as plain decimals or
  // fractions.
  std::optional<IndexKind> notation = std::nullopt;
};

// Divides as Rational, so nothing is rounded or truncated as an int division would be: ratio(2, 4)
// is 1/2, not 0. b must not be zero.
Rational ratio(long long a, long long b) { return Rational(a) / Rational(b); }

// The table: each named index, its word, its formula and its weight.
const std::vector<Entry>& table() {
  // Built once, on first use, and never changed, so references into it stay valid. The order here
  // is the order of indexPresets() and of the words listed in the unknown-index message.
  static const std::vector<Entry> entries = {
      {{"zagreb", "Zagreb index", "di·dj"},
       [](int i, int j, const Rational&) -> std::optional<RadicalSum> { return RadicalSum(i * j); }, IndexKind::Zagreb},
      {{"modified-zagreb", "modified Zagreb index", "1/(di·dj)"},
       [](int i, int j, const Rational&) -> std::optional<RadicalSum> { return RadicalSum(ratio(1, i * j)); },
       IndexKind::ModifiedZagreb},
      {{"randic", "Randic index as the window compares it", "1/√(di·dj) rounded to hundredths"},
       [](int i, int j, const Rational&) -> std::optional<RadicalSum> {
         // The shared integer weight counts hundredths, so di·dj = 2 (1/√2 = 0.7071…) becomes
         // exactly 71/100. Taking it from edgeIndexWeight keeps this index in step with that
         // table; the unrounded one is randic-exact.
         return RadicalSum(ratio(edgeIndexWeight(IndexKind::Randic, i, j), 100));
       },
       IndexKind::Randic},
      {{"randic-exact", "Randic index", "(di·dj)^(-1/2)"},
       [](int i, int j, const Rational&) -> std::optional<RadicalSum> { return RadicalSum::power(i * j, ratio(-1, 2)); }},
      {{"general-randic", "general Randic index", "(di·dj)^α", true},
       [](int i, int j, const Rational& alpha) -> std::optional<RadicalSum> { return RadicalSum::power(i * j, alpha); }},
      {{"first-zagreb", "first Zagreb index", "di + dj"},
       [](int i, int j, const Rational&) -> std::optional<RadicalSum> { return RadicalSum(i + j); }},
      {{"forgotten", "forgotten index", "di² + dj²"},
       [](int i, int j, const Rational&) -> std::optional<RadicalSum> { return RadicalSum(i * i + j * j); }},
      {{"harmonic", "harmonic index", "2/(di + dj)"},
       [](int i, int j, const Rational&) -> std::optional<RadicalSum> { return RadicalSum(ratio(2, i + j)); }},
      {{"sum-connectivity", "sum-connectivity index", "(di + dj)^(-1/2)"},
       [](int i, int j, const Rational&) -> std::optional<RadicalSum> { return RadicalSum::power(i + j, ratio(-1, 2)); }},
      {{"geometric-arithmetic", "geometric-arithmetic index", "2·√(di·dj)/(di + dj)"},
       [](int i, int j, const Rational&) -> std::optional<RadicalSum> {
         // The root stays symbolic: degrees 1 and 2 give (2/3)·√2, while equal degrees such as 2
         // and 2 give √4 · 2/4 = 1.
         return RadicalSum::squareRoot(i * j) * ratio(2, i + j);
       }},
      {{"abc", "atom-bond connectivity index", "√((di + dj − 2)/(di·dj))"},
       [](int i, int j, const Rational&) -> std::optional<RadicalSum> {
         // Only degrees 1 and 1 add up to 2; the radicand is then 0, and the weight is given
         // directly as 0.
         if (i + j == 2) return RadicalSum(0);
         return RadicalSum::squareRoot(ratio(i + j - 2, i * j));
       }},
      {{"augmented-zagreb", "augmented Zagreb index", "(di·dj/(di + dj − 2))³"},
       [](int i, int j, const Rational&) -> std::optional<RadicalSum> {
         if (i + j == 2) return std::nullopt;  // two leaves joined: never in the class
         // The divisor is at least 1 once the case above is gone. Two atoms of degree 3 give r =
         // 9/4 and a weight of 729/64.
         const Rational r = ratio(i * j, i + j - 2);
         return RadicalSum(r * r * r);
       }},
      {{"sombor", "Sombor index", "√(di² + dj²)"},
       [](int i, int j, const Rational&) -> std::optional<RadicalSum> { return RadicalSum::squareRoot(i * i + j * j); }},
      {{"inverse-sum-indeg", "inverse sum indeg index", "di·dj/(di + dj)"},
       [](int i, int j, const Rational&) -> std::optional<RadicalSum> { return RadicalSum(ratio(i * j, i + j)); }},
      {{"symmetric-division-deg", "symmetric division deg index", "di/dj + dj/di"},
       [](int i, int j, const Rational&) -> std::optional<RadicalSum> { return RadicalSum(ratio(i * i + j * j, i * j)); }},
  };
  return entries;
}

char lowerCase(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }

// Only text is folded to lower case, so word must already be in lower case, as the table's words
// are. Letters outside A to Z are compared byte for byte.
bool sameWord(std::string_view text, std::string_view word) {
  return text.size() == word.size() &&
         std::equal(text.begin(), text.end(), word.begin(), [](char a, char b) { return lowerCase(a) == b; });
}

std::string presetWords() {
  std::string words;
  for (const Entry& e : table()) words += (words.empty() ? "" : ", ") + std::string(e.preset.word);
  return words;
}


// False for empty text, so callers need no separate check for a missing number. Signs, spaces and
// digits outside ASCII are refused too.
bool isDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// Expects text already checked to be digits. Empty text gives 0, which is what parseRational
// relies on for the missing whole part of ".5".
BigInt digitsValue(std::string_view digits) {
  BigInt value = 0;
  for (const char ch : digits) value = value * 10 + (ch - '0');
  return value;
}

}  // namespace

// Finds the shortest decimal that reads back as exactly the same number, trying 0 to 9 places: 1/8
// fails at 0, 1 and 2 places and returns as 0.125. A number such as 1/3 never matches and falls
// through to its exact text, so the words can be typed in again without changing the value.
std::string rationalWords(const Rational& value) {
  const RadicalSum exact(value);
  for (int digits = 0; digits <= 9; ++digits) {
    const std::string text = exact.decimal(digits);
    if (parseRational("value", text) == value) return text;
  }
  return exact.exactText();
}

// Place of a bond type in the order 11, 12, 13, 14, 22, 23, 24, 33, 34, 44. Needs 1 ≤ i ≤ j ≤ 4.
// Row 2 starts at 4, so degrees 2 and 4 land at 4 + 2 = 6; the first entry of the array only fills
// the unused row 0.
int edgeTypePlace(int i, int j) {
  static constexpr int kFirstOfRow[5] = {0, 0, 4, 7, 9};
  return kFirstOfRow[i] + (j - i);
}

const std::vector<IndexPreset>& indexPresets() {
  static const std::vector<IndexPreset> presets = [] {
    std::vector<IndexPreset> out;
    for (const Entry& e : table()) out.push_back(e.preset);
    return out;
  }();
  return presets;
}

// Reads a fraction or a decimal exactly, without passing through floating point. The sign is taken
// off first and put back at the end, so it may stand only at the very front: "-5/7" is read,
// "5/-7" is refused. "-0.125" becomes 0 + 125/1000, then -1/8. All failures are InputErrors that
// begin with field.
Rational parseRational(std::string_view field, std::string_view text) {
  const std::string shown = "'" + shownInput(text) + "'";
  const auto notANumber = [&](std::string_view hint) {
    return InputError(std::string(field) + ": " + shown + " is not a number (write 3, -2, 5/7 or 0.125" + std::string(hint) + ")");
  };
  // Called before digitsValue, so that the big-number work is bounded by the limit however long
  // the typed text is.
  const auto checkLength = [&](std::string_view digits) {
    if (digits.size() > kMostNumberDigits)
      throw InputError(std::string(field) + ": " + shown + " has more than " + std::to_string(kMostNumberDigits) +
                       " digits in a row; at most " + std::to_string(kMostNumberDigits) +
                       " are taken before the point, after it, and on each side of a fraction's /");
  };
  std::string_view rest = text;
  const bool negative = rest.starts_with('-');
  if (negative || rest.starts_with('+')) rest.remove_prefix(1);
  Rational value;
  if (const auto slash = rest.find('/'); slash != std::string_view::npos) {
    const std::string_view top = rest.substr(0, slash), bottom = rest.substr(slash + 1);
    if (!isDigits(top) || !isDigits(bottom)) throw notANumber("");
    checkLength(top);
    checkLength(bottom);
    // Tested before the division, which would otherwise throw an error of the number library's own
    // instead of one naming the field.
    if (digitsValue(bottom) == 0) throw InputError(std::string(field) + ": " + shown + " divides by zero");
    value = Rational(digitsValue(top)) / Rational(digitsValue(bottom));
  } else {
    const auto point = rest.find('.');
    const std::string_view whole = rest.substr(0, point);
    const std::string_view decimals = point == std::string_view::npos ? std::string_view() : rest.substr(point + 1);
    // Digits are needed after a point but not before it: ".5" passes, while "5.", "." and empty
    // text do not.
    const bool wellFormed = (isDigits(whole) || (whole.empty() && !decimals.empty())) &&
                            (point == std::string_view::npos || isDigits(decimals));
    if (!wellFormed) throw notANumber(rest.find(',') != std::string_view::npos ? "; a decimal point, not a comma" : "");
    checkLength(whole);
    checkLength(decimals);
    value = Rational(digitsValue(whole));
    // The scale comes from the number of characters, not from their value, so leading zeros count:
    // "05" after the point is 5/100.
    if (!decimals.empty()) value += Rational(digitsValue(decimals)) / Rational(pow(BigInt(10), static_cast<unsigned>(decimals.size())));
  }
  return negative ? -value : value;
}

namespace {

// The length test comes first, so at most nine digits are converted, and text of ten or more is
// out of range whatever its value, leading zeros included. Both bounds are allowed values.
int wholeIn(std::string_view field, std::string_view text, int low, int high) {
  if (!isDigits(text)) throw InputError(std::string(field) + ": '" + shownInput(text) + "' is not a whole number");
  if (text.size() > 9 || digitsValue(text) < low || digitsValue(text) > high)
    throw InputError(std::string(field) + ": " + shownInput(text) + " is out of range " + std::to_string(low) + " … " +
                     std::to_string(high));
  return static_cast<int>(digitsValue(text));
}

}  // namespace

// Splits at commas and trims spaces and tabs around each item. Empty items are kept: a comma after
// the tenth number makes an eleventh item and fails the count, and a gap such as "1,,2" fails
// later as not being a number.
DegreeIndex customIndex(std::string_view field, std::string_view weights) {
  std::vector<std::string_view> items;
  for (std::string_view rest = weights;;) {
    const std::size_t comma = rest.find(',');
    std::string_view item = rest.substr(0, comma);
    while (!item.empty() && (item.front() == ' ' || item.front() == '\t')) item.remove_prefix(1);
    while (!item.empty() && (item.back() == ' ' || item.back() == '\t')) item.remove_suffix(1);
    items.push_back(item);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  if (items.size() != kEdgeTypes)
    throw InputError(std::string(field) + ": '" + shownInput(weights) +
                     "' is not ten numbers w11,w12,w13,w14,w22,w23,w24,w33,w34,w44");
  std::array<Rational, kEdgeTypes> w;
  for (std::size_t t = 0; t < items.size(); ++t) w[t] = parseRational(field, items[t]);
  return customIndex(w);
}

// Reads a value as the user writes it for this index. An index in modified Zagreb notation also
// accepts W+F/144, where "3+25/144" is 457/144; text without a plus sign, and text for other
// indices, is an ordinary number.
RadicalSum parseIndexValue(const DegreeIndex& index, std::string_view field, std::string_view text) {
  if (index.notation == IndexKind::ModifiedZagreb && text.find('+') != std::string_view::npos) {
    const auto plus = text.find('+');
    const std::string_view fraction = text.substr(plus + 1);
    if (!fraction.ends_with("/144"))
      throw InputError(std::string(field) + ": '" + shownInput(text) + "' is not of the form W+F/144");
    const int whole = wholeIn(field, text.substr(0, plus), 0, 10000);
    // The last four characters, "/144", were checked above and are cut off, leaving F alone.
    const int parts = wholeIn(field, fraction.substr(0, fraction.size() - 4), 0, limits::kMaxFraction144);
    return RadicalSum(Rational(whole) + Rational(parts, 144));
  }
  return RadicalSum(parseRational(field, text));
}

namespace {

// Two separate limits: the size of the exponent, and the size of its numerator and denominator
// once reduced. A value well inside the range can still fail the second, as 0.3333 is 3333/10000.
void checkAlpha(const Rational& alpha) {
  const std::string shown = rationalWords(alpha);
  if (abs(alpha) > kMaxAlpha)
    throw InputError("--alpha: " + shown + " is out of range -" + std::to_string(kMaxAlpha) + " … " + std::to_string(kMaxAlpha));
  if (abs(numerator(alpha)) > kMaxAlphaNumerator || denominator(alpha) > kMaxAlphaDenominator)
    throw InputError("--alpha: " + alpha.str() + " (in lowest terms) has a numerator beyond " +
                     std::to_string(kMaxAlphaNumerator) + " or a denominator beyond " +
                     std::to_string(kMaxAlphaDenominator) + ", the most the exact powers take (a third is 1/3, not 0.3333)");
}

}  // namespace

// Looks the word up, checks that an exponent is given exactly when the index takes one, and
// evaluates the weight function for each bond type. Later code sees only the stored weights.
// index.words spells the options that would build the same index again.
DegreeIndex presetIndex(std::string_view word, const std::optional<Rational>& alpha) {
  const auto& entries = table();
  const auto entry = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return sameWord(word, e.preset.word); });
  if (entry == entries.end())
    throw InputError("--index: unknown index '" + shownInput(word) + "' (use " + presetWords() + ", or --weights)");
  if (entry->preset.takesAlpha && !alpha) throw InputError("--alpha: " + std::string(entry->preset.word) + " needs --alpha A");
  if (!entry->preset.takesAlpha && alpha) throw InputError("--alpha: only general-randic takes an exponent");
  if (alpha) checkAlpha(*alpha);
  DegreeIndex index;
  index.word = entry->preset.word;
  index.name = entry->preset.name;
  index.formula = entry->preset.formula;
  index.notation = entry->notation;
  index.words = "--index " + index.word;
  if (alpha) {
    const std::string a = rationalWords(*alpha);
    index.words += " --alpha " + a;
    index.name += " (α = " + a + ")";
    // A sign or a slash after ^ would be misread, so such exponents get brackets: (di·dj)^(-1/2),
    // but (di·dj)^2.
    index.formula = "(di·dj)^" + (a.starts_with('-') || a.find('/') != std::string::npos ? "(" + a + ")" : a);
  }
  for (int t = 0; t < kEdgeTypes; ++t) {
    const auto [i, j] = kEdgeTypeDegrees[static_cast<std::size_t>(t)];
    // The 0 is only a filler for weights that ignore alpha; an index that needs one has been
    // refused above if it was missing.
    index.weights[static_cast<std::size_t>(t)] = entry->weight(i, j, alpha.value_or(0));
  }
  return index;
}

// Expresses a count over vertices or bonds as a sum over bonds, so that it can be evaluated and
// coded just like an index. Sums over vertices are shared out: each bond carries a part for each
// of its two ends.
DegreeIndex quantityIndex(std::string_view word) {
  std::array<Rational, kEdgeTypes> weights{};
  DegreeIndex index;
  const auto each = [&weights](auto weight) {
    for (int t = 0; t < kEdgeTypes; ++t) {
      const auto [i, j] = kEdgeTypeDegrees[static_cast<std::size_t>(t)];
      weights[static_cast<std::size_t>(t)] = weight(i, j);
    }
  };
  index.notation = IndexKind::Zagreb;  // whole numbers
  if (word == "vertices") {
    // A graph with one ring has as many bonds as vertices.
    each([](int, int) { return Rational(1); });
    index.name = "number of vertices";
  } else if (word.size() == 2 && word[0] == 'n' && word[1] >= '1' && word[1] <= '4') {
    // A vertex of degree d ends d bonds.
    const int d = word[1] - '0';
    // Each end of degree d brings 1/d. A vertex of degree 3 has three bonds and so adds 3 · 1/3 =
    // 1, and a bond between two such vertices carries 2/3. The weights are fractions, yet the
    // total is whole.
    each([d](int i, int j) { return Rational((i == d) + (j == d), d); });
    index.name = std::string(word);
  } else if (word.size() == 3 && word[0] == 'm' && word[1] >= '1' && word[2] <= '4' && word[1] <= word[2]) {
    // The smaller degree must come first, as in the bond types themselves: "m23" is accepted and
    // "m32" is an unknown quantity.
    const int a = word[1] - '0', b = word[2] - '0';
    each([a, b](int i, int j) { return Rational(i == a && j == b ? 1 : 0); });
    index.name = std::string(word);
  } else if (word == "zagreb-m1") {
    // Σ d² over the vertices is Σ (di + dj) over the bonds.
    each([](int i, int j) { return Rational(i + j); });
    index.name = "Zagreb M1 index";
  } else if (word == "modified-zagreb-m1") {
    // Σ 1/d² over the vertices is Σ (1/di³ + 1/dj³) over the bonds.
    each([](int i, int j) { return Rational(1, i * i * i) + Rational(1, j * j * j); });
    index.name = "modified Zagreb M1 index";
    // For degrees 1 to 4, 1/d² is 144, 36, 16 or 9 parts of 144, so the total is always a whole
    // number of 144ths.
    index.notation = IndexKind::ModifiedZagreb;
  } else {
    throw InputError("unknown quantity '" + shownInput(word) + "'");
  }
  for (int t = 0; t < kEdgeTypes; ++t) index.weights[static_cast<std::size_t>(t)] = RadicalSum(weights[static_cast<std::size_t>(t)]);
  index.word = std::string(word);
  index.formula = index.name;
  index.words = "--" + std::string(word);
  index.quantity = true;
  return index;
}

// Any ten rationals will do, including zero and negative ones. The formula shows the weights in
// exact form, while words lists them as rationalWords writes them, ready to be given to --weights
// again.
DegreeIndex customIndex(const std::array<Rational, kEdgeTypes>& weights) {
  DegreeIndex index;
  index.word = "custom";
  index.name = "custom index";
  std::string formula;
  for (int t = 0; t < kEdgeTypes; ++t) {
    const auto [i, j] = kEdgeTypeDegrees[static_cast<std::size_t>(t)];
    index.weights[static_cast<std::size_t>(t)] = RadicalSum(weights[static_cast<std::size_t>(t)]);
    formula += (formula.empty() ? "" : ", ") + ("w" + std::to_string(i) + std::to_string(j) + " = ") +
               RadicalSum(weights[static_cast<std::size_t>(t)]).exactText();
  }
  index.formula = formula;
  std::string list;
  for (const Rational& w : weights) list += (list.empty() ? "" : ",") + rationalWords(w);
  index.words = "--weights " + list;
  return index;
}

// A type with no bonds is skipped before its weight is looked at, so a missing weight matters only
// if such a bond occurs. With two bonds of degrees 1 and 2 and nothing else, the Randic index is 2
// · (1/2)√2 = √2.
RadicalSum indexValueOfEdgeTypes(const DegreeIndex& index, const std::array<int, kEdgeTypes>& m) {
  RadicalSum sum;
  for (int t = 0; t < kEdgeTypes; ++t) {
    const auto count = m[static_cast<std::size_t>(t)];
    if (count == 0) continue;
    const auto& weight = index.weights[static_cast<std::size_t>(t)];
    if (!weight) throw std::logic_error("an edge type the index has no weight for");
    sum += *weight * Rational(count);
  }
  return sum;
}

// Copies the counts from the degree-by-degree table into the order of the weights, reading each
// pair with the smaller degree first.
RadicalSum indexValue(const DegreeIndex& index, const MoleculeInvariants& invariants) {
  std::array<int, kEdgeTypes> m{};
  for (int t = 0; t < kEdgeTypes; ++t) {
    const auto [i, j] = kEdgeTypeDegrees[static_cast<std::size_t>(t)];
    m[static_cast<std::size_t>(t)] = invariants.m[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
  }
  return indexValueOfEdgeTypes(index, m);
}

// Tries the kind's own notation, then a plain whole number, then a decimal. An irrational value is
// shown as its decimal alone; a fraction has its exact form added in brackets if that is at most
// 24 characters long.
std::string indexValueText(const DegreeIndex& index, const RadicalSum& value, int digits) {
  if (index.notation && value.isRational()) {
    // For example, 457/144 is 457 units where a unit is 1/144. Values that are negative, above a
    // million units or not a whole number of units go on to the general form below; the upper
    // bound also keeps the conversion to int in range.
    const Rational units = value.rational() * indexUnitsPerWhole(*index.notation);
    if (denominator(units) == 1 && units >= 0 && units <= 1'000'000)
      return indexValueText(*index.notation, numerator(units).convert_to<int>());
  }
  if (value.isRational() && denominator(value.rational()) == 1) return value.exactText();
  const std::string decimal = value.decimal(digits);
  if (!value.isRational()) return decimal;
  const std::string exact = value.exactText();
  return exact.size() <= 24 ? decimal + " (" + exact + ")" : decimal;
}

// ---------------------------------------------------------------- coding

namespace {

// A coded number must be smaller than this in size. Even 2^23 of them, over eight million, can
// then be added without overflowing 64 bits.
constexpr long long kCodingLimit = 1LL << 40;

bool fits(const BigInt& n) { return abs(n) < kCodingLimit; }

std::string beyondCoding(const std::string& what) {
  return what + " is beyond the 2^40 - 1 = " + std::to_string(kCodingLimit - 1) + " the counting tables take";
}

}  // namespace

// Works in two passes, since no weight can be coded until all radicals and the common denominator
// are known. The harmonic index has denominators 2, 3, 4, 5 and 7, so the common one is 420 and
// the weight 2/3 is coded as 280. Type 0, two leaves joined, is left out and may lack a weight.
IndexCoding codingOf(const DegreeIndex& index) {
  IndexCoding coding;
  for (int t = 1; t < kEdgeTypes; ++t)
    if (const auto& w = index.weights[static_cast<std::size_t>(t)])
      for (const auto& [radical, c] : w->terms()) {
        if (std::find(coding.basis.begin(), coding.basis.end(), radical) == coding.basis.end())
          coding.basis.push_back(radical);
        coding.denominator = boost::multiprecision::lcm(coding.denominator, denominator(c));
      }
  // A radical's place here is its slot in every CodedValue, so the order must be settled before
  // the first weight is coded and must not change afterwards.
  std::sort(coding.basis.begin(), coding.basis.end());
  if (!fits(coding.denominator))
    throw InputError(beyondCoding("the weights' common denominator " + coding.denominator.str()));
  for (int t = 1; t < kEdgeTypes; ++t) {
    const auto& w = index.weights[static_cast<std::size_t>(t)];
    if (!w) throw InputError("the index has no weight for an edge type the class has");
    // Asked here first, although coded() checks again, so that the message can name the weight
    // that is too large.
    if (!coding.codes(*w)) {
      const auto [i, j] = kEdgeTypeDegrees[static_cast<std::size_t>(t)];
      std::string what = "the weight w" + std::to_string(i) + std::to_string(j) + " = " + w->exactText();
      if (coding.denominator != 1) what += " times the common denominator " + coding.denominator.str();
      throw InputError(beyondCoding(what));
    }
    coding.weights[static_cast<std::size_t>(t)] = coding.coded(*w);
  }
  for (const Radical& radical : coding.basis) coding.approximate.push_back(radical.approximate());
  coding.inverseDenominator = 1 / coding.denominator.convert_to<double>();
  return coding;
}

// Tells whether a value can be coded: its radicals must be in the basis, and each coefficient
// times the common denominator must be whole and below the limit. With denominator 420, 1/8 fails
// because 420/8 is 52.5.
bool IndexCoding::codes(const RadicalSum& value) const {
  for (const auto& [radical, c] : value.terms()) {
    if (std::find(basis.begin(), basis.end(), radical) == basis.end()) return false;
    const Rational scaled = c * Rational(denominator);
    // The free function needs its full name here, because the member called denominator hides it.
    if (boost::multiprecision::denominator(scaled) != 1 || !fits(numerator(scaled))) return false;
  }
  return true;
}

// Slots of radicals the value does not contain stay 0. The check comes first because the search
// and the narrowing to long long below rely on it.
CodedValue IndexCoding::coded(const RadicalSum& value) const {
  if (!codes(value)) throw InputError("the value is no whole combination of the index's weights");
  CodedValue out{};
  for (const auto& [radical, c] : value.terms()) {
    const auto b = static_cast<std::size_t>(std::find(basis.begin(), basis.end(), radical) - basis.begin());
    out[b] = numerator(c * Rational(denominator)).convert_to<long long>();
  }
  return out;
}

// The inverse of coded(). Zero slots are dropped, and the basis holds each radical once, so the
// terms are distinct as ofDistinctTerms is told.
RadicalSum IndexCoding::decoded(const CodedValue& value) const {
  std::vector<std::pair<Radical, Rational>> terms;
  for (std::size_t b = 0; b < basis.size(); ++b)
    if (value[b] != 0) terms.emplace_back(basis[b], Rational(BigInt(value[b]), denominator));
  return RadicalSum::ofDistinctTerms(std::move(terms));
}

// A rounded value in ordinary units, without exact arithmetic. compare() is the one to use where
// two close values must be told apart.
double IndexCoding::approximateValue(const CodedValue& value) const {
  double sum = 0;
  for (std::size_t b = 0; b < basis.size(); ++b) sum += static_cast<double>(value[b]) * approximate[b];
  return sum * inverseDenominator;
}

// Returns 1, 0 or -1. Both values are over the same positive denominator, so the sign of the
// difference of the codes is enough and nothing is divided. Over the basis 1 and √2, a difference
// of (3, -2) is about 3 - 2.83 = 0.17, which floating point settles alone.
int IndexCoding::compare(const CodedValue& a, const CodedValue& b) const {
  // Floating point first, with the basis already evaluated: the exact sign
  // is needed only where the difference is within rounding of zero.
  double sum = 0, magnitude = 0;
  // Equality is decided on the whole numbers, not on the rounded sum. It also means that exactSign
  // below is given at least one term.
  bool equal = true;
  for (std::size_t i = 0; i < basis.size(); ++i) {
    const long long d = a[i] - b[i];
    if (d == 0) continue;
    equal = false;
    const double term = static_cast<double>(d) * approximate[i];
    sum += term;
    // Adds sizes without signs, since large terms that cancel leave a small sum but keep their
    // rounding errors; the margin has to grow with the terms, not with the sum.
    magnitude += std::abs(term);
  }
  if (equal) return 0;
  const double bound = roundingMargin(magnitude);
  if (sum > bound) return 1;
  if (sum < -bound) return -1;
  // Reached only when the rounded sum lies within the margin. The differences are formed again as
  // big integers, leaving out slots that agree.
  std::vector<std::pair<Radical, BigInt>> terms;
  for (std::size_t i = 0; i < basis.size(); ++i)
    if (a[i] != b[i]) terms.emplace_back(basis[i], BigInt(a[i]) - BigInt(b[i]));
  return exactSign(terms);
}

}  // namespace thornring
