#include "geometry/path/farthest_vertex.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

namespace pondra {
namespace {

// The rounding of a distance, of a rectangle's sides and of a distance's bound over a rectangle comes to a few dozen
// units in the last place of the magnitudes that they are worked out from at most, and to a tiny amount more where
// products underflow. The margins are hundreds of times larger, and still far below any difference of distances that
// a map could show.
constexpr double c_boundMargin = 0x1p-40;
constexpr double c_boundFloor = 0x1p-500;
constexpr double c_sideMargin = 0x1p-38;
constexpr double c_sideFloor = 0x1p-1000;

constexpr int c_leafVertices = 16;
/// Shorter lines and spans are scanned: the rectangles would cost more than they pass over.
constexpr int c_leastBoxedLine = 256;
constexpr int c_leastBoxedSpan = 32;
/// The rectangles are made once the scans of a line have measured this many times its vertices: a simplification
/// that splits its spans evenly never needs them.
constexpr int c_scansBeforeRectangles = 2;
constexpr int c_root = 1;
/// Enough for a tree over any number of vertices that an int can count.
constexpr int c_mostNodeLevels = 64;

bool RectanglesCanBound(std::span<const Point2D> points) {
  return std::ranges::all_of(points, [](Point2D point) {
    return std::abs(point.x) <= c_largestBoundedCoordinate && std::abs(point.y) <= c_largestBoundedCoordinate;
  });
}

/// A fixed factor times a value that runs over `range`, at its least and its most.
Interval Scaled(double factor, Interval range) {
  const double a = factor * range.low;
  const double b = factor * range.high;
  return a <= b ? Interval{a, b} : Interval{b, a};
}

Interval operator+(double offset, Interval range) { return {offset + range.low, offset + range.high}; }
Interval operator+(Interval a, Interval b) { return {a.low + b.low, a.high + b.high}; }
double Magnitude(Interval range) { return std::max(std::abs(range.low), std::abs(range.high)); }
Interval Widened(Interval range, double by) { return {range.low - by, range.high + by}; }
Interval Joined(Interval a, Interval b) { return {std::min(a.low, b.low), std::max(a.high, b.high)}; }
double Magnitude(Point2D vector) { return std::max(std::abs(vector.x), std::abs(vector.y)); }

/// The way a run of vertices goes, from the middle of its first two to the middle of its last two, so that a zigzag
/// goes along its middle; scaled by a power of two to a larger coordinate of 1 to 2. Along x for a run that ends where
/// it starts.
Point2D RunDirection(std::span<const Point2D> run) {
  Point2D direction = run.back() - run.front();
  if (run.size() >= 4) direction = (run[run.size() - 1] + run[run.size() - 2]) - (run[0] + run[1]);
  const double magnitude = Magnitude(direction);
  if (magnitude == 0.0) return {1.0, 0.0};
  int exponent = 0;
  std::frexp(magnitude, &exponent);
  return {std::ldexp(direction.x, 1 - exponent), std::ldexp(direction.y, 1 - exponent)};
}

}  // namespace

// Every point of a rectangle is origin + along * direction + across * LeftNormal(direction). The exact distance is
// convex in the point, so over the rectangle it is largest at a corner. Across the chord it is the cross product, which
// is linear in along and across, over the chord's length: its largest magnitude is at the sides' ends. A point beyond
// an end of the chord measures to that end, which is at most as much farther as the rectangle reaches beyond that end
// along the chord. A rounding may measure a point near an end to that end, but then its distance from the end differs
// from the distance across by no more than a rounding of the magnitudes.
double DistanceBound(const Chord& chord, const VertexRectangle& rectangle) {
  const Point2D offset = rectangle.origin - chord.start;
  const Point2D direction = rectangle.direction;
  const double alongMagnitude = Magnitude(rectangle.along);
  const double acrossMagnitude = Magnitude(rectangle.across);
  if (chord.degenerate) {
    const Interval x = offset.x + (Scaled(direction.x, rectangle.along) + Scaled(-direction.y, rectangle.across));
    const Interval y = offset.y + (Scaled(direction.y, rectangle.along) + Scaled(direction.x, rectangle.across));
    const double mostX = Magnitude(x);
    const double mostY = Magnitude(y);
    const double most = std::sqrt(mostX * mostX + mostY * mostY);
    const double magnitude = Magnitude(offset) + 2.0 * Magnitude(direction) * (alongMagnitude + acrossMagnitude);
    return most + (most + magnitude) * c_boundMargin + c_boundFloor;
  }
  const Point2D c = chord.direction;
  const double turn = Cross(c, direction);  // the cross product's change along the rectangle
  const double lead = Dot(c, direction);    // its change across, and the change along the chord's along
  const double crossAtOrigin = Cross(c, offset);
  const double alongAtOrigin = Dot(offset, c);
  const Interval cross = crossAtOrigin + (Scaled(turn, rectangle.along) + Scaled(lead, rectangle.across));
  const Interval along = alongAtOrigin + (Scaled(lead, rectangle.along) + Scaled(-turn, rectangle.across));
  const double beyond = std::max({0.0, -along.low, along.high - chord.squared});
  const double most = (Magnitude(cross) + beyond) / chord.length;
  const double magnitude = (std::abs(crossAtOrigin) + std::abs(alongAtOrigin) +
                            (std::abs(turn) + std::abs(lead)) * (alongMagnitude + acrossMagnitude) + chord.squared) /
                           chord.length;
  return most + (most + magnitude) * c_boundMargin + c_boundFloor;
}

/// The first of the farthest vertices so far; a later one takes its place only when strictly farther.
struct FarthestVertexSearch::Farthest {
  std::optional<int> vertex;
  double distance = 0.0;  ///< To beat: the tolerance until a vertex lies beyond it.
};

struct FarthestVertexSearch::Query {
  Chord chord;
  int from = 0;  ///< The first vertex to measure.
  int to = 0;    ///< The last.
};

FarthestVertexSearch::FarthestVertexSearch(std::span<const Point2D> points, Shortcuts shortcuts)
    : m_points(points),
      m_rectanglesWanted(shortcuts == Shortcuts::Take && std::ssize(points) >= c_leastBoxedLine &&
                         RectanglesCanBound(points)) {}

// The first vertex is the origin, so the sides start from 0.
VertexRectangle VertexRectangleOf(std::span<const Point2D> run) {
  const Point2D origin = run.front();
  const Point2D direction = RunDirection(run);
  const double scale = 1.0 / Dot(direction, direction);
  Interval along;
  Interval across;
  double reach = 0.0;
  for (const Point2D point : run) {
    const Point2D offset = point - origin;
    const double a = Dot(offset, direction) * scale;
    const double b = Cross(direction, offset) * scale;
    along = Joined(along, {a, a});
    across = Joined(across, {b, b});
    reach = std::max(reach, Magnitude(offset));
  }
  const double slack = reach * c_sideMargin + c_sideFloor;
  return {.origin = origin, .direction = direction, .along = Widened(along, slack), .across = Widened(across, slack)};
}

namespace {

/// The sides of a rectangle from `origin` along `direction` that holds `part`: where the corners of `part` lie in it.
VertexRectangle Holding(const VertexRectangle& part, Point2D origin, Point2D direction) {
  const Point2D offset = part.origin - origin;
  const double lead = Dot(part.direction, direction);
  const double turn = Cross(part.direction, direction);
  const double alongAtOrigin = Dot(offset, direction);
  const double acrossAtOrigin = Cross(direction, offset);
  const Interval along = alongAtOrigin + (Scaled(lead, part.along) + Scaled(turn, part.across));
  const Interval across = acrossAtOrigin + (Scaled(-turn, part.along) + Scaled(lead, part.across));
  const double magnitude = std::abs(alongAtOrigin) + std::abs(acrossAtOrigin) +
                           (std::abs(lead) + std::abs(turn)) * (Magnitude(part.along) + Magnitude(part.across));
  const double slack = magnitude * c_sideMargin + c_sideFloor;
  const double scale = 1.0 / Dot(direction, direction);
  return {.origin = origin,
          .direction = direction,
          .along = Widened({along.low * scale, along.high * scale}, slack),
          .across = Widened({across.low * scale, across.high * scale}, slack)};
}

}  // namespace

VertexRectangle EnclosingRectangle(const VertexRectangle& first, const VertexRectangle& second, Point2D direction) {
  VertexRectangle rectangle = Holding(first, first.origin, direction);
  const VertexRectangle other = Holding(second, first.origin, direction);
  rectangle.along = Joined(rectangle.along, other.along);
  rectangle.across = Joined(rectangle.across, other.across);
  return rectangle;
}

std::optional<int> FarthestVertexSearch::Between(int first, int last, double tolerance) {
  const Query query{Chord(m_points[first], m_points[last]), first + 1, last - 1};
  Farthest farthest{.vertex = std::nullopt, .distance = tolerance};
  const bool bounded = query.chord.degenerate || query.chord.length >= c_shortestBoundedChord;
  if (m_rectanglesWanted && m_leaves == 0 && m_scanned >= c_scansBeforeRectangles * std::ssize(m_points)) {
    MakeRectangles();
  }
  if (m_leaves > 0 && bounded && query.to - query.from >= c_leastBoxedSpan) {
    Search(query, farthest);
  } else {
    Scan(query, query.from, query.to, farthest);
    m_scanned += std::max(query.to - query.from + 1, 0);
  }
  return farthest.vertex;
}

// Heap order: node k holds nodes 2k and 2k + 1, and leaf i is node `m_leaves` + i. Nodes past the last run stay empty.
void FarthestVertexSearch::MakeRectangles() {
  const int runs = static_cast<int>((m_points.size() + c_leafVertices - 1) / c_leafVertices);
  m_leaves = static_cast<int>(std::bit_ceil(static_cast<unsigned>(runs)));
  m_rectangles.assign(2 * static_cast<size_t>(m_leaves), {});
  MakeRectangle(c_root, 0, m_leaves);
}

void FarthestVertexSearch::MakeRectangle(int node, int firstLeaf, int endLeaf) {
  const int size = static_cast<int>(m_points.size());
  const int first = firstLeaf * c_leafVertices;
  const int end = std::min(endLeaf * c_leafVertices, size);
  if (first >= size) return;
  const std::span<const Point2D> run = m_points.subspan(first, end - first);
  if (endLeaf - firstLeaf == 1) {
    m_rectangles[node] = VertexRectangleOf(run);
    return;
  }
  const int middle = (firstLeaf + endLeaf) / 2;
  MakeRectangle(2 * node, firstLeaf, middle);
  MakeRectangle(2 * node + 1, middle, endLeaf);
  m_rectangles[node] = middle * c_leafVertices >= size
                           ? m_rectangles[2 * node]
                           : EnclosingRectangle(m_rectangles[2 * node], m_rectangles[2 * node + 1], RunDirection(run));
}

void FarthestVertexSearch::Scan(const Query& query, int from, int to, Farthest& farthest) const {
  for (int vertex = from; vertex <= to; ++vertex) {
    const double distance = DistanceFromChord(query.chord, m_points[vertex]);
    if (distance > farthest.distance) {
      farthest.distance = distance;
      farthest.vertex = vertex;
    }
  }
}

// The runs that lie wholly in the span are covered by the fewest nodes, taken from left to right; the vertices of the
// runs at the span's ends, which lie partly outside it, are measured one by one.
void FarthestVertexSearch::Search(const Query& query, Farthest& farthest) const {
  const int firstRun = (query.from + c_leafVertices - 1) / c_leafVertices;
  const int endRun = (query.to + 1) / c_leafVertices;
  if (firstRun >= endRun) {
    Scan(query, query.from, query.to, farthest);
    return;
  }
  Scan(query, query.from, firstRun * c_leafVertices - 1, farthest);
  // Nodes on the left come from left to right, those on the right the other way round, so they wait.
  std::array<int, c_mostNodeLevels> rightNodes{};
  int waiting = 0;
  for (int left = m_leaves + firstRun, right = m_leaves + endRun; left < right; left /= 2, right /= 2) {
    if (left % 2 == 1) VisitNode(left++, query, farthest);
    if (right % 2 == 1) rightNodes[waiting++] = --right;
  }
  while (waiting > 0) VisitNode(rightNodes[--waiting], query, farthest);
  Scan(query, endRun * c_leafVertices, query.to, farthest);
}

/// A node is passed over only when none of its vertices can beat the farthest found before it; since that only grows,
/// none of them would have replaced it in a scan. Its left half goes before its right, so the vertices that are
/// measured are measured in the order of a scan.
void FarthestVertexSearch::VisitNode(int node, const Query& query, Farthest& farthest) const {
  if (DistanceBound(query.chord, m_rectangles[node]) <= farthest.distance) return;
  if (node >= m_leaves) {
    const int first = (node - m_leaves) * c_leafVertices;
    Scan(query, first, first + c_leafVertices - 1, farthest);
    return;
  }
  VisitNode(2 * node, query, farthest);
  VisitNode(2 * node + 1, query, farthest);
}

}  // namespace pondra
