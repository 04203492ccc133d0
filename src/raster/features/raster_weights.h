#pragma once

namespace pondra {

class Eng;

/// Finds the level shift at which the features' weights fit the cells. Leaves the feature raster empty.
void get_ftrx_ras_wgtm(Eng& eng);

/// Turns raster scoring on when some feature or label has a weight.
void DetermineRasterScoring(Eng& eng);

}  // namespace pondra
