/*
 * Prices a label position from its geometric score and from the features and labels under it and
 * its leader. `RasterScoreTrialPosition` settles the footprint variant, then either counts cells
 * or runs a `PositionScoring`, which scores the leader, asks the cache for the feature sum, and
 * lays out and scans the label just when that leaves the cost open. Sums are left in the score
 * state as well as returned, so a later scoring overwrites them, and those of the leader give way
 * to those of the whole position.
 */
#include "raster/cost/position_cost.h"

#include <optional>

#include "engine/records/layout_state.h"
#include "engine/run/run_state.h"
#include "engine/store/position_accessors.h"
#include "layout/label_geometry.h"
#include "model/style/placement_properties.h"
#include "raster/cost/footprint_scans.h"
#include "raster/cost/overlap_count.h"
#include "raster/cost/score_state.h"
#include "raster/cost/scoring_layout.h"
#include "raster/features/cached_scores.h"
#include "raster/features/feature_raster_state.h"
#include "raster/labels/leader_footprint.h"
#include "text/measure/current_label.h"

namespace pondra {
namespace {

constexpr double c_leaderWidthPerBufferLevel = 0.25;
// Not marked as pruned: an unusable score is a verdict, not a lower bound.
constexpr PositionCost c_failedLayout{c_unusableScore, c_unusableScore, c_unusableScore, false};

PositionCost LeaveInScoreState(Eng& eng, const PositionCost& cost) {
  eng.scoreState().g_overlapScore = cost.featureSum;
  eng.scoreState().g_overlapCount = cost.labelSum;
  return cost;
}

/// One scoring of one position. What is known without a scan may settle it, or narrow the scan to the label raster.
class PositionScoring {
 public:
  // The request is held by reference and must outlive the scoring. The rule is a copy, which the
  // cache lookup may narrow.
  PositionScoring(Eng& eng, int ilab, int ipos, const ScoreRequest& request)
      : m_eng(eng),
        m_ilab(ilab),
        m_ipos(ipos),
        m_request(request),
        m_rule{.mode = request.mode, .cutoff = request.cutoff, .variant = request.variant} {}

  PositionCost Score() {
    const TrialPosition& position = PositionAt(m_eng, m_ilab, m_ipos);
    if (AddsGeomScore()) m_rule.startScore = position.geomScore;
    // The leader comes first because its sums are where the label's scan starts, and because its
    // label sum is also part of the answers given without a scan.
    if (position.ftrAnchor.Exists()) m_leader = RasterScoreCallout(m_eng, m_ilab, m_ipos, m_request.variant);
    if (!m_eng.featureRaster().rasterScoring) return {m_rule.startScore, m_leader.featureSum, m_leader.labelSum};

    LookUpFeatureSum();
    if (const std::optional<PositionCost> known = SettleOrNarrow()) return *known;
    // Laying out waits until the cache has failed to settle the cost, so an answer from the cache
    // leaves the corner arrays untouched.
    if (!LayOutForScoring(m_eng, m_ilab, m_ipos, m_request)) return c_failedLayout;

    SpanCosts costs(m_eng, m_ilab, m_rule, m_leader);
    ScanFootprint(m_eng, m_ilab, m_ipos, FootprintFormOf(m_eng, m_ilab, m_ipos), m_request.pieces, costs);
    return Complete(costs.Cost());
  }

 private:
  // Asks the request and not the rule, whose mode `ScanLabelsOnly` may have changed to `Labels` by
  // the time `Complete` adds the geometric score.
  bool AddsGeomScore() const {
    return m_request.mode == ScoreMode::Full || m_request.mode == ScoreMode::FullWithCutoff;
  }
  bool IsFeatureSumCached() const { return m_cached.knowledge == ScoreKnowledge::Exact; }
  // A sum kept from a pruned scan is a lower bound: it can prove that a limit is passed, but not
  // that it is kept.
  bool CachedSumExceeds(int32_t limit) const {
    return m_cached.knowledge != ScoreKnowledge::None && m_cached.score > limit;
  }
  bool HasStrictBuffer() const { return LabelObject(m_eng, m_ilab).properties()->bufferMode; }

  /// The cache has room for the sum under the whole label only.
  bool IsCacheable() const { return m_request.pieces.IsWhole(); }

  void LookUpFeatureSum() {
    if (!IsCacheable()) return;
    if (m_request.mode == ScoreMode::Labels || m_request.mode == ScoreMode::FeaturesUncached) return;
    // The words of a street label move within their position.
    if (LabelFeatureKind(m_eng, m_ilab) >= PlacementKind::Street && !HasStrictBuffer()) return;
    m_cached = LookupPartModeScore(m_eng, m_ilab, m_ipos, m_request.variant);
  }

