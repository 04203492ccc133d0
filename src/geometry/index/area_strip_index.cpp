#include "geometry/index/area_strip_index.h"

#include <algorithm>
#include <cmath>

#include "geometry/path.h"
#include "geometry/polyline.h"
#include "geometry/ring.h"
#include "support/numeric.h"

namespace pondra {
namespace {

constexpr int c_minStrips = 2;

/// About so many edges fall into each strip, besides those that cross it.
constexpr int c_edgesPerStrip = 2;

}  // namespace

template <class Visit>
void AreaStripIndex::ForEachEdge(const Path& outerRing, std::span<const Polyline> holes, Visit visit) const {
  for (int end = 1; end < outerRing.count(); ++end) visit(Edge{outerRing.Vertex(end - 1), outerRing.Vertex(end)});
  for (const Polyline& hole : holes) {
    for (int end = 1; end < hole.Size(); ++end) visit(Edge{hole[end - 1], hole[end]});
  }
}

void AreaStripIndex::Build(const Path& outerRing, std::span<const Polyline> holes, const Envelope& extent) {
  m_edges.clear();
  m_strips.clear();
  m_envelope = extent;
  if (extent.xmin >= extent.xmax || extent.ymin >= extent.ymax) return;

  // Narrow strips make short lists, but an edge is listed in each strip that it passes: no more strips than keep the
  // lists together at about twice the edges, however often the rings wander to and fro across the area.
  int numEdges = 0;
  double travel = 0.0;  // how far the rings go along x, in widths of the area
  ForEachEdge(outerRing, holes, [&](const Edge& edge) {
    ++numEdges;
    travel += std::abs(edge.to.x - edge.from.x) / EnvelopeWidth(extent);
  });
  const double fewEnoughStrips = travel > 0.0 ? numEdges / travel : numEdges;
  const double manyStrips = static_cast<double>(numEdges) / c_edgesPerStrip;
  const int numStrips = std::max(TruncateToInt(std::min(manyStrips, fewEnoughStrips)), c_minStrips);
  m_stripsPerUnit = numStrips / EnvelopeWidth(extent);
  m_strips.assign(numStrips + 1, AreaStrip{.ylo = extent.ymax, .yhi = extent.ymin, .firstEdge = 0});

  // The edges are counted into their strips first, and then copied to where each strip's list begins.
  std::vector<size_t> numInStrip(numStrips, 0);
  const auto stripsOf = [&](const Edge& edge) {
    const auto [left, right] = std::minmax(edge.from.x, edge.to.x);
    return std::pair{StripOfX(left), StripOfX(right)};
  };
  ForEachEdge(outerRing, holes, [&](const Edge& edge) {
    const auto [first, last] = stripsOf(edge);
    for (size_t strip = first; strip <= last; ++strip) ++numInStrip[strip];
  });
  size_t total = 0;
  for (int strip = 0; strip < numStrips; ++strip) {
    m_strips[strip].firstEdge = total;
    total += numInStrip[strip];
  }
  m_strips[numStrips].firstEdge = total;
  m_edges.resize(total);

  std::vector<size_t> next(numStrips);
  for (int strip = 0; strip < numStrips; ++strip) next[strip] = m_strips[strip].firstEdge;
  ForEachEdge(outerRing, holes, [&](const Edge& edge) {
    const auto [bottom, top] = std::minmax(edge.from.y, edge.to.y);
    const auto [first, last] = stripsOf(edge);
    for (size_t strip = first; strip <= last; ++strip) {
      m_edges[next[strip]++] = edge;
      m_strips[strip].ylo = std::min(m_strips[strip].ylo, bottom);
      m_strips[strip].yhi = std::max(m_strips[strip].yhi, top);
    }
  });
}

bool AreaStripIndex::ContainsPoint(Point2D point) const {
  if (m_strips.empty() || !EnvelopeContainsPoint(m_envelope, point)) return false;
  const size_t stripIndex = StripOfX(point.x);
  const AreaStrip& strip = m_strips[stripIndex];
  if (!InClosedRange(point.y, strip.ylo, strip.yhi)) return false;

  // The point lies in the area when it lies on an edge, or below an odd number of them.
  bool inside = false;
  const std::span<const Edge> edges(m_edges.begin() + strip.firstEdge,
                                    m_edges.begin() + m_strips[stripIndex + 1].firstEdge);
  for (const Edge& edge : edges) {
    // Only an edge whose span of x holds the point's can touch the point or pass above it.
    const auto [left, right] = std::minmax(edge.from.x, edge.to.x);
    if (point.x < left || point.x > right) continue;

    if (PointOrientation(edge.from, edge.to, point) == 0) {
      const auto [bottom, top] = std::minmax(edge.from.y, edge.to.y);
      if (InClosedRange(point.y, bottom, top)) return true;
    } else if (EdgePassesAbove(edge.from, edge.to, point)) {
      inside = !inside;
    }
  }
  return inside;
}

size_t AreaStripIndex::StripOfX(double x) const {
  const int numStrips = static_cast<int>(m_strips.size()) - 1;
  return std::clamp(TruncateToInt((x - m_envelope.xmin) * m_stripsPerUnit), 0, numStrips - 1);
}

}  // namespace pondra
