#pragma once

#include "engine/paths/chord_cursor.h"
#include "geometry/point.h"
#include "geometry/segment.h"

// Moves `eng.chordCursor()` along a path. Beyond its ends a path is continued straight on. The routines return the
// excess: how far the place lies before the start (negative) or behind the end. While `g_recordGeometryFailure` is on,
// an excess beyond the allowed overrun sets `g_geometryFailed`; a path of fewer than two points always does.

namespace pondra {

class Eng;
class Polyline;

/// A place on a path, as a percentage of its length and a further distance.
struct AlongPath {
  double percent = 0.0;
  double added = 0.0;
};

/// Clears `g_geometryFailed` and puts `g_chordStart` at `place`. Within a thousandth of the length beyond an end, that
/// end is taken and there is no excess. The search goes on from the last one if it can, so walking forwards is cheap.
double PointAtPathPercent(Eng& eng, const Polyline& path, AlongPath place, double overrun = 0.0);

/// Puts `g_chordEnd` at the first point of a working path that lies `chord` away, as the crow flies, from
/// `g_chordStart`, which must be at `start`. A negative chord looks backwards; one of 0 counts as an overrun.
double NextPointAtChordDistance(Eng& eng, int slot, AlongPath start, double chord, double overrun = 0.0);

/// Both of these in turn, with a fresh search.
void PlaceChordOnPath(Eng& eng, int slot, AlongPath start, double chord, double overrun = 0.0);

/// Where a circle meets a segment. When it meets only the segment's line, the nearer of those
/// two points; when it misses that too, the segment's end.
Point2D IntersectCircleSegment(Point2D centre, double radius, const Segment& segment);

/// The way from `g_chordStart` to `g_chordEnd`; straight up when they coincide.
DirectionAndLength ChordUnitVector(const Eng& eng);
inline double MeasureFitChord(const Eng& eng) { return ChordUnitVector(eng).length; }

/// Which way text runs on a chord: from its start to its end, or back.
enum class ChordDirection { Forward = 1, Backward = 2 };

/// The way in which the label reads upright on the chord.
ChordDirection GetChordReadingDirection(const Eng& eng, int ilab);

}  // namespace pondra
