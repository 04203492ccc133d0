#pragma once

#include <cstdint>

namespace pondra {

/// Milliseconds on a clock that never goes back, counted from the first call in this process.
int64_t ClockMilliseconds();

}  // namespace pondra
