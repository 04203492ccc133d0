#pragma once

#include <cstdint>

#include "geometry/point.h"
#include "positions/common/label_generation.h"

namespace pondra {

class Eng;
class LineCandidate;

/// For a last attempt: appends horizontal positions at every 5 percent of working path 1, whatever the label's method.
/// Unless `level` is `Untested` each place gets a grid of them, of which those stay that cover the place and satisfy
/// the level. Those score best that are near the middle of the line and of their grid, and cover no end of the line.
/// The label's work record must be loaded.
void RegenerateLineLabelGrid(Eng& eng, int ilab, ReevaluationLevel level, bool& recorded);

/// Lays out a grid position and keeps it when it satisfies `level`: its text must cover `anchor`, the place on the
/// line it stands for, and its bounds must meet or lie inside the map as the level asks (anything goes when
/// `Untested`). A kept position scores `score`, and 100 more when its characters cover an end of the line.
void KeepGridCandidate(Eng& eng, int ilab, LineCandidate& candidate, Point2D anchor, ReevaluationLevel level,
                       int32_t score);

}  // namespace pondra
