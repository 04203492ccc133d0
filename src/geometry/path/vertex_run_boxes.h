#pragma once

#include <span>
#include <vector>

#include "geometry/envelope.h"
#include "geometry/point.h"

namespace pondra {

/// The boxes of a line's runs of consecutive vertices: of the runs of `c_runLength` that start at a multiple of it, of
/// the pairs of such runs, of the pairs of those, and so on. A walk along a dense line that looks for the first vertex
/// outside a circle passes over a long run that lies wholly inside at a few tests of boxes.
class VertexRunBoxes {
 public:
  static constexpr int c_runShift = 2;
  static constexpr int c_runLength = 1 << c_runShift;

  explicit VertexRunBoxes(std::span<const Point2D> points);

  /// Where a walk from vertex `from` (counted from 0) by `step` (1 or -1) must look next for a vertex whose
  /// `PointDistanceSquared(centre, vertex)` is at least `radiusSquared`: `from` itself, or a vertex beyond runs that
  /// lie wholly inside the circle, as that very expression rounds, and that hold neither `stop` nor a vertex beyond it.
  /// Every vertex passed over is inside by that expression; the one returned lies in a shortest run that may not be.
  int NextToLookAt(Point2D centre, double radiusSquared, int from, int step, int stop) const;

 private:
  /// Whether each point of `box` is within the circle: its farthest corner is, by a margin.
  static bool HoldsOnlyInside(const Envelope& box, Point2D centre, double radiusSquared);

  int m_count = 0;  ///< Of the vertices.
  /// The boxes of the runs, level by level: those of `c_runLength` vertices first.
  std::vector<std::vector<Envelope>> m_levels;
};

}  // namespace pondra
