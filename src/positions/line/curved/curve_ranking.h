#pragma once

#include <cstdint>

// Orders curved positions beside a line or a boundary by how well a smooth curve stands in for the line under them.

namespace pondra {

class Eng;

/// Sets the `offCrvGeomScore` of a position that has just been laid out, and returns it. A river's label is judged by
/// the run of its characters, which also becomes its `geomScore`; any other by `ScoreCurveFitMeasures`.
int32_t ScoreCurvedLinePosition(Eng& eng, int ilab, int ipos);

/// The same from the last curve fit and `g_maxCharTurn`: 0 on a straight stretch, up to 10110 on a usable one, and
/// 65531 or 65535 where the line bulges too far from the text's chord.
int32_t ScoreCurveFitMeasures(Eng& eng, int ilab, int ipos);

/// Sorts the label's positions by `offCrvGeomScore`, which renumbers them, and gives each a `geomScore` from 0 to 255
/// by its place. A single position keeps its score.
void RankPositionsBySortedScore(Eng& eng, int ilab);

}  // namespace pondra
