// Arbitrary bytes as one batch line: the parser must turn every input into an
// answer or an error line, and the engines must never crash on what it passes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "cli/ask.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const auto result = thornring::cli::answerLine(line);
  if (result.text.empty()) __builtin_trap();  // every line gets an answer or an error
  return 0;
}
