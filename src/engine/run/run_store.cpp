/*
 * Takes a run's data down at two depths. ResetRunStore returns the stores to their defaults and
 * cleans the labels, while FreeRunVectors gives back working vectors and leaves the rest of the
 * stores, such as the status words, readable.
 */
#include "engine/run/run_store.h"

#include "engine/eng.h"
#include "engine/labels/label_status_counts.h"
#include "engine/records/connection_state.h"
#include "engine/records/contour_slopes.h"
#include "engine/store/features/feature_store.h"
#include "engine/store/label_store.h"
#include "model/features/feature_tables.h"
#include "model/labels/raw_label.h"
#include "model/style/label_class.h"
#include "model/style/placement_properties.h"

namespace pondra {
namespace {

void ForgetPlacement(RawLabel& label) {
  label.ClearTrialPositions();
  label.ClearLineMetricsCache();
  static_cast<SplHelper&>(label) = {};
  label.ilab = label.alignmentCode = label.lineCode = label.skippedCharacters = 0;
  label.flags = {};
  label.strategyState = {};
  // The overrun state sits in the properties of the label's classes, so the whole chain of
  // fallbacks is cleared. Each class in it must have properties, and the chain must end in null.
  for (const LabelClass* labelClass = label.labelClass(); labelClass; labelClass = labelClass->fallback().get()) {
    labelClass->properties()->overrunState = {};
  }
}

}  // namespace

void ResetRunStore(Eng& eng) {
  ResetFeatureCaches(eng);
  auto& table = eng.featureTables().m_placementFtrTable;
  if (table) {
    // The labels are reached through the table, so they are cleaned before it is deleted.
    for (const Feature* const feature : table->features()) {
      for (RawLabel* const label : feature->labels()) ForgetPlacement(*label);
    }
    table.reset();
  }
  eng.featureStore() = {};
  eng.labelStore() = {};
  eng.labelStatusCounts() = {};
  eng.connectionState() = {};
  eng.connectionStateBackup() = {};
  eng.contourSlopes() = {};
}

void FreeRunVectors(Eng& eng) {
  FeatureStore& store = eng.featureStore();
  store.m_ftrParamsPacked = store.m_ftrIndexListOn = false;
  // Counts the filled entries of m_ftrNeighbours, so it must drop to 0 with that list.
  store.m_numNeighbours = 0;
  store.m_ftrParams.Free();
  store.m_ftrWeightClass.Free();
  store.m_ftrRasterRefs.Free();
  store.m_ftrMark.Free();
  store.m_ftrGroup.Free();
  store.m_ftrNeighbours.Free();
  store.m_ftrIndexList.Free();
  store.g_featureCumLengths.Free();
}

}  // namespace pondra
