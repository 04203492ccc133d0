/*
 * Works out which values a search for label positions runs through: sides of a line,
 * justifications of stacked text, position numbers round an anchor, zones, and a grid of shifts.
 * The functions read the label's parameters and the engine's settings and change nothing. For
 * zones along a line, the base path must already be in its working slot and the current label's
 * `widthUnit` must be set, since the step is derived from both.
 */
#include "positions/common/scan_ranges.h"

#include <algorithm>
#include <array>

#include "engine/paths/working_path_state.h"
#include "engine/records/current_label_state.h"
#include "engine/run/quality_settings.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/label_parameters.h"
#include "engine/store/label_store.h"
#include "model/labels/raw_label.h"
#include "model/positions/trial_position.h"
#include "model/style/placement_settings.h"
#include "positions/point/position_numbers.h"
#include "support/numeric.h"
#include "support/percent.h"
#include "text/measure/alignment.h"
#include "text/measure/derived_parameters.h"
#include "text/measure/stacking.h"

namespace pondra {
namespace {

constexpr ScanRange c_firstSideFirst{1, 2, 1};
constexpr ScanRange c_secondSideFirst{2, 1, -1};

constexpr ScanRange c_centreThenLeftAndRight{c_justifyCentre, c_justifyCentre + c_justifyRight};

constexpr int c_positionUpperRight = 28;
constexpr int c_positionLowerRight = 46;
constexpr int c_positionLowerLeft = 76;
constexpr int c_positionUpperLeft = 94;

/// By alignment code, from the first that names a place.
constexpr std::array c_anchorPositions = {
    c_positionLeft,      c_positionBelow,      c_positionRight,      c_positionAbove,
    c_positionUpperLeft, c_positionLowerLeft,  c_positionLowerRight, c_positionUpperRight,
    c_positionBelow,     c_positionAbove,      c_positionLeft,       c_positionRight,
    c_positionUpperLeft, c_positionLowerRight, c_positionLowerLeft,  c_positionUpperRight};
constexpr int c_firstAnchoredPointCode = 3;
// The same code means different places by kind: 5 is index 2, right, for a point, but index 3,
// above, for an area.
constexpr int c_firstAnchoredAreaCode = 2;

// How many position numbers a label may shift to either side of its anchor.
constexpr int c_horizontalShiftSpread = 12;
constexpr int c_verticalShiftSpread = 6;
constexpr int c_diagonalShiftSpread = 2;

/// The step between zones is the number of times that a line fits into this many characters.
constexpr double c_zoneThinningWidthUnits = 8.0;

// A label with several split points has many shapes, so it gets fewer shifts.
constexpr int c_maxPartModeShiftsX = 6;
constexpr int c_maxPartModeShiftsY = 4;

constexpr ScanRange Only(int number) { return {number, number, 1}; }

// A feature mark decides first: odd gives side 1 alone, even side 2 alone. Without one, both sides
// are tried, and a line that ends at a smaller x, or at the same x and a smaller y, starts with
// side 2: from (5, 0) to (2, 3) it does, as 5 > 2.
ScanRange SidesOfSpecialArea(const Eng& eng, int iftr) {
  if (const int32_t mark = FeatureMark(eng, iftr)) return Only(mark % 2 != 0 ? 1 : 2);
  const Point2D first = FeatureFirstPoint(eng, iftr);
  const Point2D last = FeatureLastPoint(eng, iftr);
  const bool runsBackwards = first.x > last.x || (first.x == last.x && last.y < first.y);
  return runsBackwards ? c_secondSideFirst : c_firstSideFirst;
}

// A label above or below its anchor shifts horizontally, one to the left or right vertically, and
// one at a corner only when both maxima are non-zero.
int ShiftSpread(const Eng& eng, int ilab, int anchor) {
  const bool horizontally = rprm_rb_lab_shf_hor_max(eng, ilab) != 0.0;
  const bool vertically = rprm_rb_lab_shf_vrt_max(eng, ilab) != 0.0;
  if (anchor == c_positionAbove || anchor == c_positionBelow) return horizontally ? c_horizontalShiftSpread : 0;
  if (anchor == c_positionLeft || anchor == c_positionRight) return vertically ? c_verticalShiftSpread : 0;
  return horizontally && vertically ? c_diagonalShiftSpread : 0;
}

int ZoneOfLabelAngle(const Eng& eng, int ilab) {
  const int position = PointPositionIndexAtAngle(Lab_AngleDegrees(eng, ilab));
  // Position numbers start at 1, so 1 comes off before the division and goes back on for the zone
  // number.
  return WrapIndex((position - 1) / c_positionsPerZone, c_numZones) + 1;
}

// The shorter the line, the larger the step: with a `widthUnit` of 0.5 and a length of 1.5, 4 /
// 1.5 is cut to 2, while a length of 10 gives 0, which is raised to 1.
int ZoneStepAlongLine(const Eng& eng) {
  const double length = PolylineLength(eng.workingPaths().slots[c_basePathSlot]);
  const double characters = c_zoneThinningWidthUnits * eng.currentLabel().block.widthUnit;
  // A step of all the zones already leaves just the first.
  return std::clamp(TruncateToInt(characters / length), 1, c_numZones);
}

}  // namespace

ScanRange ChooseOffsetSides(const Eng& eng, int ilab, SideOrder order, int requestedSide) {
  // A label along a shared boundary always stands beside it, so it gets both sides even without an offset.
  const bool isAlongBoundary =
      LabelFeatureKind(eng, ilab) == PlacementKind::Area && LabelAlgOrDefault(eng, ilab) == c_alignAlongBoundary;
  if (!iprm_rb_lab_alg_off(eng, ilab) && !isAlongBoundary) return Only(0);
  // Checked after the offset, so a request cannot move a label without one off side 0, unless it
  // runs along a boundary.
  if (requestedSide != 0) return Only(requestedSide);
  const int iftr = LabelFeatureIndex(eng, ilab);
  return order == SideOrder::ByFeature && IsSpecialArea(eng, iftr) ? SidesOfSpecialArea(eng, iftr) : c_firstSideFirst;
}

ScanRange StackedJustificationRange(const Eng& eng, int ilab) {
  switch (iprm_rb_lab_spl_jus(eng, ilab)) {
    case StackJustification::BySide:
      return eng.quality().lqlt_rev ? Only(c_justifyCentre) : c_centreThenLeftAndRight;
    case StackJustification::LeftOrRight:
      return {c_justifyLeft, c_justifyRight};
    case StackJustification::Left:
      return Only(c_justifyLeft);
    case StackJustification::Right:
      return Only(c_justifyRight);
    case StackJustification::Centre:
      break;
  }
  return Only(c_justifyCentre);
}

AnchoredRange PointAlignmentPositionRange(const Eng& eng, int ilab) {
  const bool ofPoint = LabelFeatureKind(eng, ilab) == PlacementKind::Point;
  const int index = LabelAlgOrDefault(eng, ilab) - (ofPoint ? c_firstAnchoredPointCode : c_firstAnchoredAreaCode);
  // Codes outside the table take its first or last place. With both shifts allowed, code 9 of a
  // point is the lower right, 46, and gives 44 to 48.
  const int anchor = c_anchorPositions[std::clamp<int>(index, 0, c_anchorPositions.size() - 1)];
  const int spread = ShiftSpread(eng, ilab, anchor);
  return {anchor, anchor - spread, anchor + spread};
}

ScanRange PointPositionScanRange(const Eng& eng, int ilab, ScanUnit unit, PlacementKind geometry) {
  // Fixed zones take precedence over `unit`: the result is then a single zone number.
  if (geometry == PlacementKind::Point && Lab_PointFixedZones(eng, ilab)) return Only(ZoneOfLabelAngle(eng, ilab));
  if (unit == ScanUnit::Zones) return {1, c_numZones, geometry == PlacementKind::Line ? ZoneStepAlongLine(eng) : 1};
  const bool aroundPoint = geometry == PlacementKind::Point || geometry == PlacementKind::AreaAsPoint;
  return aroundPoint ? ScanRange{1, c_numPointPositions} : ScanRange{0, 100};
}

ShiftGrid PointShiftGridSteps(const Eng& eng, int ilab) {
  const double shiftX = rprm_rb_lab_shf_hor_max(eng, ilab);
  const double shiftY = rprm_rb_lab_shf_vrt_max(eng, ilab);
  int nx = shiftX == 0.0 ? 0 : eng.quality().iqlt_gtp_1;
  int ny = shiftY == 0.0 ? 0 : eng.quality().iqlt_gtp_2;
  if (LabelObject(eng, ilab).IsPartMode()) {
    nx = std::min(nx, c_maxPartModeShiftsX);
    ny = std::min(ny, c_maxPartModeShiftsY);
  }
  // Divided after the cap, so fewer shifts still reach the full maximum: 3.0 in 10 steps is 0.3
  // each, and in the 6 of a part-mode label 0.5.
  return {nx, ny, QuotientOrZero(shiftX, nx), QuotientOrZero(shiftY, ny)};
}

}  // namespace pondra
