#pragma once

#include "positions/filter/filter_chain.h"

namespace pondra {

class Eng;
struct Quad;

/// Whether all four corners lie in area `iftr` and in none of its holes.
bool QuadInsideArea(const Eng& eng, int iftr, const Quad& quad);

/// The filter chain of an area's label.
void FilterAreaLabelPositions(Eng& eng, int ilab, FilterMode mode);

}  // namespace pondra
