#pragma once

#include <cstdint>

#include "geometry/point.h"

// How far a point lies from a label at a trial position; negative when the label covers it. The label's shape is read
// from the corner arrays.

namespace pondra {

class Eng;

/// The answer when there was nothing to measure.
inline constexpr double c_unmeasuredDistance = 2147483647.0;

/// The distance to the nearest cell of the label, or to its box. The label must be laid out at `ipos`. The search ends
/// at the first distance below `m_distCutoff`. A point in a cell gets minus its depth there when that cut-off is
/// negative, and otherwise just -1.
double LabelPartsDistanceToPoint(Eng& eng, int ilab, int ipos, Point2D point);

enum class EndDistanceMode : int8_t {
  Exact = 0,
  Covering = 1,  ///< Only whether an end is covered matters: one outside the search box is not measured.
};

/// Whether the corner arrays hold the position's shape already.
enum class PositionShape : bool { LaidOut, ToBeLaidOut };

/// The distance from the nearer end of line `iftr`, or the depth of its first vertex when that is covered. Overwrites
/// `m_distCutoff`.
double LabelDistanceToFeatureEnds(Eng& eng, int ilab, int ipos, EndDistanceMode mode, int iftr, PositionShape shape);

}  // namespace pondra
