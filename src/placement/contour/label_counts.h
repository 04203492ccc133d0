#pragma once

#include <cstdint>

namespace pondra {

class Eng;

struct ContourLabelCounts {
  int32_t placed = 0;
  int32_t deleted = 0;
  int32_t errors = 0;  ///< Active labels without trial positions, and inactive ones with some.
};

/// The labels of the slopes' contours, once for each slope.
ContourLabelCounts CountSlopeLabels(const Eng& eng);

/// The labels of all features whose class labels contours.
ContourLabelCounts CountContourLabels(const Eng& eng);

bool HasContourOutsideSlopes(const Eng& eng);

}  // namespace pondra
