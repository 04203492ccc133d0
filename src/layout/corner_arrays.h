#pragma once

#include "engine/records/corner_state.h"
#include "geometry/point.h"
#include "geometry/quad.h"

// Work on the engine's corner arrays, and the bounds that a trial position keeps of them. Angles are in degrees,
// counter-clockwise.

namespace pondra {

class Eng;

/// Whether a position's stored bounds can stand in for its geometry.
enum class BoundsState {
  NeverStored = 0,  ///< Street labels, and labels that may get very many lines: always build the geometry.
  NotYetStored = 1,
  Stored = 2,
};

BoundsState GetPositionBoundsState(const Eng& eng, int ilab, int ipos);

/// Makes the search box the extent of the corners; all 0 when there are none.
void SetSearchBoxFromCorners(Eng& eng);

/// Makes the search box the extent that the corners would have when turned back by `angle` about `m_rotationPivot`. The
/// corners stay as they are, and for an angle of 0 the search box too.
void SetSearchBoxOfRotatedCorners(Eng& eng, double angle);

/// Stores the search box as the position's bounds and, except for a street label, widens `TrlPsnsBnds` to hold it.
void StorePositionBounds(Eng& eng, int ilab, int ipos);

/// Both of these in turn. A layout that failed before its first cell has no bounds to store.
void StorePositionBoundsFromCorners(Eng& eng, int ilab, int ipos);

/// Whether every corner has finite coordinates. The search box cannot tell: the extent passes over a corner that is not
/// a number.
bool CornersAreFinite(const CornerArrays& corners);

/// Makes the position's stored bounds the search box.
void LoadPositionBounds(Eng& eng, int ilab, int ipos);

/// Turns all corners. The search box stays as it is.
void RotateCorners(Eng& eng, double angle, Point2D centre);

/// The same about the position's `cnt`, and about `m_rotationPivot`.
void RotateCornersAboutReference(Eng& eng, int ilab, int ipos, double angle);
void RotateCornersAboutPivot(Eng& eng, double angle);

/// Turns corners that lie at `presentAngle` about the position's `cnt` until they lie at the position's angle.
void RotatePositionCorners(Eng& eng, int ilab, int ipos, double presentAngle);

/// The smallest rectangle round the corners whose base has the mean direction of the cells' baselines. All 0 for fewer
/// than four corners.
Quad OrientedBoxOfOutline(const Eng& eng);

}  // namespace pondra
