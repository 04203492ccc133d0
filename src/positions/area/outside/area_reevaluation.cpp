/*
 * Lays a label on a grid of anchors over its area, trying each form of the text at each anchor,
 * and hands this generator with a scorer by rank to the shared reevaluation. A candidate takes its
 * anchor, angle and split first, is then laid out and scored, and stays only if it got a score.
 */
#include "positions/area/outside/area_reevaluation.h"

#include <optional>
#include <vector>

#include "engine/store/label_parameters.h"
#include "engine/store/label_store.h"
#include "engine/store/position_accessors.h"
#include "engine/store/position_forms.h"
#include "layout/measures/label_measures.h"
#include "positions/area/area_run.h"
#include "positions/area/outside/area_grid_anchors.h"
#include "positions/area/rank_scores.h"
#include "positions/area/score_raises.h"
#include "positions/point/position_classes.h"
#include "raster/cost/position_cost.h"
#include "text/fitting/fit_scale.h"
#include "text/fitting/label_predicates.h"

namespace pondra {
namespace {

/// The grid's extent is grown by this share of half the label, more for a boxed label.
constexpr double c_boxedGrowth = 0.9;
constexpr double c_plainGrowth = 0.75;

}  // namespace

void ReevaluateAreaLabelPositions(Eng& eng, int ilab, ReevaluationLevel level, bool& recorded) {
  ReevaluateOnAreaGrid(eng, ilab, level, recorded, GenerateAreaReevaluationGrid, ScoreAreaPositionsByRank);
}

void GenerateAreaReevaluationGrid(Eng& eng, int ilab, int iftr, ReevaluationLevel level) {
  RawLabel& label = LabelObject(eng, ilab);
  // The positions take the first of the splits, which are those of another label until they are built.
  if (label.IsPartMode()) BuildLabelSplits(label);
  BuildUnturnedAreaGrid(eng, iftr);
  // With a label 40 wide, half is 20, so the share comes to 18 for a boxed label and 15 for a
  // plain one.
  const double growth = iprm_rb_lab_box(label) != 0 ? c_boxedGrowth : c_plainGrowth;
  const AreaGridAnchors anchors(eng, ilab, iftr, growth, AnchorRatio::OfAreaExtent);

  const bool anchorsLeader = label.LeadsToFeatureAt(0.0);
  const int justification = GetPointPositionClassLimit(eng, ilab);
  const bool hasSplit = label.TestSplitSeparator().hasSplit;
  const std::vector<AreaGridForm> forms = AreaGridForms(eng, ilab, justification);

  const AreaGridScope scope(eng, ilab, iftr);
  anchors.ForEach([&](Point2D anchor) {
    for (const AreaGridForm& form : forms) {
      AreaCandidate candidate(eng, ilab, form.ids);
      TrialPosition& position = candidate.position();
      position.cnt = anchor;
      // The angle is taken at the anchor itself, since along a graticule it can differ from one
      // anchor to the next.
      position.angle = static_cast<float>(GetLabelBaselineDirection(eng, ilab, anchor).angle);
      SetPositionPartMasks(eng, ilab, candidate.ipos(), form.splitFlag);
      SetPositionFtrAnchor(eng, ilab, candidate.ipos(), anchorsLeader);
      // Cleared before the layout below, so that a label that may not be compressed or reduced is
      // not laid out with a leftover factor.
      if (!CanCompressOrReduceLabel(eng, ilab)) position.rdcFactor = {};
      const std::optional<int32_t> score =
          LayOutAndScoreGridPosition(eng, ilab, iftr, candidate.ipos(), level, AreaContact::Overlapping);
      // Leaving before Keep gives the candidate up, so a failed test adds no position.
      if (!score) continue;
      // Both the split test and the justification belong to the label, not to the form, so the
      // same raise rule holds for its unsplit forms too.
      candidate.SetAreaScore(hasSplit ? RaiseScoreByJustification(justification, *score) : *score);
      candidate.Keep();
    }
  });
}

}  // namespace pondra
