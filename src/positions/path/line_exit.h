#pragma once

#include <optional>

#include "engine/store/features/feature_queries.h"
#include "geometry/envelope.h"
#include "geometry/point.h"
#include "text/measure/box_extents.h"

// Where a line leaves the box of a horizontal label that stands on it.

namespace pondra {

class Eng;

/// Opposite sides differ by 2.
enum class ExitSide { Bottom = 1, Right = 2, Top = 3, Left = 4 };

struct LineExit {
  ExitSide side;
  Point2D point;
};

/// Walks line `iftr` from its `segment` towards one end, and finds where it leaves `box`, starting from the box's
/// centre. Nothing when it stays inside. The walk forwards never looks at the line's last vertex.
std::optional<LineExit> FindLineExitFromBox(const Eng& eng, int iftr, int segment, FeatureEnd towards,
                                            const Envelope& box);

/// The same for the label's box at a position, centred on its reference point, from the segment of `g_chordStart`.
std::optional<LineExit> FindLineExitFromLabelBox(Eng& eng, int ilab, int ipos, OutlineCase boxCase, int iftr,
                                                 FeatureEnd towards);

}  // namespace pondra
