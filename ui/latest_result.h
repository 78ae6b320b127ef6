#pragma once
// Work that runs on a worker thread while the window stays live. Only the
// latest request counts: a result arrives only if no newer start() or drop()
// came after it, so a slow answer to an old question never overwrites a new one.

#include <QFutureWatcher>
#include <QObject>
#include <QtConcurrent/QtConcurrentRun>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace thornring::ui {

class LatestResult {
 public:
  // Runs work() on a worker; deliver(result) then runs on owner's thread,
  // unless superseded. The worker must not touch owner's widgets.
  template <typename Work, typename Deliver>
  void start(QObject* owner, Work work, Deliver deliver) {
    using Result = std::invoke_result_t<Work>;
    const std::uint64_t ticket = ++latest_;
    auto* watcher = new QFutureWatcher<Result>(owner);
    QObject::connect(watcher, &QFutureWatcherBase::finished, owner,
                     [this, watcher, ticket, deliver = std::move(deliver)] {
                       watcher->deleteLater();
                       if (ticket == latest_) deliver(watcher->result());
                     });
    watcher->setFuture(QtConcurrent::run(std::move(work)));
  }

  // Every result still to come is dropped.
  void drop() { ++latest_; }

 private:
  std::uint64_t latest_ = 0;
};

}  // namespace thornring::ui
