#pragma once
// Processor time, for work budgets said in seconds: the time this thread has
// computed, which other programs on a shared machine do not stretch.

namespace thornring {

// Seconds of processor time the calling thread has used so far.
double threadSeconds();

}  // namespace thornring
