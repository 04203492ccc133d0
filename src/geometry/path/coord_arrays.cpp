/*
 * Measures the extent and length of points in parallel arrays, and reverses such arrays in place.
 */
#include "geometry/path/coord_arrays.h"

#include <algorithm>

namespace pondra {

Envelope CoordArraysExtent(CoordArrays points) {
  Envelope extent = c_emptyEnvelope;
  for (int vertex = 0; vertex < points.Size(); ++vertex) extent = UnionEnvelope(extent, points[vertex]);
  return extent;
}

double CoordArraysLength(CoordArrays points) { return CoordArraysPartialLength(points, points.Size() - 1); }

double CoordArraysPartialLength(CoordArrays points, int numSegments, double base) {
  // With 4 points, -1 or 4 becomes 3; with none it becomes -1, so the loop is skipped and `base`
  // returned.
  if (numSegments < 0 || numSegments >= points.Size()) numSegments = points.Size() - 1;
  double length = base;
  for (int segment = 0; segment < numSegments; ++segment) length += points.SegmentLength(segment);
  return length;
}

void ReverseCoordinateArrays(std::span<double> x, std::span<double> y) {
  // Arrays of unequal length would pair x with the wrong y afterwards.
  std::ranges::reverse(x);
  std::ranges::reverse(y);
}

}  // namespace pondra
