/*
 * Goes through all labels once, filters their trial positions and deletes each unprotected label
 * left without a top-ranked one, sometimes together with its feature. A deletion that takes the
 * feature along refilters the neighbours within the same pass. Change slots 1 to 3 end up marked
 * as changed everywhere, and slot 4 too when street labels call for passing deletions on.
 */
#include "placement/stages/position_filter.h"

#include "engine/labels/label_status.h"
#include "engine/labels/pass_state.h"
#include "engine/run/change_tracking.h"
#include "engine/run/process_timer.h"
#include "engine/run/stages/stage_opening.h"
#include "engine/store/chosen_position.h"
#include "features/obstacles/obstacle_groups.h"
#include "positions/filter/filter_chain.h"
#include "positions/filter/form_ranks.h"
#include "positions/filter/neighbour_refilter.h"
#include "text/fitting/label_predicates.h"
#include "text/measure/label_flags.h"

namespace pondra {
namespace {

constexpr int c_filterSlot = 3;
constexpr int c_linkSlot = 4;

void DeleteLabelWithoutValidPosition(Eng& eng, int ilab) {
  DeleteLabelChain(eng, ilab, EDelLabReason::NoValidTrialPositions);
  if (!iprm_rb_lab_del_ftr(eng, ilab)) return;
  // Refilter::No leaves the neighbours to the explicit call below.
  DeleteLabelFeature(eng, ilab, EDelLabReason::NoValidTrialPositions, Derasterise::Yes, Refilter::No);
  // In full, since some of the neighbours have not been filtered yet.
  RefilterNeighbourLabels(eng, LabelFeatureIndex(eng, ilab), ilab, FilterMode::All);
}

void FilterAllLabels(Eng& eng) {
  const UntrackedPass pass(eng, c_filterSlot);
  const int numLabels = LabelCount(eng);
  for (int ilab = 1; ilab <= numLabels; ++ilab) {
    // Tested at each turn, since deleting an earlier label can take others of its chain along.
    if (!IsLabelActive(eng, ilab)) continue;
    if (GetLabelShiftClass(eng, ilab) == ShiftClass::Rigid) {
      RankPositionsBySplitBalance(eng, SplitPenalty::InGeomScore, ilab, FilterMode::All);
    }
    FilterLabelTrialPositions(eng, ilab, FilterMode::All, PointRegeneration::Allowed);
    // A protected label stays active even with no top-ranked position, so being active does not
    // prove that a label has one.
    if (TopRankPositionCount(eng, ilab) < 1 && !IsLabelProtected(eng, ilab)) DeleteLabelWithoutValidPosition(eng, ilab);
  }
}

}  // namespace

void FILTER_TRIAL_POSITIONS(Eng& eng) {
  const ProcessTimer timer(eng, ProcessNumber::FilterTrialPositions, "FILTER_TRIAL_POSITIONS");
  if (IsEngineErrorSet(eng) || LabelCount(eng) == 0) return;
  OpenStage(eng);
  eng.passState().m_group4DeletionMode = RefilterSchedule::AtOnce;
  CollectAreaPointObstacles(eng);
  for (int slot = 1; slot < c_filterSlot; ++slot) MarkPassChangedEverywhere(eng, slot);

  FilterAllLabels(eng);
  MarkPassChangedEverywhere(eng, c_filterSlot);
  if (HasLabelsOfKind(eng, PlacementKind::Street)) {
    {
      // The inner block ends this pass before its slot is marked.
      const UntrackedPass pass(eng, c_linkSlot);
      PropagateLabelDeletions(eng);
    }
    MarkPassChangedEverywhere(eng, c_linkSlot);
  }
}

}  // namespace pondra
