/*
 * Turns a percentage of a line's length into a place for a trial position. Most routines measure
 * the label, lay a point or a chord on the path through the engine's chord cursor, and derive the
 * position from the result. The size often depends on the position's ids, so these must be set
 * before the call. The cursor is shared: a caller that needs the chord or its angle has to read it
 * before another one is laid.
 */
#include "positions/line/percent_placement.h"

#include <utility>

#include "engine/paths/working_paths.h"
#include "engine/records/current_label_state.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "geometry/angle.h"
#include "layout/measures/label_size.h"
#include "layout/measures/line_anchor.h"
#include "layout/path/path_points.h"
#include "text/measure/alignment.h"
#include "text/measure/dimension_tables.h"

namespace pondra {
namespace {

constexpr int c_reversedLineSlot = 2;

Point2D ChordMiddle(const Eng& eng) {
  return Midpoint(eng.chordCursor().g_chordStart.point, eng.chordCursor().g_chordEnd.point);
}

/// Lays a chord of `length` whose start lies half that far before `percent`, and returns its middle.
Point2D CentreChord(Eng& eng, int ilab, int ipos, OutlineCase mode, int percent, double length, LineOverrun overrun) {
  const double halfPercent = PolylinePercentPerUnit(WorkingPath(eng, c_basePathSlot)) * length * 0.5;
  const AlongPath start{percent - halfPercent, GetLineLabelSideOffset(eng, ilab, mode, ipos)};
  PlaceChordOnPath(eng, c_basePathSlot, start, length, OverrunAllowance(eng, ilab, overrun));
  return ChordMiddle(eng);
}

}  // namespace

void PlaceLabelAtPercent(Eng& eng, int ilab, int ipos, OutlineCase mode, const Polyline& path, int percent,
                         LineOverrun overrun) {
  const AlongPath place{static_cast<double>(percent), GetLineLabelSideOffset(eng, ilab, mode, ipos)};
  PointAtPathPercent(eng, path, place, OverrunAllowance(eng, ilab, overrun));
  SetPositionFromReferencePoint(eng, ilab, ipos, mode, eng.chordCursor().g_chordStart.point);
}

void PlaceLabelChordAtPercent(Eng& eng, int ilab, int ipos, OutlineCase mode, int percent) {
  const ReferenceLineMeasures label = MeasureReferenceLineOffset(eng, ilab, ipos, mode);
  // Across the line, the height of the whole label counts, with the part's height replaced by that
  // of the line text: 10, 4 and 3 give 11.
  const double extent = iprm_rb_lab_alg_prp(eng, ilab) ? label.size.fullHeight + label.lineTextHeight - label.partHeight
                                                       : label.size.fullWidth;
  const Point2D middle = CentreChord(eng, ilab, ipos, mode, percent, extent, LineOverrun::Allowed);
  SetPositionFromReferencePoint(eng, ilab, ipos, mode, middle);
}

void PlaceChordBesideLine(Eng& eng, int ilab, int ipos, int percent, LineOverrun overrun) {
  constexpr OutlineCase mode = OutlineCase::CharacterBoxes;
  const double width = GetLabelSizeAtPosition(eng, ilab, ipos, mode).fullWidth;
  SetPositionFromReferencePoint(eng, ilab, ipos, mode, CentreChord(eng, ilab, ipos, mode, percent, width, overrun));
}

void PlaceOffsetChordAtPercent(Eng& eng, int ilab, int ipos, OutlineCase mode, int percent, LineOverrun overrun) {
  TrialPosition& position = PositionAt(eng, ilab, ipos);
  // The margin counts once at each end of the text. The middle of the chord becomes `cnt`
  // directly, without the conversion from a reference point that the other routines make.
  const double length = GetLabelTextWidth(eng, ilab, position.splId) + 2.0 * eng.currentLabel().g_labelBuffer;
  position.cnt = CentreChord(eng, ilab, ipos, mode, percent, length, overrun);
}

void PlaceLineLabelAtPercent(Eng& eng, int ilab, int ipos, OutlineCase mode, int percent) {
  const double offset = GetLineLabelSideOffset(eng, ilab, mode, ipos);
  const double allowance = rprm_rb_lab_ovr_max(eng, ilab);
  const double length = GetLabelDimX2(eng, ilab) + 2.0 * eng.currentLabel().g_labelBoxExtent;
  if (percent <= c_middlePercent) {
    PlaceChordOnPath(eng, c_basePathSlot, {static_cast<double>(percent), offset}, length, allowance);
  } else {
    // The chord is laid on a reversed copy so that it runs towards the middle from this half too,
    // while path 1 keeps its direction. Percent 80 becomes 20 on the copy. Swapping the ends
    // afterwards makes the chord point along the original line again, which `ChordAngle` depends
    // on.
    ReverseWorkingPath(eng, c_basePathSlot, c_reversedLineSlot);
    PlaceChordOnPath(eng, c_reversedLineSlot, {100.0 - percent, offset}, length, allowance);
    std::swap(eng.chordCursor().g_chordStart.point, eng.chordCursor().g_chordEnd.point);
  }
  // Position 0 stands for no stored position, so only the chord is left behind for the caller.
  if (ipos >= 1) SetPositionFromReferencePoint(eng, ilab, ipos, mode, ChordMiddle(eng));
}

double ChordAngle(const Eng& eng) {
  return DirectionAngleDegrees(eng.chordCursor().g_chordStart.point, eng.chordCursor().g_chordEnd.point);
}

}  // namespace pondra
