#include "geometry/index/area_strip_index.h"

#include <algorithm>
#include <cmath>

#include "geometry/path/path.h"
#include "geometry/path/polyline.h"
#include "geometry/ring.h"
#include "support/numeric.h"

namespace pondra {
namespace {

constexpr int c_minStrips = 2;

bool LiesExactlyOnEdge(Point2D point, Point2D from, Point2D to) {
  return EnvelopeContainsPoint(UnionEnvelope(EnvelopeFromPoint(from), to), point) &&
         PointOrientation(from, to, point) == 0;
}

}  // namespace

void AreaStripIndex::Build(const Path& outerRing, const Envelope& extent) {
  m_vertices.clear();
  m_strips.clear();
  m_envelope = extent;
  if (extent.xmin >= extent.xmax || extent.ymin >= extent.ymax) return;

  const int numStrips = std::max(TruncateToInt(std::sqrt(outerRing.count())) / 2, c_minStrips);
  m_strips.assign(numStrips, AreaStrip{.ylo = extent.ymax, .yhi = extent.ymin, .runs = {}});
  m_vertices.reserve(outerRing.count());
  for (int vertex = 0; vertex < outerRing.count(); ++vertex) m_vertices.push_back(outerRing.Vertex(vertex));
  IndexEdgesFrom(0);
}

void AreaStripIndex::AddRing(const Polyline& hole) {
  if (m_strips.empty()) return;
  const size_t firstVertex = m_vertices.size();
  m_vertices.insert(m_vertices.end(), hole.begin(), hole.end());
  IndexEdgesFrom(firstVertex);
}

bool AreaStripIndex::ContainsPoint(Point2D point) const {
  return !m_strips.empty() && EnvelopeContainsPoint(m_envelope, point) &&
         m_strips[StripOfX(point.x)].CrossingParity(m_vertices, point);
}

void AreaStripIndex::IndexEdgesFrom(size_t firstVertex) {
  for (size_t end = firstVertex + 1; end < m_vertices.size(); ++end) {
    const auto [left, right] = std::minmax(m_vertices[end - 1].x, m_vertices[end].x);
    const size_t lastStrip = StripOfX(right);
    for (size_t strip = StripOfX(left); strip <= lastStrip; ++strip) m_strips[strip].AddEdge(m_vertices, end);
  }
}

size_t AreaStripIndex::StripOfX(double x) const {
  const int numStrips = static_cast<int>(m_strips.size());
  return std::clamp(TruncateToInt((x - m_envelope.xmin) * numStrips / EnvelopeWidth(m_envelope)), 0, numStrips - 1);
}

void AreaStripIndex::AreaStrip::AddEdge(std::span<const Point2D> vertices, size_t end) {
  const auto [bottom, top] = std::minmax(vertices[end - 1].y, vertices[end].y);
  ylo = std::min(ylo, bottom);
  yhi = std::max(yhi, top);
  if (!runs.empty() && runs.back().last == end - 1) {
    runs.back().last = end;
    runs.back().ymax = std::max(runs.back().ymax, top);
  } else {
    runs.push_back({.first = end - 1, .last = end, .ymax = top});
  }
}

bool AreaStripIndex::AreaStrip::CrossingParity(std::span<const Point2D> vertices, Point2D point) const {
  if (!InClosedRange(point.y, ylo, yhi)) return false;
  int total = 0;
  for (const EdgeRun& run : runs) {
    const std::optional<int> crossings = run.Crossings(vertices, point);
    if (!crossings) return true;
    total += *crossings;
  }
  return total % 2 == 1;
}

std::optional<int> AreaStripIndex::EdgeRun::Crossings(std::span<const Point2D> vertices, Point2D point) const {
  if (ymax < point.y) return 0;
  int count = 0;
  for (size_t end = first + 1; end <= last; ++end) {
    if (LiesExactlyOnEdge(point, vertices[end - 1], vertices[end])) return std::nullopt;
    if (EdgePassesAbove(vertices[end - 1], vertices[end], point)) ++count;
  }
  return count;
}

}  // namespace pondra
