#pragma once

#include "engine/paths/working_path_state.h"

// The group of six working paths on which a street label is laid at one position: the street's line and a parallel on
// either side, each followed by its reverse. The group lies behind the working label's `slotBase`. When the position
// may overrun the street, the paths are longer by its free lengths, of which a negative one counts as 0.

namespace pondra {

class Eng;

/// The places in a group. The reverse of each is in the next slot.
inline constexpr int c_streetLineSlot = c_basePathSlot;
inline constexpr int c_firstParallelSlot = 3;
inline constexpr int c_secondParallelSlot = 5;
inline constexpr int c_slotsPerGroup = 6;

/// Builds the group afresh, on the street or beside it as the label's class has it. Nothing for any other label.
void BuildLineLabelWorkingPaths(Eng& eng, int ilab, int ipos);

/// These spare the work when the slots hold the position's group already. Both select the street's line: see
/// `g_workPathLength`. Position 0 has neither offset nor overrun.
void BuildOnLineLabelPaths(Eng& eng, int ilab, int ipos);
void BuildOffsetLineLabelPaths(Eng& eng, int ilab, int ipos);

/// Returns the place in the group of the path that carries `word`, counted from 1, and makes its length
/// `g_workPathLength`. Word 0 selects the street's line.
int SelectLabelPathSlot(Eng& eng, int ilab, int ipos, int word);

/// How full the selected path is.
struct PathFill {
  double ratio = 0.0;       ///< The widest piece of the text over the path's length; above 1 for a path without length.
  double freeLength = 0.0;  ///< The path's length without the room for overrun.
};
/// Measures the words at the position, and leaves its outer pieces in `g_pieceWidth1` and `g_pieceWidth2`.
PathFill LabelPathFreeLength(Eng& eng, int ilab, int ipos);

/// Makes slot `destination` the parallel of slot `source` at `distance` to its left. The last ten are remembered by
/// label and exact distance, whatever their source was, until the working label is forgotten.
void BuildCachedOffsetPath(Eng& eng, int ilab, int destination, int source, double distance);

/// The distance between two stacked lines of the label, at the size that it has at the position.
double GetPositionLinePitch(const Eng& eng, int ilab, int ipos);

}  // namespace pondra
