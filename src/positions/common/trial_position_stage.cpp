/*
 * Fills the trial position lists of the active labels and deletes the labels that get none.
 * Control runs from preparation, which settles the label order and the obstacle data, to one
 * generation pass that walks that order, and then to two closing passes for street labels. One
 * `PassRunner` goes through the whole stage, so its numbering continues from preparation into
 * generation.
 */
#include "positions/common/trial_position_stage.h"

#include "engine/labels/label_order.h"
#include "engine/labels/label_status.h"
#include "engine/labels/priority_buckets.h"
#include "engine/records/generation_state.h"
#include "engine/run/callbacks.h"
#include "engine/run/process_timer.h"
#include "engine/run/stages/stage_opening.h"
#include "features/obstacles/obstacle_groups.h"
#include "features/related_features.h"
#include "model/labels/raw_label.h"
#include "positions/common/label_generation.h"
#include "positions/common/length_order.h"
#include "positions/street/passes/word_ranges.h"
#include "raster/area/local_area_grid.h"
#include "raster/features/feature_raster.h"
#include "raster/labels/label_raster.h"

namespace pondra {
namespace {

/// Runs the steps of the stage as passes, numbered as they come.
class PassRunner {
 public:
  explicit PassRunner(Eng& eng) : m_eng(eng) {}

  // A step that is left out takes no number. With two line labels, no street or area labels and no
  // kind 6 feature, the sort is pass 1, the four obstacle and share steps are 2 to 5, and
  // generation is 6.
  void Run(void (*step)(Eng&)) {
    const UntrackedPass pass(m_eng, ++m_numPasses);
    step(m_eng);
  }

 private:
  Eng& m_eng;
  int m_numPasses = 0;
};

void PrepareGeneration(Eng& eng, PassRunner& passes) {
  const KindCounts& numLabels = eng.labelStore().m_numLabsOfKind;
  ResetLabelOrder(eng);
  // The reset comes first, as it would undo a sort. A single label of a kind needs no sorting.
  if (numLabels[PlacementKind::Line] > 1) passes.Run(SortLabelsByFeatureLength);
  if (numLabels[PlacementKind::Street] > 1) passes.Run(SortStreetLabelsByFeatureLength);

  if (HasLabelsOfKind(eng, PlacementKind::Area)) passes.Run(ResetAreaSearchTable);
  if (eng.runState().m_anyKind6Feature) {
    passes.Run(FindDuplicateFeatures);
    passes.Run(AssignContainingFeature);
  }

  passes.Run(BuildBarrierGroup);
  passes.Run(CollectPointObstacles);
  passes.Run(CollectAreaPointObstacles);
  passes.Run(BuildPriorityShares);
}

/// The labels that one walk through the label order takes.
enum class LabelSelection { All, Areas, AllButAreas };

bool IsSelected(const Eng& eng, int ilab, LabelSelection selection) {
  if (selection == LabelSelection::All) return true;
  // True when both sides agree: an area label under `Areas`, or a line label, false on both sides,
  // under `AllButAreas`.
  return (LabelFeatureKind(eng, ilab) == PlacementKind::Area) == (selection == LabelSelection::Areas);
}

void GenerateOrDeleteLabel(Eng& eng, int ilab, SteppedOffsets stepped) {
  RawLabel& label = LabelObject(eng, ilab);
  CacheMaxLabelWordCount(eng, ilab);

  GetLabelTrialPositions(eng, ilab, stepped);
  // An empty list is judged only after generation has finished, so a label leaves here with
  // positions or deleted.
  if (!label.HasPositions()) DeleteLabel(eng, ilab, EDelLabReason::NoTrialPositions, Derasterise::Yes, Refilter::No);
}

void GenerateSelectedLabels(Eng& eng, LabelSelection selection, SteppedOffsets stepped) {
  for (int place = 1; place <= LabelCount(eng); ++place) {
    CheckHalt(eng);
    const int ilab = eng.labelOrder().LabelAt(place);
    StopSpanRecording(eng);
    // Activity is tested at the label's own turn, so one that was deleted earlier in the walk is
    // skipped.
    if (!IsLabelActive(eng, ilab) || !IsSelected(eng, ilab, selection)) continue;

    if (selection == LabelSelection::Areas) AddAreaLabelFeaturesToRaster(eng);
    GenerateOrDeleteLabel(eng, ilab, stepped);
  }
}

/// The insides of the areas are in the raster for their own labels, and not for the others.
void GenerateAreaLabelsFirst(Eng& eng, SteppedOffsets stepped) {
  // The first walk puts the insides back at its first active area label. They come out again
  // before the second walk, and the last call leaves them in the raster for what follows.
  RemoveAreaLabelFeaturesFromRaster(eng);
  GenerateSelectedLabels(eng, LabelSelection::Areas, stepped);
  RemoveAreaLabelFeaturesFromRaster(eng);
  GenerateSelectedLabels(eng, LabelSelection::AllButAreas, stepped);
  AddAreaLabelFeaturesToRaster(eng);
}

void GenerateAllLabels(Eng& eng) {
  // Both walks share this mode, percentage and stepping choice, so they are set before the first
  // label is generated.
  eng.generation().m_regenerationMode = RegenerationMode::First;
  eng.generation().m_positionPercent = 0.0;
  const SteppedOffsets stepped = AllowSteppedRegeneration(eng) ? SteppedOffsets::Yes : SteppedOffsets::No;

  if (AreaAndOtherFeaturesPresent(eng)) {
    GenerateAreaLabelsFirst(eng, stepped);
  } else {
    GenerateSelectedLabels(eng, LabelSelection::All, stepped);
  }
}

}  // namespace

void GET_TRIAL_POSITIONS(Eng& eng) {
  const ProcessTimer timer(eng, ProcessNumber::TrialPositions, "GET_TRIAL_POSITIONS");
  // With an error set or no active label, the stage ends before it is opened, and no pass runs.
  if (IsEngineErrorSet(eng) || ActiveLabelCount(eng) <= 0) return;
  OpenStage(eng);

  PassRunner passes(eng);
  PrepareGeneration(eng, passes);
  passes.Run(GenerateAllLabels);
  if (HasLabelsOfKind(eng, PlacementKind::Street)) {
    passes.Run(PropagateLabelDeletions);
    passes.Run(SetStreetLabelsTemporary);
  }
}

}  // namespace pondra
