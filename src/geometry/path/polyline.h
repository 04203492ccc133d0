#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "geometry/envelope.h"
#include "geometry/path/vertex_run_boxes.h"
#include "geometry/point.h"

namespace pondra {

class Path;

/// The engine's general list of points, counted from 0. Its cumulative lengths and its envelope are computed when first
/// asked for, and kept until the points may have changed. A copy shares the points, and what was computed of them, with
/// its original until either is written to: working paths are copied whole for every trial of a label, and a long line
/// would otherwise be copied, and measured, far more often than it is read.
class Polyline {
 public:
  Polyline() = default;
  explicit Polyline(std::vector<Point2D> points);
  Polyline(int count, Point2D point) : Polyline(std::vector<Point2D>(count, point)) {}

  const std::vector<Point2D>& points() const { return m_shared ? m_shared->points : NoPoints(); }
  int Size() const { return static_cast<int>(points().size()); }
  bool Empty() const { return points().empty(); }
  const Point2D& operator[](int index) const { return points()[index]; }
  const Point2D& First() const { return points().front(); }
  const Point2D& Last() const { return points().back(); }
  auto begin() const { return points().begin(); }
  auto end() const { return points().end(); }

  /// Whether the first and the last point are exactly equal. True for a single point, false for none.
  bool IsClosed() const { return !Empty() && First() == Last(); }

  /// Whether the two hold the very same points, unwritten since one was copied from the other (or from a third). Lines
  /// without points share none.
  bool SharesPointsWith(const Polyline& other) const { return m_shared && m_shared == other.m_shared; }

  /// The distance along the line to each point: 0 first, the whole length last.
  const std::vector<double>& CumulativeLengths() const;

  /// The extent of the points; all zero when there are none.
  const ZtEnvelope& Envelope() const;

  /// The boxes of the line's runs of vertices, for walks that look at its vertices one by one; none until such walks
  /// have looked at about as many vertices as the line has, as they tell `NoteVerticesWalked`, so that a line walked
  /// little is not boxed at all.
  const VertexRunBoxes* RunBoxes() const;
  void NoteVerticesWalked(int count) const;

  /// The point of the line nearest to `point`, the first of equally near ones; (0, 0) when there are no points.
  Point2D NearestPoint(Point2D point) const;

  /// Access for writing, which drops the caches: read through the members above instead. Finish writing before you next
  /// ask for a length or the envelope, or copy the line.
  std::vector<Point2D>& MutablePoints();
  Point2D& At(int index) { return MutablePoints()[index]; }
  Point2D& Front() { return MutablePoints().front(); }
  Point2D& Back() { return MutablePoints().back(); }

  void Reserve(int count);
  void Append(Point2D point) { MutablePoints().push_back(point); }

  /// Cuts the line to `count` points, or fills it up with copies of `point`.
  void Resize(int count, Point2D point = {}) { MutablePoints().resize(count, point); }
  void AssignRepeated(int count, Point2D point) { EmptiedPoints().assign(count, point); }

  /// Removes the points from index `first` up to, but not including, `last`.
  void EraseRange(int first, int last);
  Polyline& Reverse();

  /// Turns the line about `centre` by the angle with the given sine and cosine, counter-clockwise for a positive sine.
  void RotateAbout(Point2D centre, double sine, double cosine);

  /// Removes all points, and keeps their room for the next use.
  void Clear() { EmptiedPoints(); }

  /// Removes all points and gives back all memory.
  void ReleaseStorage() { *this = Polyline(); }
  void Swap(Polyline& other) { std::swap(*this, other); }

 private:
  /// The points and what was computed of them, which all the copies that share them see.
  struct Shared {
    std::vector<Point2D> points;
    std::vector<double> lengths;
    ZtEnvelope envelope;
    std::unique_ptr<const VertexRunBoxes> runBoxes;
    int64_t verticesWalked = 0;  ///< Since the points were last written to.
    bool lengthsValid = false;
    bool envelopeValid = false;
  };

  static const std::vector<Point2D>& NoPoints();
  /// The points for writing, emptied, without copying shared ones first.
  std::vector<Point2D>& EmptiedPoints();

  std::shared_ptr<Shared> m_shared;  ///< None for a line that was never written to.
};

/// A memo's key that is a line's points themselves: a copy that shares them, matched by a line that shares them too. A
/// line written since it was copied has points of its own, and so never matches.
struct SharedPointsKey {
  Polyline line;

  friend bool operator==(const SharedPointsKey& key, const Polyline& line) { return key.line.SharesPointsWith(line); }
  friend bool operator==(const SharedPointsKey& key, const SharedPointsKey& other) { return key == other.line; }
};

/// The whole length; 0 without points.
inline double PolylineLength(const Polyline& line) { return line.Empty() ? 0.0 : line.CumulativeLengths().back(); }

/// The factor that turns a distance along the line into percent of its length; 0 for a line without length.
double PolylinePercentPerUnit(const Polyline& line);

/// Appends the vertices of a path.
void AppendPathToPolyline(Polyline& line, const Path& path);

/// Appends the vertices of a path there and back again, which outlines a line as a ring without area.
void AppendPathOutlineToPolyline(Polyline& line, const Path& path);

/// Appends a polyline of `count` points (0, 0) and returns it, for the caller to fill in.
Polyline& AppendZeroPolyline(std::vector<Polyline>& lines, int count);

}  // namespace pondra
