/*
 * Ties a label's newest trial position to a scope: the constructor appends it, and the destructor
 * pops it again unless `Keep` was called.
 */
#include "positions/common/scoped_candidate.h"

#include "text/fitting/fit_scale.h"

namespace pondra {

// The position is appended before the count is read, so `m_ipos` is its number, counted from 1.
ScopedCandidate::ScopedCandidate(Eng& eng, int ilab, const PositionIds& ids)
    : m_eng(eng),
      m_label(LabelObject(eng, ilab)),
      m_position(AppendLabelTrialPosition(m_label)),
      m_ilab(ilab),
      m_ipos(m_label.PositionCount()) {
  TrlPsn_SetIds(eng, ilab, m_ipos, ids);
  StorePositionReduction(eng, ilab, m_ipos);
}

ScopedCandidate::~ScopedCandidate() {
  if (!m_isKept) m_label.PopTrialPosition();
}

}  // namespace pondra
