// The batch loop and the program's entry: reading lines, writing answers in
// the chosen form, and turning read and write failures into messages.
#include <cctype>
#include <cerrno>
#include <chrono>
#include <istream>
#include <new>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "cli/ask.h"
#include "cli/json_line.h"
#include "cli/line_reader.h"
#include "core/shown_text.h"
#include "engine/dispatch.h"

namespace thornring::cli {

namespace {

constexpr std::string_view kProgram = "thornring-ask: ";
constexpr std::string_view kErrorPrefix = "error: ";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kQuestionKinds[] = {"edge-index", "edge-types", "vertex-degree", "range", "all-of", "extremes",
                                               "region", "polytope", "indices", "spectrum", "why", "example", "count", "list", "describe"};

// Thrown when the answers can no longer be written; `reason` from errno.
struct WriteFailed {
  std::string reason;
};

std::string systemReason(int error, std::string_view fallback) {
  return error ? std::generic_category().message(error) : std::string(fallback);
}

// Flushes and checks; errno is cleared first so that a stale one is never blamed.
void flushOrThrow(std::ostream& out) {
  errno = 0;
  out.flush();
  if (!out) throw WriteFailed{systemReason(errno, "the output stream failed")};
}

struct Tally {
  bool anyBad = false, anyNoAnswer = false;

  void count(LineStatus status) {
    anyBad |= status == LineStatus::BadInput;
    anyNoAnswer |= status == LineStatus::NoAnswer;
  }
  int exitStatus() const { return anyBad ? kExitBadInput : anyNoAnswer ? kExitNoAnswer : kExitAnswered; }
};

// The question as it is echoed: its words joined by single blanks, so that a
// tab inside the line cannot shift the answer into another column.
std::string questionText(const std::vector<std::string>& words) {
  std::string joined;
  for (const auto& word : words) {
    if (!joined.empty()) joined += ' ';
    joined += word;
  }
  return escapedText(joined);
}

bool isQuestionKind(std::string_view word) {
  for (const auto kind : kQuestionKinds)
    if (word == kind) return true;
  return false;
}

std::string jsonArray(const std::vector<std::string>& items) {
  std::string array = "[";
  for (const std::string& item : items) {
    if (array.size() > 1) array += ", ";
    array += jsonString(item);
  }
  return array + "]";
}

std::vector<std::string> linesOf(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t newline = text.find('\n');
    lines.emplace_back(text.substr(0, newline));
    if (newline == std::string_view::npos) break;
    text.remove_prefix(newline + 1);
  }
  return lines;
}

// The kind of answer a line gets, seen from its first words.
std::string_view answerKind(const std::vector<std::string>& words) {
  return words.empty() ? std::string_view() : std::string_view(words.front());
}

// An answer in JSON: the value its record or rows were written as (why,
// …); describe's object (an SD file's array is written as its records are
// read, by StreamedJsonAnswer); a list's molecules as an array (its remarks
// apart); any other answer one string.
void addJsonAnswer(JsonLine& json, const std::vector<std::string>& words, const LineResult& result) {
  const std::string_view kind = answerKind(words);
  std::string rows;
  try {
    if (result.json) rows = result.json();
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception&) {
    rows.clear();  // worked out again for JSON and refused this time: the text stands
  }
  if (!rows.empty()) {
    json.addJson("answer", rows);
  } else if (kind == "describe" && !result.text.empty()) {
    json.addJson("answer", result.text);
  } else if (kind == "list") {
    std::vector<std::string> listed, remarks;
    for (const std::string& line : linesOf(result.text)) (line.starts_with("# ") ? remarks : listed).push_back(line);
    json.addJson("answer", jsonArray(listed));
    for (const std::string& remark : remarks) json.add("note", std::string_view(remark).substr(2));
    if (!result.note.empty()) json.add("note", result.note);
  } else {
    json.add("answer", result.text);
  }
}

// describe answers JSON batch lines with its JSON object, whatever format
// the line named.
std::vector<std::string> wordsToAnswer(const std::vector<std::string>& words, const BatchOptions& options) {
  if (options.format != BatchFormat::Json || answerKind(words) != "describe") return words;
  std::vector<std::string> asked;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i] == "--format" && i + 1 < words.size()) {
      ++i;
      continue;
    }
    asked.push_back(words[i]);
  }
  asked.insert(asked.end(), {"--format", "json"});
  return asked;
}

