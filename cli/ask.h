#pragma once
// The command-line front end: words in, one answer line out. No engine logic
// lives here; every question goes through the same dispatch as the window.

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/index_kind.h"
#include "core/table.h"
#include "core/question.h"
#include "cli/words/question_words.h"
#include "engine/spectrum_index.h"

namespace thornring::cli {

enum class SpectrumFormat { Text, Csv };

// Which values of one index (an edge index, M1 or modified M1) are
// attainable: for one number of vertices, or (vertices = -1) for every number
// from 3 to 100; with counts, how many molecules take each value.
struct SpectrumRequest {
  SpectrumIndex index = SpectrumIndex::EdgeZagreb;
  int vertices = -1;
  ThornSet thorns;
  bool counts = false;
  SpectrumFormat format = SpectrumFormat::Text;
};

// Parses {"spectrum", "--index", ..., ["--vertices", V], ["--thorns", LIST],
// ["--counts"], ["--format", "text" | "csv"]}. Text with counts needs --vertices.
SpectrumRequest parseSpectrum(const std::vector<std::string>& words);

// Text: one line per number of vertices, values in the window's notation and
// consecutive ones joined into ranges: "v=5: 20, 23-24, 27-28"; with counts,
// one line per value, "value<TAB>count". CSV: a header line, then one row per
// value: "vertices,value" or "vertices,value,count".
// Throws CountRefused when the counts are beyond exact counting.
std::string spectrumText(const SpectrumRequest& request);
// The same values as a table (the CSV's rows), for a batch in JSON.
Table spectrumTable(const SpectrumRequest& request);

// The counts a spectrum asked for could not be given; what() says why.
class CountRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class LineStatus { Answered, BadInput, NoAnswer };

struct LineResult {
  LineStatus status;
  std::string text;  // the answer text (a spectrum: several lines), or "error: <message>"
  // A remark for standard error when one question is asked alone ("first
  // 100 of 7,589; --limit N or --all"); batch mode leaves it out.
  std::string note = {};
  // The answer's lines went to the sink as they came; `text` holds only
  // what follows them (empty: nothing more to write).
  bool streamed = false;
  // The answer as a JSON value, written from its record or rows when a
  // batch in JSON asks for it; none: the text is the value.
  std::function<std::string()> json = {};
};

// Where the lines of a long answer (a list of molecules) go as they are
// found, so that the first is written long before the last is known and
// memory does not grow with the list.
using LineSink = std::function<void(std::string_view line)>;

// Answers one question given as words. Never throws for bad input, a question
// without an answer or a failed allocation: those come back as an error line.
// With a sink, a list's lines are handed to it as they are found.
LineResult answerWords(const std::vector<std::string>& words, const LineSink& sink = {});

// answerWords on one batch line (words separated by blanks).
LineResult answerLine(std::string_view line);

// Exit statuses.
inline constexpr int kExitAnswered = 0;
inline constexpr int kExitNoAnswer = 1;      // some question had no answer
inline constexpr int kExitBadInput = 2;      // some question or word was bad
inline constexpr int kExitReadOrWrite = 3;   // the input could not be read or the answers written

// Batch lines longer than this are refused, each with its own error line.
inline constexpr std::size_t kMaxLineBytes = std::size_t{1} << 20;

enum class BatchFormat { Text, Json };

struct BatchOptions {
  BatchFormat format = BatchFormat::Text;
  bool echo = false;  // text: "question<TAB>answer" (JSON always holds the question)
};

// Reads questions from `in`, one per line, and writes one line per question
// (a spectrum: one per number of vertices). Blank lines and lines starting
// with '#' are skipped; a byte-order mark before the first line is ignored.
// Answers are flushed whenever the input has nothing more buffered. A read or
// write failure stops the batch with a message on `err`. Returns the exit status.
int runBatch(std::istream& in, std::ostream& out, std::ostream& err,
             const BatchOptions& options = {});

// The whole program, streams passed in so that it can be tested in-process.
int runMain(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
            std::ostream& err);

std::string helpText();

}  // namespace thornring::cli
