#pragma once

#include <optional>
#include <vector>

#include "geometry/path/farthest_vertex.h"
#include "geometry/path/polyline.h"
#include "support/plain_mode.h"

// Reshaping a polyline in place. One that has too few points for an operation is left as it is.

namespace pondra {

/// Cuts the given lengths off the two ends. A negative length counts as 0; cuts that would leave nothing are scaled
/// down to leave 1 % of the line. A cut within 0.01 of the next vertex to be kept moves to that vertex.
void TrimPolylineEnds(Polyline& line, double startCut, double endCut);

/// Douglas-Peucker simplification: no dropped point is farther than `tolerance` from the result. The ends are kept.
/// A negative tolerance counts as 0. With `Shortcuts::Take` a long line's search for the farthest vertex of a span
/// passes over the runs of vertices that cannot beat it, and keeps the same vertices; with `Bypass` it scans them all.
void SimplifyPolyline(Polyline& line, double tolerance, Shortcuts shortcuts);

/// Simplifies one line again and again at tolerances that shrink from one call to the next, as a contour is made as
/// coarse as it can be while it keeps nearly all of its length. Each call gives what `SimplifyPolyline` makes of the
/// whole line at that tolerance. A span that a larger tolerance split is split at the same vertex by a smaller one,
/// since its farthest vertex does not depend on the tolerance; so with `Shortcuts::Take` only the spans between the
/// vertices kept the last time are searched again. With `Bypass`, and for a tolerance larger than the last, the whole
/// line is simplified afresh.
class ShrinkingSimplification {
 public:
  ShrinkingSimplification(const Polyline& line, Shortcuts shortcuts);
  ShrinkingSimplification(const ShrinkingSimplification&) = delete;
  ShrinkingSimplification& operator=(const ShrinkingSimplification&) = delete;

  /// The line simplified at `tolerance`; a negative tolerance counts as 0.
  Polyline At(double tolerance);

 private:
  Polyline m_line;
  Shortcuts m_shortcuts;
  FarthestVertexSearch m_search;  ///< Over the points of `m_line`, a copy that keeps them while the caller's changes.
  std::vector<int> m_kept;        ///< The vertices kept at `m_tolerance`, in order.
  std::optional<double> m_tolerance;
};

/// Drops each inner point whose triangle with the last point kept and the next point has a doubled area below 0.01.
void RemoveCollinearPoints(Polyline& line);

/// One pass of smoothing: the ends stay and the inner points give way to the midpoints of all segments.
void CutPolylineCorners(Polyline& line);

/// Makes the ring begin at its vertex of smallest x, and among those of smallest y. A closed ring stays closed.
void StartRingAtMinimumVertex(Polyline& ring);

}  // namespace pondra
