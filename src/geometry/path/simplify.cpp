#include "geometry/path/simplify.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>
#include <vector>

#include "geometry/path/farthest_vertex.h"
#include "geometry/path/polyline.h"

namespace pondra {
namespace {

/// The most that trimming takes of a line that is too short for its cuts.
constexpr double c_maxTrimmedShare = 0.99;

struct Cut {
  int segmentEnd = 0;  ///< The vertex at which the cut segment ends.
  Point2D point;
};

/// The place at `distance` along a line of two points or more, on the first segment that reaches it.
Cut CutAtDistance(const Polyline& line, double distance) {
  const std::vector<double>& lengths = line.CumulativeLengths();
  const auto reached = std::lower_bound(lengths.begin() + 1, lengths.end() - 1, distance);
  const int end = static_cast<int>(reached - lengths.begin());
  const double segmentLength = PointDistance(line[end - 1], line[end]);
  const double fraction = segmentLength == 0.0 ? 0.0 : (distance - lengths[end - 1]) / segmentLength;
  return {end, PointBetween(line[end - 1], line[end], fraction)};
}

void TrimStart(Polyline& line, double length) {
  const auto [end, point] = CutAtDistance(line, length);
  if (end < line.Size() - 1 && PointsCoincide(point, line[end])) {
    line.EraseRange(0, end);
  } else {
    line.At(end - 1) = point;
    line.EraseRange(0, end - 1);
  }
}

void TrimEnd(Polyline& line, double length) {
  // Moving the start to a vertex may have left less than `length`.
  const auto [end, point] = CutAtDistance(line, std::max(PolylineLength(line) - length, 0.0));
  if (end > 1 && PointsCoincide(point, line[end - 1])) {
    line.Resize(end);
  } else {
    line.At(end) = point;
    line.Resize(end + 1);
  }
}

/// Appends to `kept` the vertices after `first`, up to `last` and with it, that Douglas-Peucker keeps of that span.
void KeepVerticesOfSpan(FarthestVertexSearch& search, int first, int last, double tolerance, std::vector<int>& kept) {
  int lastKept = first;
  // The vertices ahead that are known to stay, the nearest on top. Recursion could go as deep as the line is long.
  std::vector<int> ahead{last};
  while (!ahead.empty()) {
    if (const auto farthest = search.Between(lastKept, ahead.back(), tolerance)) {
      ahead.push_back(*farthest);
    } else {
      lastKept = ahead.back();
      ahead.pop_back();
      kept.push_back(lastKept);
    }
  }
}

/// The line with only the `kept` vertices, or the line itself when that is all of them.
Polyline KeptPart(const Polyline& line, const std::vector<int>& kept) {
  if (std::ssize(kept) == line.Size()) return line;
  std::vector<Point2D> points;
  points.reserve(kept.size());
  for (const int vertex : kept) points.push_back(line[vertex]);
  return Polyline(std::move(points));
}

}  // namespace

void TrimPolylineEnds(Polyline& line, double startCut, double endCut) {
  startCut = std::max(startCut, 0.0);
  endCut = std::max(endCut, 0.0);
  if (line.Size() < 2 || startCut + endCut == 0.0) return;

  const double length = PolylineLength(line);
  if (length <= startCut + endCut) {
    const double scale = c_maxTrimmedShare * length / (startCut + endCut);
    startCut *= scale;
    endCut *= scale;
  }
  if (startCut > 0.0) TrimStart(line, startCut);
  if (endCut > 0.0) TrimEnd(line, endCut);
}

void SimplifyPolyline(Polyline& line, double tolerance, Shortcuts shortcuts) {
  if (line.Size() <= 2) return;
  FarthestVertexSearch search(line.points(), shortcuts);
  std::vector<int> kept{0};
  KeepVerticesOfSpan(search, 0, line.Size() - 1, std::max(tolerance, 0.0), kept);
  if (std::ssize(kept) < line.Size()) line = KeptPart(line, kept);
}

ShrinkingSimplification::ShrinkingSimplification(const Polyline& line, Shortcuts shortcuts)
    : m_line(line), m_shortcuts(shortcuts), m_search(m_line.points(), shortcuts) {}

Polyline ShrinkingSimplification::At(double tolerance) {
  if (m_line.Size() <= 2) return m_line;
  tolerance = std::max(tolerance, 0.0);
  // A tolerance that is no number keeps the ends alone, so it is never taken for one no larger than the last.
  if (m_shortcuts == Shortcuts::Bypass || !m_tolerance || !(tolerance <= *m_tolerance)) m_kept = {0, m_line.Size() - 1};
  std::vector<int> kept{0};
  for (size_t next = 1; next < m_kept.size(); ++next) {
    // A span without inner vertices has nothing to search.
    if (m_kept[next] - m_kept[next - 1] >= 2) {
      KeepVerticesOfSpan(m_search, m_kept[next - 1], m_kept[next], tolerance, kept);
    } else {
      kept.push_back(m_kept[next]);
    }
  }
  m_kept = std::move(kept);
  m_tolerance = tolerance;
  return KeptPart(m_line, m_kept);
}

void RemoveCollinearPoints(Polyline& line) {
  if (line.Size() < 3) return;
  std::vector<Point2D> kept{line.First()};
  for (int vertex = 1; vertex < line.Size() - 1; ++vertex) {
    const double doubledArea = std::abs(CrossOfDifferences(kept.back(), line[vertex], line[vertex + 1]));
    if (doubledArea >= c_hundredthTolerance) kept.push_back(line[vertex]);
  }
  kept.push_back(line.Last());
  line = Polyline(std::move(kept));
}

void CutPolylineCorners(Polyline& line) {
  if (line.Size() < 2) return;
  Polyline smoothed;
  smoothed.Reserve(line.Size() + 1);
  smoothed.Append(line.First());
  for (int vertex = 1; vertex < line.Size(); ++vertex) smoothed.Append(Midpoint(line[vertex - 1], line[vertex]));
  smoothed.Append(line.Last());
  line = std::move(smoothed);
}

void StartRingAtMinimumVertex(Polyline& ring) {
  if (ring.Size() < 2) return;
  const bool closed = ring.IsClosed();
  const auto vertices = std::span(ring.MutablePoints()).first(closed ? ring.Size() - 1 : ring.Size());
  const auto minimum =
      std::ranges::min_element(vertices, {}, [](Point2D point) { return std::pair(point.x, point.y); });
  std::ranges::rotate(vertices, minimum);
  if (closed) ring.Back() = ring.First();
}

}  // namespace pondra
