#include "positions/common/position_choice.h"

#include <utility>

#include "engine/labels/label_pairs.h"
#include "engine/run/quality_settings.h"
#include "engine/run/run_state.h"
#include "engine/store/chosen_position.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "layout/shape_cache.h"
#include "positions/street/passes/pair_selection.h"
#include "raster/cost/position_cost.h"
#include "raster/labels/label_raster.h"
#include "text/fitting/label_predicates.h"
#include "text/line_label_predicates.h"
#include "text/measure/alignment.h"

namespace pondra {
namespace {

/// The family of selectors that serves a label.
enum class Selector { None, Point, Line, Area, AreaAsPoint, Street };

Selector StreetSelector(const Eng& eng, int ilab) {
  if (!IsActiveStreetLabel(eng, ilab)) return Selector::Point;
  const int alignment = LabelAlgForKind5(eng, ilab);
  const bool onStreet = alignment % 2 != 0;
  const bool besideStreet = IsStreetBesideLine(alignment);
  return onStreet || besideStreet ? Selector::Street : Selector::None;
}

Selector SelectorFor(const Eng& eng, int ilab) {
  switch (LabelFeatureKind(eng, ilab)) {
    case PlacementKind::Point:
      return Selector::Point;
    case PlacementKind::Line:
      return Selector::Line;
    case PlacementKind::Area:
      return Selector::Area;
    case PlacementKind::AreaAsPoint:
      return Selector::AreaAsPoint;
    case PlacementKind::Street:
      return StreetSelector(eng, ilab);
    default:
      return Selector::None;
  }
}

/// Returns where the position stands afterwards.
int BringToFront(Eng& eng, int ilab, int ipos) {
  return ipos > 1 && ipos <= LabelPositionCount(eng, ilab) ? SwapToChosenPosition(eng, ilab, 1, ipos) : ipos;
}

/// The score and place of the first least score.
ScoreMinimum FirstMinimum(const RawLabel& label, int first, int last) {
  ScoreMinimum minimum{.score = label.Position(first).geomScore, .ipos = first};
  for (int ipos = first + 1; ipos <= last && minimum.score != 0; ++ipos) {
    const int32_t score = label.Position(ipos).geomScore;
    if (score < minimum.score) minimum = {.score = score, .ipos = ipos};
  }
  return minimum;
}

int LastBlockWithScore(const RawLabel& label, int first, int last, int step, int32_t score) {
  const int lastBlock = last - step + 1;
  for (int ipos = lastBlock; ipos >= first; ipos -= step) {
    if (label.Position(ipos).geomScore == score) return ipos;
  }
  return lastBlock;
}

/// Whether the label's one position is its current one, and a selector of its kind would only score it to choose it
/// again: not one that chooses the position of a partner, moves the parts of a street, reads the path of a curved text
/// or weighs the leader of a boxed label.
bool KeepsItsOnlyPosition(const Eng& eng, int ilab, int current, int positionCount) {
  if (current != 1 || positionCount != 1 || PairedLabel(eng, ilab) != 0) return false;
  switch (SelectorFor(eng, ilab)) {
    case Selector::Point:
    case Selector::AreaAsPoint:
      return !BoxWithinMaxOffset(eng, ilab);
    case Selector::Line:
    case Selector::Area:
      return !IsLabelAlignFlag5(eng, ilab);
    case Selector::Street:
    case Selector::None:
      break;
  }
  return false;
}

/// Scores the one position as the selector would, for what the position keeps of the features under it, and lays it
/// out as the selector would. Its sum over the labels, which is all that the choice itself would add, is not read: it
/// changes nothing, and the label raster's columns that the label's own footprint left stale would be summed anew.
PairChoice KeepOnlyPosition(Eng& eng, int ilab, int maxRank) {
  const int rank = PositionAt(eng, ilab, 1).geomRank;
  if (rank < 0 || rank > maxRank) return {1};
  const LabelWorkTableGuard workTable(eng, ilab);
  const bool bothFootprints = eng.quality().igop_lvl != 0;
  for (const int variant : {c_plainFootprint, c_expandedFootprint}) {
    if (variant == c_expandedFootprint && !bothFootprints) break;
    RasterScoreTrialPosition(
        eng, ilab, 1,
        {.mode = ScoreMode::Features, .variant = variant, .growPlainFootprint = variant == c_expandedFootprint});
  }
  return {1};
}

}  // namespace

int MoveLabelToBestPosition(Eng& eng, int ilab, StopMode stopMode, int maxRank, int pass, int current) {
  const int positionCount = LabelPositionCount(eng, ilab);
  if (positionCount == 0) return current;
  // A plain run writes a moved label afresh, and chooses its one position as it would choose among many.
  const bool plain = IsPlainRun(eng);
  const TrialPosition* const erased = plain ? nullptr : RecordedErasePosition(eng, ilab);

  const PairChoice choice =
      !plain && KeepsItsOnlyPosition(eng, ilab, current, positionCount) ? KeepOnlyPosition(eng, ilab, maxRank)
      : eng.quality().igop_lvl == 0 ? PairChoice{SelectBestPositionByKind(eng, ilab, pass, maxRank, current)}
                                    : SelectBestPositionByKindPaired(eng, ilab, stopMode, pass, maxRank, current);
  const int best = choice.best == 0 ? 1 : choice.best;
  ChangeChosenPosition(eng, ilab, best);
  if (const int partner = PairedLabel(eng, ilab); partner != 0 && choice.partnerBest >= 1) {
    ChangeChosenPosition(eng, partner, choice.partnerBest);
  }

  // The chosen number may be the old one while the record behind it is another: then the recorded erase is of no use.
  KeepRecordedEraseIfUnmoved(eng, ilab, erased, best);
  return best;
}

int SelectBestPositionByKind(Eng& eng, int ilab, int pass, int maxRank, int current) {
  const int best = BringToFront(eng, ilab, current);
  switch (SelectorFor(eng, ilab)) {
    case Selector::Point:
      return SelectBestPointPosition(eng, pass, ilab, maxRank, best);
    case Selector::Line:
      return SelectBestLinePosition(eng, ilab, maxRank, best);
    case Selector::Area:
      return SelectBestAreaPosition(eng, ilab, maxRank, best);
    case Selector::AreaAsPoint:
      return SelectBestAreaPointPosition(eng, pass, ilab, maxRank, best);
    case Selector::Street:
      return SelectBestPositionByRank(eng, ilab, best);
    case Selector::None:
      break;
  }
  return best;
}

PairChoice SelectBestPositionByKindPaired(Eng& eng, int ilab, StopMode stopMode, int pass, int maxRank, int current) {
  const int best = BringToFront(eng, ilab, current);
  switch (SelectorFor(eng, ilab)) {
    case Selector::Point:
      return {SelectBestPointPositionByTwoScores(eng, stopMode, pass, ilab, maxRank, best)};
    case Selector::Line:
      return {SelectBestLinePositionByTwoScores(eng, stopMode, ilab, maxRank, best)};
    case Selector::Area:
      return SelectBestAreaPositionByTwoScores(eng, stopMode, ilab, maxRank, best);
    case Selector::AreaAsPoint:
      return {SelectBestAreaPointPositionByTwoScores(eng, stopMode, pass, ilab, maxRank, best)};
    case Selector::Street:
      return {SelectBestPositionWithPartShift(eng, stopMode, pass, ilab, best)};
    case Selector::None:
      break;
  }
  return {best};
}

void SetLabelChosenPosition(Eng& eng, int ilab, SavedPositions saved, int ipos) {
  LabelObject(eng, ilab).RestorePositions(std::move(saved));
  SetChosenPosition(eng, ilab, ipos);
}

ScoreMinimum MinimumPositionScoreNoSwap(const Eng& eng, int ilab, int first, int last, int step) {
  if (last < first || LabelPositionCount(eng, ilab) == 0) return {};
  const RawLabel& label = LabelObject(eng, ilab);
  ScoreMinimum minimum = FirstMinimum(label, first, last);
  minimum.lastIpos = LastBlockWithScore(label, first, last, step, minimum.score);
  return minimum;
}

int SwapToChosenPosition(Eng& eng, int ilab, int ipos, int current) {
  if (BoxWithinMaxOffset(eng, ilab)) return current;
  const std::span<TrialPositionHandle> positions = LabelObject(eng, ilab).Positions();
  std::swap(positions[current - 1], positions[ipos - 1]);
  SetChosenPosition(eng, ilab, ipos);
  return ipos;
}

ScoreMinimum MinimumPositionScore(Eng& eng, int ilab, int first, int last, int step) {
  ScoreMinimum minimum = MinimumPositionScoreNoSwap(eng, ilab, first, last, step);
  if (minimum.ipos > first) {
    minimum.ipos = SwapToChosenPosition(eng, ilab, first, minimum.ipos);
    minimum.lastIpos = LastBlockWithScore(LabelObject(eng, ilab), first, last, step, minimum.score);
  }
  return minimum;
}

int FindPositionByPsnIdOffset(const Eng& eng, int searched, int ilab, int ipos, int offset) {
  const int count = LabelPositionCount(eng, searched);
  if (count == 0) return 0;
  const float wanted = PositionAt(eng, ilab, ipos).psnId + static_cast<float>(offset);
  const RawLabel& label = LabelObject(eng, searched);
  for (int candidate = 1; candidate <= count; ++candidate) {
    if (label.Position(candidate).psnId == wanted) return candidate;
  }
  return 0;
}

}  // namespace pondra
