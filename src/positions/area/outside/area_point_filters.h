#pragma once

#include "layout/measures/label_distances.h"
#include "positions/filter/filter_chain.h"

namespace pondra {

class Eng;

/// The filter chain of an area that is labelled like a point.
void EvaluateNeighbourConflicts(Eng& eng, int ilab, FilterMode mode);

/// The least distance from a vertex of the feature to the label, which is laid out at `ipos`. Set the engine's
/// `DistanceCutoffs` first.
double ClearanceToFeature(Eng& eng, int ilab, int iftr, int ipos);

/// The same for the label and position that `toLabel` measures, which may serve several features.
double ClearanceToFeature(Eng& eng, LabelPartsDistances& toLabel, int iftr);

}  // namespace pondra
