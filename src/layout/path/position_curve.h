#pragma once

#include "geometry/segment.h"

// The curve of a label inside an area, between `g_curveCoefficients` and the trial position that keeps it. A curve of
// degree n, 1 to 4, has the coefficients at indices 1 to n + 1; no others are touched.

namespace pondra {

class Eng;

/// Keeps the curve and the ends of the label's line on it. A `pathSlot` above 0 also sets `CrvLenNorm`, from the length
/// of that working path.
void StorePositionCurve(Eng& eng, int ilab, int ipos, const Segment& chord, int degree, int pathSlot);

/// Makes the kept curve the current one, and its ends the points of `g_chordStart` and `g_chordEnd`.
void LoadPositionCurve(Eng& eng, int ilab, int ipos, int degree);

}  // namespace pondra
