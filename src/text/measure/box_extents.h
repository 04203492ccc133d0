#pragma once

#include "engine/records/outline_case.h"

namespace pondra {

class Eng;

/// The variants of a label's footprint, which are the usual factors below.
inline constexpr int c_plainFootprint = 0;
inline constexpr int c_expandedFootprint = 1;

/// Sets `g_labelBoxExtent`, `bufferExtent` and their sum `g_labelBuffer` for the current label, `ilab`. `factor` says
/// how many times the buffer is taken: 0 for the plain footprint, 1 for the expanded one, or a buffer level.
void GetLabelBoxExtents(Eng& eng, int ilab, OutlineCase outline, int factor);

}  // namespace pondra
