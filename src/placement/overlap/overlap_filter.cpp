/*
 * Resolves label overlaps in a fixed sequence: change the labels in conflict, delete what still
 * overlaps, bring back what fits, then move the remaining labels and clear up duplicates and
 * buffers. `Run` sets that order, and most steps go through `Pass`, which guards each with the
 * current slot. The steps communicate through the engine's rasters and label states, so the raster
 * has to be set for overlap tests before the deletions and for moves before the repositioning.
 * Quality settings and the kinds of label present decide which steps run at all.
 */
#include "placement/overlap/overlap_filter.h"

#include "engine/engine_options.h"
#include "engine/labels/label_status.h"
#include "engine/labels/label_status_counts.h"
#include "engine/labels/priority_buckets.h"
#include "engine/run/change_tracking.h"
#include "engine/run/measure_switches.h"
#include "engine/run/process_timer.h"
#include "engine/run/quality_settings.h"
#include "engine/run/run_state.h"
#include "engine/run/stages/stage_opening.h"
#include "model/positions/trial_position.h"
#include "placement/overlap/buffer_pass.h"
#include "placement/overlap/deletion_passes.h"
#include "placement/overlap/duplicates.h"
#include "placement/overlap/offset_retry.h"
#include "placement/overlap/overlap_retries.h"
#include "placement/overlap/overlap_steps.h"
#include "placement/overlap/special_overlaps.h"
#include "placement/overlap/strategy_passes.h"
#include "positions/filter/filter_pass_guard.h"
#include "positions/filter/neighbour_refilter.h"
#include "positions/street/passes/relay_parts.h"
#include "raster/cost/score_state.h"
#include "text/abbreviation/abbreviation_state.h"

namespace pondra {
namespace {

// Holds what the steps of one run share. The priority range and the presence of street labels are
// determined once, at construction, and hold for the whole run.
class OverlapFilter {
 public:
  explicit OverlapFilter(Eng& eng)
      : m_eng(eng),
        m_quality(eng.quality()),
        m_priorities(BuildPriorityBuckets(eng, BucketMode::Numbers)),
        m_hasStreets(HasLabelsOfKind(eng, PlacementKind::Street)) {}

  void Run() {
    Pass(SetRasterForOverlapTests);
    ChangeLabelsInConflict();
    DeleteOverlaps();
    // Only positions of rank 0 will do here. The second call, after the repositioning, accepts any
    // rank up to the worst valid one.
    RetryDeletedLabels(0);

    // The retries have raised the counter by one for each kind that had inactive labels. After two
    // such kinds it is 2, and the passes from here on use slot 3 instead of 1.
    m_slot = m_passCounter + 1;
    Pass(SetRasterForMoves);
    StreetPass(PropagateLabelDeletions);
    Reposition();
    FinishStreets();

    RemoveDuplicates();
    RetryDeletedLabels(c_worstValidRank);
    StreetPass(PropagateLabelDeletions);
    if (m_quality.lqlt_ovl_3) RetryBoxedOverlapDeletedLabels(m_eng);
    HonourBuffers();
    RemoveDuplicates();
    StreetPass(ApplyPositionAbbreviations);
  }

 private:
  // The guard lives exactly as long as the step and takes the slot as it is at the time of the
  // call, so a change to `m_slot` affects later passes only.
  template <class Step>
  void Pass(Step step) {
    const FilterPassGuard guard(m_eng, m_slot);
    step(m_eng);
  }

  template <class Step>
  void StreetPass(Step step) {
    if (m_hasStreets) Pass(step);
  }

  /// Before anything is deleted, labels move further out, shrink and are abbreviated.
  void ChangeLabelsInConflict() {
    if (m_quality.igopr_labx_off > 0) Pass(RetryOffsetRangeLabels);
    if (m_quality.igopr_labx_rdf > 0) Pass([&](Eng& eng) { CompressionReductionPass(eng, m_priorities); });
    if (m_quality.igopr_labx_abb > 0) Pass([&](Eng& eng) { AbbreviationPass(eng, m_priorities); });
  }

  void DeleteOverlaps() {
    if (m_quality.lqlt_ovl_1 && HasLabelsOfKind(m_eng, PlacementKind::Line)) Pass(FilterAddressRangeOverlaps);
    if (m_quality.lqlt_ovl_2) StreetPass(FilterStreetLabelOverlaps);

    TakeAreaInteriorsOut(m_eng);
    RebuildPriorityRanges(m_eng);
    {
      // The optional lives to the end of this block, which limits the switched-off street measures
      // to the deletion itself. Without street labels it stays empty and nothing is switched.
      std::optional<MeasuresSwitchedOff> spared;
      if (m_hasStreets) spared.emplace(m_eng, c_streetMeasures);
      // The same `m_repositioning` object is used again by `Reposition`, so whatever it keeps from
      // the deletions is still there for that run.
      DeleteOverlappingLabels(m_eng, m_priorities, m_repositioning);
    }
    RebuildPriorityRanges(m_eng);
    PutAreaInteriorsBack(m_eng);

    if (m_quality.lqlt_ovl_2) StreetPass(RetryOverlapDeletedStreetLabels);
  }

