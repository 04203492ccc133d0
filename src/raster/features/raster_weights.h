#pragma once

#include <cstdint>

namespace pondra {

class Eng;

/// The weight of the features in a cell; the border weight for a cell outside the window.
int32_t RasterCellWeight(const Eng& eng, int32_t column, int32_t row);

/// Takes every feature out of the feature raster, with all its references.
void ClearFeatureRaster(Eng& eng);

/// Finds the level shift at which the features' weights fit the cells, and returns the largest weight that a feature
/// writes, or the border's when that is larger. Leaves the feature raster empty, and drops the connection records.
int32_t get_ftrx_ras_wgtm(Eng& eng);

/// Turns raster scoring on when the border, some feature or some label has a weight.
void DetermineRasterScoring(Eng& eng);

}  // namespace pondra
