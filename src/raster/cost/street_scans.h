#pragma once

#include "raster/cost/span_costs.h"

namespace pondra {

/// Adds the characters of `words` of the street label whose layout is in the corner arrays to `costs`. When all words
/// of a text in one piece are scored, so are the gaps between them: another label must not read as one of its words.
/// Such a gap adds the label weights under it, divided by the overlap weight, to the feature sum.
void RasterScoreStreet(Eng& eng, int ilab, int ipos, PieceRange words, SpanCosts& costs);

}  // namespace pondra
