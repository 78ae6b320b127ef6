// Arbitrary bytes as one batch line and as a whole batch: the parser must
// turn every input into an answer or an error line, the engines must never
// crash on what it passes, and whatever bytes come in, what goes out is
// lines of UTF-8 without control characters (tabs only where --echo puts them).
//
// Three forms reach what a short line cannot: an input starting with byte 1
// is a SMILES for describe built by repetition ("\x01" k "head|unit|tail",
// the unit repeated 64·k times); one starting with byte 2 is a molfile's
// text, handed to the reader as a file's contents would be; one starting
// with byte 3 is an extremes, region or spectrum line answered at small sizes.
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "chem/molecule_reader.h"
#include "cli/ask.h"
#include "cli/index_words.h"
#include "molecule/distance_index.h"
#include "core/errors.h"
#include "core/exact_work.h"

namespace {

bool isUtf8WithoutControls(std::string_view line, bool tabsAllowed) {
  for (size_t at = 0; at < line.size();) {
    const auto byte = static_cast<unsigned char>(line[at]);
    if (byte < 0x20 || byte == 0x7F) {
      if (!(tabsAllowed && byte == '\t')) return false;
      ++at;
      continue;
    }
    const size_t length = byte < 0x80 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC2 ? 2 : 0;
    if (length == 0 || at + length > line.size()) return false;
    for (size_t i = 1; i < length; ++i)
      if ((static_cast<unsigned char>(line[at + i]) & 0xC0) != 0x80) return false;
    at += length;
  }
  return true;
}

void checkBatch(std::string_view input, const thornring::cli::BatchOptions& options) {
  std::istringstream in{std::string(input)};
  std::ostringstream out, err;
  thornring::cli::runBatch(in, out, err, options);
  std::istringstream lines(out.str());
  const bool json = options.format == thornring::cli::BatchFormat::Json;
  for (std::string line; std::getline(lines, line);) {
    if (!isUtf8WithoutControls(line, options.echo && !json)) __builtin_trap();
    if (json && (!line.starts_with("{\"question\": ") || !line.ends_with("}"))) __builtin_trap();
  }
}

// Left out on purpose: saving an example's files and describing a molfile
// (the fuzzer would write and read files wherever its bytes say), and exact
// counts and lists (a spectrum's counts too), which may take seconds a
// question within their own budget and have sweeps of their own; a fuzz run
// must keep a bounded time. For the same reason the questions about any
// index (range, all-of, extremes, region, a spectrum of another index or of a
// distance-based one) are
// only parsed in a plain line, and the polytope of edge types (seconds at the
// largest sizes) is left out: their searches may take a second within their
// own budget (the byte-3 form answers extremes, region and spectrum at small sizes).
bool leftOut(std::string_view bytes) {
  if (bytes.find("--svg") != std::string_view::npos || bytes.find("--molfile") != std::string_view::npos)
    return true;
  for (size_t at = 0; at <= bytes.size();) {
    size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(at, end - at);
    const size_t first = line.find_first_not_of(" \t\r\xEF\xBB\xBF");
    line = first == std::string_view::npos ? std::string_view() : line.substr(first);
    for (const std::string_view word : {"count", "list", "range", "all-of", "extremes", "region", "polytope", "why", "example"})
      if (line.size() >= word.size() && line.substr(0, word.size()) == word &&
          (word != "why" && word != "example" ? true : line.find("range") != std::string_view::npos ||
                                                       line.find("all-of") != std::string_view::npos))
        return true;
    if (line.starts_with("spectrum") &&
        (line.find("--weights") != std::string_view::npos || line.find("--alpha") != std::string_view::npos))
      return true;
    if (line.starts_with("spectrum") && line.find("--counts") != std::string_view::npos) return true;
    // A distance-based index's spectrum measures every molecule of its size.
    if (line.starts_with("spectrum"))
      for (const thornring::DistanceIndex& index : thornring::distanceIndices())
        if (line.find(index.word) != std::string_view::npos) return true;
    at = end + 1;
  }
  return false;
}

// An answer of one or more lines, each UTF-8 without control characters
// (tabs only between the columns of tables, where `tabsAllowed`).
void checkLine(std::string_view line, bool tabsAllowed = false) {
  const auto result = thornring::cli::answerLine(line);
  if (result.text.empty()) __builtin_trap();
  std::istringstream lines(result.text);
  for (std::string one; std::getline(lines, one);)
    if (!isUtf8WithoutControls(one, tabsAllowed)) __builtin_trap();
}

// "\x01" k "head|unit|tail": describe head + unit × 64k + tail.
void checkRepeatedSmiles(std::string_view rest) {
  if (rest.empty()) return;
  const std::size_t repeats = 64 * static_cast<unsigned char>(rest[0]);
  rest.remove_prefix(1);
  const auto bar = rest.find('|'), second = rest.find('|', bar == std::string_view::npos ? bar : bar + 1);
  if (second == std::string_view::npos) return;
  std::string smiles(rest.substr(0, bar));
  const std::string_view unit = rest.substr(bar + 1, second - bar - 1);
  for (std::size_t i = 0; i < repeats && smiles.size() < (1u << 20); ++i) smiles += unit;
  smiles += rest.substr(second + 1);
  checkLine("describe " + smiles);
}

void checkMolfile(std::string_view text) {
  try {
    thornring::readMolfile(text);
  } catch (const thornring::InputError&) {
    // a refusal in words is the expected end for most inputs
  }
}

// The words of the index questions: parsed, never answered (see leftOut).
void checkParsing(std::string_view bytes) {
  auto words = thornring::cli::splitWords(bytes);
  if (!words.empty() && (words.front() == "why" || words.front() == "example" || words.front() == "count" || words.front() == "list"))
    words.erase(words.begin());
  try {
    if (thornring::cli::isIndexQuestion(words)) thornring::cli::parseIndexQuestion(words);
    else if (!words.empty() && words.front() == "extremes") thornring::cli::parseExtremes(words, false);
  } catch (const thornring::InputError&) {
    // a refusal in words is the expected end for most inputs
  }
}

// Whether a --vertices value names only small sizes: "7", "3..12".
bool smallSizes(std::string_view text) {
  if (text.empty() || text.find_first_not_of("0123456789.") != std::string_view::npos) return false;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find('.', at), text.size());
    if (end - at > 2 || (end > at && std::stoi(std::string(text.substr(at, end - at))) > 12)) return false;
    at = end + 1;
  }
  return true;
}

