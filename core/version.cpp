/*
 * Hands out the version text fixed when the program is built.
 */
#include "core/version.h"

namespace thornring {

std::string_view engineVersion() { return THORNRING_VERSION; }

}  // namespace thornring
