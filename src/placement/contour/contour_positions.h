#pragma once

#include "engine/store/number_range.h"
#include "geometry/point.h"

// A contour label stands on a chord of its contour that is as long as its text. The `psnId` of a position is the whole
// percentage of the contour at its middle, and its `geomScore` says how far the contour strays from the chord, in
// percent of half the text's height.

namespace pondra {

class ContourLayoutMemo;
class Eng;

/// Replace the label's positions, applying its fitting strategies while there are none, and return their number.
///
/// This one makes a position at each of the percentages, from the middle outwards, and scores strictly.
int RegenerateContourLabelPositions(Eng& eng, int ilab, NumberRange percents);

/// This one makes `count` of them, at least 5, within one percent of where the contour comes nearest to `target`, and
/// overlooks small bends. What it lays that does not depend on `target` it keeps in the memo, and takes from there;
/// the memo tells which laying the positions are.
int RegenerateContourLabelPositions(Eng& eng, int ilab, Point2D target, int count, ContourLayoutMemo& memo);

/// Ranks the positions by the border, the barriers and the point symbols, and returns the new `TopRankPositionCount`.
int FilterContourLabelPositions(Eng& eng, int ilab);

}  // namespace pondra
