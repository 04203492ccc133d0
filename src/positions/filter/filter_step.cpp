/*
 * Supplies the filter steps with their choice of positions, their rejection rank and their
 * layouts. `LazyLayout` first tries the stored bounds and falls back on `LayOutForFilter`, so many
 * positions can be judged without building their shape.
 */
#include "positions/filter/filter_step.h"

#include "engine/records/filter_scratch.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_forms.h"
#include "layout/corner_arrays.h"
#include "layout/label_geometry.h"
#include "text/fitting/label_predicates.h"

namespace pondra {

bool IsPositionToFilter(const Eng& eng, FilterMode mode, int ipos) {
  return mode == FilterMode::All || eng.filterScratch().PositionMarkTable[ipos - 1].toFilter;
}

FilterLayoutScope::FilterLayoutScope(Eng& eng, int ilab)
    : m_workTable(eng, ilab, !IsLabelAlignFlag5(eng, ilab)), m_textHold(eng, ilab, IsLaidAlongStreet(eng, ilab)) {}

LazyLayout::LazyLayout(Eng& eng, int ilab, int ipos, OutlineCase mode) : m_eng(eng), m_ilab(ilab), m_ipos(ipos) {
  const BoundsState bounds = GetPositionBoundsState(eng, ilab, ipos);
  if (bounds == BoundsState::Stored) {
    LoadPositionBounds(eng, ilab, ipos);
    return;
  }
  // Without stored bounds the shape is built at once, and a later `Build` does nothing. After
  // stored bounds, `m_built` is still false and the corner arrays are not yet this position's.
  Build(mode);
  if (bounds == BoundsState::NotYetStored) StorePositionBounds(eng, ilab, ipos);
}

void LazyLayout::Build(OutlineCase mode) {
  // The first call decides the outline: a second one with another `mode` changes nothing.
  if (!m_built) LayOutForFilter(m_eng, m_ilab, m_ipos, mode);
  m_built = true;
}

void LayOutForFilter(Eng& eng, int ilab, int ipos, OutlineCase mode) {
  BuildLabelGeometry(eng, ilab, mode, ipos, c_plainFootprint, WorkTableSlotOfPosition(eng, ilab, ipos));
}

int RejectionRank(const Eng& eng, int ilab) {
  return iprm_rb_lab_xdel_ovl(eng, ilab) ? c_nearlyWorstRank : c_worstRank;
}

}  // namespace pondra
