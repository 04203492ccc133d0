#include "geometry/index/ring_strip_locator.h"

#include <algorithm>
#include <cmath>

#include "support/numeric.h"

namespace pondra {
namespace {

/// About so many edges end in each strip, besides those that cross it.
constexpr int c_edgesPerStrip = 2;

bool IsFinitePoint(Point2D point) { return std::isfinite(point.x) && std::isfinite(point.y); }

/// Whether a ray going down from `point` crosses the edge, as `LocatePointInRing` casts it.
bool EdgePassesBelow(Point2D from, Point2D to, Point2D point) { return EdgePassesAbove(-from, -to, -point); }

}  // namespace

RingStripLocator::RingStripLocator(std::span<const Point2D> ring) {
  std::vector<Edge> edges;
  edges.reserve(ring.size());
  for (size_t vertex = 0; vertex < ring.size(); ++vertex) {
    edges.push_back({ring[vertex == 0 ? ring.size() - 1 : vertex - 1], ring[vertex]});
  }
  if (edges.empty()) {
    m_firstEdge = {0, 0};
    return;
  }

  // The strips are as in an area's index: narrow enough for short lists, but no more than keep the lists together
  // at about twice the edges, however often the ring wanders to and fro.
  const bool finite = std::ranges::all_of(ring, IsFinitePoint);
  const auto [left, right] = std::ranges::minmax(ring, {}, &Point2D::x);
  m_xmin = left.x;
  m_xmax = right.x;
  const double width = m_xmax - m_xmin;
  int numStrips = 1;
  if (finite && width > 0.0) {
    double travel = 0.0;  // how far the ring goes along x, in widths of the ring
    for (const Edge& edge : edges) travel += std::abs(edge.to.x - edge.from.x) / width;
    const double numEdges = static_cast<double>(edges.size());
    numStrips = std::max(TruncateToInt(std::min(numEdges / c_edgesPerStrip, numEdges / travel)), 1);
    m_stripsPerUnit = numStrips / width;
  }

  m_firstEdge.assign(static_cast<size_t>(numStrips) + 1, 0);
  const auto stripsOf = [&](const Edge& edge) {
    const auto [low, high] = std::minmax(edge.from.x, edge.to.x);
    return std::pair{StripOfX(low), StripOfX(high)};
  };
  std::vector<size_t> numInStrip(static_cast<size_t>(numStrips), 0);
  for (const Edge& edge : edges) {
    const auto [first, last] = stripsOf(edge);
    for (size_t strip = first; strip <= last; ++strip) ++numInStrip[strip];
  }
  for (size_t strip = 0; strip < numInStrip.size(); ++strip) {
    m_firstEdge[strip + 1] = m_firstEdge[strip] + numInStrip[strip];
  }
  m_edges.resize(m_firstEdge.back());
  std::vector<size_t> next(m_firstEdge.begin(), m_firstEdge.end() - 1);
  for (const Edge& edge : edges) {
    const auto [first, last] = stripsOf(edge);
    for (size_t strip = first; strip <= last; ++strip) m_edges[next[strip]++] = edge;
  }
}

size_t RingStripLocator::StripOfX(double x) const {
  if (m_stripsPerUnit == 0.0) return 0;
  const int numStrips = static_cast<int>(m_firstEdge.size()) - 1;
  return static_cast<size_t>(std::clamp(TruncateToInt((x - m_xmin) * m_stripsPerUnit), 0, numStrips - 1));
}

// The same two rays as `LocatePointInRing`, over the edges of one strip. Whether they cross an edge does not depend on
// the order in which the edges are taken, and an edge that leaves out the point's x crosses neither.
RingLocation RingStripLocator::Locate(Point2D point) const {
  if (m_edges.empty()) return RingLocation::Outside;
  if (m_stripsPerUnit != 0.0 && !(point.x >= m_xmin && point.x <= m_xmax)) return RingLocation::Outside;
  const size_t strip = StripOfX(point.x);
  bool oddAbove = false;
  bool oddBelow = false;
  for (size_t index = m_firstEdge[strip]; index < m_firstEdge[strip + 1]; ++index) {
    const Edge& edge = m_edges[index];
    if (edge.to == point) return RingLocation::OnVertex;
    oddAbove ^= EdgePassesAbove(edge.from, edge.to, point);
    oddBelow ^= EdgePassesBelow(edge.from, edge.to, point);
  }
  // The rays can only disagree when they start on an edge.
  if (oddAbove != oddBelow) return RingLocation::OnEdge;
  return oddAbove ? RingLocation::Inside : RingLocation::Outside;
}

}  // namespace pondra
