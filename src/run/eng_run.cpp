#include "engine/eng.h"
#include "raster/features/feature_raster_state.h"
#include "raster/labels/label_raster_state.h"
#include "run/pipeline.h"

// The members of Eng that run the stages, or hand out what they leave behind. They stand here, above every stage,
// while Eng itself stays below them: every stage takes it.

namespace pondra {

void Eng::PlaceLabels() { pondra::PlaceLabels(*this); }

void Eng::GetRasters(RasterGrid& features, RasterGrid& labels) {
  features = featureRaster().m_featureRaster;
  labels = labelRaster().m_labelRaster;
}

}  // namespace pondra
