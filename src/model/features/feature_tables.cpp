/*
 * Clears what a run derived from its features, and defines the special members where
 * `SpatialIndex` is complete, as its `unique_ptr` requires.
 */
#include "model/features/feature_tables.h"

#include "model/features/area/prepared_areas.h"
#include "model/features/spatial_index.h"

namespace pondra {

FeatureTables::FeatureTables() = default;
FeatureTables::~FeatureTables() = default;

void ResetFeatureCaches(Eng& eng) {
  eng.featureTables().m_lineSpatialIndex.reset();
  eng.preparedAreas() = {};
}

}  // namespace pondra
