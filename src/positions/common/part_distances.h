#pragma once

#include "model/positions/trial_position.h"

// The distances of a street position's words along the line; `TrialPositionTextLayout` says what the four are. Words
// count from 1, and one that was never set reads as 0. Every write marks the position `shiftOvlChrsRqd`.

namespace pondra {

inline double GetPartDist1(const TrialPosition& position, int word) { return position.layout->dist1.Get(word); }
inline double GetPartDist2(const TrialPosition& position, int word) { return position.layout->dist2.Get(word); }
inline double GetPartDist3(const TrialPosition& position, int word) { return position.layout->dist3.Get(word); }
inline double GetPartDist4(const TrialPosition& position, int word) { return position.layout->dist4.Get(word); }

/// The word's distance as the layout first computed it, without its correction.
inline double GetPartBaseDist(const TrialPosition& position, int word) {
  return GetPartDist1(position, word) - GetPartDist2(position, word);
}

void SetPartDist1(TrialPosition& position, int word, double distance);
void SetPartDist2(TrialPosition& position, int word, double distance);
void SetPartDist3(TrialPosition& position, int word, double distance);
void SetPartDist4(TrialPosition& position, int word, double distance);

/// Keep the distances (1) or the corrections (2) of all laid words before they are moved.
void SavePartDist1(TrialPosition& position);
void SavePartDist2(TrialPosition& position);

/// Bring back what was kept.
void RestorePartDist1(TrialPosition& position);
void RestorePartDist2(TrialPosition& position);

/// Whether any word has moved since `SavePartDist1`.
bool PartDist1Changed(const TrialPosition& position);

}  // namespace pondra
