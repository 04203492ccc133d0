#pragma once

#include "engine/paths/working_path_state.h"

// Curved text is never laid on a feature itself, but on working paths that are built for the label in hand. Slots are
// numbered from 0 to 26 and keep their points until they are overwritten. Nothing here reports a failure: a path of
// fewer than two points is one.

namespace pondra {

class Eng;

const Polyline& WorkingPath(const Eng& eng, int slot);
inline int WorkingPathPointCount(const Eng& eng, int slot) { return WorkingPath(eng, slot).Size(); }

// One path from another. Source and destination may be the same.

/// Copies a slot without the first `percent` of its length; at least a hundredth of it remains.
void CopyWorkingPath(Eng& eng, int destination, int source, double percent = 0.0);

void ReverseWorkingPath(Eng& eng, int source, int destination);
void AssignReversedPath(const Polyline& source, Polyline& destination);

/// The tolerance of simplifying a path of the label: bends smaller than this do not show in its text.
double SimplifyTolerance(const Eng& eng, int ilab);

/// Drops the bends that are too small to show in the label's text.
void SimplifyWorkingPath(Eng& eng, int slot, int ilab);

/// Makes slot `destination` the simplified parallel of slot `source` at `distance` to its left. A `tableRow` of 1 to 8
/// also fills that row of `OffsetLengthTable`, with zeros for a source without length. Forgets the working label
/// unless `ilab` is laid along a street.
void OffsetWorkingPath(Eng& eng, int destination, int source, int ilab, double distance, int tableRow = 0);

// The working label.

/// Notes that the slots hold the paths of this label, which spares its layouts their extraction; label 0 forgets it.
/// For a label that is laid along a street it also notes the position, which may be 0, and marks no group as built.
void SetWorkingLabelPosition(Eng& eng, int ilab, int ipos = 0, const PathOverrun& overrun = {});

/// Whether a position needs other paths than the one noted last. Always so for one without a text layout.
bool IsWorkingPositionChanged(const Eng& eng, int ilab, int ipos, const PathOverrun& overrun);

}  // namespace pondra
