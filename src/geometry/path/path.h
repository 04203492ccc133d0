#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "geometry/envelope.h"
#include "geometry/path/coord_arrays.h"
#include "geometry/path/path_walk.h"
#include "geometry/point.h"
#include "support/plain_mode.h"

namespace pondra {

struct MapTransform;

/// Whether a new path repeats its first point at the end, unless it ends there already.
enum class Closure : int8_t { AsGiven = 0, Closed = 1 };

/// The end with which a path meets another.
enum class PathEnd : int8_t { First = -1, Last = 1 };

/// Whether a path records how each vertex is reached, which it needs in order to hold curves.
enum class VertexTypes : int8_t { Without, With };

/// How a vertex is reached from the one before it.
enum class VertexType : uint8_t {
  LineTo = 2,
  Bezier = 4,  ///< Three in a row: the two control points and the end of a cubic curve.
  MoveTo = 6,  ///< The start of a figure.
};

/// A scaling about `origin`, then a rotation about it, then a shift. The defaults change nothing.
struct PathTransform {
  double cosine = 1.0;
  double sine = 0.0;
  double xScale = 1.0;
  double yScale = 1.0;
  Point2D origin{};
  Point2D shift{};
};

/// The geometry of a feature: a point, a line or one ring of an area. Vertices count from 0, and segment i runs from
/// vertex i to vertex i + 1. The length and the envelope are computed when first asked for, and kept until an edit.
class Path {
 public:
  Path() = default;

  static Path FromPointVector(std::span<const Point2D> points, Closure closure = Closure::AsGiven);
  static Path FromArrays(CoordArrays points, Closure closure = Closure::AsGiven);

  /// Equally spaced points along the whole of a line: see ResampleLine.
  static Path FromResampledLine(CoordArrays line, double spacing);

  /// An empty path with room for `capacity` vertices. It grows beyond that if need be.
  static Path WithCapacity(int capacity, VertexTypes types = VertexTypes::Without);

  /// A closed regular polygon, counter-clockwise from due east. 0 segments stand for the default of 8.
  static Path MakeCircle(int numSegments, double diameter, Point2D centre);

  // Vertices. The views are valid until the next edit.

  int count() const { return static_cast<int>(m_x.size()); }
  bool Empty() const { return m_x.empty(); }
  std::span<const double> x() const { return m_x; }
  std::span<const double> y() const { return m_y; }
  CoordArrays coords() const { return {m_x, m_y}; }

  /// A view of `numVertices` vertices from `first` on.
  CoordArrays OffsetView(int first, int numVertices) const { return coords().Slice(first, numVertices); }

  Point2D Vertex(int index) const { return {m_x[index], m_y[index]}; }
  Point2D First() const { return Vertex(0); }
  Point2D Last() const { return Vertex(count() - 1); }

  /// A vertex by any index, counted round the path; the closing vertex of a closed path is not counted. (0, 0) for an
  /// empty path.
  Point2D VertexCyclic(int index) const;

  /// A number that the present vertices of this path have, and those of its copies while neither is edited; never 0. A
  /// path that is edited gets a new one when it is next asked for. Lines made from a path can be kept under it.
  uint64_t ContentStamp() const;

  /// Whether there are two vertices or more, and the last is exactly the first.
  bool IsClosed() const { return count() > 1 && First() == Last(); }

  // Measures.

  double Length() const {
    if (!m_length) m_length = CoordArraysLength(coords());
    return *m_length;
  }

  /// The extent of the vertices; c_emptyEnvelope when there are none.
  const ZtEnvelope& Envelope() const {
    if (!m_envelope) m_envelope = CoordArraysExtent(coords());
    return *m_envelope;
  }

  /// The area inside the path, closed or not, whichever way it runs.
  double Area() const;

  double SegmentLength(int segment) const { return coords().SegmentLength(segment); }

  /// The unit vector along a segment; (0, 1) when it has no length.
  Point2D SegmentDirection(int segment) const;

  /// The index of the vertex nearest to `point`, the first of equals; 0 for an empty path.
  int NearestVertex(Point2D point) const;

  /// Whether a segment crosses or touches one of the path's to which it is not parallel.
  bool CrossesSegment(Point2D start, Point2D end) const;

  // Positions.

  /// The point `percent` of the straight way between two vertices, which here count from 1.
  Point2D PointAtPercentBetween(int fromVertexNumber, int toVertexNumber, double percent) const;

