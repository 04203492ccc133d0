/*
 * Counts milliseconds from the first call, on a clock that never runs backwards.
 */
#include "pondra/clock.h"

#include <chrono>

namespace pondra {

int64_t ClockMilliseconds() {
  using std::chrono::steady_clock;
  static const steady_clock::time_point start = steady_clock::now();
  return std::chrono::duration_cast<std::chrono::milliseconds>(steady_clock::now() - start).count();
}

}  // namespace pondra
