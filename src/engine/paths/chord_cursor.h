#pragma once

#include <cstdint>

#include "geometry/point.h"

namespace pondra {

/// A place on a working path.
struct PathPlace {
  Point2D point;
  int32_t segment = 0;    ///< Segment s runs from vertex s to vertex s + 1, from 1.
  double distance = 0.0;  ///< Along the path; may lie beyond either end.
};

/// The chord that a walk along a working path has reached.
struct ChordCursor {
  PathPlace g_chordStart;
  PathPlace g_chordEnd;
  int32_t searchHint = 0;  ///< The segment, from 0, at which the next search starts.
};

}  // namespace pondra
