#pragma once

#include <vector>

#include "support/per_item_vector.h"

// Before the feature raster is built, streets that carry a single label and whose shape does not suit it are cut into
// pieces that do, and streets whose label is to be repeated into one piece for each copy. Each piece is a new street
// with its own copy of the label, or none; the street that was cut takes no further part, and its label is deleted as a
// split street. A piece that cannot be made sets the engine's error code.

namespace pondra {

class Eng;

/// The whole preparation: the three passes below, in this order, up to the first that sets the error code.
void PrepareLineNetwork(Eng& eng);

/// Cuts a street that returns to its first or its last vertex there. A loop shorter than a fifth of the street gets no
/// label.
void SplitSelfTouchingStreets(Eng& eng);

/// Cuts the streets of the shapes that the shape tests find, and shows on each piece its share of the words; pieces
/// that show nothing take no part. Then the same for streets with short hooks at their ends.
void ConvertStreetShapes(Eng& eng);

/// Cuts each street into as many equal pieces as its label fits along it.
void SplitRepeatedStreetLabels(Eng& eng);

/// Where a street of `numVertices` vertices, whose vertices lie at the distances `along` from its start, is cut into
/// `repetitions` pieces of equal length: a position is a vertex from 1 and the fraction of the segment behind it. At
/// most one cut falls behind each vertex, so fewer pieces may result; a cut whose length was passed in an earlier
/// segment falls on the vertex that starts the segment in hand. Empty for one piece or a street without length.
std::vector<double> RepetitionCutPositions(const PerItemVector<double>& along, int numVertices, int repetitions);

}  // namespace pondra
