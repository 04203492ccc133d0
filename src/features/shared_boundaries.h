#pragma once

#include <optional>

#include "engine/store/number_range.h"

// Areas whose class places its labels along the boundary get them in pairs, one on either side of what two of them
// share.

namespace pondra {

class Eng;

/// Consecutive vertices, from 1, that two outlines have in common. Both ranges count upwards, whichever way they run.
struct SharedRun {
  NumberRange onFirst;
  NumberRange onSecond;
};

/// The longest run of at least one segment, and the first of equal ones. No run goes on past the start of a ring.
std::optional<SharedRun> FindLongestSharedRun(const Eng& eng, int first, int second);

/// Adds a measured copy of label `model` for one stretch of its feature, and makes it the last paired label. Each end
/// of the stretch is a vertex, from 1, and a fraction of the segment behind it.
void AddSplitPartLabel(Eng& eng, int model, int startVertex, int endVertex, double startFraction, double endFraction);

/// Adds such pairs for the areas that have the same placement properties and equal symbols, repeated at the class's
/// `areaDistance` if it has one. Marks the own label of every such area for deletion, whether it has a partner or not.
/// May halt.
void LabelSharedAreaBoundaries(Eng& eng);

}  // namespace pondra
