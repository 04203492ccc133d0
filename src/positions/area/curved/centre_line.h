#pragma once

namespace pondra {

class Eng;

/// The working slot of the curve on which the label of an area is laid.
inline constexpr int c_areaLabelPathSlot = 3;

/// Builds that curve from the fit stored in a position. Clears the `failed` of `eng.curveFit()` first.
void BuildCurvedAreaLabelPath(Eng& eng, int ilab, int ipos);

}  // namespace pondra
