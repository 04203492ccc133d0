#pragma once

namespace pondra {

class Eng;
struct TrialPosition;

/// Walks the search sequence for street position `ipos` and gives it the first layout that fits the line, keeps its
/// pieces a word space apart and bends at most 90 degrees, or any bend when split. True when one was found; when not,
/// the position holds the least bent layout that passed the other tests, or else the last one tried.
[[nodiscard]] bool RunStreetStepSearch(Eng& eng, int ilab, int ipos);

/// Abbreviates position `ipos` further while its sharpest bend, in degrees, lies above the target that `limit` sets.
/// Nothing when it bends no more than `limit`. When the levels run out first, the position comes back as it was, by way
/// of `saved`.
void RaiseAbbreviationForBend(Eng& eng, int ilab, int ipos, double limit, TrialPosition& saved);

/// Sets `g_maxBendAngle` to the sharpest turn, in degrees, of the stretch of line that the position covers.
void MeasurePositionTurnAngle(Eng& eng, int ilab, int ipos);

}  // namespace pondra
