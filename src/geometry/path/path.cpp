/*
 * Builds vertex paths from points, coordinate arrays or a circle, and answers geometric queries on
 * them. The factories reserve room first, then append vertices and close the path if asked.
 * Coordinates lie in two parallel arrays, with marks beside them only when the path carries vertex
 * types. Appending through `AppendTyped` discards the derived values and the stamp.
 */
#include "geometry/path/path.h"

#include <atomic>
#include <cmath>
#include <limits>
#include <numbers>

#include "geometry/segment.h"
#include "support/numeric.h"

namespace pondra {
namespace {

constexpr int c_defaultCircleSegments = 8;
constexpr double c_fractionPerPercent = 0.01;

}  // namespace

Path Path::FromPointVector(std::span<const Point2D> points, Closure closure) {
  Path path = WithCapacity(static_cast<int>(points.size()) + (closure == Closure::Closed ? 1 : 0));
  for (const Point2D point : points) path.LineTo(point);
  if (closure == Closure::Closed) path.Close();
  return path;
}

Path Path::FromArrays(CoordArrays points, Closure closure) {
  Path path = WithCapacity(points.Size() + (closure == Closure::Closed ? 1 : 0));
  path.AppendVertices(points);
  if (closure == Closure::Closed) path.Close();
  return path;
}

Path Path::FromResampledLine(CoordArrays line, double spacing) {
  return FromPointVector(ResampleLine(line, PathCursor{}, CoordArraysLength(line), spacing));
}

Path Path::WithCapacity(int capacity, VertexTypes types) {
  Path path;
  path.m_x.reserve(capacity);
  path.m_y.reserve(capacity);
  // Creating the marks, even empty, is what makes `AppendTyped` record types later.
  if (types == VertexTypes::With) path.m_marks.emplace().reserve(capacity);
  return path;
}

Path Path::MakeCircle(int numSegments, double diameter, Point2D centre) {
  if (numSegments <= 0) numSegments = c_defaultCircleSegments;
  const double angleStep = 2.0 * std::numbers::pi / numSegments;

  Path circle = WithCapacity(numSegments + 1);
  double angle = 0.0;
  for (int vertex = 0; vertex < numSegments; ++vertex) {
    circle.LineTo(centre + Point2D{std::cos(angle), std::sin(angle)} * diameter * 0.5);
    angle += angleStep;
  }
  // Repeats the first vertex exactly; the summed angle may miss a full turn by rounding, leaving
  // First() and Last() unequal.
  circle.LineTo(circle.First());
  return circle;
}

Point2D Path::VertexCyclic(int index) const { return Empty() ? Point2D{} : Vertex(WrapIndex(index, CycleSize())); }

double Path::Area() const {
  if (Empty()) return 0.0;
  double twiceArea = 0.0;
  // Starting from the last vertex counts the closing edge of an open path too; a repeated end
  // vertex adds 0. The unit square sums to 2 in size, giving 1.
  Point2D previous = Last();
  for (int vertex = 0; vertex < count(); ++vertex) {
    twiceArea += Cross(Vertex(vertex), previous);
    previous = Vertex(vertex);
  }
  return std::abs(twiceArea * 0.5);
}

Point2D Path::SegmentDirection(int segment) const { return UnitDirection(Vertex(segment), Vertex(segment + 1)); }

// The lowest index wins a tie, and an empty path also gives 0, so check for emptiness first.
int Path::NearestVertex(Point2D point) const {
  int nearest = 0;
  double leastSquared = std::numeric_limits<double>::max();
  for (int vertex = 0; vertex < count(); ++vertex) {
    const double squared = PointDistanceSquared(point, Vertex(vertex));
    if (squared < leastSquared) {
      leastSquared = squared;
      nearest = vertex;
    }
  }
  return nearest;
}

bool Path::CrossesSegment(Point2D start, Point2D end) const {
  for (int segment = 0; segment + 1 < count(); ++segment) {
    if (SegmentsIntersect(start, end, Vertex(segment), Vertex(segment + 1))) return true;
  }
  return false;
}

// Vertex numbers count from 1. From (0, 0) to (8, 0), 25 percent gives (2, 0); percentages outside
// 0 to 100 extrapolate.
Point2D Path::PointAtPercentBetween(int fromVertexNumber, int toVertexNumber, double percent) const {
  const Point2D from = Vertex(fromVertexNumber - 1);
  return from + (Vertex(toVertexNumber - 1) - from) * percent * c_fractionPerPercent;
}

void Path::AppendTyped(Point2D point, VertexType type) {
  InvalidateCaches();
  m_x.push_back(point.x);
  m_y.push_back(point.y);
  if (m_marks) m_marks->push_back({type});
}

void Path::AppendVertices(CoordArrays points) {
  for (int vertex = 0; vertex < points.Size(); ++vertex) LineTo(points[vertex]);
}

void Path::Close() {
  // A single point already equals its own end, so nothing is added.
  if (!Empty() && First() != Last()) LineTo(First());
}

uint64_t Path::ContentStamp() const {
  static std::atomic<uint64_t> s_lastStamp{0};
  // 0 means no stamp yet, so numbering starts at 1. Relaxed order suffices, as only distinct
  // numbers matter.
  if (m_stamp.value == 0) m_stamp.value = s_lastStamp.fetch_add(1, std::memory_order_relaxed) + 1;
  return m_stamp.value;
}

void Path::InvalidateCaches() {
  m_stamp.value = 0;
  m_envelope.reset();
  m_length.reset();
  m_fractionPoints.reset();
}

}  // namespace pondra
