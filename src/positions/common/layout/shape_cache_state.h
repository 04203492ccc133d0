#pragma once

#include <array>
#include <cstdint>

#include "positions/common/layout/corner_state.h"

namespace pondra {

/// A label's shape as it was laid out at one position.
struct CachedShape {
  int32_t ilab = 0;  ///< 0 for an empty slot.
  Point2D anchor;
  float angle = 0.0f;
  float stretchedSpacing = 0.0f;
  CornerArrays corners;
};

/// The shapes already laid out for one label, so that a further position only moves and turns one of them.
struct ShapeCache {
  static constexpr int c_numVariants = 2;
  static constexpr int c_numSlots = 24;  ///< Eight splits in three justifications.

  bool m_workTableOn = false;  ///< The cache belongs to the label in hand.
  std::array<std::array<CachedShape, c_numSlots>, c_numVariants> shapes;
};

}  // namespace pondra
