/*
 * Lays out a trial position of an area label with the expanded footprint, using the work table
 * slot that belongs to the position.
 */
#include "positions/area/area_candidate.h"

#include "engine/store/position_forms.h"
#include "layout/corner_arrays.h"
#include "layout/label_geometry.h"
#include "layout/shape_cache.h"

namespace pondra {

void AreaCandidate::LayOut() {
  const int slot = WorkTableSlotOfPosition(m_eng, m_ilab, m_ipos);
  BuildLabelGeometry(m_eng, m_ilab, OutlineCase::Placing, m_ipos, c_expandedFootprint, slot);
}

bool AreaCandidate::HasKeptShape() const {
  const int slot = WorkTableSlotOfPosition(m_eng, m_ilab, m_ipos);
  // Footprint and slot must be those that `LayOut` uses, or the answer would be about another
  // shape.
  return FindCachedShape(m_eng, m_ilab, m_ipos, c_expandedFootprint, slot) != nullptr;
}

void AreaCandidate::StoreBounds() {
  if (GetPositionBoundsState(m_eng, m_ilab, m_ipos) != BoundsState::NeverStored)
    StorePositionBounds(m_eng, m_ilab, m_ipos);
}

}  // namespace pondra
