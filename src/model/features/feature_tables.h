#pragma once

#include <memory>

#include "engine/eng.h"
#include "model/features/feature.h"
#include "model/features/placement_table.h"

namespace pondra {

class SpatialIndex;

/// The features that the host has added, and those of the run.
struct FeatureTables {
  FeatureTables();
  ~FeatureTables();

  std::unique_ptr<FtrTable> m_ftrTable;                    ///< Null until the host begins to add features.
  std::unique_ptr<PlacementFtrTable> m_placementFtrTable;  ///< Null until a run has loaded them.
  std::unique_ptr<SpatialIndex> m_lineSpatialIndex;        ///< Null until a run needs it.
};

/// Feature `iftr` of the run.
inline Feature& FeatureObject(const Eng& eng, int iftr) {
  return eng.featureTables().m_placementFtrTable->FeatureByNumber(iftr);
}

inline const Envelope& FeatureEnvelope(const Eng& eng, int iftr) { return FeatureEnvelope(FeatureObject(eng, iftr)); }

/// Drops what a run has built over its features: the line index, the prepared areas and the spare geometry.
void ResetFeatureCaches(Eng& eng);

}  // namespace pondra
