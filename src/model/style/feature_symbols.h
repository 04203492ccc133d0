#pragma once

#include <cstdint>

// What the symbol of feature `iftr` says.
namespace pondra {

class Eng;

/// The weight of the inside of an area; for any other feature that of its symbol.
int32_t GetFeatureInteriorWeight(const Eng& eng, int iftr);

/// The larger of an area's interior and outline weights; for any other feature the weight of its symbol.
int32_t GetFeatureMaxWeight(const Eng& eng, int iftr);

/// The stroke width of a line; for any other feature its edge thickness.
double FeatureSymbolSize(const Eng& eng, int iftr);

/// The casing of a line or the outline width of an area; 0 for a point.
double FeatureSymbolEdgeThickness(const Eng& eng, int iftr);

}  // namespace pondra
