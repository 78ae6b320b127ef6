// How many molecules answer, which they are, and a uniform draw of them:
// counted by the index's values, by sums over the bonds, or by their bond
// counts.
#include <algorithm>
#include <limits>
#include <random>

#include "core/errors.h"
#include "core/exact_work.h"
#include "count/ring_walks.h"
#include "engine/count.h"
#include "engine/dispatch.h"
#include "engine/distance_questions.h"
#include "engine/family_form.h"
#include "engine/index/parts.h"

namespace thornring {

using namespace index_parts;

namespace {

class IndexListSource : public MoleculeSource {
 public:
  IndexListSource(const IndexQuestion& question, const std::vector<ValueCondition>& conditions)
      : question_(question), prepared_(prepare(conditions, thornMaskOf(question.thorns))),
        sizes_(sizesOf(question, conditions, prepared_)) {}

  std::optional<Molecule> next() override {
    while (at_ < sizes_.size()) {
      if (!stream_) stream_ = std::make_unique<WordStream>(conditionsGoal(prepared_.conditions, sizes_[at_]), CountBudget{}.listSteps);
      if (std::optional<RingWord> word = stream_->next()) return checked(*word, question_);
      if (stream_->stoppedEarly()) {
        stoppedEarly_ = true;
        return std::nullopt;
      }
      stream_.reset();
      ++at_;
    }
    return std::nullopt;
  }

 private:
  IndexQuestion question_;
  Prepared prepared_;
  std::vector<int> sizes_;
  std::size_t at_ = 0;
  std::unique_ptr<WordStream> stream_;
};

// The counts of every combination of bonds meeting every condition, at the
// sizes where they could be met, from one table up to the largest.
std::vector<std::pair<EdgeCounts, BigCount>> bondCounts(const IndexQuestion& q) {
  const std::vector<ValueCondition> conditions = conditionsOf(q);
  const unsigned mask = thornMaskOf(q.thorns);
  const std::vector<int> sizes = sizesOf(q, conditions, prepare(conditions, mask));
  if (sizes.empty()) return {};
  const IndexValueCounts counts(edgeCountLetters(mask), sizes.back());
  std::vector<std::pair<EdgeCounts, BigCount>> out;
  for (const int vertices : sizes)
  for (const auto& [coded, count] : counts.at(vertices)) {
    EdgeCounts m{};
    for (int t = 1; t < kEdgeTypes; ++t) m[static_cast<std::size_t>(t)] = static_cast<int>(coded[static_cast<std::size_t>(t - 1)]);
    const bool meets = std::all_of(conditions.begin(), conditions.end(), [&](const ValueCondition& c) {
      return c.range.contains(indexValueOfEdgeTypes(c.index, m));
    });
    if (meets) out.emplace_back(m, count);
  }
  return out;
}

// Conditions that are all sums over the bonds with rational weights, none
// negative (the quantities n1 … n4, m11 … m44, M1 and modified M1, many
// named indices), counted by their own values alone: each condition a
// coordinate, whole after scaling by its weights' common denominator, and
// partial rings past an upper bound dropped as the tables are made, so that
// bounds on a few quantities keep the tables small whatever the rest of the
// molecule does. None when some condition is not such a sum.
std::optional<BigCount> countBySums(const std::vector<ValueCondition>& conditions, const std::vector<int>& sizes,
                                    unsigned mask) {
  if (conditions.size() > static_cast<std::size_t>(kMaxBasis) || sizes.empty()) return std::nullopt;
  // Weights and bounds past 2^40 would overflow the tables' sums.
  const BigInt most = BigInt(1) << 40;
  std::array<CodedValue, kEdgeTypes> weights{};
  CodedValue upper;
  upper.fill(std::numeric_limits<long long>::max());
  std::vector<BigInt> scale;
  for (std::size_t k = 0; k < conditions.size(); ++k) {
    const ValueCondition& c = conditions[k];
    BigInt common = 1;
    for (int t = 1; t < kEdgeTypes; ++t) {
      const auto& w = c.index.weights[static_cast<std::size_t>(t)];
      if (!w || !w->isRational() || w->rational() < 0) return std::nullopt;
      common = boost::multiprecision::lcm(common, denominator(w->rational()));
    }
    if (common > most) return std::nullopt;
    for (int t = 1; t < kEdgeTypes; ++t) {
      const Rational scaled = c.index.weights[static_cast<std::size_t>(t)]->rational() * common;
      if (numerator(scaled) > most) return std::nullopt;
      weights[static_cast<std::size_t>(t)][k] = numerator(scaled).convert_to<long long>();
    }
    if (c.range.high) {
      if (!c.range.high->isRational()) return std::nullopt;
      const Rational high = c.range.high->rational() * common;
      if (high < 0) return BigCount(0);
      const BigInt whole = numerator(high) / denominator(high);
      if (whole <= most) upper[k] = whole.convert_to<long long>();
    }
    scale.push_back(common);
  }
  const IndexValueCounts counts(bondSumLetters(weights, static_cast<int>(conditions.size()), mask), sizes.back(),
                                kIndexCountBudget, upper);
  BigCount total = 0;
  for (const int v : sizes)
    for (const auto& [value, count] : counts.at(v)) {
      bool meets = true;
      for (std::size_t k = 0; k < conditions.size() && meets; ++k)
        meets = conditions[k].range.contains(RadicalSum(Rational(BigInt(value[k]), scale[k])));
      if (meets) total += count;
    }
  return total;
}

Question edgeTypesQuestion(const EdgeCounts& m, const ThornSet& thorns) {
  Question q;
  q.kind = QuestionKind::EdgeTypes;
  q.thorns = thorns;
  std::int16_t Question::*fields[] = {&Question::m11, &Question::m12, &Question::m13, &Question::m14, &Question::m22,
                                      &Question::m23, &Question::m24, &Question::m33, &Question::m34, &Question::m44};
  for (int t = 0; t < kEdgeTypes; ++t) q.*fields[t] = static_cast<std::int16_t>(m[static_cast<std::size_t>(t)]);
  return q;
}

// A combination of bonds chosen in proportion to its molecules, then one of
// those molecules uniformly: every molecule equally likely.
class IndexSampleSource : public MoleculeSource {
 public:
  IndexSampleSource(const IndexQuestion& question, std::uint64_t seed) : question_(question), random_(seed) {
    try {
      bonds_ = bondCounts(question);
    } catch (const BeyondReach& beyond) {
      refusal_ = beyond.what();
    }
    for (const auto& [m, count] : bonds_) weights_.push_back(count);
    draws_.resize(bonds_.size());
  }

