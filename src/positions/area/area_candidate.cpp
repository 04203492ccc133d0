#include "positions/area/area_candidate.h"

#include "engine/store/position_forms.h"
#include "positions/common/layout/corner_arrays.h"
#include "positions/common/layout/label_geometry.h"

namespace pondra {

AreaCandidate::AreaCandidate(Eng& eng, int ilab, const PositionIds& ids)
    : m_eng(eng),
      m_label(LabelObject(eng, ilab)),
      m_position(AppendLabelTrialPosition(m_label)),
      m_ilab(ilab),
      m_ipos(m_label.PositionCount()) {
  TrlPsn_SetIds(eng, ilab, m_ipos, ids);
  StorePositionReduction(eng, ilab, m_ipos);
}

AreaCandidate::~AreaCandidate() {
  if (!m_isKept) m_label.PopTrialPosition();
}

void AreaCandidate::LayOut() {
  const int slot = WorkTableSlotOfPosition(m_eng, m_ilab, m_ipos);
  BuildLabelGeometry(m_eng, m_ilab, OutlineCase::Placing, m_ipos, c_expandedFootprint, slot);
}

void AreaCandidate::StoreBounds() {
  if (GetPositionBoundsState(m_eng, m_ilab, m_ipos) != BoundsState::NeverStored)
    StorePositionBounds(m_eng, m_ilab, m_ipos);
}

}  // namespace pondra
