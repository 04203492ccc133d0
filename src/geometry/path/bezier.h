#pragma once

#include <array>

#include "geometry/point.h"

namespace pondra {

/// How many straight steps stand for one curve.
inline constexpr int c_bezierSampleCount = 10;

/// The points of a cubic Bézier curve at the parameters 0.1, 0.2, ... 1: its end, but not its start.
std::array<Point2D, c_bezierSampleCount> SampleCubicBezier(Point2D start, Point2D firstControl, Point2D secondControl,
                                                           Point2D end);

}  // namespace pondra
