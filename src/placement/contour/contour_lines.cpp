/*
 * Answers questions about a contour and its labels from the engine's store, and adds or discards
 * labels. A label counts as placed by its active state and chosen position together, and
 * discarding resets both, so the two sides have to stay in step.
 */
#include "placement/contour/contour_lines.h"

#include <algorithm>

#include "engine/labels/label_status.h"
#include "engine/paths/chord_cursor.h"
#include "engine/store/chosen_position.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/label_parameters.h"
#include "engine/store/label_registration.h"
#include "engine/store/position_accessors.h"
#include "layout/path/path_points.h"
#include "model/features/feature_tables.h"
#include "model/features/line_feature.h"
#include "support/numeric.h"
#include "text/measure/label_dimensions.h"

namespace pondra {

// The cast gives null for features that are not lines, which then count as no contour.
bool IsContourFeature(const Eng& eng, int iftr) {
  const auto* line = dynamic_cast<const LineFeature*>(&FeatureObject(eng, iftr));
  return line && line->isContour();
}

std::vector<int> ContourLabels(const Eng& eng, int iftr) {
  std::vector<int> labels;
  for (int place = 1; place <= FeatureLabelCount(eng, iftr); ++place) {
    // Places run from 1; a place that yields label 0 is left out, so the list can be shorter than
    // the count.
    if (const int ilab = NthLabelOfFeature(eng, iftr, place)) labels.push_back(ilab);
  }
  return labels;
}

Polyline ContourPolyline(const Eng& eng, int iftr) {
  Polyline line;
  AppendPathToPolyline(line, FeatureCoordArrays(eng, iftr));
  return line;
}

Point2D ContourPointAtPercent(Eng& eng, const Polyline& contour, double percent) {
  // With fewer than two points there is no chord to walk along: one point is returned as it is,
  // and an empty line gives the default point.
  if (contour.Size() < 2) return contour.Empty() ? Point2D{} : contour.First();
  PointAtPathPercent(eng, contour, {.percent = percent});
  // The result is left in the engine's chord cursor, so each such call overwrites what the cursor
  // held.
  return eng.chordCursor().g_chordStart.point;
}

const ContourLabelSettings& ContourSettingsOf(const Eng& eng, int ilab) {
  // Static, so that the returned reference stays valid for labels without settings.
  static constexpr ContourLabelSettings c_missing;
  const LineLabelPlacementProperties* const properties = Lab_LineProperties(eng, ilab);
  return properties && properties->contour ? *properties->contour : c_missing;
}

double ContourRepeatInterval(const Eng& eng, int ilab) {
  const double interval = Lab_RepeatInterval(eng, ilab);
  return interval > 0.0 ? interval : 0.0;
}

double ContourRepeatPercent(const Eng& eng, int ilab) {
  const double interval = ContourRepeatInterval(eng, ilab);
  const double length = FeatureLength(eng, LabelFeatureIndex(eng, ilab));
  // An interval of 50 on a length of 200 gives 25. One as long as the contour or longer gives 100,
  // and so does a length of 0, which is thus never divided by.
  return interval < length ? interval / length * c_wholeContourPercent : c_wholeContourPercent;
}

bool IsContourLabelPlaced(const Eng& eng, int ilab) {
  if (ilab == 0 || !IsLabelActive(eng, ilab)) return false;
  return ChosenPosition(eng, ilab) >= 1 && ChosenPosition(eng, ilab) <= LabelPositionCount(eng, ilab);
}

int ContourLabelPercent(const Eng& eng, int ilab) {
  const TrialPosition& position = PositionAt(eng, ilab, ChosenPosition(eng, ilab));
  // Cuts rather than rounds, so 40.9 gives 40; sums outside the range go to the nearer end. The
  // label must be placed.
  return std::clamp(TruncateToInt(position.psnId + position.contourValue), 0, c_wholeContourPercent);
}

void AddContourLabel(Eng& eng, int iftr) {
  const int32_t count = FeatureLabelCount(eng, iftr);
  AddMissingFeatureLabels(eng, FeatureObject(eng, iftr), count + 1);
  // No label was added, so the last one is an older label that must not be discarded.
  if (FeatureLabelCount(eng, iftr) == count) return;

  const int ilab = LastContourLabel(eng, iftr);
  DiscardContourLabel(eng, ilab, EDelLabReason::ContourInitialisationOnAddingLabel);
  MeasureLabel(eng, ilab);
}

void DiscardContourLabel(Eng& eng, int ilab, EDelLabReason code) {
  DeleteLabelChain(eng, ilab, code);
  LabelObject(eng, ilab).ClearTrialPositions();
  // Positions count from 1, so 0 marks the label as not placed once its list is empty.
  SetChosenPosition(eng, ilab, 0);
}

}  // namespace pondra
