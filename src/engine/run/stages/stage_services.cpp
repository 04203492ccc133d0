/*
 * Finds the largest number of labels on one feature, by a fresh count that gives 0 without
 * features, or from the recorded capacity use.
 */
#include "engine/run/stages/stage_services.h"

#include <algorithm>

#include "engine/store/capacity_table.h"
#include "engine/store/features/feature_store.h"

namespace pondra {

int32_t MaxLabelsPerFeature(const Eng& eng, LabelCountSource source) {
  if (source == LabelCountSource::CapacityTable) return eng.capacityTable()[CapacityItem::FeatureLabels].use;
  int32_t most = 0;
  for (int iftr = 1; iftr <= FeatureCount(eng); ++iftr) most = std::max(most, FeatureLabelCount(eng, iftr));
  return most;
}

}  // namespace pondra
