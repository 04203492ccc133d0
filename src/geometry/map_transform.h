#pragma once

#include <cmath>
#include <concepts>
#include <span>

#include "geometry/point.h"

namespace pondra {

/// A shift and a scale between two coordinate systems: map units to raster units, or back.
struct MapTransform {
  double ox = 0.0;  ///< The source origin.
  double oy = 0.0;
  double tx = 0.0;  ///< The target origin.
  double ty = 0.0;
  double sx = 1.0;  ///< The scale; a negative one mirrors.
  double sy = 1.0;

  Point2D MapPoint(Point2D point) const { return {(point.x - ox) * sx + tx, (point.y - oy) * sy + ty}; }

  /// A size, width or distance. Only the horizontal scale counts.
  double MapLength(double length) const { return length * std::abs(sx); }

  /// Maps each of the lengths in its place.
  void MapLengths(std::same_as<double> auto&... lengths) const { ((lengths = MapLength(lengths)), ...); }
};

/// Maps every point in place.
inline void ApplyMapTransform(std::span<Point2D> points, const MapTransform& transform) {
  for (Point2D& point : points) point = transform.MapPoint(point);
}

}  // namespace pondra
