#include "core/errors.h"

#include "edge/edge_types.h"

namespace thornring {

std::int16_t TestA(std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::int16_t,
                   std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::int16_t,
                   std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::int16_t,
                   std::int16_t, std::int16_t, std::int16_t) {
  throw InputError("edge-type questions are not available yet");
}

}  // namespace thornring
