#include "raster/labels/label_raster.h"

namespace pondra {

void ClearLabelRaster(Eng&) {}

}  // namespace pondra
