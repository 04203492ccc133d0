/*
 * Decides whether text that runs in a given direction reads upright, and gives the angle turned by
 * 180 degrees when it does not. The test itself is in IsAngleUpright; the other functions add the
 * class's keepUpright setting or work out the angle from two points. The labels must have
 * placement properties.
 */
#include "text/upright_text.h"

#include "engine/run/run_state.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/label_parameters.h"
#include "engine/store/label_store.h"
#include "geometry/angle.h"
#include "model/style/line_placement_properties.h"
#include "support/numeric.h"

namespace pondra {
namespace {

constexpr double c_verticalScriptReadingAngle = -45.0;

}  // namespace

bool IsAngleUpright(const Eng& eng, int ilab, double angle) {
  const double readingAngle =
      Lab_Properties(eng, ilab)->isCJK ? c_verticalScriptReadingAngle : GetInvertedLabelTolerance(eng);
  const double direction = WrapDouble(angle, c_fullTurnDegrees);
  // At a reading angle of 0, directions up to and including 90 and those above 270 are upright; at
  // -45 the borders are 45 and 225. One border is in and the other out, so 90 stays while 270 is
  // turned to 90.
  return direction <= readingAngle + c_quarterTurnDegrees ||
         direction > readingAngle + (c_halfTurnDegrees + c_quarterTurnDegrees);
}

double MakeAngleUpright(const Eng& eng, int ilab, double angle) {
  const double direction = WrapDouble(angle, c_fullTurnDegrees);
  return IsAngleUpright(eng, ilab, direction) ? direction
                                              : WrapDouble(direction + c_halfTurnDegrees, c_fullTurnDegrees);
}

double MakeLabelAngleUpright(const Eng& eng, int ilab, double angle) {
  return Lab_Properties(eng, ilab)->keepUpright ? MakeAngleUpright(eng, ilab, angle)
                                                : WrapDouble(angle, c_fullTurnDegrees);
}

bool IsSegmentUpright(const Eng& eng, int ilab, Point2D start, Point2D end) {
  return !Lab_Properties(eng, ilab)->keepUpright || IsAngleUpright(eng, ilab, DirectionAngleDegrees(start, end));
}

bool ShouldFlipLineLabel(const Eng& eng, int ilab) {
  const LineLabelPlacementProperties* line = Lab_LineProperties(eng, ilab);
  if (line && line->directionMode == LineDirectionMode::AsDigitised) return false;
  const int iftr = LabelFeatureIndex(eng, ilab);
  // Just the two end points count, not the bends between them, and keepUpright is not asked.
  return !IsAngleUpright(eng, ilab, DirectionAngleDegrees(FeatureFirstPoint(eng, iftr), FeatureLastPoint(eng, iftr)));
}

}  // namespace pondra
