/*
 * Sets up the symbol's outline in a frame where the label is upright, and turns places found in
 * that frame back onto the map.
 */
#include "positions/point/point_site.h"

#include "engine/store/label_store.h"
#include "geometry/angle.h"
#include "model/features/symbol_outline.h"

namespace pondra {

PointSite::PointSite(Eng& eng, int ilab)
    : m_symbol(BuildPointSymbolOutline(eng, ilab, LabelFeatureIndex(eng, ilab))),
      m_labelDirection(RotateVector({1.0, 0.0}, ToRadians(m_symbol.labelAngle))) {
  // With both angles at 30, the outline is turned by -30 and counts as upright. With the label at
  // 30 and the symbol at 10 it stays as built.
  if (IsTurned() && m_symbol.referenceAngle == labelAngle()) {
    RotateLabelOutline(eng, -labelAngle());
    m_symbol.referenceAngle = 0.0;
  }
  // Has to follow the step above, which may have set the angle to zero and so made this needless.
  if (m_symbol.referenceAngle != 0.0 && m_symbol.shape == PointShape::Rectangle) FindExtremePoints(eng);
}

Point2D PointSite::Turned(Point2D place) const {
  return IsTurned() ? RotatePoint(place, m_symbol.point, m_labelDirection.x, m_labelDirection.y) : place;
}

}  // namespace pondra
