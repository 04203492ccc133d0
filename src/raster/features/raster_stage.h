#pragma once

namespace pondra {

class Eng;

/// Adds one reference to every active feature. Polls for a stop.
void RasteriseActiveFeatures(Eng& eng);

/// The step that prepares the streets and then draws the active features into the feature raster.
void RASTERISE_FEATURES(Eng& eng);

}  // namespace pondra
