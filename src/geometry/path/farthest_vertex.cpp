#include "geometry/path/farthest_vertex.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

namespace pondra {
namespace {

// The rounding of a distance and of its bound over a box comes to a few dozen units in the last place of the reach (the
// extent of the box and of the chord from the chord's start) at most, and to a tiny amount more where products
// underflow. The margins are hundreds of times larger, and still far below any difference of distances that a map
// could show.
constexpr double c_boundMargin = 0x1p-40;
constexpr double c_boundFloor = 0x1p-500;

constexpr int c_leafVertices = 16;
/// Shorter lines and spans are scanned: the boxes would cost more than they pass over.
constexpr int c_leastBoxedLine = 256;
constexpr int c_leastBoxedSpan = 64;
constexpr int c_root = 1;
/// Enough for a tree over any number of vertices that an int can count.
constexpr int c_mostNodeLevels = 64;

bool BoxesCanBound(std::span<const Point2D> points) {
  return std::ranges::all_of(points, [](Point2D point) {
    return std::abs(point.x) <= c_largestBoundedCoordinate && std::abs(point.y) <= c_largestBoundedCoordinate;
  });
}

struct Range {
  double low;
  double high;
};

/// A fixed factor times a value that runs from `from` to `to`, at its least and its most.
Range Scaled(double factor, double from, double to) {
  const double a = factor * from;
  const double b = factor * to;
  return a <= b ? Range{a, b} : Range{b, a};
}

}  // namespace

// The exact distance is convex in the point, so over a box it is largest at a corner. Across the chord it is the cross
// product, which is linear in the point, over the chord's length: its largest magnitude over the box is at the box's
// sides. A point beyond an end of the chord measures to that end, which is at most as much farther as the box reaches
// beyond that end along the chord. A rounding may measure a point near an end to that end, but then its distance from
// the end differs from the distance across by no more than a rounding of the reach.
double DistanceBound(const Chord& chord, const Envelope& box) {
  const double left = box.xmin - chord.start.x;
  const double right = box.xmax - chord.start.x;
  const double below = box.ymin - chord.start.y;
  const double above = box.ymax - chord.start.y;
  const double reachX = std::max(std::abs(left), std::abs(right));
  const double reachY = std::max(std::abs(below), std::abs(above));
  if (chord.degenerate) {
    const double most = std::sqrt(reachX * reachX + reachY * reachY);
    return most + (most + std::max(reachX, reachY)) * c_boundMargin + c_boundFloor;
  }
  const Point2D direction = chord.direction;
  const Range alongX = Scaled(direction.x, left, right);
  const Range alongY = Scaled(direction.y, below, above);
  const Range crossX = Scaled(direction.x, below, above);
  const Range crossY = Scaled(direction.y, left, right);
  const double across = std::max(std::abs(crossX.high - crossY.low), std::abs(crossX.low - crossY.high));
  const double beyond = std::max({0.0, -(alongX.low + alongY.low), alongX.high + alongY.high - chord.squared});
  const double most = (across + beyond) / chord.length;
  const double reach = std::max(reachX, reachY) + std::max(std::abs(direction.x), std::abs(direction.y));
  return most + (most + reach) * c_boundMargin + c_boundFloor;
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

FarthestVertexSearch::FarthestVertexSearch(std::span<const Point2D> points, Shortcuts shortcuts) : m_points(points) {
  if (shortcuts == Shortcuts::Bypass || std::ssize(points) < c_leastBoxedLine || !BoxesCanBound(points)) return;
  const size_t runs = (points.size() + c_leafVertices - 1) / c_leafVertices;
  m_leaves = static_cast<int>(std::bit_ceil(runs));
  m_boxes.assign(2 * static_cast<size_t>(m_leaves), c_emptyEnvelope);
  for (size_t run = 0; run < runs; ++run) {
    const size_t first = run * c_leafVertices;
    m_boxes[m_leaves + run] = ExpandEnvelopeByPoints(
        c_emptyEnvelope, points.subspan(first, std::min<size_t>(c_leafVertices, points.size() - first)));
  }
  for (int node = m_leaves - 1; node >= c_root; --node) {
    m_boxes[node] = UnionEnvelope(m_boxes[2 * node], m_boxes[2 * node + 1]);
  }
}

std::optional<int> FarthestVertexSearch::Between(int first, int last, double tolerance) const {
  const Query query{Chord(m_points[first], m_points[last]), first + 1, last - 1};
  Farthest farthest{.vertex = std::nullopt, .distance = tolerance};
  const bool bounded = query.chord.degenerate || query.chord.length >= c_shortestBoundedChord;
  if (m_leaves > 0 && bounded && query.to - query.from >= c_leastBoxedSpan) {
    Search(query, farthest);
  } else {
    Scan(query, query.from, query.to, farthest);
  }
  return farthest.vertex;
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
  if (DistanceBound(query.chord, m_boxes[node]) <= farthest.distance) return;
  if (node >= m_leaves) {
    const int first = (node - m_leaves) * c_leafVertices;
    Scan(query, first, first + c_leafVertices - 1, farthest);
    return;
  }
  VisitNode(2 * node, query, farthest);
  VisitNode(2 * node + 1, query, farthest);
}

}  // namespace pondra
