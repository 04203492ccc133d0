#pragma once

#include <cstdint>

namespace pondra {

class Eng;

/// How a feature is written. The full modes also do its street junctions and the second outline of an area.
enum class FeatureRasterMode : int32_t { Add = 1, Erase = 2, AddInFull = 3, EraseInFull = 4 };

/// Whether the erased cells are recorded, so that the feature can be put back without being drawn again.
enum class EraseRecord : bool { None, Keep };

/// Drops one reference to a feature, erases it when that was the last, and returns how many are left.
int32_t DerasteriseFeature(Eng& eng, FeatureRasterMode mode, int iftr, EraseRecord record);

/// Takes a label's feature out of the raster, and that of its paired label unless `partnerFeature` is 0.
void DerasteriseLabelFeatures(Eng& eng, int iftr, FeatureRasterMode mode, int partnerFeature, EraseRecord record);

/// Puts them back.
void RerasteriseLabelFeatures(Eng& eng, int iftr, FeatureRasterMode mode, int partnerFeature);

/// The step that draws the features into the feature raster.
void RASTERISE_FEATURES(Eng& eng);

}  // namespace pondra
