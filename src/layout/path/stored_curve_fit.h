#pragma once

// A curve is fitted to the line under a position only once: the position keeps the fit. `degree` is 1 to 4, and
// coefficients above it are left as they are.

namespace pondra {

class Eng;

/// Keeps the ends of the current chord, as floats, and `g_curveCoefficients` in the position's `fitCurve`.
void StoreCurveFit(Eng& eng, int ilab, int ipos, int degree);

/// Makes them the current ones again. The segments and distances of the chord's ends stay.
void LoadStoredCurveFit(Eng& eng, int ilab, int ipos, int degree);

}  // namespace pondra
