#pragma once
// Counting, listing and searching ask now and then whether whoever started
// them wants them to stop (Ctrl+C in the Python module). Who asks is set per
// thread; by default nobody does and nothing stops.

namespace thornring {

// Thrown where the work stops. Not a std::exception, so that no handler
// meant for failures turns it into an answer: it leaves the engine whole.
struct Interrupted {};

// True when the work should stop. Called on the working thread.
using StopRequested = bool (*)();

// Installs `check` for this thread while the scope lives.
class StopCheckScope {
 public:
  explicit StopCheckScope(StopRequested check);
  ~StopCheckScope();
  StopCheckScope(const StopCheckScope&) = delete;
  StopCheckScope& operator=(const StopCheckScope&) = delete;

 private:
  StopRequested previous_;
};

// Called in the engines' inner loops; asks the check on every 1024th call
// (a few milliseconds of work at most) and throws Interrupted when it says stop.
void throwIfStopRequested();

}  // namespace thornring
