#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "geometry/envelope.h"
#include "geometry/point.h"
#include "support/numeric.h"

namespace pondra {

class Path;
class Polyline;

/// Which points of the edges an index counts as in its area.
enum class EdgePoints : bool {
  /// Every point of an edge, and every vertex.
  All,
  /// Those that the rings' own test (`LocatePointInRing`) counts: a vertex, and a point from which a ray up or a ray
  /// down crosses an odd number of edges. The rays pass on either side of a vertex, so they disagree on one edge; where
  /// two edges run together, as along a spur that goes out and comes back, they agree and the point is outside.
  AsRingTest,
};

/// One area, prepared for many point tests. Its width is cut into vertical strips, each of which lists the edges that
/// pass through it, so that a test casts its ray against one strip only. Over that lies a grid of cells, each known to
/// be inside or outside where no edge comes near it, which answers most tests at once. The index keeps its own copy of
/// the edges. The rings must repeat their first point at the end.
class AreaStripIndex {
 public:
  /// Starts afresh with an area's outer ring, its holes and its extent. An area without width or height contains no
  /// point. A `plain` index has one strip that holds every edge and no grid, and tells no box clear of the edges, so
  /// that each test casts its ray against all the edges.
  void Build(const Path& outerRing, std::span<const Polyline> holes, const Envelope& extent, bool plain = false,
             EdgePoints edgePoints = EdgePoints::All);

  /// Whether the point lies in the area; the points of the edges of the outer ring and of the holes that `edgePoints`
  /// of `Build` names belong to it.
  bool ContainsPoint(Point2D point) const {
    if (m_strips.empty() || !EnvelopeContainsPoint(m_envelope, point)) return false;
    if (m_cells.numColumns > 0) {
      const CellState state = m_cells.states[RowOfY(point.y) * m_cells.numColumns + ColumnOfX(point.x)];
      if (state != CellState::NearEdge) return state == CellState::Inside;
    }
    return StripsContainPoint(point);
  }

  /// Whether the grid alone shows that `ContainsPoint` holds for every point of `box`: false where an edge comes near
  /// it, where there is no grid, and for a box that is not valid.
  bool GridContainsEnvelope(const Envelope& box) const;

  /// Whether no edge of the rings comes near `box`, so that `ContainsPoint` gives one answer for all of the box that
  /// lies in the extent. False where that cannot be told for certain: without strips, for rings that do not close or
  /// whose coordinates are too large for the test, and for a box that is not valid or too large itself.
  bool IsBoxClearOfEdges(const Envelope& box) const;

  /// The bytes that the index holds besides itself.
  size_t HeldBytes() const {
    return m_edges.capacity() * sizeof(Edge) + m_strips.capacity() * sizeof(AreaStrip) + m_cells.states.capacity();
  }

 private:
  struct Edge {
    Point2D from;
    Point2D to;
  };

  struct AreaStrip {
    double ylo = 0.0;  ///< The range of y that the edges cover.
    double yhi = 0.0;
    size_t firstEdge = 0;  ///< The strip's edges in `m_edges`: from here up to the next strip's first.
  };

  enum class CellState : uint8_t {
    NearEdge = 0,  ///< The strips decide.
    Inside = 1,
    Outside = 2,
  };

  /// A grid over the extent, whose cells are equal parts of its width and height.
  struct CellGrid {
    int numColumns = 0;  ///< 0 when there is no grid.
    int numRows = 0;
    double columnsPerUnit = 0.0;
    double rowsPerUnit = 0.0;
    std::vector<CellState> states;  ///< Row after row.
  };

  /// Calls `visit` with each edge of the rings.
  template <class Visit>
  static void ForEachEdge(const Path& outerRing, std::span<const Polyline> holes, Visit visit);

  void BuildStrips(const Path& outerRing, std::span<const Polyline> holes, bool plain);
  void BuildCells(const Path& outerRing, std::span<const Polyline> holes);

  /// The test by the strips alone.
  bool StripsContainPoint(Point2D point) const;
  /// The rings' own test of a point, by the edges of its strip that span its x.
  static bool RingTestContainsPoint(Point2D point, std::span<const Edge> edges);

  /// The strip that holds `x`, or the nearest one. There must be strips.
  size_t StripOfX(double x) const;

  /// The column or row of the grid that holds `value`, or the nearest one. There must be cells.
  int ColumnOfX(double x) const {
    return std::clamp(TruncateToInt((x - m_envelope.xmin) * m_cells.columnsPerUnit), 0, m_cells.numColumns - 1);
  }
  int RowOfY(double y) const {
    return std::clamp(TruncateToInt((y - m_envelope.ymin) * m_cells.rowsPerUnit), 0, m_cells.numRows - 1);
  }

  /// The edges that pass each strip, strip after strip. An edge that passes several strips is in each of them.
  std::vector<Edge> m_edges;
  std::vector<AreaStrip> m_strips;  ///< From left to right, and one more that only ends the last one's edges.
  CellGrid m_cells;
  Envelope m_envelope;
  double m_stripsPerUnit = 0.0;  ///< Strips per unit of x.
  EdgePoints m_edgePoints = EdgePoints::All;
  /// Whether every ring closes, with finite coordinates small enough that `IsBoxClearOfEdges` can tell.
  bool m_edgesBounded = false;
  double m_edgeMagnitude = 0.0;  ///< The largest size of a coordinate of the rings or the extent.
};

}  // namespace pondra
