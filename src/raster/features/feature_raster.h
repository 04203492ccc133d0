#pragma once

#include <cstdint>

// Taking features out of the feature raster and putting them back. A feature is in the raster while its reference count
// is 1 or more, so nested pairs cost nothing. The count may fall below 0. Erasing polls for a stop; putting back never
// does, so it is safe in a destructor.

namespace pondra {

class Eng;

/// How a feature is written. The full modes also do its street junctions and the second outline of an area. Pair
/// `Erase` with `Add`, and `EraseInFull` with `AddInFull`.
enum class FeatureRasterMode : int32_t { Add = 1, Erase = 2, AddInFull = 3, EraseInFull = 4 };

constexpr bool IsEraseMode(FeatureRasterMode mode) {
  return mode == FeatureRasterMode::Erase || mode == FeatureRasterMode::EraseInFull;
}

constexpr bool IsFullMode(FeatureRasterMode mode) {
  return mode == FeatureRasterMode::AddInFull || mode == FeatureRasterMode::EraseInFull;
}

/// What is added to a cell in order to write, or to erase, a weight.
constexpr int32_t SignedWeight(FeatureRasterMode mode, int32_t weight) { return IsEraseMode(mode) ? -weight : weight; }

/// Whether the erased cells are recorded, so that the feature can be put back without being drawn again. The record
/// lasts until any other feature is written or erased.
enum class EraseRecord : bool { None, Keep };

/// Adds one reference to a feature, writes it when that is the first, and returns how many it has.
int32_t RasteriseFeature(Eng& eng, int iftr, FeatureRasterMode mode);

/// Drops one reference to a feature, erases it when that was the last, and returns how many are left.
int32_t DerasteriseFeature(Eng& eng, FeatureRasterMode mode, int iftr, EraseRecord record);

/// Takes a label's feature out of the raster, and that of its paired label unless `partnerFeature` is 0.
void DerasteriseLabelFeatures(Eng& eng, int iftr, FeatureRasterMode mode, int partnerFeature, EraseRecord record);

/// Puts them back.
void RerasteriseLabelFeatures(Eng& eng, int iftr, FeatureRasterMode mode, int partnerFeature);

/// Keeps a feature, and its partner unless that is 0, out of the raster for a scope. The erase is recorded.
class FeatureRasterOutGuard {
 public:
  FeatureRasterOutGuard(Eng& eng, int iftr, FeatureRasterMode eraseMode, int partnerFeature = 0);
  ~FeatureRasterOutGuard();

  FeatureRasterOutGuard(const FeatureRasterOutGuard&) = delete;
  FeatureRasterOutGuard& operator=(const FeatureRasterOutGuard&) = delete;

 private:
  Eng& m_eng;
  int m_iftr;
  int m_partnerFeature;
  FeatureRasterMode m_addMode;
};

/// Takes the interiors of all active areas out of the raster, unless they are out; their outlines stay. Until they are
/// put back, writing or erasing one of these areas leaves its interior alone. Nothing happens without an active area.
void RemoveAreaLabelFeaturesFromRaster(Eng& eng);

/// Puts those interiors back, except of the areas that are erased now.
void AddAreaLabelFeaturesToRaster(Eng& eng);

/// Whether the interior of feature `iftr` is being kept out in this way.
bool IsAreaInteriorSwitchedOut(const Eng& eng, int iftr);

}  // namespace pondra
