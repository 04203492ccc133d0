#pragma once

#include "text/measure/box_extents.h"

// Lay a label's characters along a working path, one cell each, into the empty corner arrays. The label's work record
// is loaded and its block scaled. A text that comes out upside down is laid again the other way, if its class minds.
// One that does not fit sets `g_geometryFailed`, and leaves only the cells before the failure.

namespace pondra {

class Eng;

/// On slot 1, with the label's own spacing, or with that stretched to fill the path.
void LayCharsAlongLinePath(Eng& eng, OutlineCase mode, int ilab, int ipos);
void LayCharsAlongLinePathStretched(Eng& eng, int ilab, int ipos);

/// On the curve through the label's area. With `testAreaContainment` it stops at the first cell outside the area, and
/// sets `leavesArea`.
void LayAreaLabelCharsAlongPath(Eng& eng, int ilab, int iftr, int ipos);

/// On a curve that is fitted beside a line or the edge of an area.
void LayOffsetCurveLabelChars(Eng& eng, OutlineCase mode, int ilab, int iftr, int ipos);

}  // namespace pondra
