/*
 * Widens rectangles to hold points, and measures the gap between two by taking each axis alone and
 * joining both gaps as a vector.
 */
#include "geometry/int_rect.h"

#include <algorithm>

#include "geometry/point.h"

namespace pondra {
namespace {

double GapBetweenRanges(double aMin, double aMax, double bMin, double bMax) {
  // In doubles the differences cannot overflow int32_t. Ranges 0 to 2 and 5 to 9 give max(3, -9,
  // 0) = 3.
  return std::max({bMin - aMax, aMin - bMax, 0.0});
}

}  // namespace

IntRect IntRectExpand(const IntRect& rect, int32_t x, int32_t y) {
  return {std::min(rect.xmin, x), std::min(rect.ymin, y), std::max(rect.xmax, x), std::max(rect.ymax, y)};
}

double IntRectGapDistance(const IntRect& a, const IntRect& b) {
  return VectorLength(GapBetweenRanges(a.xmin, a.xmax, b.xmin, b.xmax),
                      GapBetweenRanges(a.ymin, a.ymax, b.ymin, b.ymax));
}

}  // namespace pondra
