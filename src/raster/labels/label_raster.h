#pragma once

namespace pondra {

class Eng;

/// Takes every label out of the label raster.
void ClearLabelRaster(Eng& eng);

}  // namespace pondra
