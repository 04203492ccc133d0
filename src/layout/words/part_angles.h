#pragma once

namespace pondra {

class Eng;

/// A part bends too much for a street label when its path turns by more than this, in degrees.
inline constexpr double c_partBendLimit = 11.25;

/// Measures the bend of curved street position `ipos` into `g_partAngles` and `g_maxBendAngle`, in degrees. Part 0 is
/// the whole label: every word is measured, entry 0 of each angle gets the largest, and, unless `g_holdWordMeasure` is
/// set, the position's `dev` the largest bend. Part k > 0 measures that word alone and leaves entry 0 and `dev` as they
/// are. A word whose angles from the layout are large, or whose characters run into each other while
/// `lqlt_pat` is on, counts as bent more. The position must be laid out; a position without words has bend 0.
void PartAngleTable(Eng& eng, int part, int ilab, int ipos);

/// Sets the `bend` of one part (0 for the whole path) to the sharpest turn of its stretch of working path. A text that
/// reads backwards at its current geometry gets 22.5.
void MeasurePartBend(Eng& eng, int part, int ilab);

/// Sets the `overlapTurn` of the words `from` to `to` to 90.
void FillAngleRowDefault(Eng& eng, int from, int to);

}  // namespace pondra
