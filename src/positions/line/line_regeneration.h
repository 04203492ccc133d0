#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "geometry/path/polyline.h"
#include "geometry/point.h"
#include "positions/common/label_generation.h"

namespace pondra {

class Eng;
class LineCandidate;

// All positions of a regeneration grid have the same place in the scheme of ids.
constexpr double c_gridPsnId = 9.0;
constexpr int c_gridZoneId = 3;

/// A column or a row of the grid of positions about a place on the line.
struct GridLine {
  int steps = 0;       ///< From the centre; negative to the left or below.
  double share = 0.0;  ///< The same in sizes of the label, -1 to 1.
};

/// The centre first, then one step below and one above, and so on. `count` is odd, as every quality level sets it.
std::vector<GridLine> GridLinesFromCentre(int count);

/// What a position of the grid adds to the score of its place: only a move in both directions counts.
int32_t ScoreInGrid(const GridLine& column, const GridLine& row);

/// Visits the places at every 5 percent of `line`, from its start, each with its score: by bands of 10 percent on
/// either side of the line's middle. The place is the chord cursor's start.
void ForEachGridPlace(Eng& eng, const Polyline& line, const std::function<void(Point2D place, int32_t score)>& visit);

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
