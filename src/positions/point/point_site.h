#pragma once

#include "model/features/point_symbol_outline.h"

namespace pondra {

/// The symbol around which a label's positions are made. A symbol that is turned as its label is counts as upright:
/// the positions are made in its frame and then turned.
class PointSite {
 public:
  /// Builds the symbol's outline in the engine's `LabelOutline`, as `PointPositionAtIndex` needs it.
  PointSite(Eng& eng, int ilab);

  const SymbolPose& symbol() const { return m_symbol; }

  /// The label's own angle in degrees where it turns with its symbol, else 0; and the same as a unit vector.
  double labelAngle() const { return m_symbol.labelAngle; }
  Point2D labelDirection() const { return m_labelDirection; }
  bool IsTurned() const { return labelAngle() != 0.0; }

  /// A place in the symbol's frame, turned about the point by the label's angle.
  Point2D Turned(Point2D place) const;

 private:
  SymbolPose m_symbol;
  Point2D m_labelDirection;
};

}  // namespace pondra
