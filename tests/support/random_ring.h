#pragma once

#include <random>
#include <vector>

#include "geometry/point.h"

namespace pondra {

/// A closed ring through random whole-numbered points from `low` to `high`. It may cross itself, and on so coarse a
/// grid it is rich in repeated points, upright edges and exact hits.
inline std::vector<Point2D> RandomGridRing(std::mt19937& random, int numVertices, int low, int high) {
  const auto coordinate = [&] { return static_cast<double>(low + static_cast<int>(random() % (high - low + 1))); };
  std::vector<Point2D> ring;
  for (int i = 0; i < numVertices; ++i) ring.push_back({coordinate(), coordinate()});
  ring.push_back(ring.front());
  return ring;
}

}  // namespace pondra