// The question and kind that open a JSON line.
JsonLine jsonQuestion(const std::vector<std::string>& words, std::string_view kind) {
  JsonLine json;
  json.add("question", questionText(words));
  if (kind.empty()) json.addNull("kind");
  else json.add("kind", kind);
  return json;
}

// An SD file's records in one JSON line, written as they are read: the
// line's question and `"answer": [` before the first, each record's object,
// then the closing (with the line's error when some record was bad).
class StreamedJsonAnswer {
 public:
  StreamedJsonAnswer(std::ostream& out, const std::vector<std::string>& words) : out_(out), words_(words) {}

  void add(std::string_view item) {
    if (items_++ == 0) out_ << jsonQuestion(words_, answerKind(words_)).opening() << "\"answer\": [";
    else out_ << ", ";
    out_ << item;
    if (!out_) throw WriteFailed{systemReason(errno, "the output stream failed")};
  }
  bool started() const { return items_ > 0; }
  void close(const LineResult& result) {
    out_ << ']';
    if (result.status != LineStatus::Answered)
      out_ << ", \"error\": " << jsonString(std::string_view(result.text).substr(kErrorPrefix.size()));
    out_ << "}\n";
  }

 private:
  std::ostream& out_;
  const std::vector<std::string>& words_;
  std::size_t items_ = 0;
};

// One answered (or refused) line as it is written: one or more output
// lines. The question is only put into words where it is shown.
void writeAnswer(std::ostream& out, const BatchOptions& options, const std::vector<std::string>& words,
           std::string_view kind, const LineResult& result) {
  if (options.format == BatchFormat::Text && !options.echo) {
    out.write(result.text.data(), static_cast<std::streamsize>(result.text.size()));
    out.put('\n');
    return;
  }
  if (options.format == BatchFormat::Json) {
    JsonLine json = jsonQuestion(words, kind);
    if (result.status == LineStatus::Answered) addJsonAnswer(json, words, result);
    else json.add("error", std::string_view(result.text).substr(kErrorPrefix.size()));
    out << json.text() << '\n';
    return;
  }
  // Every output line carries its question, a spectrum's lines too.
  const std::string question = questionText(words);
  std::string_view rest = result.text;
  while (true) {
    const size_t newline = rest.find('\n');
    out << question << '\t' << rest.substr(0, newline) << '\n';
    if (newline == std::string_view::npos) return;
    rest.remove_prefix(newline + 1);
  }
}

std::string refusedLineMessage(LineReader::Problem problem, std::string_view line) {
  if (problem == LineReader::Problem::OutOfMemory)
    return "error: out of memory while reading this line";
  return "error: the line is longer than " + std::to_string(kMaxLineBytes) + " bytes: '" +
         shownInput(line) + "'";
}

// Answers one line and writes its answer; a skipped line writes nothing.
void answerBatchLine(const LineReader& reader, std::string_view line, const BatchOptions& options,
                     std::ostream& out, Tally& tally) {
  if (reader.problem() != LineReader::Problem::None) {
    const LineResult refused{LineStatus::BadInput, refusedLineMessage(reader.problem(), line)};
    tally.count(refused.status);
    // Only the start of a refused line is kept for its question.
    writeAnswer(out, options, {shownInput(line)}, "", refused);
    return;
  }
  const auto words = splitWords(line);
  if (words.empty() || words.front().starts_with('#')) return;
  // A list's lines are written as they are found (JSON keeps them for its
  // one object, except an SD file's records, written into it as they are read).
  LineSink sink;
  StreamedJsonAnswer json(out, words);
  if (options.format == BatchFormat::Text)
    sink = [&](std::string_view listed) {
      writeAnswer(out, options, words, {}, LineResult{LineStatus::Answered, std::string(listed)});
      if (!out) throw WriteFailed{systemReason(errno, "the output stream failed")};
    };
  else if (answerKind(words) == "describe")
    sink = [&json](std::string_view record) { json.add(record); };
  const LineResult result = answerWords(wordsToAnswer(words, options), sink);
  tally.count(result.status);
  if (json.started()) {
    json.close(result);
    return;
  }
  if (result.streamed && result.text.empty()) return;
  writeAnswer(out, options, words, isQuestionKind(words.front()) ? words.front() : std::string_view(), result);
}

