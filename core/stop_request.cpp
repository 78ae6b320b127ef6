/*
 * Scopes nest as a per-thread stack: each remembers the check it replaced and restores it on
 * destruction.
 */
#include "core/stop_request.h"

namespace thornring {
namespace {

thread_local StopRequested currentCheck = nullptr;
thread_local unsigned callsSinceCheck = 0;
constexpr unsigned kCallsPerCheck = 1024;

}  // namespace

StopCheckScope::StopCheckScope(StopRequested check) : previous_(currentCheck) { currentCheck = check; }

StopCheckScope::~StopCheckScope() { currentCheck = previous_; }

void throwIfStopRequested() {
  // The count outlives a scope, so a new check may be asked sooner.
  if (!currentCheck || ++callsSinceCheck < kCallsPerCheck) return;
  callsSinceCheck = 0;
  if (currentCheck()) throw Interrupted{};
}

}  // namespace thornring
