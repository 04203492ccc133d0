#include "raster/raster_window.h"

namespace pondra {

void SetFullRasterWindow(Eng&) {}

}  // namespace pondra
