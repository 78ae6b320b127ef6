#include "cli/count_words.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "chem/rdkit_adapter.h"
#include "core/errors.h"
#include "engine/count.h"

namespace thornring::cli {

namespace {

constexpr std::size_t kDefaultLimit = 100;
constexpr long long kMostMolecules = 1'000'000;

// The list's own options, taken out of the question's words.
struct ListOptions {
  std::size_t limit = kDefaultLimit;
  std::optional<std::size_t> sample;
  std::uint64_t seed = 1;
};

long long parseNumber(const std::string& field, const std::string& text, long long low, long long high) {
  long long value = 0;
  const bool digits = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (!digits) throw InputError(field + ": '" + text + "' is not a whole number");
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
    throw InputError(field + ": " + text + " is out of range " + std::to_string(low) + " … " + std::to_string(high));
  return value;
}

// Removes "--limit N", "--sample N" and "--seed S" from the words after the question's kind.
ListOptions takeListOptions(std::vector<std::string>& words) {
  ListOptions options;
  bool sawLimit = false, sawSeed = false;
  std::vector<std::string> rest;
  for (std::size_t at = 0; at < words.size(); ++at) {
    const std::string& word = words[at];
    if (at == 0 || (word != "--limit" && word != "--sample" && word != "--seed")) {
      rest.push_back(word);
      continue;
    }
    if (at + 1 >= words.size()) throw InputError(word + ": a value is missing");
    const std::string& text = words[++at];
    if (word == "--limit") {
      options.limit = static_cast<std::size_t>(parseNumber(word, text, 1, kMostMolecules));
      sawLimit = true;
    } else if (word == "--sample") {
      options.sample = static_cast<std::size_t>(parseNumber(word, text, 1, kMostMolecules));
    } else {
      options.seed = static_cast<std::uint64_t>(parseNumber(word, text, 0, 999'999'999'999'999'999));
      sawSeed = true;
    }
  }
  if (options.sample && sawLimit) throw InputError("--limit and --sample do not go together");
  if (!options.sample && sawSeed) throw InputError("--seed goes with --sample");
  words = std::move(rest);
  return options;
}

LineResult refusal(const std::string& why) { return {LineStatus::NoAnswer, "error: " + why}; }

LineResult countLine(const std::vector<std::string>& questionWords) {
  const CountResult result = countMolecules(parseQuestion(questionWords));
  if (!result.count) return refusal(result.refusal);
  return {LineStatus::Answered, result.count->str()};
}

LineResult listLine(std::vector<std::string> questionWords) {
  const ListOptions options = takeListOptions(questionWords);
  const Question question = parseQuestion(questionWords);
  const MoleculeList list = options.sample ? sampleMolecules(question, *options.sample, options.seed)
                                           : listMolecules(question, options.limit);
  if (!list.refusal.empty()) return refusal(list.refusal);
  std::string text;
  for (const Molecule& molecule : list.molecules) text += canonicalSmiles(molecule) + '\n';
  if (list.stoppedEarly) text += "# the search stopped early; more molecules may follow\n";
  if (text.empty()) text = "# no molecule answers the question\n";
  text.pop_back();  // the caller ends the last line
  return {LineStatus::Answered, text};
}

}  // namespace

bool isCountWords(const std::vector<std::string>& words) {
  return !words.empty() && (words.front() == "count" || words.front() == "list");
}

LineResult answerCountWords(const std::vector<std::string>& words) {
  try {
    const std::vector<std::string> questionWords(words.begin() + 1, words.end());
    if (questionWords.empty()) throw InputError(words.front() + ": a question is missing");
    return words.front() == "count" ? countLine(questionWords) : listLine(questionWords);
  } catch (const InputError& e) {
    return {LineStatus::BadInput, std::string("error: ") + e.what()};
  }
}

}  // namespace thornring::cli
