#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <concepts>
#include <limits>
#include <optional>

#include "geometry/envelope.h"
#include "geometry/quad.h"
#include "raster/raster_window.h"

// Shapes that are turned into cells one column at a time. Writing a footprint and scoring one both go through them, so
// a label is scored on the very cells that it would occupy.

namespace pondra {

struct Interval {
  double low = 0.0;
  double high = 0.0;

  double Clamp(double value) const { return std::min(std::max(value, low), high); }
};

/// Has a range in x, and at each x of that range a vertical cross-section, or none.
template <class Shape>
concept ColumnShape = requires(const Shape& shape, double x) {
  { shape.XRange() } -> std::same_as<Interval>;
  { shape.SectionAt(x) } -> std::same_as<std::optional<Interval>>;
};

/// The columns of a shape. They are not clipped to the window.
CellRange ColumnsOf(const RasterWindow& window, const ColumnShape auto& shape) {
  const Interval x = shape.XRange();
  return window.Columns().CellsOf(x.low, x.high);
}

/// The rows of its cross-section at the centre of a column, or at its own end where that centre lies beyond it.
CellRange RowsOf(const RasterWindow& window, const ColumnShape auto& shape, int32_t column) {
  const std::optional<Interval> y = shape.SectionAt(shape.XRange().Clamp(window.Columns().CentreOf(column)));
  return y ? window.Rows().CellsOf(y->low, y->high) : CellRange{};
}

/// The cells of the upright box with these opposite corners, the lower left one first. None for a flat box.
inline CellRect SegmentBoxTest(const RasterWindow& window, Point2D lowerLeft, Point2D upperRight) {
  if (lowerLeft.x == upperRight.x || lowerLeft.y == upperRight.y) return CellRect::Of({}, {});
  return CellRect::Of(window.Columns().CellsOf(lowerLeft.x, upperRight.x),
                      window.Rows().CellsOf(lowerLeft.y, upperRight.y));
}

/// Where a column grazes a corner the boundaries may cross; the section is then the point between them.
inline Interval MidpointIfCrossed(double low, double high) {
  if (high < low) low = high = Midpoint(low, high);
  return {low, high};
}

/// A counter-clockwise rectangle at any angle. Of another quadrilateral, each edge keeps its first corner and is taken
/// parallel or perpendicular to the base.
class QuadColumns {
 public:
  /// Nothing for a quadrilateral whose base or top has no length, and so no direction.
  static std::optional<QuadColumns> SetupQuadEdges(const Quad& quad);

  Interval XRange() const { return m_x; }
  Interval YRange() const { return m_y; }

  std::optional<Interval> SectionAt(double x) const {
    if (m_upright) return m_y;
    return MidpointIfCrossed(m_y.Clamp(m_lower.YAt(x)), m_y.Clamp(m_upper.YAt(x)));
  }

  /// The sides run along the axes, and every column has the same section.
  bool IsUpright() const { return m_upright; }

  /// Rows that hold those of every column, as `RowsOf` gives them: those of the y range, since each section lies in
  /// it. None where a section might not: where a coordinate, a line or the window's transform is not finite.
  std::optional<CellRange> RowsBound(const RasterWindow& window) const;

  /// How far `x` lies from the places where the section turns from one edge of a chain to the next.
  double BendDistance(double x) const { return std::min(std::abs(x - m_lower.bendX), std::abs(x - m_upper.bendX)); }

  /// How fast the section may move from the one at `x`, which lies in the shape's x range, for as far ahead as the
  /// same edges bound it: up to the next bend of either chain.
  struct SectionDrift {
    double slope = 0.0;     ///< The most either end of the section moves in y per unit of x.
    double reach = 0.0;     ///< How far ahead in x that holds; infinite beyond the last bend.
    double rounding = 0.0;  ///< Bounds the rounding error of either end of one section.
  };
  SectionDrift DriftFrom(double x) const;

  /// How far the sections of `other` may lie from those of this shape, where each is taken at the clamped x of the
  /// same column: none where the two are not built alike.
  struct SectionShift {
    double bends = 0.0;      ///< A column's clamped x moves by at most this against a bend.
    double section = 0.0;    ///< Bounds the move of either end of a section, rounding included, while no column's x
                             ///< passes a bend.
    double magnitude = 0.0;  ///< Bounds the size of any end of a section of either shape.
  };
  std::optional<SectionShift> ShiftTo(const QuadColumns& other) const;

 private:
  /// A line in the form whose slope is at most 1: y = slope x + intercept, or when steep x = slope y + intercept.
  struct Edge {
    bool steep = false;
    double slope = 0.0;
    double intercept = 0.0;

    static Edge Through(Point2D point, bool steep, double slope) {
      return {steep, slope, steep ? point.x - slope * point.y : point.y - slope * point.x};
    }
    double YAt(double x) const { return steep ? (x - intercept) / slope : slope * x + intercept; }
    /// Infinite for an edge along the y axis.
    double RiseOverRun() const { return steep ? 1.0 / std::abs(slope) : std::abs(slope); }
  };

  /// Two edges from the leftmost corner to the rightmost.
  struct Chain {
    Edge first;
    double bendX = 0.0;
    Edge second;

    double YAt(double x) const { return (x < bendX ? first : second).YAt(x); }
    const Edge& EdgeAt(double x) const { return x < bendX ? first : second; }
    double BendAhead(double x) const { return x < bendX ? bendX - x : std::numeric_limits<double>::infinity(); }
  };

  Interval m_x;
  Interval m_y;
  bool m_upright = false;  ///< The sides run along the axes, and the chains are not set.
  Chain m_lower;
  Chain m_upper;
};

/// Half the height of a disc at `distance` from its centre; 0 beyond its edge.
double DiscHalfHeight(double radius, double distance);

/// The half of a disc that lies on the side of `inside` of the line through `onCut` and the centre. It is empty when
/// `inside` lies on that line.
struct HalfDiscColumns {
  Point2D centre;
  double radius = 0.0;
  Point2D onCut;
  Point2D inside;

  Interval XRange() const { return {centre.x - radius, centre.x + radius}; }
  std::optional<Interval> SectionAt(double x) const;
};

struct TriangleColumns {
  std::array<Point2D, 3> corners;

  Interval XRange() const;
  std::optional<Interval> SectionAt(double x) const;
};

}  // namespace pondra
