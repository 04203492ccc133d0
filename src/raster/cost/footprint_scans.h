#pragma once

#include "raster/cost/span_costs.h"
#include "raster/labels/footprint_form.h"

namespace pondra {

/// Adds the layout of a label at a position, which must be in the corner arrays, to `costs`, piece by piece until the
/// cut-off is passed. `pieces` selects words of a street label and characters of curved text; other forms are scored
/// whole. The corner arrays and the search box stay as they are.
void ScanFootprint(Eng& eng, int ilab, int ipos, FootprintForm form, PieceRange pieces, SpanCosts& costs);

}  // namespace pondra
