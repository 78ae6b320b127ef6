// Every value an index takes at one size, with how many molecules take each.
#include <algorithm>
#include <cmath>

#include "core/errors.h"
#include "core/exact_work.h"
#include "engine/index/parts.h"

namespace thornring {

using namespace index_parts;

// Values are returned coded, in increasing order, together with the coding that text() needs to
// read them. The coding is set before the size check, so even an empty spectrum carries it.
IndexSpectrum indexSpectrum(const DegreeIndex& index, const ThornSet& thorns, int vertices, bool counts) {
  requireWeights({{index, {}}});
  const auto tables = tablesFor(index, thornMaskOf(thorns));
  IndexSpectrum out;
  out.coding = tables->letters.coding;
  if (vertices < kFewest || vertices > kMost) return out;
  ExactWorkScope allowance;
  try {
    // Whole numbers or coarse fractions have few values: the counting tables
    // list them fastest; finer values come from ring parts and thorn parts.
    const bool coarse = out.coding.basis.size() == 1 && out.coding.denominator <= 144;
    // Asking for counts forces the counting tables however fine the values are, since the other
    // branch yields values alone.
    if (counts || coarse) {
      const std::shared_ptr<const IndexValueCounts> table = tables->counts(vertices);
      std::vector<std::pair<CodedValue, BigCount>> values(table->at(vertices).begin(), table->at(vertices).end());
      // Sorted by the numbers the codes stand for, not by the codes themselves.
      std::sort(values.begin(), values.end(), [&tables](const auto& a, const auto& b) {
        return tables->letters.compare(a.first, b.first) < 0;
      });
      for (auto& [value, count] : values) {
        out.values.push_back(value);
        // When filled, molecules[i] belongs to values[i]; without counts it stays empty.
        if (counts) out.molecules.push_back(std::move(count));
      }
    } else {
      out.values = attainableIndexValues(tables->letters, vertices);
    }
  } catch (const ExactWorkExceeded& refused) {
    // A refusal never comes with a partial list.
    out.values.clear();
    out.molecules.clear();
    out.refusal = sentence(refused.what());
  } catch (const BeyondReach&) {
    out.values.clear();
    out.molecules.clear();
    out.refusal = std::string(counts ? "Counting" : "Listing") + " every value of the " + index.name + " with " +
                  std::to_string(vertices) + " vertices would take more than about two seconds here, so no " +
                  (counts ? "numbers are" : "values are") + " given.";
  }
  return out;
}

// Requires i to be below values.size().
std::string IndexSpectrum::text(const DegreeIndex& index, std::size_t i, int digits) const {
  const CodedValue& value = values[i];
  bool rational = true;
  // The value is rational when each radical other than one has coefficient zero.
  for (std::size_t b = 0; b < coding.basis.size(); ++b) rational = rational && (value[b] == 0 || coding.basis[b].isOne());
  if (rational || digits > 9) return indexValueText(index, coding.decoded(value), digits);
  // An irrational value: its decimals alone, from floating point unless a
  // halfway point between two last digits lies within its rounding.
  double sum = 0, magnitude = 0;
  for (std::size_t b = 0; b < coding.basis.size(); ++b) {
    const double term = static_cast<double>(value[b]) * coding.approximate[b];
    sum += term;
    magnitude += std::abs(term);
  }
  // Codes are whole numbers over a common denominator, so it is divided out here along with the
  // shift by `digits` places.
  const double scale = std::pow(10.0, digits) / coding.denominator.convert_to<double>();
  // For 3.14159 with two digits, scaled is 314.159 and below 314; the rest, 0.159, is under a
  // half, so the units are 314 and the text 3.14.
  const double scaled = std::abs(sum) * scale, error = roundingMargin(magnitude) * scale, below = std::floor(scaled);
  // Past 2^50 neighbouring doubles lie at least a quarter apart, too coarse to judge a half, so
  // the exact decimals are used there too.
  if (scaled > 0x1p50 || std::abs(scaled - below - 0.5) <= error) return coding.decoded(value).decimal(digits);
  std::string units = std::to_string(static_cast<long long>(scaled - below < 0.5 ? below : below + 1));
  // Zeros are added until a digit stands before the point: 7 with three digits becomes 0007, then
  // 0.007.
  if (static_cast<int>(units.size()) <= digits) units.insert(0, static_cast<std::size_t>(digits) + 1 - units.size(), '0');
  if (digits > 0) units.insert(units.size() - static_cast<std::size_t>(digits), ".");
  return (sum < 0 ? "-" : "") + units;
}

}  // namespace thornring
