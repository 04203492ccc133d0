#pragma once

namespace pondra {

class Eng;

/// The step that prepares the streets and then draws the active features into the feature raster.
void RASTERISE_FEATURES(Eng& eng);

}  // namespace pondra
