#pragma once

#include <cstdint>

#include "engine/store/label_store.h"
#include "model/labels/raw_label.h"

// What a pass notes on the labels while it walks them. Each pass gives the values their meaning.

namespace pondra {

/// The mark of a label that the following stages treat as not processed.
inline constexpr uint8_t c_dropMark = 1;

/// The label's mark, 0 to 3.
inline uint8_t GetLabelMark(const Eng& eng, int ilab) { return eng.labelStore().m_labMark[ilab]; }
inline bool IsLabelMarked(const Eng& eng, int ilab) { return GetLabelMark(eng, ilab) != 0; }
inline void SetLabelMark(Eng& eng, int ilab, uint8_t mark) { eng.labelStore().m_labMark.GrowTo(ilab) = mark; }
inline void SetAllLabelMarks(Eng& eng, uint8_t mark) { eng.labelStore().m_labMark.Assign(LabelCount(eng), mark); }

/// How far the fitting strategies have come with the label, 0 to 3.
inline uint8_t GetLabelStrategyState(const Eng& eng, int ilab) {
  return eng.labelStore().LabelLinkNumber[ilab].passState;
}

inline void SetLabelStrategyState(Eng& eng, int ilab, uint8_t state) {
  eng.labelStore().LabelLinkNumber.GrowTo(ilab).passState = state;
}

/// Whether the moves of the pass in hand take the label. This mark is the lowest bit of the strategy state.
inline bool GetLabelPassMark(const Eng& eng, int ilab) { return (GetLabelStrategyState(eng, ilab) & 1) != 0; }

inline void SetLabelPassMark(Eng& eng, int ilab, bool marked) {
  uint8_t& state = eng.labelStore().LabelLinkNumber.GrowTo(ilab).passState;
  state = static_cast<uint8_t>(marked ? state | 1 : state & ~1);
}

/// Leaves a street label out of the street routines while `m_streetMode` is on. The mark shares its bit with the cached
/// `iprm_rb_lab_del_ftr`, so it may be set only while `m_labelFlagsCached` is off.
inline void SetLabelFlagBit7(Eng& eng, int ilab) { LabelObject(eng, ilab).flags.deleteWithFeature = true; }

}  // namespace pondra