  /// The cost, when no scan is needed.
  std::optional<PositionCost> SettleOrNarrow() {
    switch (m_request.mode) {
      case ScoreMode::Full:
        if (IsFeatureSumCached()) ScanLabelsOnly(c_unusableScore);
        break;
      case ScoreMode::FullWithCutoff:
        return SettleOrNarrowWithGeomScore();
      case ScoreMode::Features:
        // With a cut-off of 50, a cached bound of 60 settles the matter, an exact 40 is the
        // answer, and a bound of 40 still needs a scan.
        if (CachedSumExceeds(m_request.cutoff)) return BoundFromCache(0);
        if (IsFeatureSumCached()) return PositionCost{0, m_cached.score, m_leader.labelSum};
        break;
      case ScoreMode::Rasters:
        return SettleOrNarrowFrom(m_cached.score);
      case ScoreMode::Conflict:
        // One feature cell of any weight is already a conflict, hence the limit of 0. When the
        // exact sum is 0, just a label can still conflict.
        if (CachedSumExceeds(0)) return BoundFromCache(0);
        if (IsFeatureSumCached()) ScanLabelsOnly(0);
        break;
      case ScoreMode::Labels:
      case ScoreMode::FeaturesUncached:
        break;
    }
    return std::nullopt;
  }

  std::optional<PositionCost> SettleOrNarrowWithGeomScore() {
    // With a strict buffer neither the geometric score nor a cached feature sum counts in this
    // mode. Where the cached sum was exact, `Complete` reports this 0 as the feature sum.
    if (HasStrictBuffer()) m_rule.startScore = m_cached.score = 0;
    if (m_rule.startScore > m_request.cutoff) {
      return PositionCost{m_rule.startScore, m_leader.featureSum, m_leader.labelSum, true};
    }
    return SettleOrNarrowFrom(WithGeomScore(m_cached.score));
  }

  /// `knownTotal` is what the position costs, by the cache, before any label is counted.
  std::optional<PositionCost> SettleOrNarrowFrom(int32_t knownTotal) {
    if (m_cached.knowledge == ScoreKnowledge::None) return std::nullopt;
    if (knownTotal > m_request.cutoff) return BoundFromCache(knownTotal);
    if (IsFeatureSumCached()) {
      const int32_t weight = m_eng.scoreState().g_overlapWeight;
      // The least label sum whose weight exceeds what is left. With a cut-off of 105, a known
      // total of 60 and a weight of 10, 45 are left and (10 + 45) / 10 gives 5, which weighs 50.
      ScanLabelsOnly(SaturatingAdd(weight, SaturatingAdd(-knownTotal, m_request.cutoff)) / weight);
    }
    return std::nullopt;
  }

  PositionCost BoundFromCache(int32_t total) const { return {total, m_cached.score, m_leader.labelSum, true}; }

  // Must run before `SpanCosts` is built from the rule.
  void ScanLabelsOnly(int32_t cutoff) {
    m_rule.mode = ScoreMode::Labels;
    m_rule.cutoff = cutoff;
  }

  int32_t WithGeomScore(int32_t rasterCost) const {
    return SaturatingAdd(rasterCost, GeomBoundForCutoff(m_rule.startScore, rasterCost, m_request.variant));
  }

  PositionCost Complete(PositionCost cost) {
    // Returned before it can reach the cache or have a geometric score added.
    if (cost.total == c_unusableScore) return cost;
    if (IsFeatureSumCached()) {
      cost.featureSum = m_cached.score;
      // The scan summed labels alone, so the total is put together again: 3 label cells at weight
      // 10 and a cached 60 make 90.
      cost.total = SaturatingAdd(SaturatingMul(m_eng, cost.labelSum), cost.featureSum);
    } else if (IsCacheable() && m_rule.SumsFeatures() && m_rule.mode != ScoreMode::Conflict) {
      // The pruned mark is stored along with the sum, so that a later lookup can tell a bound from
      // an exact sum.
      StorePartModeScore(m_eng, m_ilab, m_ipos, m_request.variant, cost.featureSum, cost.pruned);
    }
    // Comes last because the geometric share is worked out from the finished raster cost.
    if (AddsGeomScore()) cost.total = WithGeomScore(cost.total);
    return cost;
  }

