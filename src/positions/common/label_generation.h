#pragma once

#include <cstdint>

// Hands one label to the generator of its placement kind. Every generator appends to the label's list, and is given a
// `recorded` flag for `RecordLabelHasPositions`.

namespace pondra {

class Eng;

/// Whether a label that may have a leader also gets positions at larger offsets.
enum class SteppedOffsets : bool { No, Yes };

/// Makes the trial positions of a label whose list is empty, within its share of the budget. The label is left measured
/// at its full size.
void GetLabelTrialPositions(Eng& eng, int ilab, SteppedOffsets stepped = SteppedOffsets::No);

/// Whether stepped offsets are worth their cost: not when the labels that would get them cover less than a tenth of the
/// map and there are other labels too.
bool AllowSteppedRegeneration(const Eng& eng);

/// Adds, behind the positions that a label has, those at each step of its offset range. The steps are 25 percent or
/// more.
void RegenerateTrialPositionsStepped(Eng& eng, int ilab);

/// What the last attempts ask of a position. They count down through these.
enum class ReevaluationLevel : int32_t {
  Untested = 0,
  MeetsMap = 1,  ///< It touches its feature as its kind requires, and reaches into the map.
  InsideMap = 2,
};

/// Replaces a label's positions by a plain grid of them close to its feature.
void ReevaluateLabelPositions(Eng& eng, int ilab, ReevaluationLevel level);

/// Makes the label's first position its chosen one, or none when it has none, and marks its valid positions as not
/// counted. Does nothing when `recorded` is set, and sets it.
void RecordLabelHasPositions(Eng& eng, int ilab, bool& recorded);
/// The same, whatever was recorded before.
void RecordLabelHasPositions(Eng& eng, int ilab);

}  // namespace pondra
