#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "cli/ask.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  // A reader that goes away (`| head -1`) makes a write fail with EPIPE,
  // reported with exit status 3, instead of ending the program unannounced.
  std::signal(SIGPIPE, SIG_IGN);
  const std::vector<std::string> args(argv + 1, argv + argc);
  return thornring::cli::runMain(args, std::cin, std::cout, std::cerr);
}