  std::optional<Molecule> next() override {
    if (!refusal_.empty() || bonds_.empty()) return std::nullopt;
    const std::size_t pick = pickWeighted(weights_, random_);
    auto& draws = draws_[pick];
    if (!draws) draws = sampleSource(edgeTypesQuestion(bonds_[pick].first, question_.thorns), random_());
    std::optional<Molecule> molecule = draws->next();
    if (!molecule) {
      refusal_ = draws->refusal().empty() ? "no molecule could be drawn" : draws->refusal();
      return std::nullopt;
    }
    return checked(molecule->ring(), question_);
  }

 private:
  IndexQuestion question_;
  std::mt19937_64 random_;
  std::vector<std::pair<EdgeCounts, BigCount>> bonds_;
  std::vector<BigCount> weights_;
  std::vector<std::unique_ptr<MoleculeSource>> draws_;
};

}  // namespace

CountResult countMolecules(const IndexQuestion& question) {
  requireAnswerable(question);
  if (!question.distanceConditions.empty()) {
    ExactWorkScope allowance;
    try {
      return distanceCount(question);
    } catch (const ExactWorkExceeded& refused) {
      return {std::nullopt, sentence(refused.what())};
    }
  }
  if (const std::optional<Question> form = familyForm(question)) return countMolecules(*form);
  const std::vector<ValueCondition> conditions = conditionsOf(question);
  const unsigned mask = thornMaskOf(question.thorns);
  ExactWorkScope allowance;
  try {
    BigCount total = 0;
    if (conditions.size() == 1) {
      const std::vector<int> sizes = sizesOf(question, conditions, prepare(conditions, mask));
      if (sizes.empty()) return {BigCount(0), {}};
      const auto tables = tablesFor(conditions[0].index, mask);
      const std::shared_ptr<const IndexValueCounts> counts = tables->counts(sizes.back());
      for (const int v : sizes)
        for (const auto& [value, count] : counts->at(v))
          if (conditions[0].range.contains(tables->letters.coding.decoded(value))) total += count;
    } else if (std::optional<BigCount> bySums =
                   countBySums(conditions, sizesOf(question, conditions, prepare(conditions, mask)), mask)) {
      total = *bySums;
    } else {
      for (const auto& [m, count] : bondCounts(question)) total += count;
    }
    return {total, {}};
  } catch (const BeyondReach& beyond) {
    return {std::nullopt, beyond.what()};
  } catch (const ExactWorkExceeded& refused) {
    return {std::nullopt, sentence(refused.what())};
  }
}

std::unique_ptr<MoleculeSource> moleculeSource(const IndexQuestion& question) {
  requireAnswerable(question);
  if (!question.distanceConditions.empty()) return distanceSource(question);
  if (const std::optional<Question> form = familyForm(question)) return moleculeSource(*form);
  return std::make_unique<IndexListSource>(question, conditionsOf(question));
}

std::unique_ptr<MoleculeSource> sampleSource(const IndexQuestion& question, std::uint64_t seed) {
  requireAnswerable(question);
  if (!question.distanceConditions.empty()) return distanceSampleSource(question, seed);
  if (const std::optional<Question> form = familyForm(question)) return sampleSource(*form, seed);
  return std::make_unique<IndexSampleSource>(question, seed);
}

}  // namespace thornring