// What is written for a line whose answer could not even be put into words.
std::string_view outOfMemoryLine(const BatchOptions& options) {
  return options.format == BatchFormat::Json
             ? "{\"question\": null, \"kind\": null, \"error\": \"out of memory while answering this line\"}\n"
             : "error: out of memory while answering this line\n";
}

void writeOrThrow(std::ostream& out, std::string_view text) {
  errno = 0;
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!out) throw WriteFailed{systemReason(errno, "the output stream failed")};
}

struct ReadFailed {
  std::string reason;
};

// The next line, or false at the end; a read error becomes ReadFailed.
bool nextLine(LineReader& reader) {
  try {
    return reader.next();
  } catch (const WriteFailed&) {
    throw;  // from flushing before a wait
  } catch (const std::system_error& e) {
    throw ReadFailed{e.code().value() ? e.code().message() : e.what()};
  } catch (const std::exception& e) {
    throw ReadFailed{e.what()};
  }
}

int batchLoop(std::istream& in, std::ostream& out, const BatchOptions& options) {
  Tally tally;
  if (!in.rdbuf()) return tally.exitStatus();
  LineReader reader(*in.rdbuf(), kMaxLineBytes, [&out] { flushOrThrow(out); });
  for (bool first = true; nextLine(reader); first = false) {
    std::string_view line = reader.text();
    if (first && line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
    errno = 0;
    try {
      answerBatchLine(reader, line, options, out, tally);
    } catch (const std::bad_alloc&) {
      tally.count(LineStatus::NoAnswer);
      writeOrThrow(out, outOfMemoryLine(options));
    }
    if (!out) throw WriteFailed{systemReason(errno, "the output stream failed")};
  }
  flushOrThrow(out);
  return tally.exitStatus();
}

// --batch [--echo] [--format text|json], in any order.
BatchOptions parseBatchOptions(const std::vector<std::string>& args) {
  BatchOptions options;
  bool batch = false;
  for (size_t at = 0; at < args.size(); ++at) {
    const std::string& word = args[at];
    if (word == "--batch") {
      batch = true;
    } else if (word == "--echo") {
      options.echo = true;
    } else if (word == "--format") {
      if (at + 1 == args.size() || args[at + 1].starts_with("--"))
        throw std::invalid_argument("--format: a value is missing (use text or json)");
      std::string value = args[++at];
      for (char& ch : value) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      if (value == "json") options.format = BatchFormat::Json;
      else if (value == "text") options.format = BatchFormat::Text;
      else throw std::invalid_argument("--format: unknown format '" + shownInput(args[at]) + "' (use text or json)");
    } else {
      throw std::invalid_argument("unknown word '" + shownInput(word) +
                                  "' for --batch (use --echo or --format text|json; questions "
                                  "come on standard input)");
    }
  }
  if (!batch) throw std::invalid_argument("--echo and --format go with --batch");
  return options;
}

bool isHelpWord(std::string_view word) { return word == "--help" || word == "-h"; }
bool isBatchWord(std::string_view word) {
  return word == "--batch" || word == "--echo" || word == "--format";
}

// A list's lines written to standard output as they are found: the first at
// once, then whenever a fifth of a second has passed, so that a reader sees
// a slow list grow; a write that fails ends the list.
LineSink streamedLines(std::ostream& out) {
  using Clock = std::chrono::steady_clock;
  auto flushed = std::make_shared<std::optional<Clock::time_point>>();
  return [&out, flushed](std::string_view line) {
    writeOrThrow(out, line);
    writeOrThrow(out, "\n");
    const auto now = Clock::now();
    if (!*flushed || now - **flushed > std::chrono::milliseconds(200)) {
      flushOrThrow(out);
      *flushed = now;
    }
  };
}

// Writes `text` and flushes: a failure is reported on `err` with kExitReadOrWrite.
int writeAll(std::ostream& out, std::ostream& err, std::string_view text, int status) {
  try {
    writeOrThrow(out, text);
    flushOrThrow(out);
    return status;
  } catch (const WriteFailed& failure) {
    err << kProgram << "cannot write to standard output: " << failure.reason << '\n';
    return kExitReadOrWrite;
  }
}

}  // namespace

