#pragma once

#include <cstdint>

namespace pondra {

class Eng;

/// The weight of the features in a cell; the border weight for a cell outside the window.
int32_t RasterCellWeight(const Eng& eng, int32_t column, int32_t row);

/// Takes every feature out of the feature raster, with all its references.
void ClearFeatureRaster(Eng& eng);

/// Finds the level shift at which the features' weights fit the cells. Leaves the feature raster empty, and drops the
/// connection records.
void get_ftrx_ras_wgtm(Eng& eng);

/// Turns raster scoring on when the border, some feature or some label has a weight.
void DetermineRasterScoring(Eng& eng);

}  // namespace pondra
