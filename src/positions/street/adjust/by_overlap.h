#pragma once

namespace pondra {

class Eng;

/// Moves the parts of curved street position `ipos` along the line to where they cover less of the feature raster:
/// single parts first, then the whole text. Text beside the street is then centred between its junctions, also when it
/// covers nothing. An adjusted position is left laid out, with its distances as its baseline.
void AdjustPartsByOverlap(Eng& eng, int ilab, int ipos);

}  // namespace pondra
