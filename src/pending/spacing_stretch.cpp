/*
 * Throws before the spacing of a character is changed.
 */
#include "positions/street/generate/spacing_stretch.h"

#include "pending/pending.h"

namespace pondra {

void StretchStreetCharSpacing(Eng&, int, int) { Pending("StretchStreetCharSpacing"); }

}  // namespace pondra
