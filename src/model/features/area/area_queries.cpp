/*
 * Decides whether points, boxes and whole features lie in an area. An area in the current prepared
 * slot is answered through its strip index, any other by testing its rings and holes. The two test
 * classes fetch that index once, in their constructors, and keep a pointer into the engine's
 * prepared areas, so they must be made anew after the slots change.
 */
#include "model/features/area/area_queries.h"

#include <algorithm>

#include "engine/run/run_state.h"
#include "geometry/ring.h"
#include "model/features/area/prepared_areas.h"
#include "model/features/feature_tables.h"

namespace pondra {
namespace {

/// The index of area `iftr` when it is in the current slot, else null.
const AreaStripIndex* PreparedIndexOf(const Eng& eng, int iftr) {
  // Just the current slot is looked at: an area prepared in another slot also gives null and takes
  // the slower ring tests.
  const PreparedAreas& prepared = eng.preparedAreas();
  const int slot = prepared.m_areaRotated;
  return prepared.m_preparedAreaFtrs[slot] == iftr ? &prepared.m_indexes[slot] : nullptr;
}

}  // namespace

bool IsPointInAreaFeature(const Eng& eng, int iftr, Point2D point) {
  // The index answers for the holes too, so no hole test follows here.
  if (const AreaStripIndex* index = PreparedIndexOf(eng, iftr)) return index->ContainsPoint(point);
  const Feature& area = FeatureObject(eng, iftr);
  return PointInCoordRing(point, area.geometry()) && !IsPointInFeatureHole(area, point);
}

bool IsPointInAreaFeatureOnBoundary(const Eng& eng, Point2D point, int iftr) {
  const Feature& area = FeatureObject(eng, iftr);
  const AreaStripIndex* index = PreparedIndexOf(eng, iftr);
  const bool isInOuterRing =
      index ? index->ContainsPoint(point) : LocatePointInCoordRing(point, area.geometry()) != RingLocation::Outside;
  // The hole test is needed even after the index, which counts the edge of a hole as inside,
  // whereas here it must be outside.
  return isInOuterRing && !IsPointInFeatureHole(area, point);
}

bool IsBoxSurelyInAreaFeature(const Eng& eng, const Envelope& box, int iftr) {
  const AreaStripIndex* index = PreparedIndexOf(eng, iftr);
  // The index must be known to exist before its grid is asked.
  if (IsPlainRun(eng) || !index || !index->GridContainsEnvelope(box)) return false;
  // No point of a ring lies beyond the ring's extent.
  return std::ranges::none_of(FeatureObject(eng, iftr).holes(),
                              [&](const Polyline& hole) { return !EnvelopesDisjointStrict(hole.Envelope(), box); });
}

bool IsInEnvelopeAndArea(const Eng& eng, int iftr, Point2D point) {
  return EnvelopeContainsPoint(FeatureEnvelope(eng, iftr), point) && IsPointInAreaFeature(eng, iftr, point);
}

AreaPointTest::AreaPointTest(const Eng& eng, int iftr)
    : m_eng(eng),
      m_iftr(iftr),
      m_envelope(FeatureEnvelope(eng, iftr)),
      m_index(PreparedIndexOf(eng, iftr)),
      m_plain(IsPlainRun(eng)) {}

// The envelope is read through m_area, so m_area must stay declared before m_envelope.
AreaBoundaryTest::AreaBoundaryTest(const Eng& eng, int iftr)
    : m_area(FeatureObject(eng, iftr)),
      m_envelope(FeatureEnvelope(m_area)),
      m_index(PreparedIndexOf(eng, iftr)),
      m_plain(IsPlainRun(eng)) {}

bool AreaBoundaryTest::Contains(Point2D point) const {
  if (!EnvelopeContainsPoint(m_envelope, point)) return false;
  const bool isInOuterRing = m_index ? m_index->ContainsPoint(point)
                                     : LocatePointInCoordRing(point, m_area.geometry()) != RingLocation::Outside;
  return isInOuterRing && !IsPointInFeatureHole(m_area, point);
}

std::optional<bool> AreaBoundaryTest::UniformAnswerOver(const Envelope& box) const {
  // No value means unknown, which a caller must not take for false: the points then need Contains
  // one by one.
  if (m_plain || !m_index || !m_index->IsBoxClearOfEdges(box)) return std::nullopt;
  if (EnvelopesDisjointStrict(box, m_envelope)) return false;
  // A point of both boxes speaks for all of the box within the envelope.
  const Point2D centre = EnvelopeCentre(box);
  // The disjoint test above must come first, since std::clamp needs a lower bound that does not
  // exceed the upper. With a box from x = 0 to 10 and an envelope from 8 to 30, the centre 5 is
  // moved to 8, which lies in both.
  return Contains({std::clamp(centre.x, std::max(box.xmin, m_envelope.xmin), std::min(box.xmax, m_envelope.xmax)),
                   std::clamp(centre.y, std::max(box.ymin, m_envelope.ymin), std::min(box.ymax, m_envelope.ymax))});
}

bool IsFeatureInsideAreaFeature(const Eng& eng, int iftr, int iftrArea) {
  const Path& path = FeatureObject(eng, iftr).geometry();
  // Edges between the vertices are not looked at, and a path without vertices counts as inside.
  for (int vertex = 0; vertex < path.count(); ++vertex) {
    if (!IsInEnvelopeAndArea(eng, iftrArea, path.Vertex(vertex))) return false;
  }
  return true;
}

}  // namespace pondra
