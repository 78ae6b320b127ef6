#include "vertex/vertex_search.h"

#include "core/errors.h"

namespace thornring {

std::int16_t GlavnaVrhovi(std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::int16_t,
                          std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::int16_t,
                          std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::int16_t,
                          std::int16_t, std::int16_t, std::int16_t, std::int16_t) {
  throw InputError("vertex-degree questions are not available yet");
}

}  // namespace thornring
