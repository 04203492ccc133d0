#include "geometry/path/farthest_vertex.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <optional>

namespace pondra {
namespace {

// The rounding of a distance, of a parallelogram's sides and of a distance's bound over one comes to a few dozen
// units in the last place of the magnitudes that they are worked out from at most, and to a tiny amount more where
// products underflow. The margins are hundreds of times larger, and still far below any difference of distances that
// a map could show.
constexpr double c_boundMargin = 0x1p-40;
constexpr double c_boundFloor = 0x1p-500;
constexpr double c_sideMargin = 0x1p-38;
constexpr double c_sideFloor = 0x1p-1000;

constexpr int c_leafVertices = 16;
/// Shorter lines and spans are scanned: the parallelograms would cost more than they pass over.
constexpr int c_leastBoxedLine = 256;
constexpr int c_leastBoxedSpan = 32;
/// The parallelograms are made once the scans of a line have measured this many times its vertices: a simplification
/// that splits its spans evenly never needs them.
constexpr int c_scansBeforeParallelograms = 2;
constexpr int c_root = 1;
/// Enough for a tree over any number of vertices that an int can count.
constexpr int c_mostNodeLevels = 64;

bool ParallelogramsCanBound(std::span<const Point2D> points) {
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

/// The vector scaled by a power of two to a larger coordinate of 1 to 2; none for a vector of no length.
std::optional<Point2D> ScaledDirection(Point2D vector) {
  const double magnitude = Magnitude(vector);
  if (magnitude == 0.0) return std::nullopt;
  int exponent = 0;
  std::frexp(magnitude, &exponent);
  return Point2D{std::ldexp(vector.x, 1 - exponent), std::ldexp(vector.y, 1 - exponent)};
}

/// The way a run of vertices goes, from the middle of its first two to the middle of its last two, so that a zigzag
/// goes along its middle; scaled to a larger coordinate of 1 to 2. Along x for a run that ends where it starts.
Point2D RunDirection(std::span<const Point2D> run) {
  Point2D direction = run.back() - run.front();
  if (run.size() >= 4) direction = (run[run.size() - 1] + run[run.size() - 2]) - (run[0] + run[1]);
  return ScaledDirection(direction).value_or(Point2D{1.0, 0.0});
}

bool SidesFarEnoughApart(Point2D direction, Point2D side) {
  return std::abs(Cross(direction, side)) >= c_leastSideSine * VectorLength(direction) * VectorLength(side);
}

double Width(Interval range) { return range.high - range.low; }
double Area(const VertexParallelogram& shape) {
  return Width(shape.along) * Width(shape.across) * std::abs(Cross(shape.direction, shape.side));
}

}  // namespace

// Every point of the parallelogram is origin + along * direction + across * side. Measured across the chord and along
// it, both in units of the chord's length, a point's place is linear in along and across, and its exact distance from
// the chord is convex in that place (across alone between the ends, from the nearer end beyond them), so over the
// parallelogram it is largest at a corner. A rounding may measure a point near an end to that end, but then its
// distance from the end differs from the distance across by no more than a rounding of the magnitudes.
double DistanceBound(const Chord& chord, const VertexParallelogram& parallelogram) {
  const Point2D offset = parallelogram.origin - chord.start;
  const Point2D direction = parallelogram.direction;
  const Point2D side = parallelogram.side;
  const double alongMagnitude = Magnitude(parallelogram.along);
  const double acrossMagnitude = Magnitude(parallelogram.across);
  if (chord.degenerate) {
    const Interval x = offset.x + (Scaled(direction.x, parallelogram.along) + Scaled(side.x, parallelogram.across));
    const Interval y = offset.y + (Scaled(direction.y, parallelogram.along) + Scaled(side.y, parallelogram.across));
    const double mostX = Magnitude(x);
    const double mostY = Magnitude(y);
    const double most = std::sqrt(mostX * mostX + mostY * mostY);
    const double magnitude =
        Magnitude(offset) + 2.0 * (Magnitude(direction) * alongMagnitude + Magnitude(side) * acrossMagnitude);
    return most + (most + magnitude) * c_boundMargin + c_boundFloor;
  }
  const Point2D c = chord.direction;
  // How the cross product and the place along the chord change along the parallelogram and across it.
  const double crossAlong = Cross(c, direction);
  const double crossAcross = Cross(c, side);
  const double dotAlong = Dot(c, direction);
  const double dotAcross = Dot(c, side);
  const double crossAtOrigin = Cross(c, offset);
  const double alongAtOrigin = Dot(offset, c);
  // The ends of the intervals are the values at corners, so where no corner lies beyond an end of the chord, the
  // largest cross product over the corners is the larger end of its interval.
  const Interval cross =
      crossAtOrigin + (Scaled(crossAlong, parallelogram.along) + Scaled(crossAcross, parallelogram.across));
  const Interval along =
      alongAtOrigin + (Scaled(dotAlong, parallelogram.along) + Scaled(dotAcross, parallelogram.across));
  double most = Magnitude(cross) / chord.length;
  if (along.low < 0.0 || along.high > chord.squared) {
    most = 0.0;
    for (const double a : {parallelogram.along.low, parallelogram.along.high}) {
      for (const double b : {parallelogram.across.low, parallelogram.across.high}) {
        const double across = std::abs(crossAtOrigin + (crossAlong * a + crossAcross * b)) / chord.length;
        const double at = alongAtOrigin + (dotAlong * a + dotAcross * b);
        const double beyond = std::max({0.0, -at, at - chord.squared}) / chord.length;
        most = std::max(most, beyond == 0.0 ? across : std::sqrt(across * across + beyond * beyond));
      }
    }
  }
  const double magnitude = (std::abs(crossAtOrigin) + std::abs(alongAtOrigin) +
                            (std::abs(crossAlong) + std::abs(dotAlong)) * alongMagnitude +
                            (std::abs(crossAcross) + std::abs(dotAcross)) * acrossMagnitude + chord.squared) /
                           chord.length;
  return most + (most + magnitude) * c_boundMargin + c_boundFloor;
}

/// The first of the farthest vertices so far; a later one takes its place only when strictly farther.
struct FarthestVertexSearch::Farthest {
  std::optional<int> vertex;
  double distance = 0.0;  ///< To beat: the tolerance until a vertex lies beyond it.
  /// What the vertices after those searched reach; a vertex that falls short of it cannot be the answer.
  double reached = -std::numeric_limits<double>::infinity();
};

struct FarthestVertexSearch::Query {
  Chord chord;
  int from = 0;  ///< The first vertex to measure.
  int to = 0;    ///< The last.
};

FarthestVertexSearch::FarthestVertexSearch(std::span<const Point2D> points, Shortcuts shortcuts)
    : m_points(points),
      m_parallelogramsWanted(shortcuts == Shortcuts::Take && std::ssize(points) >= c_leastBoxedLine &&
                             ParallelogramsCanBound(points)) {}

namespace {

/// The run's places along `direction` and along `side` from its first vertex.
struct Places {
  Interval along;
  Interval across;
};

Places PlacesOf(Point2D offset, Point2D direction, Point2D side, double scale) {
  const double a = Cross(offset, side) * scale;
  const double b = Cross(direction, offset) * scale;
  return {{a, a}, {b, b}};
}

VertexParallelogram Parallelogram(Point2D origin, Point2D direction, Point2D side, Places places, double slack) {
  return {.origin = origin,
          .direction = direction,
          .side = side,
          .along = Widened(places.along, slack),
          .across = Widened(places.across, slack)};
}

}  // namespace

// The first vertex is the origin, so the sides start from 0. A vertex's place is found by Cramer's rule, whose
// rounding grows as the sides near parallel; `c_leastSideSine` keeps it within a few times that of a rectangle. Both
// forms are measured in one pass over the run, the slanted one only where its sides are far enough apart.
VertexParallelogram VertexParallelogramOf(std::span<const Point2D> run) {
  const Point2D origin = run.front();
  const Point2D direction = RunDirection(run);
  const Point2D normal = LeftNormal(direction);
  std::optional<Point2D> firstSegment = run.size() >= 2 ? ScaledDirection(run[1] - run[0]) : std::nullopt;
  if (firstSegment && !SidesFarEnoughApart(direction, *firstSegment)) firstSegment.reset();
  const Point2D side = firstSegment.value_or(normal);
  const double rectangleScale = 1.0 / Cross(direction, normal);
  const double slantedScale = 1.0 / Cross(direction, side);
  Places rectangle;
  Places slanted;
  double reach = 0.0;
  for (const Point2D point : run) {
    const Point2D offset = point - origin;
    const Places inRectangle = PlacesOf(offset, direction, normal, rectangleScale);
    rectangle = {Joined(rectangle.along, inRectangle.along), Joined(rectangle.across, inRectangle.across)};
    if (firstSegment) {
      const Places inSlanted = PlacesOf(offset, direction, side, slantedScale);
      slanted = {Joined(slanted.along, inSlanted.along), Joined(slanted.across, inSlanted.across)};
    }
    reach = std::max(reach, Magnitude(offset));
  }
  const double slack = reach * c_sideMargin + c_sideFloor;
  const VertexParallelogram held = Parallelogram(origin, direction, normal, rectangle, slack);
  if (!firstSegment) return held;
  const VertexParallelogram slantedHeld = Parallelogram(origin, direction, side, slanted, slack);
  return Area(slantedHeld) < Area(held) ? slantedHeld : held;
}

namespace {

/// The sides of a parallelogram from `origin` along `direction` and `side` that holds `part`: where the corners of
/// `part` lie in it, by Cramer's rule.
VertexParallelogram Holding(const VertexParallelogram& part, Point2D origin, Point2D direction, Point2D side) {
  const Point2D offset = part.origin - origin;
  const double alongOfAlong = Cross(part.direction, side);
  const double alongOfAcross = Cross(part.side, side);
  const double acrossOfAlong = Cross(direction, part.direction);
  const double acrossOfAcross = Cross(direction, part.side);
  const double alongAtOrigin = Cross(offset, side);
  const double acrossAtOrigin = Cross(direction, offset);
  const Interval along = alongAtOrigin + (Scaled(alongOfAlong, part.along) + Scaled(alongOfAcross, part.across));
  const Interval across = acrossAtOrigin + (Scaled(acrossOfAlong, part.along) + Scaled(acrossOfAcross, part.across));
  const double scale = 1.0 / Cross(direction, side);
  const double magnitude = (std::abs(alongAtOrigin) + std::abs(acrossAtOrigin) +
                            (std::abs(alongOfAlong) + std::abs(acrossOfAlong)) * Magnitude(part.along) +
                            (std::abs(alongOfAcross) + std::abs(acrossOfAcross)) * Magnitude(part.across)) *
                           std::abs(scale);
  const double slack = magnitude * c_sideMargin + c_sideFloor;
  return {.origin = origin,
          .direction = direction,
          .side = side,
          .along = Widened(Scaled(scale, along), slack),
          .across = Widened(Scaled(scale, across), slack)};
}

VertexParallelogram Enclosing(const VertexParallelogram& first, const VertexParallelogram& second, Point2D direction,
                              Point2D side) {
  VertexParallelogram shape = Holding(first, first.origin, direction, side);
  const VertexParallelogram other = Holding(second, first.origin, direction, side);
  shape.along = Joined(shape.along, other.along);
  shape.across = Joined(shape.across, other.across);
  return shape;
}

}  // namespace

VertexParallelogram EnclosingParallelogram(const VertexParallelogram& first, const VertexParallelogram& second,
                                           Point2D direction) {
  const VertexParallelogram rectangle = Enclosing(first, second, direction, LeftNormal(direction));
  if (first.side == LeftNormal(first.direction) || !SidesFarEnoughApart(direction, first.side)) return rectangle;
  const VertexParallelogram slanted = Enclosing(first, second, direction, first.side);
  return Area(slanted) < Area(rectangle) ? slanted : rectangle;
}

std::optional<int> FarthestVertexSearch::Between(int first, int last, double tolerance) {
  const Query query{Chord(m_points[first], m_points[last]), first + 1, last - 1};
  Farthest farthest{.vertex = std::nullopt, .distance = tolerance};
  const bool bounded = query.chord.degenerate || query.chord.length >= c_shortestBoundedChord;
  if (m_parallelogramsWanted && m_leaves == 0 && m_scanned >= c_scansBeforeParallelograms * std::ssize(m_points)) {
    MakeParallelograms();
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
void FarthestVertexSearch::MakeParallelograms() {
  const int runs = static_cast<int>((m_points.size() + c_leafVertices - 1) / c_leafVertices);
  m_leaves = static_cast<int>(std::bit_ceil(static_cast<unsigned>(runs)));
  m_parallelograms.assign(2 * static_cast<size_t>(m_leaves), {});
  MakeParallelogram(c_root, 0, m_leaves);
}

void FarthestVertexSearch::MakeParallelogram(int node, int firstLeaf, int endLeaf) {
  const int size = static_cast<int>(m_points.size());
  const int first = firstLeaf * c_leafVertices;
  const int end = std::min(endLeaf * c_leafVertices, size);
  if (first >= size) return;
  const std::span<const Point2D> run = m_points.subspan(first, end - first);
  if (endLeaf - firstLeaf == 1) {
    m_parallelograms[node] = VertexParallelogramOf(run);
    return;
  }
  const int middle = (firstLeaf + endLeaf) / 2;
  MakeParallelogram(2 * node, firstLeaf, middle);
  MakeParallelogram(2 * node + 1, middle, endLeaf);
  m_parallelograms[node] =
      middle * c_leafVertices >= size
          ? m_parallelograms[2 * node]
          : EnclosingParallelogram(m_parallelograms[2 * node], m_parallelograms[2 * node + 1], RunDirection(run));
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
// runs at the span's ends, which lie partly outside it, are measured one by one. Those at the far end are measured
// first: Douglas-Peucker often peels a vertex off a span's end, and the farthest found there lets the nodes before it
// be passed over. Every vertex before them wins a tie with them, so a node is passed over for them only when it cannot
// reach as far, and their farthest is the answer only when nothing before them reached as far.
void FarthestVertexSearch::Search(const Query& query, Farthest& farthest) const {
  const int firstRun = (query.from + c_leafVertices - 1) / c_leafVertices;
  const int endRun = (query.to + 1) / c_leafVertices;
  if (firstRun >= endRun) {
    Scan(query, query.from, query.to, farthest);
    return;
  }
  Farthest last = farthest;
  Scan(query, endRun * c_leafVertices, query.to, last);
  farthest.reached = last.distance;
  Scan(query, query.from, firstRun * c_leafVertices - 1, farthest);
  // Nodes on the left come from left to right, those on the right the other way round, so they wait.
  std::array<int, c_mostNodeLevels> rightNodes{};
  int waiting = 0;
  for (int left = m_leaves + firstRun, right = m_leaves + endRun; left < right; left /= 2, right /= 2) {
    if (left % 2 == 1) VisitNode(left++, query, farthest);
    if (right % 2 == 1) rightNodes[waiting++] = --right;
  }
  while (waiting > 0) VisitNode(rightNodes[--waiting], query, farthest);
  if (!farthest.vertex || farthest.distance < last.distance) farthest = last;
}

/// A node is passed over only when none of its vertices can beat the farthest found before it, or reach the farthest
/// of the vertices after it; since the first only grows, none of them would have replaced it in a scan. Its left half
/// goes before its right, so the vertices that are measured are measured in the order of a scan.
void FarthestVertexSearch::VisitNode(int node, const Query& query, Farthest& farthest) const {
  const double bound = DistanceBound(query.chord, m_parallelograms[node]);
  if (bound <= farthest.distance || bound < farthest.reached) return;
  if (node >= m_leaves) {
    const int first = (node - m_leaves) * c_leafVertices;
    Scan(query, first, first + c_leafVertices - 1, farthest);
    return;
  }
  VisitNode(2 * node, query, farthest);
  VisitNode(2 * node + 1, query, farthest);
}

}  // namespace pondra