  Eng& m_eng;
  int m_ilab;
  int m_ipos;
  const ScoreRequest& m_request;
  ScanRule m_rule;
  PositionCost m_leader;
  CachedScore m_cached;
};

PositionCost CountFootprintCells(Eng& eng, int ilab, int ipos, const ScoreRequest& request) {
  if (!LayOutForScoring(eng, ilab, ipos, request)) return LeaveInScoreState(eng, c_failedLayout);
  SpanCosts costs(eng, ilab, ScanRule{});
  ScanFootprint(eng, ilab, ipos, FootprintFormOf(eng, ilab, ipos), request.pieces, costs);
  // The result of a count lies in the score state. The cost returned is empty, and the last sums
  // stay as they were unless the layout failed.
  return {};
}

}  // namespace

PositionCost RasterScoreTrialPosition(Eng& eng, int ilab, int ipos, const ScoreRequest& request) {
  ScoreRequest effective = request;
  if (eng.runState().m_rastScoreSwitch) effective.variant = c_plainFootprint;
  // An answer from the cache lays nothing out, so the arrays may hold an older state of this very position.
  if (effective.variant == c_plainFootprint) eng.layout().g_expandedFootprint = false;

  if (IsOverlapCounting(eng)) return CountFootprintCells(eng, ilab, ipos, effective);
  return LeaveInScoreState(eng, PositionScoring(eng, ilab, ipos, effective).Score());
}

// Stands in for a label scoring with cut-off 0 when the label sum is known: it lays the position
// out and sets the score state but scans nothing. While cells are counted, with a leader, or
// without raster scoring, it runs the scoring itself.
bool CoversLabelsAsKnown(Eng& eng, int ilab, int ipos, const PositionCost& known) {
  const ScoreRequest request{.mode = ScoreMode::Labels, .cutoff = 0};
  if (IsOverlapCounting(eng) || PositionAt(eng, ilab, ipos).ftrAnchor.Exists() || !eng.featureRaster().rasterScoring) {
    return RasterScoreTrialPosition(eng, ilab, ipos, request).labelSum > 0;
  }
  eng.layout().g_expandedFootprint = false;
  if (!LayOutForScoring(eng, ilab, ipos, request)) {
    LeaveInScoreState(eng, c_failedLayout);
    // A position that cannot be laid out is reported as covering labels.
    return true;
  }
  LeaveInScoreState(eng, {.total = 0, .featureSum = 0, .labelSum = known.labelSum});
  return known.labelSum > 0;
}

PositionCost RasterScoreCallout(Eng& eng, int ilab, int ipos, int variant) {
  LeaderFootprint leader = BuildLeaderFootprint(eng, ilab, ipos);
  // Four levels above `c_expandedFootprint` keep the width as built, since 4 * 0.25 = 1; two
  // levels halve it.
  if (variant != c_plainFootprint) leader.halfWidth *= (variant - c_expandedFootprint) * c_leaderWidthPerBufferLevel;

  SpanCosts costs(eng, ilab, ScanRule{});
  leader.ForEachSegmentBox([&](const Quad& segment) { costs.ScoreQuadOnRaster(segment); });

  PositionCost cost = costs.Cost();
  const int32_t overlapWeight = eng.scoreState().m_calloutOverlapWeight;
  // `Complete` weighs the label sum that starts from this one with `g_overlapWeight`, so cells
  // under a leader of weight 0 have to be dropped here.
  if (overlapWeight == 0) cost.labelSum = 0;
  cost.total = SaturatingAdd(cost.featureSum, SaturatingMul(overlapWeight, cost.labelSum));
  return LeaveInScoreState(eng, cost);
}

// Scores the corner arrays as they stand, without laying anything out, so the position must be in
// them already. Both sums are cleared first because the result is read back from the score state.
int32_t RasterScorePositionByShape(Eng& eng, int ilab, int ipos) {
  ScoreState& state = eng.scoreState();
  state.g_rasterScore = state.g_rasterBlocked = 0;
  SelectCurrentLabel(eng, ilab);

  const bool curved = IsCurvedPosition(eng, ilab, ipos);
  SpanCosts costs(eng, ilab, ScanRule{});
  ScanFootprint(eng, ilab, ipos, curved ? FootprintForm::Curved : StraightFootprintForm(eng, ilab, ipos), {}, costs);
  return state.g_rasterScore;
}

int32_t TrlPsn_PairedRasterScore(Eng& eng, int ilab, int ipos) {
  int32_t& score = PositionAt(eng, ilab, ipos).pairedRastScore;
  // A negative value means not worked out yet. The 0 of an inactive feature is kept as well, so
  // later calls return it without asking again.
  if (score >= 0) return score;
  if (!IsFeatureActive(eng, LabelFeatureIndex(eng, ilab))) return score = 0;

  return score = RasterScoreTrialPosition(eng, ilab, ipos, {.mode = ScoreMode::Features}).featureSum;
}

int32_t SaturatingMul(const Eng& eng, int32_t overlap) {
  return SaturatingMul(eng.scoreState().g_overlapWeight, overlap);
}

}  // namespace pondra
