#pragma once

#include <cstdint>

namespace pondra {

class Eng;

/// Adds `weight` to the cells under the symbol of point feature `iftr`. Overwrites the engine's `LabelOutline`. A
/// symbol that is turned is written cell by cell, which may miss a cell or hit it twice, and drops the span record.
void RasterisePointSymbol(Eng& eng, int iftr, int32_t weight);

}  // namespace pondra
