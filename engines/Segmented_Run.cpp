/*
 * Settles how many threads the draw loop and the sort may use.
 */
#include "engines/Segmented_Run.h"

#include <cstdlib>

namespace engines_detail {

int EngineThreads() {
  if (const char* text = std::getenv("SUITE_THREADS")) {
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    // "8x" or "0" falls through to the hardware count; 5000 becomes 1024.
    if (end != text && *end == '\0' && n >= 1) return n > 1024 ? 1024 : static_cast<int>(n);
  }
  const unsigned hardware = std::thread::hardware_concurrency();
  // Zero means the count is unknown; 1 keeps callers on their single-thread paths.
  return hardware == 0 ? 1 : static_cast<int>(hardware);
}

}  // namespace engines_detail
