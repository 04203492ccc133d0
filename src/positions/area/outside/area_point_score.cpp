#include "positions/area/outside/area_point_score.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "engine/records/corner_state.h"
#include "engine/records/current_label_state.h"
#include "engine/records/generation_state.h"
#include "engine/run/quality_settings.h"
#include "engine/store/label_parameters.h"
#include "engine/store/label_store.h"
#include "engine/store/position_accessors.h"
#include "engine/store/position_forms.h"
#include "geometry/segment.h"
#include "layout/box_rectangle.h"
#include "layout/label_geometry.h"
#include "model/style/area_placement_properties.h"
#include "model/style/label_leader.h"
#include "positions/area/area_generation_state.h"
#include "positions/area/area_run.h"
#include "positions/area/outside/area_grid_anchors.h"
#include "positions/area/rank_scores.h"
#include "positions/point/position_classes.h"
#include "raster/area/local_area_grid_state.h"
#include "raster/cost/position_cost.h"
#include "raster/cost/score_state.h"
#include "support/numeric.h"
#include "support/scoped_restore.h"
#include "text/fitting/fit_scale.h"
#include "text/fitting/label_predicates.h"
#include "text/measure/alignment.h"
#include "text/measure/dimension_tables.h"

namespace pondra {
namespace {

// A callout made at a step of a stepped regeneration scores by the step, in the second half of the scale.
constexpr int32_t c_firstSteppedScore = 51;
constexpr int32_t c_steppedScoreDivisor = 2;

/// The highest score per cell of the label: for a callout, and for any other label.
constexpr int32_t c_calloutScoreCap = 50;
constexpr int32_t c_scoreCap = 100;

/// A leader that would cross its own label's box costs this much.
constexpr int32_t c_leaderCrossingScore = 500;

/// The grid's extent is grown by this share of half the label, less for a boxed label.
constexpr double c_boxedGrowth = 0.75;
constexpr double c_plainGrowth = 0.9;

constexpr int c_boxCornerCount = 3;

/// The label's size in cells of the local grid, at least 1.
int32_t LabelCellCount(const Eng& eng, int ilab) {
  const LocalAreaGrid& grid = eng.localAreaGrid();
  const double cells =
      (LabelDim(eng, ilab, DimX::TextWidth) / grid.cellWidth) * (GetLabelDimY1(eng, ilab) / grid.cellHeight);
  return std::max(1, std::min(RoundHalfAway(cells), c_maxScore));
}

/// The scale on which the area score of one position is read, before any penalty for its leader.
int32_t BaseScore(const Eng& eng, int ilab, const TrialPosition& position, int64_t areaScore, int64_t cells) {
  const auto perCell = [&](int32_t cap) {
    return areaScore < cap * cells ? RoundHalfAway(static_cast<double>(areaScore) / static_cast<double>(cells)) : cap;
  };
  if (!BoxWithinMaxOffset(eng, ilab)) return perCell(c_scoreCap);
  if (position.stepPct <= 0.0f) return perCell(c_calloutScoreCap);
  const int32_t step = TruncateToInt(position.stepPct);
  return std::min(c_firstSteppedScore + (step - 1) / c_steppedScoreDivisor, c_scoreCap);
}

/// Whether the leader from the position's anchor to its box would pass through the box.
bool LeaderCrossesOwnBox(Eng& eng, int ilab, int ipos, Point2D anchor) {
  BuildLabelGeometry(eng, ilab, OutlineCase::CharacterBoxes, ipos);
  const Quad footprint = LabelFootprintCorners(eng, ilab, ipos);
  const CornerArrays& corners = eng.corners();
  std::array<Point2D, c_boxCornerCount> boxCorners{};
  for (int corner = 1; corner <= std::min(c_boxCornerCount, corners.Count()); ++corner) {
    boxCorners[corner - 1] = corners.Corner(corner);
  }
  const Leader leader = BuildLabelLeader(eng, ilab, anchor, footprint.corners, boxCorners);
  if (leader.points().empty()) return false;

  const Point2D attachment = leader.points().front();
  for (int side = 0; side < Quad::c_numCorners; ++side) {
    const Segment edge = QuadEdge(footprint, side);
    if (SegmentsCrossStrictly(anchor, attachment, edge.start, edge.end)) return true;
  }
  return false;
}

bool HasFixedZones(const Eng& eng, int ilab) {
  // A point without a symbol has no area properties, and so no fixed zones.
  const AreaLabelPlacementProperties* area = Lab_AreaProperties(eng, ilab);
  return area && !area->positionOrder.empty();
}

}  // namespace

void ReevaluateAreaPointLabelPositions(Eng& eng, int ilab, ReevaluationLevel level, bool& recorded) {
  ReevaluateOnAreaGrid(eng, ilab, level, recorded, RegenerateAreaPointGrid, RescoreAreaPointPositions);
}

void RegenerateAreaPointGrid(Eng& eng, int ilab, int iftr, ReevaluationLevel level) {
  BuildUnturnedAreaGrid(eng, iftr);
  const double growth = iprm_rb_lab_box(LabelObject(eng, ilab)) != 0 ? c_boxedGrowth : c_plainGrowth;
  const AreaGridAnchors anchors(eng, ilab, iftr, growth, AnchorRatio::OfGrownExtent);

  const bool anchorsLeader = LabelObject(eng, ilab).LeadsToFeatureAt(0.0);
  const int justification = GetPointPositionClassLimit(eng, ilab);
  const std::vector<AreaGridForm> forms = AreaGridForms(eng, ilab, justification);

  const AreaGridScope scope(eng, ilab, iftr);
  anchors.ForEach([&](Point2D anchor) {
    for (const AreaGridForm& form : forms) {
      AreaCandidate candidate(eng, ilab, form.ids);
      TrialPosition& position = candidate.position();
      position.cnt = anchor;
      position.angle = static_cast<float>(iprm_rb_lab_gtl(eng, ilab) ? LabelGraticuleAngle(eng, ilab, anchor) : 0.0);
      SetPositionFtrAnchor(eng, ilab, candidate.ipos(), anchorsLeader);
      if (!CanCompressOrReduceLabel(eng, ilab)) position.rdcFactor = {};
      const std::optional<int32_t> score =
          LayOutAndScoreGridPosition(eng, ilab, iftr, candidate.ipos(), level, AreaContact::Clear);
      if (!score) continue;
      candidate.SetAreaScore(*score);
      candidate.Keep();
    }
  });
}

void ScoreAreaPointPositions(Eng& eng, int ilab) {
  RawLabel& label = LabelObject(eng, ilab);
  if (!label.HasPositions()) return;

  const bool fixedZones = HasFixedZones(eng, ilab);
  int32_t& cells = eng.areaGeneration().g_labelCellCount;
  if (!fixedZones) cells = LabelCellCount(eng, ilab);

  GenerationState& generation = eng.generation();
  const ScopedDoubleRestore keepPercent(generation.m_positionPercent);
  ScoreState& scores = eng.scoreState();
  for (int ipos = 1; ipos <= label.PositionCount(); ++ipos) {
    TrialPosition& position = label.Position(ipos);
    const int32_t areaScore = fixedZones ? 0 : position.curve->ARastScore;
    scores.g_rasterScore = areaScore;
    generation.m_positionPercent = position.stepPct;

    int32_t score = BaseScore(eng, ilab, position, areaScore, cells);
    if (position.ftrAnchor.Exists() && LeaderCrossesOwnBox(eng, ilab, ipos, *position.ftrAnchor)) {
      score = SaturatingAdd(score, c_leaderCrossingScore);
    }
    position.geomScore = score;
  }
}

}  // namespace pondra
