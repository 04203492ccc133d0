#pragma once

#include <optional>

#include "geometry/point.h"

namespace pondra {

class Path;
class Polyline;

/// Where a polyline touches or crosses a path: of several places, the one nearest to the polyline's first point as the
/// crow flies. Either may be a single point. A vertex touches a segment within the tolerance of PointOnSegment.
std::optional<Point2D> PolylineMeetsPath(const Polyline& line, const Path& path);

}  // namespace pondra
