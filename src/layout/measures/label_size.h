#pragma once

#include "geometry/point.h"
#include "text/measure/box_extents.h"

// The size of a label at a trial position, and the point by which it is anchored. That reference point is the
// position's `cnt`, unless the host has named one line of the text as the reference line. `boxCase` selects the margin.
// Unless said otherwise these routines load the label's work record.

namespace pondra {

class Eng;

/// The size of a label as it is laid at a position.
struct LabelSize {
  double width = 0.0;
  double height = 0.0;
  double top = 0.0;        ///< How far the glyphs reach above the text's height.
  double bottom = 0.0;     ///< Their lowest point, from the baseline: negative for descenders.
  double fullWidth = 0.0;  ///< With the margin on both sides.
  double fullHeight = 0.0;
};

/// Position 0 counts as unsplit. The full size is at least the minimum of the label's box, in its proportions.
LabelSize GetLabelSizeAtPosition(Eng& eng, int ilab, int ipos, OutlineCase boxCase, int variant = c_plainFootprint);

/// The same from the work record and the margin as they are loaded, and without regard to the label's box.
LabelSize GetLabelTextSizeAtPosition(const Eng& eng, int ilab, int ipos);

Point2D GetPositionReferencePoint(Eng& eng, int ilab, int ipos, OutlineCase boxCase);

/// Sets the position's `cnt` so that, at its angle, its reference point is `reference`. Lays nothing out.
void SetPositionFromReferencePoint(Eng& eng, int ilab, int ipos, OutlineCase boxCase, Point2D reference);

/// Turns the position about its reference point to `angle` degrees. A turn of less than 0.01 is not made.
void RotatePositionAboutReference(Eng& eng, int ilab, int ipos, OutlineCase boxCase, double angle);

/// A label's size and the measures of its reference line, which are 0 without one.
struct ReferenceLineMeasures {
  LabelSize size;
  double lineWidth = 0.0;
  double lineTextHeight = 0.0;
  double partHeight = 0.0;  ///< How far the line's glyphs reach above its text height.
};

ReferenceLineMeasures MeasureReferenceLineOffset(Eng& eng, int ilab, int ipos, OutlineCase boxCase);

/// Half the width of the reference line: less `partHeight` on side 1 if the host has measured the text, plus
/// `lineTextHeight` on side 2. 0 for any other side.
double ReferenceCentreOffset(Eng& eng, int ilab, int ipos, OutlineCase boxCase, int side);

}  // namespace pondra
