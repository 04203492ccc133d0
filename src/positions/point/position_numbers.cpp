/*
 * Works out which of the numbered positions around a point are tried: the zones in order of
 * preference and the places within each zone. Callers combine the two through
 * `PointPositionNumber`. A label directed by its own angle is narrowed to one place, found by
 * turning the angle into a number.
 */
#include "positions/point/position_numbers.h"

#include <algorithm>

#include "engine/run/quality_settings.h"
#include "engine/store/label_parameters.h"
#include "engine/store/label_store.h"
#include "model/style/placement_settings.h"
#include "positions/common/scan_ranges.h"
#include "support/numeric.h"
#include "text/measure/derived_parameters.h"

namespace pondra {

ZonePlaces ThinnedZonePlaces(const Eng& eng) {
  // `iqlt_npsn` must not be zero. At 100, a map of 400 labels keeps 6 - 4 = 2 places with step 3,
  // namely 1 and 4. However many labels there are, one place remains.
  const int count = std::max(1, c_positionsPerZone - LabelCount(eng) / eng.quality().iqlt_npsn);
  const int step = c_positionsPerZone / count;
  return {.first = 1, .last = (count - 1) * step + 1, .step = step};
}

ZonePlaces ZonePlacesOfLabel(const Eng& eng, int ilab) {
  if (!Lab_PointFixedZones(eng, ilab)) return ThinnedZonePlaces(eng);
  const int place = WrapIndex1To6(PointPositionIndexAtAngle(Lab_AngleDegrees(eng, ilab)));
  return {.first = place, .last = place};
}

std::vector<int> ZonesOfLabel(const Eng& eng, int ilab) {
  std::vector<int> zones;
  zones.reserve(c_numZones);
  const ScanRange ranks = PointPositionScanRange(eng, ilab, ScanUnit::Zones, PlacementKind::Point);
  for (int rank = ranks.first; ranks.Reaches(rank); rank += ranks.step) {
    const int zone = iprm_rb_lab_zon_pref(eng, ilab, rank);
    // Ranks without a valid zone are passed over, so the list can be shorter than the scan, or
    // empty.
    if (zone >= 1 && zone <= c_numZones) zones.push_back(zone);
  }
  return zones;
}

int PointPositionIndexAtAngle(double angle) {
  const int32_t stepsAnticlockwise = TruncateToInt((angle - c_firstPointPositionAngle) / c_degreesPerPointPosition);
  return c_numPointPositions - WrapIndex(stepsAnticlockwise, c_numPointPositions);
}

// Counting from 0 for the wrap keeps 6 at 6, while 7 becomes 1.
int WrapIndex1To6(int number) { return WrapIndex(number - 1, c_positionsPerZone) + 1; }

}  // namespace pondra
