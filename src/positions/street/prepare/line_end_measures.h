#pragma once

#include "engine/store/features/feature_queries.h"

// Where a street ends in a junction, its first stretch lies under the crossing streets and is of no use to its label.
// These measure that stretch, from the connection records of all vertices.

namespace pondra {

class Eng;

/// The distance along the street that the label keeps from one end; 0 when nothing was measured.
double GetLineEndMeasure(const Eng& eng, int ilab, FeatureEnd end);
void SetLineEndMeasure(Eng& eng, int ilab, FeatureEnd end, double measure);

/// Stores the measures of the first and of the last vertex of the label's street: how far along it the text's height
/// is first clear of the other lines of the junction and inside the map, plus the label's least clearance. A label that
/// has such a clearance is deleted when a measure reaches the middle of its street. A ring has no ends, and gets 0.
/// Overwrites the working paths.
void MeasureLineEndJunctions(Eng& eng, int ilab);

/// The same, with the two measures then put in the order in which the text meets them.
void MeasureLineEndJunctionsForReading(Eng& eng, int ilab);

/// Finds all junctions of the streets, and measures both ends for every active label that is laid along one. The
/// measures are stored in the order in which the text meets them. Polls for a stop.
void MeasureAllLineEndJunctions(Eng& eng);

}  // namespace pondra
