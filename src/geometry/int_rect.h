#pragma once

#include <cstdint>

namespace pondra {

/// An axis-parallel rectangle with whole-number bounds, which belong to it.
struct IntRect {
  int32_t xmin = 0;
  int32_t ymin = 0;
  int32_t xmax = 0;
  int32_t ymax = 0;

  friend bool operator==(const IntRect&, const IntRect&) = default;
};

/// The rectangle widened to hold the point (x, y).
[[nodiscard]] IntRect IntRectExpand(const IntRect& rect, int32_t x, int32_t y);

/// The shortest distance between two rectangles; 0 when they touch or overlap.
double IntRectGapDistance(const IntRect& a, const IntRect& b);

}  // namespace pondra
