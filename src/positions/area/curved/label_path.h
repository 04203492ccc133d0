#pragma once

// The curve on which the label of an area is laid, as its trial position keeps it.

namespace pondra {

class Eng;
struct CentreLineFit;

inline constexpr int c_areaLabelPathSlot = 3;

/// Keeps a fit to the present centre line in a position.
void StoreCentreLineFit(Eng& eng, int ilab, int ipos, const CentreLineFit& fit);

/// Builds that curve in its working slot, turned back if the area was turned for the fit. A bent one runs from left to
/// right. The label of a river gets the river's smoothed course instead.
void BuildCurvedAreaLabelPath(Eng& eng, int ilab, int ipos);

}  // namespace pondra
