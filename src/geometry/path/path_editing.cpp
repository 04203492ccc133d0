// The members of Path that move, cut and join its vertices.

#include <utility>

#include "geometry/map_transform.h"
#include "geometry/path/path.h"
#include "support/numeric.h"

namespace pondra {
namespace {

/// The column and row of the grid cell that holds a point.
Point2D GridCell(Point2D point, double cellSize) {
  return {static_cast<double>(TruncateToInt(point.x / cellSize)),
          static_cast<double>(TruncateToInt(point.y / cellSize))};
}

}  // namespace

void Path::SetVertex(int index, Point2D point) {
  InvalidateCaches();
  m_x[index] = point.x;
  m_y[index] = point.y;
}

void Path::AssignPoints(std::span<const Point2D> points, Closure closure) { *this = FromPointVector(points, closure); }

void Path::Transform(const PathTransform& transform) {
  const auto& [cosine, sine, xScale, yScale, origin, shift] = transform;
  // The origin is added back along with the shift, so the shift itself is neither scaled nor
  // turned. With origin (1, 0), scales of 2, a quarter turn (cosine 0, sine 1) and shift (0, 5),
  // the vertex (2, 0) goes to (1, 7).
  const Point2D target = origin + shift;
  for (int vertex = 0; vertex < count(); ++vertex) {
    const auto [dx, dy] = Vertex(vertex) - origin;
    SetVertex(vertex, {target.x + dx * cosine * xScale - dy * sine * yScale,
                       target.y + dx * sine * xScale + dy * cosine * yScale});
  }
}

void Path::MapCoordinates(const MapTransform& transform) {
  for (int vertex = 0; vertex < count(); ++vertex) SetVertex(vertex, transform.MapPoint(Vertex(vertex)));
}

void Path::Reverse() {
  InvalidateCaches();
  // A type tells how a vertex is reached from the one before it, which turning the path round
  // changes.
  m_marks.reset();
  ReverseCoordinateArrays(m_x, m_y);
}

void Path::KeepRange(int first, int last) { *this = FromArrays(OffsetView(first, last - first)); }

void Path::RemoveRepeatedPoints() {
  int numKept = 0;
  for (int vertex = 0; vertex < count(); ++vertex) {
    // Compared with the last vertex kept, so A A B A becomes A B A. Writing never overtakes
    // reading, as numKept is at most `vertex`.
    if (numKept == 0 || Vertex(vertex) != Vertex(numKept - 1)) SetVertex(numKept++, Vertex(vertex));
  }
  m_x.resize(numKept);
  m_y.resize(numKept);
  m_marks.reset();
}

void Path::Join(const Path& other, PathEnd ownEnd, PathEnd otherEnd) {
  if (ownEnd == PathEnd::Last) {
    JoinOriented(other, ownEnd, otherEnd);
    return;
  }
  // Here `other` comes first, so the roles are swapped: C D joined at its start to the end of A C
  // gives A C D.
  Path joined = other;
  joined.JoinOriented(*this, otherEnd, ownEnd);
  *this = std::move(joined);
}

void Path::JoinOriented(const Path& other, PathEnd ownEnd, PathEnd otherEnd) {
  // Copied before this path is reversed, so that a path can be joined to itself.
  Path tail = other;
  if (otherEnd == PathEnd::Last) tail.Reverse();
  if (ownEnd == PathEnd::First) Reverse();

  const int numOwnKept = Empty() || tail.Empty() ? count() : count() - 1;
  Path joined = WithCapacity(numOwnKept + tail.count());
  joined.AppendVertices(OffsetView(0, numOwnKept));
  joined.AppendVertices(tail.coords());
  *this = std::move(joined);
}

Path Path::SimplifyOnGrid(double cellSize) const {
  Path simplified;
  if (Empty()) return simplified;

  simplified.LineTo(First());
  for (int vertex = 1; vertex + 1 < count(); ++vertex) {
    const Point2D cell = GridCell(Vertex(vertex), cellSize);
    const Point2D stepIn = cell - GridCell(simplified.Last(), cellSize);
    const Point2D stepOut = GridCell(Vertex(vertex + 1), cellSize) - cell;
    // A step back along the same line, or none out of the cell, also gives 0 and drops the vertex.
    if (Cross(stepIn, stepOut) != 0.0) simplified.LineTo(Vertex(vertex));
  }
  if (count() > 1) simplified.LineTo(Last());
  return simplified;
}

}  // namespace pondra
