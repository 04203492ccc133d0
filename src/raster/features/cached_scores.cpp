#include "raster/features/cached_scores.h"

#include <algorithm>
#include <cstdlib>

#include "engine/run/change_tracking.h"
#include "engine/store/features/feature_parameters.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "raster/cost/score_state.h"
#include "raster/raster_window.h"

namespace pondra {
namespace {

constexpr int c_plainSlot = 0;
constexpr int c_expandedSlot = 1;

constexpr int32_t c_notCached = -1;
constexpr int32_t c_maxCachedScore = 0x3FFFFFFF;

// The most split points that a label laid in parts may have.
constexpr int c_maxSplitsAroundPoint = 12;
constexpr int c_maxSplitsOfLineOrArea = 24;

bool IsSlotCached(const Eng& eng, int ilab, int ipos, int slot) {
  return (slot == c_plainSlot || slot == c_expandedSlot) && ArePositionScoresCached(eng, ilab, ipos);
}

int32_t& ScoreInSlot(TrialPosition& position, int slot) {
  return slot == c_plainSlot ? position.rastScore : position.expandedRastScore;
}

template <class Test>
void InvalidateLabelsWhere(Eng& eng, Test test) {
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    if (IsLabelProcessed(eng, ilab) && test(ilab)) InvalidatePartModeScores(eng, ilab);
  }
}

}  // namespace

bool ArePositionScoresCached(const Eng& eng, int ilab, int ipos) {
  if (!eng.scoreState().g_partModeScoreCaching) return false;
  const RawLabel& label = LabelObject(eng, ilab);
  const int numSplits = std::abs(label.splitIndex);
  switch (LabelFeatureKind(eng, ilab)) {
    case PlacementKind::Point:
    case PlacementKind::AreaAsPoint:
      return label.IsPartMode() ? numSplits <= c_maxSplitsAroundPoint : ipos != 0;
    case PlacementKind::Line:
    case PlacementKind::Area:
      return !label.IsPartMode() || numSplits <= c_maxSplitsOfLineOrArea;
    case PlacementKind::Street:
      return IsLaidAlongStreet(eng, ilab);
    default:
      return false;
  }
}

void StorePartModeScore(Eng& eng, int ilab, int ipos, int slot, int32_t score, bool pruned) {
  if (!IsSlotCached(eng, ilab, ipos, slot)) return;
  TrialPosition& position = PositionAt(eng, ilab, ipos);
  ScoreInSlot(position, slot) = std::min(score, c_maxCachedScore);
  const bool isBound = pruned || score > c_maxCachedScore;
  if (slot == c_plainSlot) {
    position.rastScorePruned = isBound;
  } else {
    position.expandedScorePruned = isBound;
  }
}

CachedScore LookupPartModeScore(const Eng& eng, int ilab, int ipos, int slot) {
  if (!IsSlotCached(eng, ilab, ipos, slot)) return {};
  TrialPosition& position = PositionAt(eng, ilab, ipos);
  const int32_t score = ScoreInSlot(position, slot);
  if (score < 0) return {};
  const bool isBound = slot == c_plainSlot ? position.rastScorePruned : position.expandedScorePruned;
  return {isBound ? ScoreKnowledge::Bound : ScoreKnowledge::Exact, score};
}

void InvalidatePartModeScore(Eng& eng, int ilab, int ipos, int slot) {
  if (IsSlotCached(eng, ilab, ipos, slot)) ScoreInSlot(PositionAt(eng, ilab, ipos), slot) = c_notCached;
}

void InvalidatePartModeScores(Eng& eng, int ilab) {
  const int numPositions = LabelPositionCount(eng, ilab);
  for (int ipos = 1; ipos <= numPositions; ++ipos) {
    if (!ArePositionScoresCached(eng, ilab, ipos)) continue;
    TrialPosition& position = PositionAt(eng, ilab, ipos);
    position.rastScore = position.expandedRastScore = c_notCached;
  }
}

void InvalidateScoresNearFeature(Eng& eng, int iftr, std::optional<PlacementKind> kind) {
  if (kind) {
    InvalidateLabelsWhere(eng, [&](int ilab) { return LabelFeatureKind(eng, ilab) == *kind; });
  } else if (iftr == 0) {
    InvalidateLabelsWhere(eng, [](int) { return true; });
  } else {
    const CellRect cells = WorldToRasterRect(eng, FeatureEnvelope(eng, iftr), rprm_rb_ftr_sym_wid(eng, iftr));
    InvalidateLabelsWhere(eng, [&](int ilab) { return LabelPositionsNearCells(eng, ilab, cells); });
  }
}

}  // namespace pondra
