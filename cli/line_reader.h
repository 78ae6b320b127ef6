#pragma once
// Reads a batch line by line straight from a stream buffer: lines beyond a
// length limit are refused one by one instead of growing without bound, a
// failed allocation loses only its own line, and the caller hears before the
// reader would wait for more input (so it can flush its answers first).

#include <cstddef>
#include <functional>
#include <streambuf>
#include <string>
#include <vector>

namespace thornring::cli {

class LineReader {
 public:
  enum class Problem { None, TooLong, OutOfMemory };

  // beforeWaiting runs whenever nothing is buffered and the next read could block.
  LineReader(std::streambuf& in, std::size_t maxLineBytes, std::function<void()> beforeWaiting);

  // Moves to the next line; false at the end of input. What the stream
  // buffer throws on a read error passes through.
  bool next();

  // The line without its '\n'. Too long: its first maxLineBytes bytes; out of memory: empty.
  const std::string& text() const { return line_; }
  Problem problem() const { return problem_; }

 private:
  bool fill();
  void keep(const char* bytes, std::size_t count);

  std::streambuf& in_;
  std::size_t maxLineBytes_;
  std::function<void()> beforeWaiting_;
  std::vector<char> chunk_;
  std::size_t at_ = 0, end_ = 0;
  std::string line_;
  Problem problem_ = Problem::None;
};

}  // namespace thornring::cli
