#include "raster/features/feature_raster.h"

#include "pending/pending.h"

namespace pondra {

void DerasteriseLabelFeatures(Eng&, int, FeatureRasterMode, int, EraseRecord) { Pending("DerasteriseLabelFeatures"); }
void RerasteriseLabelFeatures(Eng&, int, FeatureRasterMode, int) { Pending("RerasteriseLabelFeatures"); }

}  // namespace pondra
