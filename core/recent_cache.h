#pragma once
// The values of the few keys asked last, the most recently used first, for
// tables that take long to make and much memory to keep. A value is made
// outside the lock, so a cold one holds up no question about the others;
// two callers asking for the same cold key at once may both make it, and
// the first one kept wins.

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <utility>

namespace thornring {

template <typename Key, typename T>
class RecentCache {
 public:
  explicit RecentCache(std::size_t kept) : kept_(kept) {}

  // The value of `key`, made by `make()` (a std::shared_ptr<T>) when not kept.
  template <typename Make>
  std::shared_ptr<T> get(const Key& key, Make&& make) {
    {
      std::lock_guard lock(mutex_);
      if (std::shared_ptr<T> kept = find(key)) return kept;
    }
    std::shared_ptr<T> fresh = make();
    std::lock_guard lock(mutex_);
    if (std::shared_ptr<T> kept = find(key)) return kept;
    entries_.emplace_front(key, fresh);
    if (entries_.size() > kept_) entries_.pop_back();
    return fresh;
  }

  void clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
  }

 private:
  // Moved to the front when found. Called with the lock held.
  std::shared_ptr<T> find(const Key& key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->first == key) {
        entries_.splice(entries_.begin(), entries_, it);
        return entries_.front().second;
      }
    return nullptr;
  }

  std::size_t kept_;
  std::mutex mutex_;
  std::list<std::pair<Key, std::shared_ptr<T>>> entries_;
};

}  // namespace thornring
