#pragma once
// The command-line front end: words in, one answer line out. No engine logic
// lives here; every question goes through the same dispatch as the window.

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "core/question.h"

namespace thornring::cli {

// Parses one question in the front end's words (without the program name),
// e.g. {"edge-index", "--index", "zagreb", "--vertices", "5", "--value", "20"}.
// Throws InputError naming the bad field.
Question parseQuestion(const std::vector<std::string>& words);

// Which values of one edge index are attainable: for one number of vertices,
// or (vertices = -1) for every number from 3 to 100.
struct SpectrumRequest {
  int indeks = 0;  // 1 Zagreb, 2 modified Zagreb, 3 Randic
  int vertices = -1;
  ThornSet thorns;
};

// Parses {"spectrum", "--index", ..., ["--vertices", V], ["--thorns", LIST]}.
SpectrumRequest parseSpectrum(const std::vector<std::string>& words);

// One line per number of vertices, values in the window's notation and
// consecutive ones joined into ranges: "v=5: 20, 23-24, 27-28".
std::string spectrumText(const SpectrumRequest& request);

// Parses a thorn list: names or numbers 1 ... 8 separated by commas, or all / none.
ThornSet parseThorns(std::string_view list);

enum class LineStatus { Answered, BadInput, NoAnswer };

struct LineResult {
  LineStatus status;
  std::string text;  // the answer text (a spectrum: several lines), or "error: <message>"
};

// Answers one batch line (words separated by blanks). Never throws for bad
// input or a question without an answer: those come back as an error line.
LineResult answerLine(std::string_view line);

// Reads questions from `in`, one per line, and writes one line per question.
// Blank lines and lines starting with '#' are skipped. Returns the exit
// status: 2 if any line was bad input, else 1 if any question had no answer, else 0.
int runBatch(std::istream& in, std::ostream& out);

// The whole program, streams passed in so that it can be tested in-process.
int runMain(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
            std::ostream& err);

std::string helpText();

}  // namespace thornring::cli
