#pragma once
// The engine's version: the project's, as its build set it.

#include <string_view>

namespace thornring {

std::string_view engineVersion();

}  // namespace thornring
