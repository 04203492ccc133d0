#pragma once

#include "geometry/point.h"
#include "model/positions/trial_position.h"
#include "model/results/box_outline.h"
#include "text/measure/characters/character_measures.h"

// Sets a label against a side or a corner of a point symbol, so that its box keeps the offset or, when it has none, the
// glyphs that face the symbol do. The work record of the position must be loaded. Only the position's `cnt` is written.

namespace pondra {

class Eng;

/// A trial position that is to be set beside a symbol, and the form that its text has there.
struct PointCandidate {
  int ilab = 0;
  int ipos = 0;
  TextLines lines = TextLines::One;
  int justification = c_justifyCentre;
  double offset = 0.0;  ///< The gap to keep from the symbol.
};

/// Clockwise, as the positions are numbered. Each corner follows the side of the same value.
enum class SymbolSide { Top, Right, Bottom, Left };
enum class SymbolCorner { UpperRight, LowerRight, LowerLeft, UpperLeft };

/// A vector that points to the upper right, mirrored so that it points to `corner`.
constexpr Point2D TowardsCorner(SymbolCorner corner, Point2D vector) {
  const bool right = corner == SymbolCorner::UpperRight || corner == SymbolCorner::LowerRight;
  const bool upper = corner == SymbolCorner::UpperRight || corner == SymbolCorner::UpperLeft;
  return {right ? vector.x : -vector.x, upper ? vector.y : -vector.y};
}

/// A run of positions along one side of a symbol.
struct SideRun {
  SymbolSide side = SymbolSide::Top;
  Point2D anchor;           ///< The middle of the side.
  int steps = 1;            ///< In so many steps the label slides from one end of the side to the other.
  double length = 0.0;      ///< Of the side; 0 where the symbol ends in a tip.
  double symbolSpan = 0.0;  ///< The symbol's width, which tells the glyphs that lie above or below it.
};

/// `step` counts clockwise from the middle of the side. A box with a tip towards the symbol does not slide.
void PlaceOnSymbolEdge(Eng& eng, const PointCandidate& candidate, BoxShape box, const SideRun& run, int step);

/// The offset is kept from `anchor` in `direction`, a unit vector that is given as for the upper right corner. For
/// labels without a box or with a rectangular one.
void PlaceOnSymbolCorner(Eng& eng, const PointCandidate& candidate, BoxShape box, SymbolCorner corner, Point2D anchor,
                         Point2D direction);

}  // namespace pondra
