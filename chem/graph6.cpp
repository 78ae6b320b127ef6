// nauty's own writer: the graph6 text is the one its tools (showg, labelg)
// read, with no encoder of ours to drift from it.
#include <mutex>
#include <string>
#include <vector>

#include "chem/list_formats.h"

// nauty's headers are C11: thread-local storage under C's keyword.
#define _Thread_local thread_local
#include <nauty.h>
#include <gtools.h>
#undef _Thread_local

namespace thornring {

std::string graph6(const Molecule& molecule) {
  const MoleculeGraph skeleton = molecule.graph();
  const int n = static_cast<int>(skeleton.adjacency.size());
  const int m = SETWORDSNEEDED(n);
  std::vector<setword> g(static_cast<std::size_t>(m) * static_cast<std::size_t>(n), 0);
  for (const auto& [a, b] : skeleton.edges) {
    ADDELEMENT(GRAPHROW(g.data(), a, m), b);
    ADDELEMENT(GRAPHROW(g.data(), b, m), a);
  }
  // ntog6 writes into a buffer of nauty's and returns it: one caller at a time.
  static std::mutex nautyBuffer;
  const std::lock_guard lock(nautyBuffer);
  std::string text = ntog6(g.data(), m, n);
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

}  // namespace thornring
