/*
 * Times the feature filter stage and otherwise leaves features alone; activation, centroids,
 * symbol detection and label release have no effect.
 */
#include "features/feature_filter.h"

#include "engine/run/process_timer.h"

namespace pondra {

void FILTER_FEATURES(Eng& eng) { const ProcessTimer timer(eng, ProcessNumber::FilterFeatures, "FILTER_FEATURES"); }

void ActivateAllFeatures(Eng&) {}
void ComputeAreaCentroids(Eng&) {}
void DetectPointFeaturesWithoutSymbol(Eng&) {}
void ReleasePurgedFeatureLabels(Eng&) {}

}  // namespace pondra
