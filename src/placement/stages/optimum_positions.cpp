#include "placement/stages/optimum_positions.h"

#include "engine/labels/label_status.h"
#include "engine/labels/pass_state.h"
#include "engine/run/process_timer.h"
#include "engine/run/quality_settings.h"
#include "engine/run/stages/stage_opening.h"
#include "engine/store/chosen_position.h"
#include "engine/store/position_accessors.h"
#include "placement/stages/background_labels.h"
#include "placement/stages/label_moves.h"
#include "positions/filter/zone_grid_state.h"
#include "positions/street/passes/short_pieces.h"
#include "raster/cost/score_state.h"
#include "raster/features/cached_scores.h"
#include "raster/labels/label_raster.h"
#include "text/line_label_predicates.h"

namespace pondra {
namespace {

/// The slot before that of the first pass. Nothing has changed in it.
constexpr int c_startSlot = 1;

/// The passes before this one look at every label, wherever the changes were.
constexpr int c_firstLocalPass = 3;

void PrepareStage(Eng& eng) {
  OpenStage(eng);
  eng.zoneGrid().m_zoneColumns = eng.zoneGrid().m_zoneRows = {};
  ClassifyLabelWeights(eng);
  CountLabelFamilies(eng);
  BuildPriorityBuckets(eng, BucketMode::OrderPlaces);

  eng.scoreState().g_partModeScoreCaching = true;
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    if (IsLabelProcessed(eng, ilab)) InvalidatePartModeScores(eng, ilab);
  }
  EndPassChangeTracking(eng, c_startSlot, PassTracking::Off);
}

/// Labels that have no choice go in first, so that all others see them.
void PlaceSinglePositionLabels(Eng& eng, LabelGroup group) {
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    if (!IsLabelActive(eng, ilab) || GroupOfLabel(eng, ilab) != group) continue;
    if (LabelPositionCount(eng, ilab) != 1 || IsActiveStreetLabel(eng, ilab)) continue;
    ChangeChosenPosition(eng, ilab, 1);
    Lab_AddToRaster(eng, ilab, 1, GetLabelRasterGeometryMode(eng));
  }
}

bool IsTimeToJoinStreetPieces(const Eng& eng, const MovePass& pass) {
  return eng.labelStore().labelList.numStreet > 0 && eng.quality().lqlt_gop_1 && pass.group == LabelGroup::Foreground &&
         pass.number == eng.quality().num_pasx_gop;
}

void RunPass(Eng& eng, const MovePass& pass) {
  MoveStreetLabels(eng, pass);
  if (IsTimeToJoinStreetPieces(eng, pass)) {
    JoinShortStreetPieces(eng);
    SetEngineErrorCode(eng, 0);  // A joining that has failed is no reason to give up the map.
  }
  MoveSplitLineLabels(eng, pass);
  MoveOtherLabels(eng, pass);
}

/// Runs the passes of a group in the slots after `slot`, and returns the last one used.
int PlaceGroup(Eng& eng, LabelGroup group, int slot) {
  const bool areasFirst = AreaAndOtherFeaturesPresent(eng);
  if (areasFirst) RemoveAreaLabelFeaturesFromRaster(eng);
  PlaceSinglePositionLabels(eng, group);

  for (int number = 1; number <= eng.quality().num_pasx_gop; ++number) {
    slot = StartOptimumPass(eng, PassTracking::WholeMap, slot);
    RunPass(eng, {.purpose = PassPurpose::Optimum,
                  .group = group,
                  .number = number,
                  .slot = slot,
                  .nearChangesOnly = number >= c_firstLocalPass});
    const bool settled = FinishPassChangeTracking(eng, slot, PassTracking::WholeMap);
    // The later passes do more for a street label than the earlier ones.
    if (settled && !HasLabelsOfKind(eng, PlacementKind::Street)) break;
  }

  if (areasFirst) AddAreaLabelFeaturesToRaster(eng);
  return slot;
}

}  // namespace

void GET_OPTIMUM_POSITIONS(Eng& eng) {
  const ProcessTimer timer(eng, ProcessNumber::OptimumPositions, "GET_OPTIMUM_POSITIONS");
  if (IsEngineErrorSet(eng) || LabelCount(eng) == 0) return;
  PrepareStage(eng);

  int slot = c_startSlot;
  const bool hasBackground = AnyLabelInGroup(eng, LabelGroup::Background);
  if (hasBackground) {
    slot = PlaceGroup(eng, LabelGroup::Background, slot);
    DeleteOverlappingBackgroundLabels(eng, slot);
    RemoveGroupLabelsFromRaster(eng);
  } else {
    eng.passState().m_backgroundLabelsPresent = false;
  }

  if (AnyLabelInGroup(eng, LabelGroup::Foreground)) PlaceGroup(eng, LabelGroup::Foreground, slot);
  if (hasBackground) AddGroupLabelsToRaster(eng);
}

int StartOptimumPass(Eng& eng, PassTracking tracking, int slot) {
  eng.labelStore().m_chosenPsnChanges = 0;
  BeginPassChangeTracking(eng, slot + 1, tracking);
  return slot + 1;
}

bool FinishPassChangeTracking(Eng& eng, int slot, PassTracking tracking) {
  EndPassChangeTracking(eng, slot, tracking);
  return slot >= 1 && eng.labelStore().m_chosenPsnChanges == 0;
}

}  // namespace pondra
