#pragma once

// The curve on which the label of an area is laid, as its trial position keeps it.

namespace pondra {

class Eng;
class Polyline;

inline constexpr int c_areaLabelPathSlot = 3;

/// The curve of an area's label is a parabola, whose terms stand in `g_curveCoefficients` at these places.
inline constexpr int c_parabolaDegree = 2;
inline constexpr int c_quadraticTerm = 1;
inline constexpr int c_linearTerm = 2;
inline constexpr int c_constantTerm = 3;

/// The line along the middle of the label's river, without the bends that are smaller than its font.
const Polyline& RiverLine(const Eng& eng, int ilab);

/// Builds the curve in its working slot, turned back if the area was turned for the fit. A bent one runs from left to
/// right. The label of a river gets the river's smoothed course instead.
void BuildCurvedAreaLabelPath(Eng& eng, int ilab, int ipos);

}  // namespace pondra
