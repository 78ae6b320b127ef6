// A failed allocation while a batch line is read, answered or put into
// words costs that line only: it gets an error, every other line its answer.
// This executable replaces operator new so that any one allocation can fail.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <new>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "cli/ask.h"

namespace {
long gFailAt = 0;  // counts down to the allocation that fails; 0: none fails
}

void* operator new(std::size_t size) {
  if (gFailAt > 0 && --gFailAt == 0) throw std::bad_alloc();
  if (void* block = std::malloc(size ? size : 1)) return block;
  throw std::bad_alloc();
}
// The non-throwing forms too (std::stable_sort's buffer uses them), so that
// every block freed here came from malloc here.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (gFailAt > 0 && --gFailAt == 0) return nullptr;
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }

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

}  // namespace
}  // namespace thornring::cli
