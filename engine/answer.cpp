/*
 * Turns the answer record into words and numbers for display. NearestValue dispatches on which
 * kind of index it holds, while Answer picks its sentence from the verdict.
 */
#include "engine/answer.h"

namespace thornring {

namespace {

template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
// Spelled out for compilers without deduction for aggregates (clang 14).
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

std::string NearestValue::word() const {
  return std::visit(Overloaded{[](const DegreeIndex& i) { return i.word == "custom" ? std::string("weights") : i.word; },
                               [](const DistanceIndex* i) { return std::string(i->word); }},
                    index);
}

std::string NearestValue::name() const {
  return std::visit(Overloaded{[](const DegreeIndex& i) { return i.name; },
                               [](const DistanceIndex* i) { return std::string(i->name); }},
                    index);
}

// The two variants must agree: a DegreeIndex goes with a RadicalSum, a DistanceIndex pointer with
// a SquareRootSum. A mismatch makes std::get throw std::bad_variant_access.
std::string NearestValue::text(int digits) const {
  if (const auto* degree = std::get_if<DegreeIndex>(&index))
    return indexValueText(*degree, std::get<RadicalSum>(value), digits);
  return distanceValueText(std::get<SquareRootSum>(value), digits);
}

double NearestValue::approximate() const {
  return std::visit([](const auto& v) { return v.approximate(); }, value);
}

// For Undecided the view points into this Answer's own string, so it must not outlive the Answer
// or a change to that string.
std::string_view Answer::text() const {
  switch (verdict) {
    case Verdict::Yes: return kYesText;
    case Verdict::No: return kNoText;
    case Verdict::Undecided: return undecided;
  }
  return {};
}

}  // namespace thornring
