#include "cli/line_reader.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace thornring::cli {

namespace {
constexpr std::size_t kChunkBytes = 64 * 1024;
}

LineReader::LineReader(std::streambuf& in, std::size_t maxLineBytes,
                       std::function<void()> beforeWaiting)
    : in_(in), maxLineBytes_(maxLineBytes), beforeWaiting_(std::move(beforeWaiting)),
      chunk_(kChunkBytes) {}

bool LineReader::next() {
  line_.clear();
  problem_ = Problem::None;
  bool any = false;
  while (at_ < end_ || fill()) {
    any = true;
    const char* start = chunk_.data() + at_;
    const auto* newline = static_cast<const char*>(std::memchr(start, '\n', end_ - at_));
    const std::size_t count = newline ? static_cast<std::size_t>(newline - start) : end_ - at_;
    keep(start, count);
    at_ += count;
    if (newline) {
      ++at_;
      return true;
    }
  }
  return any;
}

// Takes only what is already buffered, so that a terminal or a pipe is read
// as far as it has something and no further; waits (after telling the
// caller) only when nothing is there.
bool LineReader::fill() {
  std::streamsize available = in_.in_avail();
  if (available <= 0) {
    if (beforeWaiting_) beforeWaiting_();
    if (std::streambuf::traits_type::eq_int_type(in_.sgetc(), std::streambuf::traits_type::eof()))
      return false;
    available = std::max<std::streamsize>(in_.in_avail(), 1);
  }
  at_ = 0;
  end_ = static_cast<std::size_t>(
      in_.sgetn(chunk_.data(), std::min<std::streamsize>(available, chunk_.size())));
  return end_ > 0;
}

void LineReader::keep(const char* bytes, std::size_t count) {
  if (problem_ != Problem::None) return;  // the rest of a refused line is skipped
  try {
    const std::size_t room = maxLineBytes_ - line_.size();
    line_.append(bytes, std::min(count, room));
    if (count > room) problem_ = Problem::TooLong;
  } catch (const std::bad_alloc&) {
    std::string().swap(line_);
    problem_ = Problem::OutOfMemory;
  }
}

}  // namespace thornring::cli
