/*
 * Provides the scoring, moving and raster steps that the overlap passes build on. Each works on
 * the label's currently chosen position, so a pass lifts the label, scores or moves it, and sets
 * it down again, in that order. Scores are used here only to tell zero from more than zero.
 */
#include "placement/overlap/overlap_steps.h"

#include "engine/labels/label_pairs.h"
#include "engine/labels/priority_buckets.h"
#include "engine/store/chosen_position.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "positions/common/overlap_significance.h"
#include "positions/common/position_choice.h"
#include "raster/labels/label_raster.h"
#include "text/fitting/label_predicates.h"

namespace pondra {
namespace {

// Positions count from 1, so a choice of 0 means none. The upper bound guards against a choice
// that lies beyond the present number of positions.
bool HasChosenPosition(const Eng& eng, int ilab) {
  const int ipos = ChosenPosition(eng, ilab);
  return ipos >= 1 && ipos <= LabelPositionCount(eng, ilab);
}

PositionCost ScoreChosenPosition(Eng& eng, int ilab, ScoreMode mode) {
  // Only whether a sum is above 0 matters.
  return RasterScoreTrialPosition(eng, ilab, ChosenPosition(eng, ilab), {.mode = mode, .cutoff = 0});
}

}  // namespace

int32_t ChosenGeomScore(const Eng& eng, int ilab) {
  // The 0 for a label without a position falls into the first score band, from 0 up to 20, so it
  // is taken together with the best.
  return HasChosenPosition(eng, ilab) ? PositionAt(eng, ilab, ChosenPosition(eng, ilab)).geomScore : 0;
}

bool IsLabelStanding(const Eng& eng, int ilab) { return IsLabelActive(eng, ilab) && HasChosenPosition(eng, ilab); }

bool IsForegroundLabelStanding(const Eng& eng, int ilab) {
  return IsLabelStanding(eng, ilab) && !iprm_rb_lab_bkg(eng, ilab);
}

bool AnyForegroundLabel(const Eng& eng) { return AnyLabelInGroup(eng, LabelGroup::Foreground); }

bool OverlapsOtherLabels(Eng& eng, int ilab) { return ScoreChosenPosition(eng, ilab, ScoreMode::Labels).labelSum > 0; }

bool OverlapsTooMuch(Eng& eng, int ilab) {
  // The raster sum is tested first, so the significance test runs only for a label that does
  // overlap and has no box within the maximum offset.
  return OverlapsOtherLabels(eng, ilab) &&
         (BoxWithinMaxOffset(eng, ilab) || IsLabelOverlapSignificant(eng, ilab, ChosenPosition(eng, ilab)));
}

void MoveToBestValidPosition(Eng& eng, int ilab, StopMode stopMode, int pass) {
  MoveLabelToBestPosition(eng, ilab, stopMode, c_worstValidRank, pass, ChosenPosition(eng, ilab));
}

void LiftLabel(Eng& eng, int ilab, EraseRecord record) {
  // Erases at the position chosen now, so it has to run before the choice changes. If the choice
  // went from 3 to 5 first, the erasure would be made for 5 and the mark of 3 would remain.
  Lab_RemoveFromRaster(eng, ilab, ChosenPosition(eng, ilab), GetLabelRasterGeometryMode(eng), record);
}

void SetDownLabel(Eng& eng, int ilab, int slot) {
  Lab_AddToRaster(eng, ilab, ChosenPosition(eng, ilab), GetLabelRasterGeometryMode(eng), slot);
}

void LiftLabelPair(Eng& eng, int ilab, EraseRecord record) {
  // The partner is looked up at each call, here and when the pair is set down.
  Lab_RemovePairFromRaster(eng, ilab, ChosenPosition(eng, ilab), PairedLabelWithPositions(eng, ilab),
                           GetLabelRasterGeometryMode(eng), record);
}

void SetDownLabelPair(Eng& eng, int ilab, int slot) {
  Lab_AddPairToRaster(eng, ilab, ChosenPosition(eng, ilab), PairedLabelWithPositions(eng, ilab),
                      GetLabelRasterGeometryMode(eng), slot);
}

// The partner's feature is taken out too, so that neither label of the pair is charged for
// covering the feature of the other.
PairFeaturesOut::PairFeaturesOut(Eng& eng, int ilab)
    : FeatureRasterOutGuard(eng, LabelFeatureIndex(eng, ilab), FeatureRasterMode::EraseInFull,
                            LabelFeatureIndex(eng, PairedLabel(eng, ilab))) {}

bool HasConflict(Eng& eng, int ilab, ConflictTest test) {
  switch (test) {
    case ConflictTest::Never:
      return false;
    case ConflictTest::Always:
      return true;
    case ConflictTest::Features:
      return ScoreChosenPosition(eng, ilab, ScoreMode::Features).featureSum > 0;
    case ConflictTest::Labels:
      return OverlapsOtherLabels(eng, ilab);
    // Leaves the switch for the test below, which needs both sums. A number outside the
    // enumeration ends up there as well.
    case ConflictTest::Either:
      break;
  }
  const PositionCost cost = ScoreChosenPosition(eng, ilab, ScoreMode::Conflict);
  return cost.featureSum > 0 || cost.labelSum > 0;
}

}  // namespace pondra
