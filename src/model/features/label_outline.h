#pragma once

#include <array>
#include <cstdint>

#include "geometry/point.h"

namespace pondra {

/// The outline of the point symbol that is being labelled.
struct LabelOutline {
  static constexpr int c_maxVertices = 14;

  /// Vertices are numbered from 1. A polygon repeats its first vertex at the end.
  Point2D& Vertex(int32_t number) { return vertices[number - 1]; }
  const Point2D& Vertex(int32_t number) const { return vertices[number - 1]; }

  std::array<Point2D, c_maxVertices> vertices{};
  int32_t count = 0;
  double halfWidth = 0.0;
  double halfHeight = 0.0;
};

}  // namespace pondra
