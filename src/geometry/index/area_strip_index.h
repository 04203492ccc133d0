#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "geometry/envelope.h"
#include "geometry/point.h"

namespace pondra {

class Path;
class Polyline;

/// One area, prepared for many point tests. Its width is cut into vertical strips, each of which lists the edges that
/// pass through it, so that a test casts its ray against one strip only. The index keeps its own copy of the rings,
/// which must repeat their first point at the end.
class AreaStripIndex {
 public:
  /// Starts afresh with an area's outer ring and its extent. An area without width or height contains no point.
  void Build(const Path& outerRing, const Envelope& extent);

  /// Adds a hole.
  void AddRing(const Polyline& hole);

  /// Whether the point lies in the area; the edges of the outer ring and of the holes belong to it.
  bool ContainsPoint(Point2D point) const;

 private:
  /// A chain of consecutive edges of one ring.
  struct EdgeRun {
    size_t first = 0;  ///< The chain's ends, as indices of the vertices.
    size_t last = 0;
    double ymax = 0.0;

    /// How many edges pass above the point; nothing when it lies on the chain.
    std::optional<int> Crossings(std::span<const Point2D> vertices, Point2D point) const;
  };

  struct AreaStrip {
    double ylo = 0.0;  ///< The range of y that the edges cover.
    double yhi = 0.0;
    std::vector<EdgeRun> runs;

    /// Adds the edge that ends at vertex `end`.
    void AddEdge(std::span<const Point2D> vertices, size_t end);

    /// Whether the point lies on an edge, or below an odd number of them.
    bool CrossingParity(std::span<const Point2D> vertices, Point2D point) const;
  };

  /// Hands the edges of the ring appended last, which begins at `firstVertex`, to the strips that they pass.
  void IndexEdgesFrom(size_t firstVertex);

  /// The strip that holds `x`, or the nearest one. There must be strips.
  size_t StripOfX(double x) const;

  std::vector<Point2D> m_vertices;  ///< Of all rings, one after the other.
  std::vector<AreaStrip> m_strips;  ///< From left to right.
  Envelope m_envelope;
};

}  // namespace pondra
