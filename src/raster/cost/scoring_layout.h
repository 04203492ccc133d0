#pragma once

#include "raster/cost/position_cost.h"

namespace pondra {

/// Brings the footprint that `request` asks for into the corner arrays: from the shape cache while that is open, by
/// growing the plain footprint where that is asked for and still there, or by laying the label out. Of a street label
/// only the requested words are laid, with shrunken cells. False when a fresh layout failed.
bool LayOutForScoring(Eng& eng, int ilab, int ipos, const ScoreRequest& request);

}  // namespace pondra
