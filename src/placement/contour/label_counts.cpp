/*
 * Tallies contour labels by whether they are active, and checks that against their trial
 * positions. Both counting functions pass their contours through one shared tally and differ only
 * in how they choose them: from the slopes, or from all features by the line properties of their
 * first label.
 */
#include "placement/contour/label_counts.h"

#include <vector>

#include "engine/records/contour_slopes.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "placement/contour/contour_lines.h"

namespace pondra {
namespace {

void CountLabelsOf(const Eng& eng, int iftr, ContourLabelCounts& counts) {
  for (const int ilab : ContourLabels(eng, iftr)) {
    const bool active = IsLabelActive(eng, ilab);
    ++(active ? counts.placed : counts.deleted);
    // An error comes on top of the placed or deleted count, so the errors are not a third group.
    if (active != (LabelPositionCount(eng, ilab) > 0)) ++counts.errors;
  }
}

}  // namespace

ContourLabelCounts CountSlopeLabels(const Eng& eng) {
  ContourLabelCounts counts;
  for (const Slope& slope : eng.contourSlopes().m_slopes) {
    for (const LadderPoint& point : slope.points) CountLabelsOf(eng, point.m_ftrId, counts);
  }
  return counts;
}

ContourLabelCounts CountContourLabels(const Eng& eng) {
  ContourLabelCounts counts;
  for (int iftr = 1; iftr <= FeatureCount(eng); ++iftr) {
    // The first label decides for the whole feature; one without line properties is skipped.
    const LineLabelPlacementProperties* const properties = Lab_LineProperties(eng, FirstContourLabel(eng, iftr));
    if (properties && properties->lineLabelType == PondraEngine::LineLabelType::Contour)
      CountLabelsOf(eng, iftr, counts);
  }
  return counts;
}

bool HasContourOutsideSlopes(const Eng& eng) {
  // Feature indices start at 1, so the extra element lets the last one be used directly, and
  // element 0 goes unused.
  std::vector<bool> inSlope(static_cast<size_t>(FeatureCount(eng)) + 1);
  for (const Slope& slope : eng.contourSlopes().m_slopes) {
    for (const LadderPoint& point : slope.points) inSlope[point.m_ftrId] = true;
  }
  for (int iftr = 1; iftr <= FeatureCount(eng); ++iftr) {
    if (!inSlope[iftr] && IsContourFeature(eng, iftr)) return true;
  }
  return false;
}

}  // namespace pondra
