#pragma once

#include "engine/store/feature_queries.h"

namespace pondra {

class Eng;

/// Stores how far the junction at one end of a street label's line reaches along it, clearance included. A label whose
/// line is too short for that is deleted.
void MeasureLineEndJunction(Eng& eng, int ilab, FeatureEnd end);

/// Finds all junctions of the streets, and measures both ends for every active label that is laid along one. The
/// measures are stored in the order in which the text meets them. Polls for a stop.
void MeasureAllLineEndJunctions(Eng& eng);

}  // namespace pondra
