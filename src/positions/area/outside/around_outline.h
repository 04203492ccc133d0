#pragma once

#include "geometry/point.h"

// Labels that stand outside their area, as around a point symbol: the area is one large symbol whose middle is the
// centre cell of its local grid. Positions are numbered round it as round a point, 1 to 96 clockwise from the upper
// left.

namespace pondra {

class AreaPushMemo;
class Eng;

enum class AreaPointMethod {
  OfClass,
  AroundOutline,  ///< All round the area, even when the class fixes a side.
};

/// Appends the trial positions of a label that stands outside its area, as around a point symbol. The label of an area
/// that is placed inside it gets positions all round for the length of the call, as if it stood outside. A point label
/// without a symbol gets none when its alignment code is 1 or above 6, nor while the engine's error code is set, which
/// it clears.
void GenerateAreaPointTrialPositions(Eng& eng, int ilab, AreaPointMethod method, bool& recorded);

/// Appends those all round the outline of area `iftr`, neither recorded nor scored: in each direction the label is
/// pushed out from the outline until it no longer touches the area. A direction in which it leaves the map has none,
/// nor one in which a step of the push is too short to move the label beside the coordinates where it starts.
/// With a memo, pushes made before with the same inputs are not searched again.
void GenerateAreaPointPositionsAtCentre(Eng& eng, int ilab, int iftr, AreaPushMemo* memo = nullptr);

/// Makes `point` the reference point of position `ipos` and brings the label in the corner arrays there: moved as it
/// is, or, for a label that follows the graticule, turned to it there and laid out anew.
void MoveAreaPointLabelTo(Eng& eng, int ilab, int ipos, Point2D point);

}  // namespace pondra
