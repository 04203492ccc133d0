#pragma once

#include "support/plain_mode.h"

// Reshaping a polyline in place. One that has too few points for an operation is left as it is.

namespace pondra {

class Polyline;

/// Cuts the given lengths off the two ends. A negative length counts as 0; cuts that would leave nothing are scaled
/// down to leave 1 % of the line. A cut within 0.01 of the next vertex to be kept moves to that vertex.
void TrimPolylineEnds(Polyline& line, double startCut, double endCut);

/// Douglas-Peucker simplification: no dropped point is farther than `tolerance` from the result. The ends are kept.
/// A negative tolerance counts as 0. With `Shortcuts::Take` a long line's search for the farthest vertex of a span
/// passes over the runs of vertices that cannot beat it, and keeps the same vertices; with `Bypass` it scans them all.
void SimplifyPolyline(Polyline& line, double tolerance, Shortcuts shortcuts);

/// Drops each inner point whose triangle with the last point kept and the next point has a doubled area below 0.01.
void RemoveCollinearPoints(Polyline& line);

/// One pass of smoothing: the ends stay and the inner points give way to the midpoints of all segments.
void CutPolylineCorners(Polyline& line);

/// Makes the ring begin at its vertex of smallest x, and among those of smallest y. A closed ring stays closed.
void StartRingAtMinimumVertex(Polyline& ring);

}  // namespace pondra
