/*
 * Goes through the labels by priority and moves each to the position whose buffer is least in
 * conflict, scoring positions on the rasters one buffer level at a time. `BufferPass` picks the
 * labels and `ChooseByShrinkingBuffer` handles one of them: it lifts the label, compares its
 * positions through `BestPosition`, records the winner and sets the label down again. The label
 * has to be off the raster while it is scored, or its own footprint would count against it.
 */
#include "placement/overlap/buffer_pass.h"

#include <vector>

#include "engine/labels/label_pairs.h"
#include "engine/labels/priority_buckets.h"
#include "engine/run/callbacks.h"
#include "engine/store/chosen_position.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "placement/overlap/overlap_steps.h"
#include "raster/labels/label_raster.h"
#include "text/measure/derived_parameters.h"

namespace pondra {
namespace {

constexpr int c_leastBufferLevels = 2;

/// The best position so far, with its costs at the buffer levels that have been asked for.
class BestPosition {
 public:
  // The present position is the one to beat. Nothing is scored yet, as many candidates fail on
  // form alone.
  BestPosition(Eng& eng, int ilab, int levels)
      : m_eng(eng), m_ilab(ilab), m_levels(levels), m_ipos(ChosenPosition(eng, ilab)) {}

  int ipos() const { return m_ipos; }

  void Consider(int candidate) {
    const TrialPosition& best = PositionAt(m_eng, m_ilab, m_ipos);
    const TrialPosition& position = PositionAt(m_eng, m_ilab, candidate);
    // A candidate that is worse in either form measure is out, however free its buffer is.
    if (position.geomScore > best.geomScore || position.geomRank > best.geomRank) return;

    for (int level = 0; level <= m_levels; ++level) {
      const PositionCost held = CostOfBest(level);
      const PositionCost cost = CostAt(candidate, level);
      // The first level at which the sums differ decides. A candidate that is worse in one sum
      // there loses, even if it is better in the other: features 2 and labels 9 do not beat
      // features 3 and labels 8.
      if (cost.featureSum > held.featureSum || cost.labelSum > held.labelSum) return;
      if (cost.featureSum < held.featureSum || cost.labelSum < held.labelSum) {
        // At the lower levels both sums were equal, so those entries serve the new best as well;
        // the higher ones belong to the old best and must go. A win at level 2 keeps levels 0 and
        // 1 and adds the new cost as the third entry.
        m_costs.resize(static_cast<size_t>(level));
        m_costs.push_back(cost);
        m_ipos = candidate;
        return;
      }
    }
    // With equal sums at every level the better form score wins, and the held costs stay usable. A
    // full tie keeps the earlier best, so a label does not move without a gain.
    if (position.geomScore < best.geomScore) m_ipos = candidate;
  }

 private:
  PositionCost CostAt(int ipos, int level) const {
    return RasterScoreTrialPosition(m_eng, m_ilab, ipos, {.variant = level});
  }

  /// The levels are asked for in order.
  PositionCost CostOfBest(int level) {
    // At most the next level is missing, because each comparison starts from level 0; asking out
    // of order would index past the end.
    if (level == std::ssize(m_costs)) m_costs.push_back(CostAt(m_ipos, level));
    return m_costs[static_cast<size_t>(level)];
  }

  Eng& m_eng;
  int m_ilab;
  int m_levels;
  int m_ipos;
  std::vector<PositionCost> m_costs;
};

bool TakesPart(const Eng& eng, int ilab, PlacementKind kind, int priority) {
  return IsForegroundLabelStanding(eng, ilab) && LabelPositionCount(eng, ilab) >= 2 &&
         LabelFeatureKind(eng, ilab) == kind && !IsLabelInExcludedRange(eng, ilab) && PairedLabel(eng, ilab) == 0 &&
         Lab_Priority(eng, ilab) == priority;
}

}  // namespace

bool AnyActiveLabelWithBuffer(const Eng& eng) {
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    if (IsLabelActive(eng, ilab) && rprm_rb_lab_buf(eng, ilab).level >= c_leastBufferLevels) return true;
  }
  return false;
}

void BufferPass(Eng& eng, NumberRange priorities, PlacementKind kind) {
  if (!AnyForegroundLabel(eng)) return;
  // The interiors are in the raster only while area labels are scored, and the call after the
  // loops takes them out again. The return above comes first, so it leaves them as they were.
  if (kind == PlacementKind::Area) PutAreaInteriorsBack(eng);
  for (int priority = priorities.first; priority <= priorities.last; ++priority) {
    const std::optional<NumberRange> labels = GetPriorityLabelRange(eng, priority);
    if (!labels) continue;
    for (int ilab = labels->first; ilab <= labels->last; ++ilab) {
      // The range only bounds the label numbers, so each label's own priority is checked as well.
      if (!TakesPart(eng, ilab, kind, priority)) continue;
      CheckHalt(eng);
      const int levels = rprm_rb_lab_buf(eng, ilab).level;
      if (levels >= c_leastBufferLevels) ChooseByShrinkingBuffer(eng, ilab, levels);
    }
  }
  if (kind == PlacementKind::Area) TakeAreaInteriorsOut(eng);
}

void ChooseByShrinkingBuffer(Eng& eng, int ilab, int levels) {
  const int count = LabelPositionCount(eng, ilab);
  if (count < 2) return;
  const PairFeaturesOut featuresOut(eng, ilab);
  LiftLabelPair(eng, ilab);

  const int former = ChosenPosition(eng, ilab);
  BestPosition best(eng, ilab, levels);
  for (int ipos = 1; ipos <= count; ++ipos) {
    if (ipos != former) best.Consider(ipos);
  }
  // The new position must be recorded before the label is set down, so that the raster receives
  // the footprint of the winner.
  ChangeChosenPosition(eng, ilab, best.ipos());
  SetDownLabelPair(eng, ilab);
}

}  // namespace pondra