  /// The point at a signed distance along the path from `from`, by default its start. Beyond an end it lies on the
  /// extension of the end segment. A path of one vertex gives that vertex, an empty one (0, 0).
  Point2D PointAtDistance(double distance, PathCursor from = {}) const;

  /// The points at the fractions 0, 1 / `steps`, ..., 1 of its length, each as PointAtDistance finds it from the
  /// start. Worked out once for the last number of steps asked for, and kept until an edit; bypassing shortcuts, worked
  /// out anew into `plainPoints`, which the answer then views, and nothing is kept.
  std::span<const Point2D> PointsAtFractions(int steps, Shortcuts shortcuts, std::vector<Point2D>& plainPoints) const;

  /// Moves a position by a signed distance, round and round: an open path is closed by a step from its last vertex to
  /// its first. A walk that ends on a vertex gives fraction 0 of the segment that starts there. On a path without
  /// length, or by a distance that is not finite, the position stays.
  [[nodiscard]] PathPosition MoveAlong(PathPosition from, double distance) const;

  // Edits. Those that remove or reorder vertices drop the vertex types.

  void SetVertex(int index, Point2D point);
  void AssignPoints(std::span<const Point2D> points, Closure closure = Closure::AsGiven);
  void Transform(const PathTransform& transform);
  void MapCoordinates(const MapTransform& transform);
  void Reverse();

  /// Keeps the vertices from `first` up to, but not including, `last`.
  void KeepRange(int first, int last);

  /// Removes each vertex that is exactly the one before it.
  void RemoveRepeatedPoints();

  /// Attaches `other`, turned as need be, at this path's end `ownEnd`; this path keeps its direction. Of the two
  /// vertices at the junction the one that comes later in the result is kept.
  void Join(const Path& other, PathEnd ownEnd, PathEnd otherEnd);

  /// As Join, but the result always starts at this path's free end.
  void JoinOriented(const Path& other, PathEnd ownEnd, PathEnd otherEnd);

  /// A copy without the vertices at which the path, snapped to square cells of `cellSize`, does not turn.
  [[nodiscard]] Path SimplifyOnGrid(double cellSize) const;

  // Drawing. A path without vertex types takes the points alone.

  void AppendTyped(Point2D point, VertexType type);
  void MoveTo(Point2D point) { AppendTyped(point, VertexType::MoveTo); }
  void LineTo(Point2D point) { AppendTyped(point, VertexType::LineTo); }

  /// Appends a cubic curve that starts at the last vertex.
  void AppendBezier(Point2D firstControl, Point2D secondControl, Point2D end);

  /// The same with the last vertex, which must exist, as the first control point too.
  void AppendBezierFromCurrent(Point2D secondControl, Point2D end) { AppendBezier(Last(), secondControl, end); }

  /// Appends a closed figure of four curves, counter-clockwise from the bottom.
  void AppendBezierCircle(Point2D centre, double diameter);

  /// Sets, or flips, the mark on the last vertex that says that it closes a figure.
  void CloseFigure();
  void ToggleCloseFigure();
  bool ClosesFigure(int index) const { return m_marks && (*m_marks)[index].closesFigure; }

  /// A copy without vertex types in which ten straight steps stand for each curve. A closed path gets its first vertex
  /// once more at the end.
  [[nodiscard]] Path FlattenBeziers() const;

 private:
  struct VertexMark {
    VertexType type;
    bool closesFigure = false;
  };

  /// The number of vertices, and of segments, in one round of the path.
  int CycleSize() const { return IsClosed() ? count() - 1 : count(); }
  void AppendVertices(CoordArrays points);
  void Close();
  void InvalidateCaches();

  /// A stamp goes with the vertices when a path is moved, and leaves 0, none yet, behind.
  struct Stamp {
    uint64_t value = 0;
    Stamp() = default;
    Stamp(const Stamp&) = default;
    Stamp& operator=(const Stamp&) = default;
    Stamp(Stamp&& other) noexcept : value(std::exchange(other.value, 0)) {}
    Stamp& operator=(Stamp&& other) noexcept {
      value = std::exchange(other.value, 0);
      return *this;
    }
  };

  std::vector<double> m_x;
  std::vector<double> m_y;
  mutable Stamp m_stamp;
  std::optional<std::vector<VertexMark>> m_marks;  ///< One for each vertex, in a path with vertex types.
  mutable std::optional<ZtEnvelope> m_envelope;
  mutable std::optional<double> m_length;
  /// Those of PointsAtFractions, for the number of steps kept with them.
  mutable std::optional<std::pair<int, std::vector<Point2D>>> m_fractionPoints;
};

}  // namespace pondra
