#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "geometry/point.h"
#include "geometry/ring.h"

namespace pondra {

/// One ring prepared for many point locations, each with the answer of `LocatePointInRing`. Its width is cut into
/// vertical strips, each of which lists the edges whose x-range meets it: only an edge that spans a point's x can cross
/// the rays up and down from it, or end at the point. The locator keeps its own copy of the edges.
class RingStripLocator {
 public:
  RingStripLocator() = default;
  /// The ring may or may not repeat its first point at the end.
  explicit RingStripLocator(std::span<const Point2D> ring);

  RingLocation Locate(Point2D point) const;

 private:
  struct Edge {
    Point2D from;
    Point2D to;
  };

  /// The strip that holds `x`, or the nearest one. There must be strips.
  size_t StripOfX(double x) const;

  /// The edges of each strip, strip after strip; an edge whose x-range meets several strips is in each of them.
  std::vector<Edge> m_edges;
  std::vector<size_t> m_firstEdge;  ///< Of each strip in `m_edges`, and one more that ends the last strip's edges.
  double m_xmin = 0.0;
  double m_xmax = 0.0;
  double m_stripsPerUnit = 0.0;  ///< 0 when the ring has one strip, as one that is not finite has.
};

}  // namespace pondra
