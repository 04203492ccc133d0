/*
 * Copies the outline and holes of an area into flat arrays, and compares them later bit by bit or
 * feeds the same coordinates to a key.
 */
#include "model/features/area/kept_rings.h"

#include <span>

#include "model/features/feature.h"

namespace pondra {

KeptRings::KeptRings(const Feature& area)
    : m_x(area.geometry().x().begin(), area.geometry().x().end()),
      m_y(area.geometry().y().begin(), area.geometry().y().end()) {
  for (const Polyline& hole : area.holes()) {
    m_holeSizes.push_back(hole.Size());
    m_holePoints.insert(m_holePoints.end(), hole.begin(), hole.end());
  }
}

bool KeptRings::Match(const Feature& area) const {
  if (!SameBits(m_x, area.geometry().x()) || !SameBits(m_y, area.geometry().y())) return false;
  const RingSet& holes = area.holes();
  if (holes.size() != m_holeSizes.size()) return false;
  // The points of all holes lie end to end, so `rest` loses each hole once it has matched.
  // Comparing sizes too tells holes of 4 and 5 points from holes of 5 and 4, whose totals agree.
  std::span<const Point2D> rest(m_holePoints);
  for (size_t hole = 0; hole < holes.size(); ++hole) {
    const std::vector<Point2D>& points = holes[hole].points();
    if (m_holeSizes[hole] != holes[hole].Size() || points.size() > rest.size() ||
        !SameBits(rest.first(points.size()), points)) {
      return false;
    }
    rest = rest.subspan(points.size());
  }
  return true;
}

BitKey& AddRingsOf(BitKey& key, const Feature& area) {
  key.AddRun(area.geometry().x()).AddRun(area.geometry().y()).Add(area.holes().size());
  for (const Polyline& hole : area.holes()) key.AddRun(std::span<const Point2D>(hole.points()));
  return key;
}

}  // namespace pondra
