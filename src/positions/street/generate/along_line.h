#pragma once

namespace pondra {

class Eng;

/// Sets `g_lineStartJunction` and `g_lineEndJunction` from the connections at the two ends of line `iftr`.
void StoreLineEndJunctions(Eng& eng, int iftr);

/// Appends the trial positions of a street label whose text runs along its street, curved with it: for each base
/// position that the step search finds, up to 25 variants of it, and further passes while the text is too long for the
/// street or bends too much. A text of more than six words gets none, and is not recorded. Otherwise the label is
/// recorded through `recorded`, and its positions are scored. The street is out of the feature raster meanwhile.
void GenerateStreetPositionsAlong(Eng& eng, int ilab, bool& recorded);

}  // namespace pondra
