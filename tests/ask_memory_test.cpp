// A failed allocation while a batch line is read, answered or put into
// words costs that line only: it gets an error, every other line its answer.
// This executable replaces operator new so that any one allocation can fail,
// and counts the bytes held, so that a test can bound what a task holds at once.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "cli/ask.h"

namespace {
long gFailAt = 0;  // counts down to the allocation that fails; 0: none fails
std::atomic<std::size_t> gHeldBytes{0}, gPeakBytes{0};

void* held(void* block) {
  if (block) {
    const std::size_t now = gHeldBytes += ::malloc_usable_size(block);
    std::size_t peak = gPeakBytes;
    while (now > peak && !gPeakBytes.compare_exchange_weak(peak, now)) {
    }
  }
  return block;
}

void release(void* block) noexcept {
  if (block) gHeldBytes -= ::malloc_usable_size(block);
  std::free(block);
}
}  // namespace

void* operator new(std::size_t size) {
  if (gFailAt > 0 && --gFailAt == 0) throw std::bad_alloc();
  if (void* block = held(std::malloc(size ? size : 1))) return block;
  throw std::bad_alloc();
}
// The non-throwing forms too (std::stable_sort's buffer uses them), so that
// every block freed here came from malloc here.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (gFailAt > 0 && --gFailAt == 0) return nullptr;
  return held(std::malloc(size ? size : 1));
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* block) noexcept { release(block); }
void operator delete(void* block, std::size_t) noexcept { release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { release(block); }
void operator delete[](void* block) noexcept { release(block); }
void operator delete[](void* block, std::size_t) noexcept { release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { release(block); }

namespace thornring::cli {
namespace {

// Input that arms the failing allocation when the batch first reads from it,
// so that the failure falls inside the lines and not in setting up the loop.
class ArmingInput : public std::streambuf {
 public:
  ArmingInput(std::string text, long failAt) : text_(std::move(text)), failAt_(failAt) {}

 protected:
  int_type underflow() override {
    if (gptr() == nullptr) {
      setg(text_.data(), text_.data(), text_.data() + text_.size());
      gFailAt = failAt_;
      return traits_type::to_int_type(*gptr());
    }
    return gptr() < egptr() ? traits_type::to_int_type(*gptr()) : traits_type::eof();
  }

 private:
  std::string text_;
  long failAt_;
};

// Output into a fixed array: writing itself never allocates.
class FixedOutput : public std::streambuf {
 public:
  FixedOutput() { setp(bytes_.data(), bytes_.data() + bytes_.size()); }
  std::string text() const { return std::string(pbase(), pptr()); }

 private:
  std::array<char, 8192> bytes_;
};

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct Run {
  int status;
  std::vector<std::string> lines;
  bool armedAllocationFailed;
};

Run runWithFailure(const std::string& input, const BatchOptions& options, long failAt) {
  ArmingInput arming(input, failAt);
  std::istream in(&arming);
  FixedOutput fixed;
  std::ostream out(&fixed);
  std::ostringstream err;
  const int status = runBatch(in, out, err, options);
  const bool failed = failAt > 0 && gFailAt == 0;
  gFailAt = 0;
  EXPECT_EQ(err.str(), "");
  return {status, linesOf(fixed.text()), failed};
}

void checkEveryAllocation(const BatchOptions& options, const char* readError, const char* answerError) {
  const std::string input =
      "edge-index --index zagreb --vertices 3 --value 12\n"
      "spectrum --index randic --vertices 4 --thorns methyl, ethyl\n"
      "edge-types --m22 x\n"
      "vertex-degree --counts 1,3,1,0 --thorns ethyl\n";
  const Run clean = runWithFailure(input, options, 0);  // also warms the spectrum cache
  ASSERT_EQ(clean.lines.size(), 4u);
  int failures = 0;
  for (long failAt = 1;; ++failAt) {
    SCOPED_TRACE("allocation " + std::to_string(failAt));
    const Run run = runWithFailure(input, options, failAt);
    if (!run.armedAllocationFailed) break;  // past the batch's last allocation
    ++failures;
    ASSERT_EQ(run.lines.size(), clean.lines.size());
    int lost = 0;
    for (size_t i = 0; i < run.lines.size(); ++i) {
      if (run.lines[i] == clean.lines[i]) continue;
      ++lost;
      EXPECT_TRUE(run.lines[i].find(readError) != std::string::npos ||
                  run.lines[i].find(answerError) != std::string::npos)
          << run.lines[i];
    }
    EXPECT_LE(lost, 1);
  }
  EXPECT_GT(failures, 20);  // the batch does allocate: each of those was tried
}

TEST(AskMemory, AFailedAllocationCostsOnlyItsLine) {
  checkEveryAllocation({}, "error: out of memory while reading this line",
                       "error: out of memory while answering this line");
}

TEST(AskMemory, AlsoWhenTheAnswersAreJson) {
  checkEveryAllocation({BatchFormat::Json, false}, "\"error\": \"out of memory while reading this line\"",
                       "out of memory while answering this line");
}

// Output that is counted and dropped: what a test bounds is the program's own memory.
class CountedOutput : public std::streambuf {
 public:
  std::size_t bytes = 0, lines = 0;

 protected:
  int_type overflow(int_type ch) override {
    if (ch != traits_type::eof()) {
      ++bytes;
      lines += ch == '\n';
    }
    return ch;
  }
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    bytes += static_cast<std::size_t>(count);
    lines += static_cast<std::size_t>(std::count(text, text + count, '\n'));
    return count;
  }
};

// The most bytes held at once while an SD file is described, above what was
// held before: records are read and written one at a time.
std::size_t peakWhileDescribing(const std::string& path, BatchFormat format, std::size_t& linesWritten) {
  CountedOutput counted;
  std::ostream out(&counted);
  std::istringstream in("describe --sdf " + path + "\n");
  std::ostringstream err;
  const std::size_t before = gHeldBytes;
  gPeakBytes = before;
  runBatch(in, out, err, {format, false});
  linesWritten = counted.lines;
  return gPeakBytes - before;
}

TEST(AskMemory, AnSdFileIsDescribedInFlatMemory) {
  const auto path = std::filesystem::temp_directory_path() / "thornring_ask_memory_test.sdf";
  // Cyclopropane, then many records refused from their frame alone (a second
  // "M  END" before "$$$$"), each an error line: 8 MiB and 400,000 records.
  const std::string cyclopropane =
      "ring\n\n\n  3  3  0  0  0  0  0  0  0  0999 V2000\n"
      "    0.0000    0.0000    0.0000 C   0  0\n    1.0000    0.0000    0.0000 C   0  0\n"
      "    0.5000    1.0000    0.0000 C   0  0\n  1  2  1  0\n  2  3  1  0\n  1  3  1  0\nM  END\n$$$$\n";
  const std::string refused = "M  END\nM  END\n$$$$\n";
  constexpr std::size_t kBytes = std::size_t{8} << 20, kAllowed = std::size_t{2} << 20;
  std::size_t records = 1;
  {
    std::ofstream file(path, std::ios::binary);
    file << cyclopropane;
    for (std::size_t written = cyclopropane.size(); written < kBytes; written += refused.size(), ++records)
      file << refused;
  }
  std::size_t lines = 0;
  for (const BatchFormat format : {BatchFormat::Text, BatchFormat::Json}) {
    SCOPED_TRACE(format == BatchFormat::Text ? "text" : "json");
    EXPECT_LT(peakWhileDescribing(path.string(), format, lines), kAllowed);
    EXPECT_EQ(lines, format == BatchFormat::Text ? records + 1 : 1u);  // and the closing error
  }
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace thornring::cli
