#pragma once

#include <cstdint>
#include <vector>

namespace pondra {

/// One contour of a slope.
struct LadderPoint {
  int32_t m_ftrId = 0;
  double m_height = 0.0;
};

/// Contours that enclose one another, in order.
struct Slope {
  std::vector<LadderPoint> points;
};

/// The slopes of the map.
struct ContourSlopes {
  std::vector<Slope> m_slopes;
};

}  // namespace pondra
