#pragma once

#include <cstdint>

// Moving the words of a street position along their paths. A word's `dist1` is its distance along its working path,
// from the path's start or, for a word laid against the path, from its end; `dist2` is the share of it that corrects
// for the offset path being longer or shorter than the line; `dist1` - `dist2` is the word's base distance. `dist3` and
// `dist4` are the baseline copies of the two. Words count from 1 to the position's `numWords`. Every write marks the
// position `shiftOvlChrsRqd`. The words' directions and end classes are those of the last `SetStackedLineDirections`
// and `ClassifyPositionParts`; lengths are in raster units.

namespace pondra {

class Eng;

/// How the offset correction reads its row of `OffsetLengthTable`.
enum class CorrectionForm : int8_t {
  Forward = 0,      ///< At the word's own thousandth, whatever its direction.
  ByDirection = 1,  ///< From the row's far end for a word laid against its path.
};

/// The correction of `word` at base distance `baseDistance`, by its end class and its direction: 0 for an inner word.
/// A distance at or beyond the path's length reads the row's last entry, one at or below 0 its first.
double PartOffsetCorrection(const Eng& eng, int ilab, int ipos, int word, double baseDistance, CorrectionForm form);

/// Writes `word` at base distance `baseDistance`, with its correction.
void WritePartAtBaseDist(Eng& eng, int ilab, int ipos, int word, double baseDistance);

/// Where a move of words starts from.
enum class ShiftStart : int8_t {
  Current = 0,   ///< The working distances, so that moves add up.
  Baseline = 1,  ///< The baseline of every word, which is put back first; a move of 0 ends there.
};

/// Moves the words `first` to `last` by `offset`: a positive one towards the line's end, whichever end a word is
/// measured from. Nothing moves when `first` > `last`.
void ShiftPartDists(Eng& eng, int ilab, int ipos, int first, int last, double offset, ShiftStart start);

/// Puts `word` back on its baseline and, unless `offset` is 0, moves it from there as `ShiftPartDists` does.
void ShiftPartDist(Eng& eng, int ilab, int ipos, int word, double offset);

/// Puts every word back on its baseline and, unless both offsets are 0, writes words 1 and 2 (2 and 3) at their
/// baseline's base distances plus `first` and `second`. The offsets go by the path from which each word is measured,
/// so a positive one moves a word laid against its path towards the line's start.
void PlacePartPair12(Eng& eng, int ilab, int ipos, double first, double second);
void PlacePartPair23(Eng& eng, int ilab, int ipos, double first, double second);

/// `dist1` (`dist2`) of one word from its baseline copy.
void RestorePartDist1At(Eng& eng, int ilab, int ipos, int word);
void RestorePartDist2At(Eng& eng, int ilab, int ipos, int word);

/// Moves each word's `dist1` into the free room at the line end that it is measured from (`freeStart` for words laid
/// along their path, `freeFinish` for the others); a room of 0 moves nothing. Sets the words' directions first.
void AddFreeRoomToPartDists(Eng& eng, int ilab, int ipos);

// The save area `g_partDistSave`. The working copy holds one row of `dist1` and one of `dist2`, which each save
// overwrites. The baseline copies of `dist3` and `dist4` are stacks: each save pushes a row and each restore takes back
// the row saved last, so that saves and restores nest. A restore with nothing saved changes nothing.

void SavePartDist1Row(Eng& eng, int ilab, int ipos);
void SavePartDist2Row(Eng& eng, int ilab, int ipos);
void RestorePartDist1Row(Eng& eng, int ilab, int ipos);
void RestorePartDist2Row(Eng& eng, int ilab, int ipos);
void SavePartDist3Row(Eng& eng, int ilab, int ipos);
void SavePartDist4Row(Eng& eng, int ilab, int ipos);
void RestorePartDist3Row(Eng& eng, int ilab, int ipos);
void RestorePartDist4Row(Eng& eng, int ilab, int ipos);

/// Whether every word's `dist1`, taken from the start of the street's line, lies within `low`..`high`. True for a
/// position without words.
bool PartsWithinSlice(Eng& eng, int ilab, int ipos, double low, double high);

}  // namespace pondra
