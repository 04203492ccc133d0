#pragma once

#include "engine/store/number_range.h"
#include "positions/filter/filter_chain.h"

// Group 4 of the group list: the features whose labels must be filtered again because a feature near them has gone or
// come back. Filtering a label leaves the group in place but may move the list, so walk it with `GroupListEntry`.

namespace pondra {

class Eng;

/// Makes group 4 the other active features whose first label can reach the symbol at the first vertex of `iftr`, is not
/// laid along a street, and is a background label just when `ilab` is. Returns the group's positions in the list.
NumberRange CollectLabelsReachingFeature(Eng& eng, int iftr, int ilab);

/// Gives the features at these positions of the group list their `refilterMark`, to be dealt with later.
void MarkGroupRangeBit24(Eng& eng, NumberRange positions);

/// Filters the active labels of feature `iftr` again if it has that mark, or those of all marked features for 0, and
/// clears the marks. A label left without a valid position is deleted, with its feature where its class says so. Does
/// nothing at a quality that does not filter neighbours again.
void DeleteGroup4FeaturesWithLabels(Eng& eng, int iftr, FilterMode mode);

}  // namespace pondra
