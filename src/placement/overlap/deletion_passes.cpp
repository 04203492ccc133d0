#include "placement/overlap/deletion_passes.h"

#include <ranges>

#include "engine/labels/label_status.h"
#include "engine/labels/label_status_counts.h"
#include "engine/labels/pass_state.h"
#include "engine/labels/priority_buckets.h"
#include "engine/run/change_tracking.h"
#include "engine/run/quality_settings.h"
#include "engine/run/run_state.h"
#include "engine/store/label_parameters.h"
#include "engine/store/label_store.h"
#include "placement/overlap/overlap_steps.h"
#include "positions/filter/filter_pass_guard.h"
#include "positions/filter/refilter_group.h"
#include "raster/labels/label_raster.h"

namespace pondra {
namespace {

/// The labels are repositioned no more often than after this share of them has been examined.
constexpr int c_batchesPerMap = 100;

int32_t InactiveLabelCount(const Eng& eng) { return eng.labelStatusCounts().m_numLabsInactive; }

/// Catches up on the filtering of neighbours, if it was put off until `now`.
void RefilterIfDue(Eng& eng, RefilterSchedule now) {
  RefilterSchedule& schedule = eng.passState().m_group4DeletionMode;
  if (schedule != now) return;
  DeleteGroup4FeaturesWithLabels(eng, 0, FilterMode::AfterDeletion);
  schedule = RefilterSchedule::AtOnce;
}

/// Moves a label that overlaps others, and deletes it when that does not help. True when it was deleted. The label's
/// feature is out of the feature raster for the move; `featureOut` may keep it out after that for the next label, as
/// long as nothing reads the features in between: whether a label overlaps others, and whether that matters, are told
/// by the labels alone.
bool ExamineLabel(Eng& eng, int ilab, FeatureRasterOutHold& featureOut) {
  LiftLabelPair(eng, ilab, EraseRecord::Keep);
  if (OverlapsOtherLabels(eng, ilab)) {
    featureOut.TakeOut(LabelFeatureIndex(eng, ilab), FeatureRasterMode::EraseInFull);
    MoveToBestValidPosition(eng, ilab, StopMode::WhenClear);
    if (IsPlainRun(eng)) {
      featureOut.PutBack();  // The feature goes back straight after the move, and no later label finds it out.
    } else {
      featureOut.EndScope();
    }
    // Scored again even where its move left it as it was: the score lays the label out, and every layout of a text
    // whose spacing is stretched centres it afresh, which can move it by a rounding.
    if (!IsLabelProtected(eng, ilab) && OverlapsTooMuch(eng, ilab)) {
      featureOut.PutBack();
      DeleteLabelChain(eng, ilab, EDelLabReason::LostOverlapContest);
      DeleteLabelFeature(eng, ilab, EDelLabReason::LostOverlapContest, Derasterise::Yes, Refilter::Yes);
      return true;
    }
  }
  SetDownLabelPair(eng, ilab);
  return false;
}

class DeletionPass {
 public:
  DeletionPass(Eng& eng, RepositionSequence& repositioning) : m_eng(eng), m_repositioning(repositioning) {}

  void Run(NumberRange priorities) {
    for (int priority = priorities.last; priority >= priorities.first; --priority) {
      const std::optional<NumberRange> labels = GetPriorityLabelRange(m_eng, priority);
      if (!labels) continue;
      int32_t weight = MinLabelWeight(m_eng, LabelGroup::Foreground, priority, *labels);
      if (weight >= c_noLargerWeight) continue;

      const FilterPassGuard guard(m_eng, 1, PassTracking::WholeMap);
      if (!m_batch) m_batch = Batch{.inactiveAtStart = InactiveLabelCount(m_eng)};
      for (; weight < c_noLargerWeight;
           weight = NextLargerLabelWeightInPriority(m_eng, LabelGroup::Foreground, priority, *labels, weight)) {
        ForEachAreaPhase(m_eng, [&](AreaPhase phase) { ExamineLabels(*labels, priority, weight, phase); });
      }
      if (m_batch->examined >= LabelCount(m_eng) / c_batchesPerMap || priority == priorities.first) CloseBatch();
    }
  }

 private:
  /// The priorities since the labels were last repositioned.
  struct Batch {
    int32_t inactiveAtStart = 0;
    int32_t examined = 0;
    bool deleted = false;
  };

  /// Those in the worst form go first.
  void ExamineLabels(NumberRange labels, int priority, int32_t weight, AreaPhase phase) {
    FeatureRasterOutHold featureOut(m_eng);
    for (const ScoreBand& band : c_scoreBands | std::views::reverse) {
      for (int ilab = labels.first; ilab <= labels.last; ++ilab) {
        if (!IsForegroundLabelStanding(m_eng, ilab) || !IsLabelInPhase(m_eng, ilab, phase)) continue;
        if (Lab_Priority(m_eng, ilab) != priority || iprm_rb_lab_wgt(m_eng, ilab) != weight) continue;
        if (!band.Holds(ChosenGeomScore(m_eng, ilab))) continue;
        if (ExamineLabel(m_eng, ilab, featureOut)) m_batch->deleted = true;
        ++m_batch->examined;
      }
    }
  }

  void CloseBatch() {
    RefilterIfDue(m_eng, RefilterSchedule::BetweenPriorities);
    const QualitySettings& quality = m_eng.quality();
    if (quality.lqlt_ovl_4 && InactiveLabelCount(m_eng) > m_batch->inactiveAtStart) {
      const bool inPlace = quality.lqlt_ovl_8 || !m_batch->deleted;
      SetRasterForMoves(m_eng);
      m_repositioning.Run(m_eng, {.mode = inPlace ? MoveCondition::OverlapsLabel : MoveCondition::OverlapsAnything});
      SetRasterForOverlapTests(m_eng);
    }
    m_batch.reset();
  }

  Eng& m_eng;
  RepositionSequence& m_repositioning;
  std::optional<Batch> m_batch;
};

}  // namespace

void DeleteOverlappingLabels(Eng& eng, NumberRange priorities, RepositionSequence& repositioning) {
  for (int pass = 1; pass <= eng.quality().num_pasx_flt; ++pass) {
    const int32_t inactiveBefore = InactiveLabelCount(eng);
    DeletionPass(eng, repositioning).Run(priorities);
    if (InactiveLabelCount(eng) <= inactiveBefore) break;
  }
  RefilterIfDue(eng, RefilterSchedule::AfterDeletions);
}

void SetRasterForOverlapTests(Eng& eng) {
  SwitchLabelRasterGeometryMode(eng, c_plainFootprint);
  RemoveGroupLabelsFromRaster(eng);
}

void SetRasterForMoves(Eng& eng) {
  AddGroupLabelsToRaster(eng);
  SwitchLabelRasterGeometryMode(eng, c_expandedFootprint);
}

}  // namespace pondra
