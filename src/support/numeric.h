#pragma once

#include <cstdint>

namespace pondra {

/// The whole part of `value`, saturated to 32 bits. Not-a-number gives 0.
int32_t TruncateToInt(double value);

}  // namespace pondra