int runBatch(std::istream& in, std::ostream& out, std::ostream& err, const BatchOptions& options) {
  try {
    return batchLoop(in, out, options);
  } catch (const WriteFailed& failure) {
    err << kProgram << "cannot write the answers to standard output: " << failure.reason << '\n';
  } catch (const ReadFailed& failure) {
    err << kProgram << "cannot read the questions from standard input: " << failure.reason << '\n';
    out.flush();  // the answers so far stay valid
  }
  return kExitReadOrWrite;
}

// A no (or 0, or none) to a question that left the thorns at their default,
// none: the likeliest surprise for a new user, so one line says so.
bool noForDefaultThorns(const std::vector<std::string>& args, const LineResult& result) {
  if (result.status != LineStatus::Answered) return false;
  for (const std::string& word : args)
    if (word == "--thorns") return false;
  std::size_t at = 0;
  const std::string_view verb = args.front();
  if (verb == "why" || verb == "example" || verb == "count" || verb == "list") at = 1;
  if (at >= args.size()) return false;
  const std::string_view kind = args[at];
  if (kind != "edge-index" && kind != "edge-types" && kind != "vertex-degree" && kind != "range" && kind != "all-of")
    return false;
  const std::string_view text = result.text;
  if (verb == "count") return text == "0";
  if (verb == "example") return text == "none";
  if (verb == "list") return text.find("# no molecule answers the question") != std::string_view::npos ||
                             result.note == "no molecule answers the question";
  return text == kNoText || text.starts_with(std::string(kNoText) + "\n");
}

int runMain(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
            std::ostream& err) {
  if (!args.empty() && isHelpWord(args.front())) return writeAll(out, err, helpText(), kExitAnswered);
  if (args.empty()) {
    err << kProgram << "a question is missing; see thornring-ask --help\n";
    return kExitBadInput;
  }
  if (isBatchWord(args.front())) {
    BatchOptions options;
    try {
      options = parseBatchOptions(args);
    } catch (const std::invalid_argument& e) {
      err << kProgram << e.what() << '\n';
      return kExitBadInput;
    }
    return runBatch(in, out, err, options);
  }
  LineResult result;
  try {
    result = answerWords(args, streamedLines(out));
  } catch (const WriteFailed& failure) {
    err << kProgram << "cannot write to standard output: " << failure.reason << '\n';
    return kExitReadOrWrite;
  }
  // An error is the answer's last line; lines before it (a list cut short) stay valid.
  std::string_view text = result.text, error;
  if (result.status != LineStatus::Answered) {
    const std::size_t last = text.rfind('\n');
    error = text.substr(last == std::string_view::npos ? 0 : last + 1).substr(kErrorPrefix.size());
    text = text.substr(0, last == std::string_view::npos ? 0 : last);
  }
  const int answered = result.status == LineStatus::Answered ? kExitAnswered
                       : result.status == LineStatus::BadInput ? kExitBadInput
                                                               : kExitNoAnswer;
  const bool linesToWrite = !text.empty() || (result.status == LineStatus::Answered && !result.streamed);
  const int status = writeAll(out, err, linesToWrite ? std::string(text) + '\n' : std::string(), answered);
  if (!error.empty()) err << kProgram << error << '\n';
  if (!result.note.empty()) err << kProgram << result.note << '\n';
  if (noForDefaultThorns(args, result)) err << kProgram << "no thorn kinds allowed (default); --thorns all allows every kind\n";
  return status;
}

}  // namespace thornring::cli
