// The front door's answer: the window's procedure for a question of its
// shapes, else the joint search at every size, and for a no its reasons,
// nearest values and suggestions.
#include <algorithm>
#include <stdexcept>

#include "core/errors.h"
#include "core/exact_work.h"
#include "engine/dispatch.h"
#include "engine/distance_questions.h"
#include "engine/family_form.h"
#include "engine/index/parts.h"
#include "engine/reasons_support.h"

namespace thornring {

using namespace index_parts;

namespace {

const char* const kUndecided =
    "The search for such a molecule gave up after about a second without deciding: the range is narrower than "
    "the values lie apart here, so no answer is given.";

// An interval as the command line can write it that holds x: x itself when
// rational, else its six-decimal neighbours.
ValueRange bracket(const RadicalSum& x) {
  if (x.isRational()) return {x, x};
  // Rounded to six decimals, x lies within half a step of it.
  const Rational rounded = parseRational("value", x.decimal(6)), step(1, 1'000'000);
  return {RadicalSum(rounded - step), RadicalSum(rounded + step)};
}

// A value of one condition's index with a molecule taking it.
struct Attained {
  RadicalSum value;
  Molecule molecule;
};

// The greatest value at `vertices` vertices when it lies below `end`
// (`below`), or the least when it lies above, with a molecule taking it.
std::optional<Attained> extremeBeyond(const ValueCondition& c, const RadicalSum& end, bool below, int vertices,
                                          unsigned mask, SearchBudget& budget) {
  const auto tables = tablesFor(c.index, mask);
  const ExtremeValue& at = tables->extremes().at(below ? Extreme::Greatest : Extreme::Least, vertices);
  if (!at.exists) return std::nullopt;
  const RadicalSum value = tables->letters.coding.decoded(at.value);
  if (below ? compare(value, end) >= 0 : compare(value, end) <= 0) return std::nullopt;
  const Prepared exactly = prepare({{c.index, {value, value}}}, mask);
  const IndexFind found = search(exactly, vertices, SearchGoal::MeetAll, budget);
  if (found.status != IndexFind::Status::Found) return std::nullopt;
  return Attained{value, Molecule(found.word).canonical()};
}

// For a no: for each condition alone whether it can be met; the smallest
// set of conditions that already fails; the nearest values of each failing
// condition with the others kept, as suggestions.
void explainNo(const IndexQuestion& q, Answer& out) {
  const std::vector<ValueCondition> conditions = conditionsOf(q);
  const unsigned mask = thornMaskOf(q.thorns);
  SearchBudget budget;
  // Whether the conditions `which` can be met together; a search that gives
  // up counts as yes, so that only what is proven is said.
  const auto meetable = [&](const std::vector<std::size_t>& which) {
    std::vector<ValueCondition> subset;
    for (std::size_t k : which) subset.push_back(conditions[k]);
    Prepared prepared = prepare(subset, mask);
    for (const int v : sizesOf(q, subset, prepared))
      if (quickSearch(prepared, v, SearchGoal::MeetAll, budget).status != IndexFind::Status::None) return true;
    return false;
  };
  // The smallest failing set: one condition alone, else a pair (among a
  // handful of conditions), else all, less each condition without which
  // the rest still fail (a set none of whose conditions can be left out).
  std::vector<std::size_t> failing;
  for (std::size_t k = 0; k < conditions.size() && failing.empty(); ++k)
    if (!meetable({k})) failing = {k};
  constexpr std::size_t kPairsAmong = 6;
  for (std::size_t a = 0; a < conditions.size() && failing.empty() && conditions.size() > 2 && conditions.size() <= kPairsAmong; ++a)
    for (std::size_t b = a + 1; b < conditions.size() && failing.empty(); ++b)
      if (!meetable({a, b})) failing = {a, b};
  if (failing.empty()) {
    for (std::size_t k = 0; k < conditions.size(); ++k) failing.push_back(k);
    for (std::size_t at = 0; at < failing.size() && failing.size() > 2;) {
      std::vector<std::size_t> without = failing;
      without.erase(without.begin() + static_cast<std::ptrdiff_t>(at));
      if (!meetable(without)) failing = std::move(without);
      else ++at;
    }
  }

  const std::string where = "with " + verticesText(q) + " and " + reasons::allowedThornsText(q.thorns);
  if (conditions.size() == 1) {
    out.reasons.push_back(where + ", no molecule has " + conditionText(conditions[0]));
  } else {
    std::string names;
    for (std::size_t k : failing) names += (names.empty() ? "" : " and ") + conditionText(conditions[k]);
    out.reasons.push_back(where + ", no molecule has " + names + (failing.size() == 1 ? "" : " together") +
                          (failing.size() < conditions.size() ? ", whatever the other conditions" : ""));
  }

  // For each failing condition (the first few), the nearest values with
  // every other condition kept.
  constexpr std::size_t kNearestFor = 3;
  if (failing.size() > kNearestFor) failing.resize(kNearestFor);
  for (std::size_t k : failing) {
    const ValueCondition& c = conditions[k];
    std::vector<ValueCondition> others = {c};
    for (std::size_t j = 0; j < conditions.size(); ++j)
      if (j != k) others.push_back(conditions[j]);
    std::vector<std::string> sides;
    for (const bool below : {true, false}) {
      const auto& end = below ? c.range.low : c.range.high;
      if (!end) continue;
      std::vector<ValueCondition> asked = others;
      asked.front().range = {*end, std::nullopt};
      Prepared prepared = prepare(asked, mask);
      std::optional<Attained> best;
      bool unproven = false;  // a search gave up: neither a nearest value nor its absence is proven
      std::vector<ValueCondition> others(asked.begin() + 1, asked.end());
      Prepared withoutIt = prepare(others, mask);
      for (const int v : sizesOf(q, others, withoutIt)) {
        // Alone, a condition whose range lies past every value of a size
        // has that size's extreme as its nearest value there.
        if (conditions.size() == 1)
          if (std::optional<Attained> extreme = extremeBeyond(c, *end, below, v, mask, budget)) {
            if (!best || (below ? compare(extreme->value, best->value) > 0 : compare(extreme->value, best->value) < 0))
              best = std::move(extreme);
            continue;
          }
        const IndexFind found = quickSearch(prepared, v, below ? SearchGoal::BelowFirst : SearchGoal::AboveFirst, budget);
        unproven |= found.status == IndexFind::Status::GaveUp;
        if (found.status != IndexFind::Status::Found) continue;
        const RadicalSum value = indexValueOfEdgeTypes(c.index, found.edges);
        if (best && (below ? compare(value, best->value) <= 0 : compare(value, best->value) >= 0)) continue;
        best = Attained{value, Molecule(found.word).canonical()};
      }
      if (unproven) continue;
      if (!best) {
        sides.push_back(std::string("none ") + (below ? "below" : "above"));
        continue;
      }
      sides.push_back(indexValueText(c.index, best->value) + (below ? " below" : " above"));
      IndexQuestion suggestion = q;
      suggestion.form.reset();
      suggestion.conditions = conditions;
      suggestion.conditions[k].range = bracket(best->value);
      if (answer(suggestion, {.explain = false}).verdict == Verdict::Yes)
        out.suggestions.push_back({conditionText(suggestion.conditions[k]), suggestion, std::nullopt});
      out.nearest.push_back({c.index, below, best->value, std::move(best->molecule)});
    }
    std::vector<std::string> found, missing;
    for (const std::string& side : sides) (side.starts_with("none") ? missing : found).push_back(side);
    if (!found.empty()) {
      const std::string with = conditions.size() > 1 ? " with the other conditions met" : "";
      out.reasons.push_back(found.size() == 2 ? "the nearest attainable " + c.index.name + " values" + with + " are " +
                                                    found[0] + " and " + found[1]
                                              : "the nearest attainable " + c.index.name + " value" + with + " is " +
                                                    found[0] + (missing.empty() ? "" : "; " + missing[0] + " is attainable"));
    } else if (!missing.empty()) {
      out.reasons.push_back("no " + c.index.name + " value is attainable" +
                            (conditions.size() > 1 ? " with the other conditions met" : "") + " on either side");
    }
  }
}


// The window's procedure's answer to the joint question it amounts to; none
// when that procedure has no answer (a 16-bit overflow): the joint engine answers then.
std::optional<Answer> familyAnswer(const IndexQuestion& question, const Question& form, const AnswerOptions& options) {
  Answer family;
  try {
    family = answer(form, {options.example, options.explain, false});
  } catch (const ArithmeticError&) {
    return std::nullopt;
  }
  if (family.example && !answersQuestion(*family.example, question))
    throw std::logic_error("an example does not answer the joint question: " + family.example->smiles());
  return family;
}

Answer answerWithin(const IndexQuestion& question, const AnswerOptions& options) {
  requireAnswerable(question);
  if (!question.distanceConditions.empty()) return distanceAnswer(question, options.explain);
  if (const std::optional<Question> form = familyForm(question))
    if (std::optional<Answer> family = familyAnswer(question, *form, options)) return std::move(*family);
  const std::vector<ValueCondition> conditions = conditionsOf(question);
  Answer out;
  // Every size quickly first, then thoroughly those left open, all on one
  // budget, which the tables made for them spend from too.
  SearchBudget budget;
  Prepared prepared = prepare(conditions, thornMaskOf(question.thorns));
  std::vector<int> open;
  for (const int v : sizesOf(question, conditions, prepared)) {
    IndexFind found = quickSearch(prepared, v, SearchGoal::MeetAll, budget);
    if (found.status == IndexFind::Status::GaveUp) open.push_back(v);
    if (found.status == IndexFind::Status::Found) {
      out.verdict = Verdict::Yes;
      out.example = checked(found.word, question);
      return out;
    }
  }
  bool undecided = false;
  for (const int v : open) {
    const IndexFind found = thoroughSearch(prepared, v, SearchGoal::MeetAll, budget);
    if (found.status == IndexFind::Status::Found) {
      out.verdict = Verdict::Yes;
      out.example = checked(found.word, question);
      return out;
    }
    undecided |= found.status == IndexFind::Status::GaveUp;
  }
  if (undecided) {
    out.verdict = Verdict::Undecided;
    out.undecided = kUndecided;
    return out;
  }
  out.verdict = Verdict::No;
  if (options.explain) explainNo(question, out);
  return out;
}


Answer answerOnly(const IndexQuestion& question, const AnswerOptions& options) {
  ExactWorkScope allowance;
  try {
    return answerWithin(question, options);
  } catch (const ExactWorkExceeded& refused) {
    Answer out;
    out.verdict = Verdict::Undecided;
    out.undecided = sentence(refused.what());
    return out;
  }
}


}  // namespace

Answer answer(const IndexQuestion& question, const AnswerOptions& options) {
  Answer out = answerOnly(question, options);
  if (options.count) out.count = countMolecules(question);
  return out;
}

}  // namespace thornring
