#pragma once

#include <cstdint>

// Corrections to the words of a street position after they were laid and built.

namespace pondra {

class Eng;

/// Whether a routine loads the label's work record afresh before it builds.
enum class WorkRecordLoad : bool { AsLoaded, Reload };

/// Spaces the inner words of a text of `numWords` (3 to 8) evenly between its outer words, measured on the geometry as
/// built; split text has its pieces' inner words spaced. Builds the geometry on the way but leaves the final build to
/// its caller. Other word counts change nothing.
void ScorePartLayout(Eng& eng, int numWords, int ilab, int ipos, WorkRecordLoad load);

/// The same for the position's own word count, with the work record loaded afresh.
void ScorePartLayout(Eng& eng, int ilab, int ipos);

/// Makes variant `g_variantIndex` of a split position by moving one or two pieces along the line by quarters of the
/// difference of their widths.
void ShiftPiecesForVariant(Eng& eng, int ilab, int ipos);

/// While the map's border is a barrier and the first or the last character of an unsplit text lies beyond it, moves
/// that end word inwards, by half the font's width unit at a time. Ends when the text is inside, when a step brings it
/// back to where it was before, or after as many steps as the path is long.
void PullTextEndsIntoMap(Eng& eng, int ilab, int ipos);

}  // namespace pondra
