// The tables kept between questions: a few recent indices and thorn sets.
#include <string>

#include "core/recent_cache.h"
#include "engine/index/parts.h"

namespace thornring::index_parts {

namespace {

std::string weightsKey(const DegreeIndex& index) {
  std::string key;
  for (const auto& weight : index.weights) {
    key += '|';
    if (!weight) continue;
    for (const auto& [radical, c] : weight->terms()) key += radical.text() + "*" + c.str() + ";";
  }
  return key;
}

// A few recent indices and thorn sets (the completion table of one weighs up
// to ~100 MB).
constexpr std::size_t kCachedTables = 4;

RecentCache<std::string, IndexTables>& tableCache() {
  static RecentCache<std::string, IndexTables> cache(kCachedTables);
  return cache;
}

}  // namespace

std::shared_ptr<IndexTables> tablesFor(const DegreeIndex& index, unsigned mask) {
  return tableCache().get(weightsKey(index) + "/" + std::to_string(mask),
                          [&] { return std::make_shared<IndexTables>(index, mask); });
}

}  // namespace thornring::index_parts

namespace thornring {

void clearIndexTables() { index_parts::tableCache().clear(); }

}  // namespace thornring
