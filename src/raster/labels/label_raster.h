#pragma once

#include "raster/features/feature_raster.h"

namespace pondra {

class Eng;

/// Takes every label out of the label raster.
void ClearLabelRaster(Eng& eng);

/// Raises the label's raster count, and writes its footprint at `ipos` when it was 0. The change counts for the pass in
/// slot `pass`, or for none when that is 0.
void Lab_AddToRaster(Eng& eng, int ilab, int ipos, int geometryMode, int pass = 0);

/// Lowers the label's raster count, and erases its footprint at `ipos` when it was 1.
void Lab_RemoveFromRaster(Eng& eng, int ilab, int ipos, int geometryMode, EraseRecord record = EraseRecord::None);

}  // namespace pondra
