#pragma once

#include "engine/store/placement_kind.h"

namespace pondra {

class Eng;

/// After the label's feature has come to be placed as another kind: moves it, with all its labels, from one kind to the
/// other in the counts of features and labels. Its labels all count as inactive when this one is.
void MoveLabelBetweenCountClasses(Eng& eng, int ilab, PlacementKind from, PlacementKind to);

}  // namespace pondra
