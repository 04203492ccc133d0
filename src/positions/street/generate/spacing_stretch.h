#pragma once

namespace pondra {

class Eng;

/// Spreads the characters of unsplit street position `ipos`, which has no overrun, so that its name fills more of a
/// street that is longer than it: the widest spacing, to within `g_spacingTolerance`, at which the words still fit the
/// street and can be laid, and not above the label's largest spacing. Its parts are then adjusted again. Nothing for a
/// label whose spacing is fixed or may not stretch.
void StretchStreetCharSpacing(Eng& eng, int ilab, int ipos);

}  // namespace pondra
