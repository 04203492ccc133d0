#include "positions/street/passes/relay_parts.h"

#include "engine/records/part_adjustment_state.h"
#include "engine/run/callbacks.h"
#include "engine/run/run_state.h"
#include "engine/store/chosen_position.h"
#include "engine/store/features/feature_store.h"
#include "engine/store/label_parameters.h"
#include "engine/store/label_store.h"
#include "engine/store/position_accessors.h"
#include "positions/common/part_distances.h"
#include "positions/street/adjust/for_conflicts.h"
#include "positions/street/generate/line_end_room.h"
#include "positions/street/words/word_distances.h"
#include "raster/cost/position_cost.h"
#include "raster/features/feature_raster.h"
#include "raster/labels/label_raster.h"
#include "support/scoped_restore.h"
#include "text/measure/alignment.h"

namespace pondra {
namespace {

/// What covers a label: first the labels under it, then the rest.
struct Coverage {
  int32_t labels = 0;
  int32_t features = 0;

  bool IsNoWorseThan(const Coverage& other) const {
    return labels < other.labels || (labels == other.labels && features <= other.features);
  }
};

Coverage MeasureCoverage(Eng& eng, int ilab, int ipos) {
  const PositionCost cost = RasterScoreTrialPosition(eng, ilab, ipos, {.mode = ScoreMode::Full});
  return {cost.labelSum, cost.featureSum};
}

/// The street has to be in the raster while its ends are measured; the measures may take it out.
void MeasureLineEnds(Eng& eng, int ilab, int iftr) {
  const bool onStreet = IsStreetOnLine(LabelAlgForKind5(eng, ilab));
  for (const FeatureEnd end : {FeatureEnd::First, FeatureEnd::Last}) {
    if (onStreet) {
      MeasureLineEndRoom(eng, ilab, end, StreetPath::ToBeExtracted);
    } else {
      MeasureLineEndRoomBeside(eng, ilab, end, StreetPath::ToBeExtracted);
    }
  }
  if (eng.featureStore().m_ftrRasterRefs[iftr] == 0) RasteriseFeature(eng, iftr, FeatureRasterMode::Add);
  if (onStreet) MeasureJunctionRoom(eng, ilab);
}

/// Keeps one street out of the feature raster at a time, so that its own labels are not in conflict with it. Labels
/// of one street that follow each other share the take-out.
class HeldStreet {
 public:
  explicit HeldStreet(Eng& eng) : m_eng(eng) {}
  ~HeldStreet() { PutBack(); }
  HeldStreet(const HeldStreet&) = delete;
  HeldStreet& operator=(const HeldStreet&) = delete;

  void Hold(int iftr) {
    if (iftr == m_iftr) return;
    PutBack();
    DerasteriseFeature(m_eng, FeatureRasterMode::EraseInFull, iftr, EraseRecord::Keep);
    m_iftr = iftr;
  }

  void PutBack() {
    if (m_iftr != 0) RasteriseFeature(m_eng, m_iftr, FeatureRasterMode::AddInFull);
    m_iftr = 0;
  }

 private:
  Eng& m_eng;
  int m_iftr = 0;
};

/// Lays the words of the chosen position out afresh from their first layout, and keeps what covers less.
void RelayLabelParts(Eng& eng, int ilab, HeldStreet& held) {
  const int ipos = ChosenPosition(eng, ilab);
  if (ipos == 0) return;
  TrialPosition& position = PositionAt(eng, ilab, ipos);
  if (!PartDist1Changed(position)) return;

  const int iftr = LabelFeatureIndex(eng, ilab);
  if (HasOverrunTrialPosition(eng, ilab)) {
    held.PutBack();
    MeasureLineEnds(eng, ilab, iftr);
  }
  held.Hold(iftr);

  const int geometryMode = GetLabelRasterGeometryMode(eng);
  Lab_RemoveFromRaster(eng, ilab, ipos, geometryMode);
  const Coverage before = MeasureCoverage(eng, ilab, ipos);

  SavePartDist1Row(eng, ilab, ipos);
  SavePartDist2Row(eng, ilab, ipos);
  RestorePartDist1(position);
  RestorePartDist2(position);
  AdjustPartsForConflicts(eng, ConflictMode::LabelsAndFeatures, ilab, ipos);

  if (MeasureCoverage(eng, ilab, ipos).IsNoWorseThan(before)) {
    StopSpanRecording(eng);
  } else {
    RestorePartDist1Row(eng, ilab, ipos);
    RestorePartDist2Row(eng, ilab, ipos);
  }
  Lab_AddToRaster(eng, ilab, ipos, geometryMode);
}

/// Area interiors weigh only on area labels, so they stay out while streets are adjusted.
class AreaInteriorsOut {
 public:
  explicit AreaInteriorsOut(Eng& eng) : m_eng(eng), m_out(AreaAndOtherFeaturesPresent(eng)) {
    if (m_out) RemoveAreaLabelFeaturesFromRaster(eng);
  }
  ~AreaInteriorsOut() {
    if (m_out) AddAreaLabelFeaturesToRaster(m_eng);
  }
  AreaInteriorsOut(const AreaInteriorsOut&) = delete;
  AreaInteriorsOut& operator=(const AreaInteriorsOut&) = delete;

 private:
  Eng& m_eng;
  bool m_out;
};

}  // namespace

bool HasOverrunTrialPosition(const Eng& eng, int ilab) {
  for (int ipos = 1; ipos <= LabelPositionCount(eng, ilab); ++ipos) {
    if (PositionLayout(eng, ilab, ipos).ovrId >= 1) return true;
  }
  return false;
}

void ShiftStreetLabelParts(Eng& eng) {
  const AreaInteriorsOut areas(eng);
  // The adjusters take half steps while the pass runs.
  PartAdjustMode& mode = eng.partAdjustment().g_partAdjustMode;
  const ScopedRestore restoreMode(mode);
  mode = PartAdjustMode::HalfSteps;
  HeldStreet held(eng);
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    if (!IsLabelActive(eng, ilab) || !IsLaidAlongStreet(eng, ilab) || iprm_rb_lab_bkg(eng, ilab)) continue;
    CheckHalt(eng);
    RelayLabelParts(eng, ilab, held);
  }
}

}  // namespace pondra
