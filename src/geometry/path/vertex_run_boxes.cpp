#include "geometry/path/vertex_run_boxes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace pondra {
namespace {

/// Each operation of `PointDistanceSquared`, as rounded, grows with the distance along each axis, so no point of a box
/// can round farther than the corner that is farthest along both; this margin only guards the test that rests on it.
constexpr double c_insideShare = 1.0 - 0x1p-40;

bool HasBoundThatIsNoNumber(const Envelope& box) {
  return std::isnan(box.xmin) || std::isnan(box.ymin) || std::isnan(box.xmax) || std::isnan(box.ymax);
}

/// The box of both. A run that starts with a coordinate that is no number has that for a bound, and so has the box of
/// any runs that hold it, which thus never lies inside: a union of bounds would drop it, and the run's other vertices.
Envelope BoxOfPair(const Envelope& first, const Envelope& second) {
  if (HasBoundThatIsNoNumber(first)) return first;
  if (HasBoundThatIsNoNumber(second)) return second;
  return UnionEnvelope(first, second);
}

std::vector<Envelope> BoxesOfPairs(std::span<const Envelope> boxes) {
  std::vector<Envelope> pairs;
  pairs.reserve(boxes.size() / 2 + 1);
  for (size_t first = 0; first < boxes.size(); first += 2) {
    pairs.push_back(first + 1 < boxes.size() ? BoxOfPair(boxes[first], boxes[first + 1]) : boxes[first]);
  }
  return pairs;
}

}  // namespace

VertexRunBoxes::VertexRunBoxes(std::span<const Point2D> points) : m_count(static_cast<int>(points.size())) {
  std::vector<Envelope> runs;
  runs.reserve(points.size() / c_runLength + 1);
  for (size_t first = 0; first < points.size(); first += c_runLength) {
    const size_t end = std::min(first + c_runLength, points.size());
    Envelope box = EnvelopeFromPoint(points[first]);
    for (size_t member = first + 1; member < end; ++member) box = UnionEnvelope(box, points[member]);
    runs.push_back(box);
  }
  m_levels.push_back(std::move(runs));
  while (m_levels.back().size() > 1) m_levels.push_back(BoxesOfPairs(m_levels.back()));
}

bool VertexRunBoxes::HoldsOnlyInside(const Envelope& box, Point2D centre, double radiusSquared) {
  const Point2D corner{std::max(std::abs(box.xmin - centre.x), std::abs(box.xmax - centre.x)),
                       std::max(std::abs(box.ymin - centre.y), std::abs(box.ymax - centre.y))};
  return PointDistanceSquared({}, corner) < radiusSquared * c_insideShare;
}

int VertexRunBoxes::NextToLookAt(Point2D centre, double radiusSquared, int from, int step, int stop) const {
  // A gallop: after a run that lies inside, the walk tries the longer run that holds the next vertex; after one that
  // may not, a shorter one. It ends at the vertex whose shortest run may not lie inside.
  int64_t vertex = from;
  size_t level = 0;
  for (;;) {
    // Runs are as long as a power of 2, so the run of a vertex, which is never negative, is found by shifts.
    const int shift = c_runShift + static_cast<int>(level);
    const int64_t run = vertex >> shift;
    const int64_t first = run << shift;
    const int64_t last = std::min(first + (int64_t{1} << shift), int64_t{m_count}) - 1;
    const bool clearOfStop = step > 0 ? last < stop : first > stop;
    if (clearOfStop && HoldsOnlyInside(m_levels[level][static_cast<size_t>(run)], centre, radiusSquared)) {
      vertex = step > 0 ? last + 1 : first - 1;
      level = std::min(level + 1, m_levels.size() - 1);
    } else if (level == 0) {
      return static_cast<int>(vertex);
    } else {
      --level;
    }
  }
}

}  // namespace pondra
