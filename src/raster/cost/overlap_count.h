#pragma once

#include "engine/eng.h"
#include "raster/cost/score_state.h"
#include "support/percent.h"

// Measures how much of a footprint other labels cover.

namespace pondra {

/// From now on a scoring in `ScoreMode::Full` sums nothing and leaves the last sums alone. It counts the footprint's
/// free and covered cells inside the window instead, from 0 and without its leader.
inline void StartOverlapCount(Eng& eng) {
  ScoreState& state = eng.scoreState();
  state.countingCells = true;
  state.m_numFreeCells = state.m_numCoveredCells = 0;
}

inline void StopOverlapCount(Eng& eng) { eng.scoreState().countingCells = false; }
inline bool IsOverlapCounting(const Eng& eng) { return eng.scoreState().countingCells; }

/// The covered cells in percent of all that were counted; 0 when none were.
inline double OverlapCountPercent(const Eng& eng) {
  const ScoreState& state = eng.scoreState();
  const double covered = state.m_numCoveredCells;
  return QuotientOrZero(covered, covered + state.m_numFreeCells) * 100.0;
}

}  // namespace pondra
