/*
 * Runs passes over the features of a run, numbered from 1 to FeatureCount, that test them or set
 * what the engine stores for them. The functions share no state but what they reach through the
 * engine. Group codes decide which features PurgeGroupedFeatures takes out, and
 * ReleasePurgedFeatureLabels then empties the label list entries of purged lines, so the codes
 * must be set before the purge, and the purge done before the release.
 */
#include "features/feature_filter.h"

#include <algorithm>
#include <ranges>

#include "engine/records/obstacle_state.h"
#include "engine/run/process_timer.h"
#include "engine/run/run_state.h"
#include "engine/run/stages/stage_opening.h"
#include "engine/store/features/feature_parameters.h"
#include "engine/store/label_registration.h"
#include "features/feature_coincidence.h"
#include "model/features/area/area_feature.h"
#include "model/features/feature_tables.h"
#include "model/labels/raw_label.h"

namespace pondra {
namespace {

constexpr int c_coincidencePassSlot = 1;
constexpr int c_slotsKeptOfUnprocessedLine = 2;

/// Empties the slots of a line's labels, all but the first `numKept`.
void ClearFeatureLabelSlots(Eng& eng, int iftr, int numKept) {
  const Feature& feature = FeatureObject(eng, iftr);
  if (feature.type() != FeatureType::Line) return;
  // With five labels and `numKept` 2, the entries of the third to the fifth become null. Dropping
  // more labels than there are leaves an empty range, so a shorter line is untouched.
  for (const RawLabel* label : feature.labels() | std::views::drop(numKept)) {
    if (label->ilab != 0) SetLabelListEntry(eng.labelStore().labelList, label->ilab, nullptr);
  }
}

}  // namespace

void FILTER_FEATURES(Eng& eng) {
  const ProcessTimer timer(eng, ProcessNumber::FilterFeatures, "FILTER_FEATURES");
  // Returning here leaves `m_featuresCoincide` at the value it had.
  if (IsEngineErrorSet(eng) || FeatureCount(eng) == 0) return;
  OpenStage(eng);
  const UntrackedPass pass(eng, c_coincidencePassSlot);
  eng.obstacleGroups().m_featuresCoincide = FeatureCoincidenceTest(eng);
}

void ActivateAllFeatures(Eng& eng) {
  FeatureStore& store = eng.featureStore();
  store.m_numFtrsInactive = 0;
  store.m_numFtrsInactiveOfKind = {};
  // Only the current byte changes; the others in the status word stay. The counts above are
  // cleared with it so that they agree with the statuses.
  for (FeatureStatusWord& status : store.m_ftrStatus) status[StatusByte::Current] = EDelLabReason::Active;
}

void ComputeAreaCentroids(Eng& eng) {
  const auto& table = eng.featureTables().m_placementFtrTable;
  if (!table) return;
  for (Feature* feature : table->areaList()) {
    AreaFeature& area = *AsArea(*feature);
    area.StoreCentroid(area.Centroid());
  }
}

void DetectPointFeaturesWithoutSymbol(Eng& eng) {
  const auto lacksSymbol = [&](int iftr) {
    return StoredFeatureKind(eng, iftr) == PlacementKind::Point && iprm_rb_ftr_sym(eng, iftr) <= 0;
  };
  // Feature numbers start at 1, hence the upper bound of count + 1. Without features the range is
  // empty and the flag becomes false.
  eng.featureStore().m_pointsWithoutSymbol =
      std::ranges::any_of(std::views::iota(1, FeatureCount(eng) + 1), lacksSymbol);
}

void SetAllFeatureMarks(Eng& eng, int32_t mark) { eng.featureStore().m_ftrMark.Assign(FeatureCount(eng), mark); }

void SetAllFeatureGroupCodes(Eng& eng, int32_t code) { eng.featureStore().m_ftrGroup.Assign(FeatureCount(eng), code); }

void PurgeGroupedFeatures(Eng& eng) {
  for (int iftr = 1; iftr <= FeatureCount(eng); ++iftr) {
    if (FeatureGroupCode(eng, iftr) == 0) continue;
    SetFeatureDelCode(eng, iftr, EDelLabReason::AbsorbedByConnection);
    DeleteFeatureLabels(eng, iftr, EDelLabReason::NotProcessed);
  }
}

void TopUpRepeatedLineLabels(Eng& eng, int iftr) {
  Feature& feature = FeatureObject(eng, iftr);
  // The check for labels protects the dereference of the first label below.
  if (feature.type() != FeatureType::Line || feature.labels().empty()) return;
  AddMissingFeatureLabels(eng, feature, CountLineLabelRepetitions(*feature.GetLabel(0), feature));
}

void ReleasePurgedFeatureLabels(Eng& eng) {
  for (int iftr = 1; iftr <= FeatureCount(eng); ++iftr) {
    const int firstLabel = NthLabelOfFeature(eng, iftr, 1);
    if (IsFeaturePurged(eng, iftr)) {
      ClearFeatureLabelSlots(eng, iftr, 0);
    } else if (IsLabelNumber(eng, firstLabel) && !IsLabelProcessed(eng, firstLabel)) {
      ClearFeatureLabelSlots(eng, iftr, c_slotsKeptOfUnprocessedLine);
    }
  }
}

}  // namespace pondra
