#pragma once

#include <cstdint>

#include "engine/store/label_store.h"

// The trial position that each label occupies, and how many of its positions are valid.

namespace pondra {

/// 0 for none.
inline int ChosenPosition(const Eng& eng, int ilab) { return eng.labelStore().m_labChosenPsn[ilab]; }

/// Stores the choice and nothing else.
inline void SetChosenPosition(Eng& eng, int ilab, int ipos) { eng.labelStore().m_labChosenPsn[ilab] = ipos; }

/// Moves a label: when `ipos` is not its chosen position yet, also counts the change and forgets the label raster's
/// record of the last erase.
void ChangeChosenPosition(Eng& eng, int ilab, int ipos);

/// Has the records `current` and `ipos` change places, chooses `ipos`, and returns where the record that was at
/// `current` stands now. The positions of a label whose box lies within its offset keep their order: then nothing
/// happens and the result is `current`.
[[nodiscard]] int SwapToChosenPosition(Eng& eng, int ilab, int ipos, int current);

/// Leaves every processed label without a chosen position.
void ResetAllChosenPositions(Eng& eng);

/// The label's positions of rank 3 or better, as they were last counted; -1 when they are not counted.
inline int32_t TopRankPositionCount(const Eng& eng, int ilab) { return eng.labelStore().m_labTopRankCount[ilab]; }

inline void SetTopRankPositionCount(Eng& eng, int ilab, int32_t count) {
  eng.labelStore().m_labTopRankCount[ilab] = count;
}

/// Counts them afresh.
void CountLowRankPositions(Eng& eng, int ilab);

/// No chosen position, and no valid one counted.
void ResetLabelPlacementState(Eng& eng, int ilab);

/// The positions of all processed labels.
int32_t CountAllTrialPositions(const Eng& eng);

}  // namespace pondra