// "\x03" then a line of extremes, region or spectrum, of any index: answered
// when every size it names is small (12 vertices at most), under a small
// allowance of exact work, so that each input stays quick.
void checkSmallIndexLine(std::string_view line) {
  const auto words = thornring::cli::splitWords(line);
  if (words.empty() || (words.front() != "extremes" && words.front() != "region" && words.front() != "spectrum")) return;
  bool sized = false;
  for (std::size_t i = 0; i + 1 < words.size(); ++i)
    if (words[i] == "--vertices") {
      if (!smallSizes(words[i + 1])) return;
      sized = true;
    }
  if (!sized) return;
  const thornring::ExactWorkScope small(300);
  try {
    checkLine(line, true);
  } catch (const thornring::ArithmeticError&) {
    // the allowance spent: a refusal in words
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (bytes.starts_with('\x01')) {
    checkRepeatedSmiles(bytes.substr(1));
    return 0;
  }
  if (bytes.starts_with('\x02')) {
    checkMolfile(bytes.substr(1));
    return 0;
  }
  if (bytes.starts_with('\x03')) {
    checkSmallIndexLine(bytes.substr(1));
    return 0;
  }
  if (leftOut(bytes)) {
    checkParsing(bytes);
    return 0;
  }
  const auto result = thornring::cli::answerLine(bytes);
  if (result.text.empty()) __builtin_trap();  // every line gets an answer or an error
  if (result.text.find('\n') == std::string::npos && !isUtf8WithoutControls(result.text, false))
    __builtin_trap();
  checkBatch(bytes, {});
  checkBatch(bytes, {thornring::cli::BatchFormat::Text, true});
  checkBatch(bytes, {thornring::cli::BatchFormat::Json, false});
  return 0;
}
