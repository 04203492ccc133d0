#pragma once

#include <cstdint>

#include "positions/common/best_position.h"

// Makes one of a label's existing trial positions its chosen one. Nothing here touches a raster.

namespace pondra {

class Eng;
struct SavedPositions;

/// Chooses the best position of rank `maxRank` or better for a label that stands at `current` (0 for none), and returns
/// it. May reorder the label's positions. Moves the partner of an area label too. A label without positions is left as
/// it is, and the result is `current`.
int MoveLabelToBestPosition(Eng& eng, int ilab, StopMode stopMode, int maxRank, int pass, int current);

/// Brings position `current` to the front, so that it wins ties, and asks the selector of the label's placement kind:
/// the one that goes by one score, or the one that goes by two and considers the partner.
[[nodiscard]] int SelectBestPositionByKind(Eng& eng, int ilab, int pass, int maxRank, int current);
[[nodiscard]] PairChoice SelectBestPositionByKindPaired(Eng& eng, int ilab, StopMode stopMode, int pass, int maxRank,
                                                        int current);

/// Gives a label back the positions that it had, and chooses `ipos` of them without counting a change.
void SetLabelChosenPosition(Eng& eng, int ilab, SavedPositions saved, int ipos);

/// The least `geomScore` of some positions. All 0 when there are none.
struct ScoreMinimum {
  int32_t score = 0;
  int ipos = 0;      ///< Where the first position that had it stands now.
  int lastIpos = 0;  ///< The last block whose first position has it, or else the very last block.
};

/// Looks at positions `first` to `last`, which come in blocks of `step`.
ScoreMinimum MinimumPositionScoreNoSwap(const Eng& eng, int ilab, int first, int last, int step = 1);

/// Has the records `current` and `ipos` change places, chooses `ipos`, and returns where the record that was at
/// `current` stands now. The positions of a label whose box lies within its offset keep their order: then nothing
/// happens and the result is `current`.
[[nodiscard]] int SwapToChosenPosition(Eng& eng, int ilab, int ipos, int current);

/// The same, but a minimum found behind `first` is brought there by `SwapToChosenPosition`.
ScoreMinimum MinimumPositionScore(Eng& eng, int ilab, int first, int last, int step = 1);

/// The first position of label `searched` whose `psnId` is exactly `offset` above that of position `ipos` of label
/// `ilab`; 0 for none. The two labels may be the same.
int FindPositionByPsnIdOffset(const Eng& eng, int searched, int ilab, int ipos, int offset);

}  // namespace pondra
