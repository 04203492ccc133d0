#pragma once

#include "engine/store/number_range.h"
#include "engine/store/placement_kind.h"

// Moves labels, without making them worse in form, to where their buffers are the least encroached upon.

namespace pondra {

class Eng;

/// Whether some active label has a buffer of two levels or more.
bool AnyActiveLabelWithBuffer(const Eng& eng);

/// For the unpaired foreground labels of one kind that have such a buffer, the most important first.
void BufferPass(Eng& eng, NumberRange priorities, PlacementKind kind);

/// Compares the label's positions at the buffer levels 0 to `levels`: a conflict at a lower level outweighs any at a
/// higher one.
void ChooseByShrinkingBuffer(Eng& eng, int ilab, int levels);

}  // namespace pondra
