/*
 * Answers questions that open with "count" or "list": the first with one number, the second with
 * molecules pulled one by one from a source until it runs dry or a limit is reached. A list first
 * takes its own options out of the words, so that the question parsers see only the question. It
 * then picks a source, paired with a function that works out the total should the list stop short.
 * Lines go to the sink when there is one and otherwise gather in the result's text. Malformed
 * input travels as InputError to the entry point and becomes BadInput; a refused count or search
 * is NoAnswer.
 */
#include "cli/count_words.h"

#include <algorithm>
#include <functional>
#include <charconv>
#include <optional>
#include <set>

#include "chem/list_formats.h"
#include "chem/rdkit_adapter.h"
#include "core/errors.h"
#include "core/shown_text.h"
#include "cli/answer_words.h"
#include "cli/index_words.h"
#include "engine/distance_questions.h"
#include "engine/count.h"
#include "engine/index/questions.h"

namespace thornring::cli {

namespace {

constexpr std::size_t kDefaultLimit = 100;

// The list's own options, taken out of the question's words.
struct ListOptions {
  std::optional<std::size_t> limit;  // none: every molecule (--all)
  // When set, it also becomes the limit, so the loop in listLine has a single bound to watch.
  std::optional<std::size_t> sample;
  std::uint64_t seed = 1;
  std::optional<ListFormat> format;  // none: bare SMILES lines
};

// Both bounds are included. from_chars would accept a minus sign and stop quietly at a stray
// character, so the digits test decides first: "-5" and "12x" are not whole numbers, while 0 for
// --limit is out of range.
long long parseNumber(const std::string& field, const std::string& text, long long low, long long high) {
  long long value = 0;
  const bool digits = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (!digits) throw InputError(field + ": '" + shownInput(text) + "' is not a whole number");
  // A number too big for long long leaves `value` at 0, which --seed allows, so the error code
  // must be tested besides the bounds.
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
    throw InputError(field + ": " + shownInput(text) + " is out of range " + std::to_string(low) + " … " +
                     std::to_string(high));
  return value;
}

ListFormat parseListFormat(const std::string& text) {
  const std::optional<ListFormat> format = listFormatNamed(text);
  // g6 is turned away here whatever listFormatNamed makes of it.
  if (!format || text == "g6")
    throw InputError("--format: unknown list format '" + shownInput(text) + "' (use smi, csv, sdf or graph6)");
  return *format;
}

bool isListOption(const std::string& word) {
  return word == "--limit" || word == "--sample" || word == "--seed" || word == "--all" || word == "--format";
}

// Removes "--limit N", "--all", "--sample N", "--seed S" and "--format F"
// from the words after the question's kind; each may be given once.
ListOptions takeListOptions(std::vector<std::string>& words) {
  ListOptions options;
  options.limit = kDefaultLimit;
  std::set<std::string> seen;
  std::vector<std::string> rest;
  for (std::size_t at = 0; at < words.size(); ++at) {
    const std::string& word = words[at];
    // The first word is the question's kind and stays, even if it looks like an option. Words that
    // are no list option stay too, for the question's parser to judge.
    if (at == 0 || !isListOption(word)) {
      rest.push_back(word);
      continue;
    }
    if (!seen.insert(word).second) throw InputError(word + ": given more than once");
    if (word == "--all") {
      options.limit.reset();
      continue;
    }
    if (at + 1 >= words.size() || words[at + 1].starts_with("--")) throw InputError(word + ": a value is missing");
    // Stepping `at` consumes the value; `word` still refers to the option, as `words` is not
    // replaced until the end.
    const std::string& text = words[++at];
    if (word == "--limit") options.limit = static_cast<std::size_t>(parseNumber(word, text, 1, kMostMolecules));
    else if (word == "--format") options.format = parseListFormat(text);
    else if (word == "--sample") options.sample = static_cast<std::size_t>(parseNumber(word, text, 1, kMostMolecules));
    else options.seed = static_cast<std::uint64_t>(parseNumber(word, text, 0, kMostSeed));
  }
  // Clashes are judged after the loop, so the order of the options does not matter.
  if (seen.contains("--all") && seen.contains("--limit")) throw InputError("--limit and --all do not go together");
  if (options.sample && (seen.contains("--limit") || seen.contains("--all")))
    throw InputError(std::string(seen.contains("--all") ? "--all" : "--limit") + " and --sample do not go together");
  if (!options.sample && seen.contains("--seed")) throw InputError("--seed goes with --sample");
  if (options.sample) options.limit = options.sample;
  words = std::move(rest);
  return options;
}

LineResult refusal(const std::string& why) { return {LineStatus::NoAnswer, "error: " + why}; }

// The text is the bare number: runMain compares it with "0" before hinting at the default thorns.
LineResult countLine(const std::vector<std::string>& questionWords) {
  const CountResult result = countMolecules(parseAnyQuestion(questionWords));
  if (!result.count) return refusal(result.refusal);
  return {LineStatus::Answered, result.count->str()};
}

// "first 100 of 7,589; --limit N or --all": said when a list stops at its limit.
std::string stoppedShortNote(const CountResult& total, std::size_t listed) {
  // A refused total gives "first 100; more follow; ...", which holds because the caller has
  // already seen one molecule past the limit.
  const std::string of = total.count ? " of " + groupedThousands(total.count->str()) : "; more follow";
  return "first " + groupedThousands(std::to_string(listed)) + of + "; --limit N or --all";
}

// The molecules the words ask for, and how to count them when a list stops short.
struct Listed {
  std::unique_ptr<MoleculeSource> source;
  // A function, so that nothing is counted for a list that runs to its end.
  std::function<CountResult()> total;
};

Listed listedMolecules(const std::vector<std::string>& questionWords, const ListOptions& options) {
  if (!questionWords.empty() && questionWords.front() == "extremes") {
    if (options.sample) throw InputError("--sample: list extremes lists them all, in order");
    // The functions returned below copy the request, since they run after this one has returned.
    // `which` is read untested, so parseExtremes must have set it.
    const ExtremesRequest r = parseExtremes(questionWords, true);
    if (r.distance)
      return {distanceExtremeSource(*r.distance, r.thorns, r.fewest, *r.which), [r] {
                // No row, or a refused one, gives no count, and the note then says "more follow".
                // A row without a least value counts 0; one with it is taken to have a greatest
                // too.
                const auto rows = distanceExtremes(*r.distance, r.thorns, r.fewest, r.fewest);
                if (rows.empty() || !rows.front().refusal.empty()) return CountResult{std::nullopt, rows.empty() ? "" : rows.front().refusal};
                if (!rows.front().least) return CountResult{BigCount(0), {}};
                return CountResult{(*r.which == Extreme::Least ? rows.front().least : rows.front().greatest)->molecules, {}};
              }};
    return {extremeSource(r.index, r.thorns, r.fewest, *r.which), [r] {
              const auto rows = indexExtremes(r.index, r.thorns, r.fewest, r.fewest);
              if (rows.empty() || !rows.front().least) return CountResult{BigCount(0), {}};
              const ExtremeEnd& end = *r.which == Extreme::Least ? *rows.front().least : *rows.front().greatest;
              return CountResult{end.molecules, {}};
            }};
  }
  const IndexQuestion question = parseAnyQuestion(questionWords);
  // The sample's size is not passed on: the limit in listLine ends the sampling.
  return {options.sample ? sampleSource(question, options.seed) : moleculeSource(question),
          [question] { return countMolecules(question); }};
}

LineResult listLine(std::vector<std::string> questionWords, const LineSink& sink) {
  const ListOptions options = takeListOptions(questionWords);
  const Listed listed = listedMolecules(questionWords, options);
  const auto& source = listed.source;
  LineResult result{LineStatus::Answered, {}};
  result.streamed = static_cast<bool>(sink);
  // Takes text that ends in its own newline. Empty text is dropped, as pop_back needs a character
  // to remove.
  const auto write = [&](std::string text) {
    if (text.empty()) return;
    if (!sink) {
      result.text += text;
      return;
    }
    text.pop_back();  // the sink ends the line
    sink(text);
  };
  std::string question;
  for (const std::string& word : questionWords) question += (question.empty() ? "" : " ") + word;
  if (options.format) write(listHeader(*options.format));
  std::size_t count = 0;
  // `count` is the number already written, so records are numbered from 1 by count + 1, and
  // --limit 3 leaves the loop with count at 3.
  for (; !options.limit || count < *options.limit; ++count) {
    const std::optional<Molecule> molecule = source->next();
    if (!molecule) break;
    write(options.format ? listRecord(*options.format, *molecule, count + 1, question)
                         : canonicalSmiles(*molecule) + '\n');
  }
  // Comes before the test for an empty list, or a search refused at once would pass for an answer
  // of no molecules.
  if (!source->refusal().empty()) {
    // The lines already given stay valid; the error says why no more follow.
    result.status = LineStatus::NoAnswer;
    result.text += "error: " + source->refusal();
    return result;
  }
  // In a file format the remarks go to standard error, keeping the file clean.
  const auto remark = [&](const std::string& text) {
    // Without a file format the remark is a "# " line, the prefix by which addJsonAnswer tells
    // remarks from molecules.
    if (options.format) result.note = text;
    else result.text += "# " + text + '\n';
  };
  // An early stop outranks an empty list, as finding none then proves nothing. The last test pulls
  // one molecule beyond the limit and drops it: 100 answers at limit 100 bring no note, 101 bring
  // "first 100 of 101".
  if (source->stoppedEarly()) remark("the search stopped early; more molecules may follow");
  else if (count == 0) remark("no molecule answers the question");
  else if (!options.sample && options.limit && count == *options.limit && source->next())
    result.note = stoppedShortNote(listed.total(), count);
  if (!result.text.empty()) result.text.pop_back();  // the caller ends the last line
  return result;
}

}  // namespace

bool isCountWords(const std::vector<std::string>& words) {
  return !words.empty() && (words.front() == "count" || words.front() == "list");
}

// `words` must not be empty, which isCountWords ensures. Only InputError is caught: what the sink
// throws on a failed write passes through and so ends the list.
LineResult answerCountWords(const std::vector<std::string>& words, const LineSink& sink) {
  try {
    const std::vector<std::string> questionWords(words.begin() + 1, words.end());
    if (questionWords.empty()) throw InputError(words.front() + ": a question is missing");
    return words.front() == "count" ? countLine(questionWords) : listLine(questionWords, sink);
  } catch (const InputError& e) {
    return {LineStatus::BadInput, std::string("error: ") + e.what()};
  }
}

}  // namespace thornring::cli
