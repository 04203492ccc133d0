/*
 * Leaves raster weights and scoring as they already stand.
 */
#include "raster/features/raster_weights.h"

namespace pondra {

void get_ftrx_ras_wgtm(Eng&) {}
void DetermineRasterScoring(Eng&) {}

}  // namespace pondra
