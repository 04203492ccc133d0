#pragma once

#include <cstdint>

#include "engine/store/label_store.h"

// The trial position that each label occupies, and how many of its positions are valid.

namespace pondra {

/// 0 for none.
inline int ChosenPosition(const Eng& eng, int ilab) { return eng.labelStore().m_labChosenPsn[ilab]; }

/// Stores the choice and nothing else. Moving a label to another position, `ChangeChosenPosition`, also forgets the
/// label raster's recorded erase, and stands beside it; `SwapToChosenPosition` stands with the choice of a position.
inline void SetChosenPosition(Eng& eng, int ilab, int ipos) { eng.labelStore().m_labChosenPsn[ilab] = ipos; }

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
