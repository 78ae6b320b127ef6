/*
 * Answers one question given as words: answerWords picks a handler by the first word, and words
 * that no handler claims are asked as a plain verdict through verdictOf. Handlers report trouble
 * by throwing, and answerWords turns the exceptions it names into error lines whose status tells
 * bad input from a question without an answer. answerLine splits a batch line and takes the same
 * path.
 */
#include "cli/ask.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <new>
#include <optional>
#include <set>

#include "cli/answer_words.h"
#include "cli/count_words.h"
#include "cli/describe.h"
#include "cli/index_words.h"
#include "cli/polytope_words.h"
#include "cli/words/options.h"
#include "cli/words/question_words.h"
#include "core/shown_text.h"
#include "chem/rdkit_adapter.h"
#include "core/errors.h"
#include "core/limits.h"
#include "core/user_file.h"
#include "engine/dispatch.h"
#include "molecule/thorns.h"

namespace thornring::cli {

namespace {

// Writes text to a file named on the command line, replacing it only once
// the whole text is written; a failure is bad input naming the option, so a
// yes is never reported with its file missing.
void writeFile(std::string_view option, const std::string& path, const std::string& text) {
  try {
    writeUserFile(path, text);
  } catch (const InputError& e) {
    fail(option, e.what());
  }
}

// "example <question words> [--svg FILE] [--molfile FILE]": the canonical
// SMILES of a molecule answering the question, or "none". Only a molecule
// checked against the question is printed; a yes without one is an error
// line, never a guess. The drawing and the molfile go to the files named.
LineResult exampleLine(const std::vector<std::string>& words) {
  if (words.size() > 1 && words[1] == "spectrum")
    throw InputError("example: a spectrum has no example molecule; ask edge-index, edge-types or vertex-degree");
  std::vector<std::string> questionWords;
  std::optional<std::string> svgPath, molfilePath;
  // The file options may stand anywhere after "example"; the other words keep their order and form
  // the question.
  for (std::size_t at = 1; at < words.size(); ++at) {
    const bool svg = words[at] == "--svg", mol = words[at] == "--molfile";
    if (!svg && !mol) {
      questionWords.push_back(words[at]);
      continue;
    }
    // An option word here counts as a missing name, so "--svg --molfile x" is refused instead of
    // writing a file called "--molfile".
    if (at + 1 >= words.size() || isOptionWord(words[at + 1])) fail(words[at], "a file name is missing");
    std::optional<std::string>& path = svg ? svgPath : molfilePath;
    if (path) fail(words[at], "given more than once");
    // The increment steps onto the file name, and the loop's own increment then passes it, so it
    // never lands among the question words.
    path = words[++at];
  }
  const Answer a = answer(parseAnyQuestion(questionWords), {.explain = false});
  if (a.verdict == Verdict::Undecided) return {LineStatus::NoAnswer, "error: " + a.undecided};
  if (a.exists() && !a.example) return {LineStatus::NoAnswer, "error: " + a.reasons.front()};
  const std::optional<Molecule>& example = a.example;
  // Undecided answers and a yes without a molecule have already returned, so a missing example
  // here means the verdict is no. No file is written then.
  if (!example) return {LineStatus::Answered, "none"};
  // The files come before the answer line, so a failed write replaces the SMILES with an error. At
  // 400 by 400, drawingSvg sets a bond length of 400 / 8 = 50.
  if (svgPath) writeFile("--svg", *svgPath, drawingSvg(*example, 400, 400));
  if (molfilePath) writeFile("--molfile", *molfilePath, molfile(*example));
  return {LineStatus::Answered, canonicalSmiles(*example)};
}

// "why <question words> [--digits N]": the verdict with its evidence.
LineResult whyWordsLine(std::vector<std::string> words) {
  // The digits are taken out first, so that parseAnyQuestion sees only question words.
  const int digits = takeDigits(words);
  const bool named = !words.empty() && words.front() == "all-of";
  return whyLine(answer(parseAnyQuestion(words)), digits, named);
}

}  // namespace

SpectrumRequest parseSpectrum(const std::vector<std::string>& words) {
  // --counts carries no value, so it is taken out of a copy before readOptions reads the options
  // that have one.
  std::vector<std::string> valued = words;
  const bool counts = takeFlag(valued, "--counts");
  const Options options =
      readOptions(valued, "spectrum", {"--index", "--vertices", "--thorns", "--format"});
  SpectrumRequest request;
  request.index = parseSpectrumIndex("--index", require(options, "--index"));
  // Without the option, vertices stays -1, which stands for every size. The range starts at 0, so
  // -1 cannot be typed.
  if (const auto* text = find(options, "--vertices"))
    request.vertices = parseWhole("--vertices", *text, 0, limits::kMaxVertices);
  request.thorns = thornsOf(options);
  request.counts = counts;
  request.format = csvFormat(options) ? SpectrumFormat::Csv : SpectrumFormat::Text;
  // A text line with counts holds only value and count, so several sizes would run together; CSV
  // rows name the vertices.
  if (counts && request.vertices < 0 && request.format == SpectrumFormat::Text)
    fail("--counts", "needs --vertices V (or --format csv for every number of vertices)");
  return request;
}

LineResult answerWords(const std::vector<std::string>& words, const LineSink& sink) {
  try {
    const std::string_view first = words.empty() ? std::string_view() : std::string_view(words.front());
    if (first == "spectrum") {
      // indexSpectrumLine gets the first try; when it returns nothing, the words are parsed as a
      // SpectrumRequest.
      if (auto general = indexSpectrumLine(words)) return *general;
      const SpectrumRequest request = parseSpectrum(words);
      LineResult line{LineStatus::Answered, spectrumText(request)};
      // The request is captured by copy because the result outlives it. The table is worked out
      // only if JSON is asked for, while the text above is made at once, so a refused count is
      // caught below.
      line.json = [request] { return jsonText(spectrumTable(request)); };
      return line;
    }
    if (first == "why") return whyWordsLine(std::vector<std::string>(words.begin() + 1, words.end()));
    if (first == "example") return exampleLine(words);
    if (first == "describe") return describeLine(words, sink);
    if (first == "indices") {
      if (words.size() > 1) throw InputError("indices takes no words after it");
      return {LineStatus::Answered, indicesText()};
    }
    if (first == "extremes") return extremesLine(words);
    if (first == "region") return regionLine(words);
    if (first == "polytope") return polytopeLine(words);
    if (isCountWords(words)) return answerCountWords(words, sink);
    return verdictLine(verdictOf(words));
  } catch (const InputError& e) {
    return {LineStatus::BadInput, std::string("error: ") + e.what()};
  } catch (const CountRefused& e) {
    return {LineStatus::NoAnswer, std::string("error: ") + e.what()};
  } catch (const ArithmeticError& e) {
    return {LineStatus::NoAnswer, std::string("error: the question has no answer: ") + e.what()};
  } catch (const std::bad_alloc&) {
    // Unwinding has already released what the handlers' local objects held, which leaves room for
    // this short message.
    return {LineStatus::NoAnswer, "error: out of memory while answering this line"};
  }
}

LineResult answerLine(std::string_view line) {
  try {
    // splitWords runs outside the try of answerWords, so a failed allocation there needs the
    // handler below. No sink is passed.
    return answerWords(splitWords(line));
  } catch (const std::bad_alloc&) {
    return {LineStatus::NoAnswer, "error: out of memory while answering this line"};
  }
}

}  // namespace thornring::cli
