#pragma once

#include <gmock/gmock.h>

#include <vector>

#include "geometry/path/path.h"
#include "geometry/point.h"
#include "support/printers.h"

namespace pondra {

/// Matches a point that differs from `expected` by rounding errors at most.
inline testing::Matcher<Point2D> IsAt(Point2D expected) {
  constexpr double c_roundingError = 1e-9;
  return testing::AllOf(testing::Field("x", &Point2D::x, testing::DoubleNear(expected.x, c_roundingError)),
                        testing::Field("y", &Point2D::y, testing::DoubleNear(expected.y, c_roundingError)));
}

/// Matches a container of points, one by one, as IsAt does.
inline auto AreAt(const std::vector<Point2D>& expected) {
  std::vector<testing::Matcher<Point2D>> matchers;
  for (const Point2D point : expected) matchers.push_back(IsAt(point));
  return testing::ElementsAreArray(matchers);
}

inline Path PathThrough(const std::vector<Point2D>& points) { return Path::FromPointVector(points); }

inline std::vector<Point2D> VerticesOf(const Path& path) {
  std::vector<Point2D> vertices;
  for (int vertex = 0; vertex < path.count(); ++vertex) vertices.push_back(path.Vertex(vertex));
  return vertices;
}

}  // namespace pondra
