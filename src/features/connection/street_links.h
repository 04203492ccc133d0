#pragma once

#include <cstdint>

namespace pondra {

class Eng;

/// Rebuilds the connection records of the streets' ends, and links the first labels of two pieces of one name and
/// symbol that meet alone. Pieces that were made by the same cut are not linked. A label's link number is negative, and
/// holds the label count once when its piece meets the other with its first vertex, twice when with its last.
void PairStreetFeaturesAtJunctions(Eng& eng);

/// `AddLabelLinkNumber` for the labels of all streets.
void AddLinkNumberToStreetLabels(Eng& eng, int32_t number);

}  // namespace pondra
