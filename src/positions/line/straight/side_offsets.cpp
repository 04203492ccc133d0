/*
 * Works out how far straight text must stand from its line and moves the position there. The moves
 * add to the `cnt` that the position already has, so it must have been put on its line first, and
 * calling one twice moves it twice. The functions for a segment take their direction from the
 * segment of `g_chordStart`, the one for a chord from the chord's angle. Both ways of moving
 * across the line let `GoesLeft` settle the side.
 */
#include "positions/line/straight/side_offsets.h"

#include <cmath>

#include "engine/paths/chord_cursor.h"
#include "engine/records/current_label_state.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/label_parameters.h"
#include "geometry/angle.h"
#include "layout/measures/label_size.h"
#include "layout/measures/line_anchor.h"
#include "model/features/feature.h"
#include "model/style/line_placement_properties.h"
#include "positions/line/percent_placement.h"
#include "positions/line/straight/straight_sweep.h"
#include "positions/path/chord_deviation.h"
#include "support/percent.h"
#include "text/measure/dimension_tables.h"

namespace pondra {
namespace {

Point2D CurrentSegmentDirection(const Eng& eng, int ilab) {
  const Segment segment = CurrentLineSegment(eng, ilab);
  return UnitDirection(segment.start, segment.end);
}

/// Whether a label that is tried on `side` goes to the left of a stretch of its line.
bool GoesLeft(const Eng& eng, int ilab, int side, bool runsLeftwards) {
  const LineLabelPlacementProperties* const properties = Lab_LineProperties(eng, ilab);
  const bool goesByMap =
      properties && (properties->lineCode == LabelSide::Above || properties->lineCode == LabelSide::Below);
  // The two conditions cancel out: a label tried on the left of a class that asks for above goes
  // to the right of a leftward stretch, which is the upper side on the map.
  return (side == c_leftOfLine) != (goesByMap && runsLeftwards);
}

}  // namespace

Segment CurrentLineSegment(const Eng& eng, int ilab) {
  return FeatureSegment(eng, LabelFeatureIndex(eng, ilab), eng.chordCursor().g_chordStart.segment);
}

double GapFromLine(const Eng& eng, int ilab) {
  const RawLabel& label = LabelObject(eng, ilab);
  const bool fromEdge = label.properties()->offset.mode == OffsetMode::FromSymbolEdge;
  return eng.currentLabel().block.minOffset + (fromEdge ? label.GetFeature()->GetSymbolRadius() : 0.0);
}

double HalfHeightTowardsLine(Eng& eng, int ilab, int ipos, OutlineCase mode, int side) {
  if (side == c_onLine) return 0.0;
  const ReferenceLineMeasures label = MeasureReferenceLineOffset(eng, ilab, ipos, mode);
  const double half = label.size.fullHeight * 0.5;
  // With a full height of 10 and a `lineTextHeight` of 2, the right side needs 7. On the left,
  // formatted text with a `partHeight` of 3 needs 2, and other text 5.
  if (side != c_leftOfLine) return half + label.lineTextHeight;
  return Lab_IsFormatted(eng, ilab) ? half - label.partHeight : half;
}

double HalfExtentAlongSegment(Eng& eng, int ilab, int ipos, OutlineCase mode) {
  const LabelSize size = GetLabelSizeAtPosition(eng, ilab, ipos, mode);
  const Point2D direction = CurrentSegmentDirection(eng, ilab);
  // For a direction of (0.6, 0.8), a box of 10 by 5 gives 0.5 * (6 + 4) = 5.
  return 0.5 * (std::abs(direction.x) * size.fullWidth + std::abs(direction.y) * size.fullHeight);
}

void ShiftReferenceAlongSegment(Eng& eng, int ilab, int ipos, OutlineCase mode) {
  const int sign = LinePositionShiftSign(eng, ilab);
  // A sign of 0 leaves the position where it is.
  if (sign == 0) return;
  const double distance = sign * HalfExtentAlongSegment(eng, ilab, ipos, mode);
  PositionAt(eng, ilab, ipos).cnt += distance * CurrentSegmentDirection(eng, ilab);
}

void OffsetReferenceBesideSegment(Eng& eng, int ilab, int ipos, OutlineCase mode, double gap, int side, double angle) {
  const LabelSize size = GetLabelSizeAtPosition(eng, ilab, ipos, mode);
  const double radians = ToRadians(angle);
  // The box's extent across the segment: its height at 0 degrees, its width at 90. A box of 10 by
  // 4 at 90 degrees with a gap of 1 is moved by 1 + 5 = 6.
  const double extent = std::abs(std::sin(radians)) * size.fullWidth + std::abs(std::cos(radians)) * size.fullHeight;

  const Point2D direction = CurrentSegmentDirection(eng, ilab);
  const Point2D normal = GoesLeft(eng, ilab, side, direction.x < 0.0) ? LeftNormal(direction) : RightNormal(direction);
  PositionAt(eng, ilab, ipos).cnt += (gap + 0.5 * extent) * normal;
}

void OffsetReferenceBesideChord(Eng& eng, int ilab, int ipos, double distance, int side) {
  const double angle = ChordAngle(eng);
  // A chord at exactly 90 or 270 degrees does not count as running leftwards, just as a segment
  // whose `direction.x` is 0 does not.
  const bool runsLeftwards = angle > c_quarterTurnDegrees && angle < c_fullTurnDegrees - c_quarterTurnDegrees;
  const bool goesLeft = GoesLeft(eng, ilab, side, runsLeftwards);

  // The bulge is measured on the side the label really goes to, after any change of sides, and not
  // on the `side` that was asked for.
  const Bulge bulge = MeasureChordDeviation(eng, ilab, goesLeft ? c_leftOfLine : c_rightOfLine).labelSide;
  const double halfHeight = 0.5 * GetLabelDimY1(eng, ilab) + eng.currentLabel().g_labelBuffer;
  const double shift = FromPercent(halfHeight * bulge.ofHeight) + distance;
  // The shift is made in the chord's frame, where positive y is its left, and then turned onto the
  // map.
  PositionAt(eng, ilab, ipos).cnt += RotateVector({0.0, goesLeft ? shift : -shift}, ToRadians(angle));
}

}  // namespace pondra
