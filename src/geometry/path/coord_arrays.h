#pragma once

#include <span>

#include "geometry/envelope.h"
#include "geometry/point.h"

namespace pondra {

/// A read-only view of points kept as two parallel arrays of one length, as a Path keeps them. It owns nothing, and is
/// passed by value. Vertices count from 0; segment i runs from vertex i to vertex i + 1.
struct CoordArrays {
  std::span<const double> x;
  std::span<const double> y;

  int Size() const { return static_cast<int>(x.size()); }
  bool Empty() const { return x.empty(); }
  Point2D operator[](int vertex) const { return {x[vertex], y[vertex]}; }
  double SegmentLength(int segment) const { return PointDistance((*this)[segment], (*this)[segment + 1]); }

  /// The `count` vertices from `first` on.
  CoordArrays Slice(int first, int count) const { return {x.subspan(first, count), y.subspan(first, count)}; }
};

/// The extent of the points; c_emptyEnvelope when there are none.
Envelope CoordArraysExtent(CoordArrays points);

/// The length of the line through the points; 0 for fewer than two.
double CoordArraysLength(CoordArrays points);

/// `base` plus the lengths of the first `numSegments` segments. A negative or too large number stands for all of them.
double CoordArraysPartialLength(CoordArrays points, int numSegments, double base = 0.0);

/// Reverses the order of the points in place.
void ReverseCoordinateArrays(std::span<double> x, std::span<double> y);

}  // namespace pondra