  void RetryDeletedLabels(int maxRank) {
    const LabelStatusCounts& counts = m_eng.labelStatusCounts();
    if (counts.m_numLabsInactive == 0 && counts.m_numLabsPlcDel == 0) return;
    for (const PlacementKind kind : {PlacementKind::Street, PlacementKind::Point, PlacementKind::Line,
                                     PlacementKind::Area, PlacementKind::AreaAsPoint}) {
      // The counter goes by reference: a kind without inactive labels returns early and leaves it
      // as it is.
      if (HasLabelsOfKind(m_eng, kind)) RetryOverlapDeletedLabelsOfKind(m_eng, kind, maxRank, m_passCounter);
    }
  }

  /// The labels that are left take up the room that the others have freed, anywhere on the map.
  void Reposition() {
    // No work is done between the two calls. The pair is there for what it records, the whole map,
    // and has to come before the repositioning.
    BeginPassChangeTracking(m_eng, m_slot, PassTracking::WholeMap);
    EndPassChangeTracking(m_eng, m_slot, PassTracking::WholeMap);

    Repositioning request{.mode = MoveCondition::OverlapsAnything, .slot = m_passCounter};
    // The setting widens the run from labels that overlap something to all labels, and gives it a
    // pass number from the settings.
    if (m_quality.lqlt_ovl_7) {
      request.mode = MoveCondition::Always;
      request.pass = m_quality.num_pasx_gop;
    }
    TakeAreaInteriorsOut(m_eng);
    m_repositioning.Run(m_eng, request);
    PutAreaInteriorsBack(m_eng);
  }

  /// From here on positions change their shapes, so their scores are no longer kept.
  void FinishStreets() {
    m_eng.scoreState().g_partModeScoreCaching = false;
    if (m_quality.lqlt_ovl_5) StreetPass(ShiftStreetLabelParts);
    StreetPass(SearchUnrepeatedStreetLabels);
    if (m_quality.lqlt_ovl_2) StreetPass(FilterStreetLabelOverlaps);

    // Street labels are checked again on the plain footprints. Without one to check, the raster would be given its
    // grown footprints back as they are, so it keeps them; a plain run switches all the same.
    const bool recheck = IsPlainRun(m_eng) || AnyStreetLabelToRecheck(m_eng);
    // `recheck` is worked out once and tested inside both passes. So the switch to the test raster
    // is always matched by the switch back, and both passes are opened even when there is nothing
    // to switch.
    Pass([&](Eng& eng) {
      if (recheck) SetRasterForOverlapTests(eng);
    });
    RecheckKind5LabelPositions(m_eng);
    Pass([&](Eng& eng) {
      if (recheck) SetRasterForMoves(eng);
    });
  }

  void RemoveDuplicates() {
    if (AnyActiveLabelHasDuplicateRange(m_eng)) Pass(RemoveDuplicateLabels);
  }

  void HonourBuffers() {
    const bool anyStrict = m_eng.options().m_ovlPassRqd;
    // The option overrides the quality setting here and for the strict recheck below. Without it,
    // the setting must be on and some active label must have a buffer.
    if (anyStrict || (m_quality.lqlt_ovl_6 && AnyActiveLabelWithBuffer(m_eng))) {
      Pass([&](Eng& eng) {
        TakeAreaInteriorsOut(eng);
        for (const PlacementKind kind :
             {PlacementKind::Point, PlacementKind::AreaAsPoint, PlacementKind::Line, PlacementKind::Area}) {
          if (HasLabelsOfKind(eng, kind)) BufferPass(eng, m_priorities, kind);
        }
        PutAreaInteriorsBack(eng);
      });
    }
    if (anyStrict || m_quality.lqlt_ovl_6) RecheckStrictOverlapLabels(m_eng, m_priorities);
  }

  Eng& m_eng;
  const QualitySettings& m_quality;
  NumberRange m_priorities;
  bool m_hasStreets;
  RepositionSequence m_repositioning;
  int m_passCounter = 0;
  int m_slot = 1;
};

}  // namespace

void FILTER_OVERLAPPING_LABELS(Eng& eng) {
  const ProcessTimer timer(eng, ProcessNumber::FilterOverlappingLabels, "FILTER_OVERLAPPING_LABELS");
  // Leaves before the stage is opened, so an earlier engine error or an empty map changes nothing.
  if (IsEngineErrorSet(eng) || LabelCount(eng) == 0) return;
  OpenStage(eng);
  OverlapFilter(eng).Run();
}

}  // namespace pondra
