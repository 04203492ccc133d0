#pragma once

#include "positions/line/line_frame.h"
#include "text/measure/box_extents.h"

// Puts a trial position at a whole percentage of its line's length, moved along the line for a label that has one of
// its ends on its anchor. These routines leave the place in `g_chordStart`, and the other end of a chord in
// `g_chordEnd`. Under a `LayoutCheckGuard`, a place too far beyond the line's ends sets `g_geometryFailed`.

namespace pondra {

class Eng;
class Polyline;

/// Its reference point on `path`.
void PlaceLabelAtPercent(Eng& eng, int ilab, int ipos, OutlineCase mode, const Polyline& path, int percent,
                         LineOverrun overrun);

/// Its reference point in the middle of a chord as long as the label is wide, or high when it stands across the line.
/// The chord may always overrun the line as far as the label's class allows.
void PlaceLabelChordAtPercent(Eng& eng, int ilab, int ipos, OutlineCase mode, int percent);

/// The same for a label that is then moved beside its line, whose chord is always as long as it is wide.
void PlaceChordBesideLine(Eng& eng, int ilab, int ipos, int percent, LineOverrun overrun);

/// Its `cnt` in the middle of a chord as long as the text of its `splId` with the margin that is loaded.
void PlaceOffsetChordAtPercent(Eng& eng, int ilab, int ipos, OutlineCase mode, int percent, LineOverrun overrun);

/// A chord of the split text and its box that reaches from `percent` towards the middle of the line. Position 0 lays
/// the chord alone. In the second half of the line, the chord's segments and distances count from the line's end.
void PlaceLineLabelAtPercent(Eng& eng, int ilab, int ipos, OutlineCase mode, int percent);

/// From `g_chordStart` to `g_chordEnd`, in degrees in [0, 360); 0 when they coincide.
double ChordAngle(const Eng& eng);

}  // namespace pondra
