/*
 * Clamps before the cast, because casting an out-of-range double to an integer is undefined.
 */
#include "support/numeric.h"

#include <algorithm>
#include <cmath>

namespace pondra {

int32_t TruncateToInt(double value) {
  return std::isnan(value) ? 0 : static_cast<int32_t>(std::clamp<double>(value, INT32_MIN, INT32_MAX));
}

}  // namespace pondra
