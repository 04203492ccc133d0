#pragma once

#include "geometry/segment.h"
#include "text/measure/box_extents.h"

// Moves a straight position off the place on its line at which it was put. A `side` other than `c_leftOfLine` counts
// as the right, and angles are in degrees.

namespace pondra {

class Eng;

/// The segment of the label's feature that holds `g_chordStart`.
Segment CurrentLineSegment(const Eng& eng, int ilab);

/// The gap that the current label, `ilab`, keeps from the middle of its line.
double GapFromLine(const Eng& eng, int ilab);

/// How far from its line's chord the reference point of text along that chord must be for the text to rest on it. 0 for
/// `c_onLine`.
double HalfHeightTowardsLine(Eng& eng, int ilab, int ipos, OutlineCase mode, int side);

/// Half of what the label's box, unturned, takes up of the current segment's direction.
double HalfExtentAlongSegment(Eng& eng, int ilab, int ipos, OutlineCase mode);

/// Moves the position by that much along the segment, if the label has one of its ends on its anchor.
void ShiftReferenceAlongSegment(Eng& eng, int ilab, int ipos, OutlineCase mode);

/// Moves the position across the current segment, which its text meets at `angle`, until its box is `gap` away. For a
/// class that asks for above or below, the sides change places where the segment runs leftwards.
void OffsetReferenceBesideSegment(Eng& eng, int ilab, int ipos, OutlineCase mode, double gap, int side, double angle);

/// Moves the position across the engine's chord by `distance`, and further where the line bulges to that side. The
/// sides change places in the same way.
void OffsetReferenceBesideChord(Eng& eng, int ilab, int ipos, double distance, int side);

}  // namespace pondra
