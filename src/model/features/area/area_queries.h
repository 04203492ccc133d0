#pragma once

#include "geometry/envelope.h"
#include "geometry/point.h"

// What lies in an area. The tests are fastest for the area in the current prepared slot.

namespace pondra {

class Eng;

/// Whether `point` lies in area `iftr` and in none of its holes. The prepared area includes all its edges; for any
/// other, the outer edge falls either way and the edge of a hole is outside.
bool IsPointInAreaFeature(const Eng& eng, int iftr, Point2D point);

/// The same, but the outer edge is always inside and the edge of a hole always outside.
bool IsPointInAreaFeatureOnBoundary(const Eng& eng, Point2D point, int iftr);

/// True only when every point of the box is in the area as `IsPointInAreaFeatureOnBoundary` tells, and the prepared
/// area's grid tells it at once; false tells nothing.
bool IsBoxSurelyInAreaFeature(const Eng& eng, const Envelope& box, int iftr);

/// `IsPointInAreaFeature` for a point that may well lie far away: the envelope is tried first.
bool IsInEnvelopeAndArea(const Eng& eng, int iftr, Point2D point);

/// Whether every vertex of feature `iftr` lies in area `iftrArea`.
bool IsFeatureInsideAreaFeature(const Eng& eng, int iftr, int iftrArea);

/// Walks from `start` towards `end` in `numSteps` equal steps, `end` excluded, and tells whether a step lies in area
/// `iftr`, also by the local area grid, and at least `minDistance` from `reference`. False when an end lies outside the
/// current raster window.
bool SampleSegmentInAreaGrid(const Eng& eng, Point2D start, Point2D end, int iftr, Point2D reference, int numSteps,
                             double minDistance);

}  // namespace pondra
