/*
 * Lets the rasterising stage run as a bare timed step, while drawing or erasing single features
 * throws std::logic_error.
 */
#include "raster/features/feature_raster.h"

#include "engine/run/process_timer.h"
#include "pending/pending.h"

namespace pondra {

void DerasteriseLabelFeatures(Eng&, int, FeatureRasterMode, int, EraseRecord) { Pending("DerasteriseLabelFeatures"); }
void RerasteriseLabelFeatures(Eng&, int, FeatureRasterMode, int) { Pending("RerasteriseLabelFeatures"); }

// Returns normally once the timer goes out of scope, so a run can pass this stage with no feature
// drawn.
void RASTERISE_FEATURES(Eng& eng) {
  const ProcessTimer timer(eng, ProcessNumber::RasteriseFeatures, "RASTERISE_FEATURES");
}

int32_t DerasteriseFeature(Eng&, FeatureRasterMode, int, EraseRecord) { Pending("DerasteriseFeature"); }

}  // namespace pondra
