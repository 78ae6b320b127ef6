#pragma once
// Splits a command line at blanks, as a shell would for these plain words.

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace thornring::cli {

inline std::vector<std::string> words(std::string_view line) {
  std::vector<std::string> out;
  std::istringstream in{std::string(line)};
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

}  // namespace thornring::cli
