/*
 * Keeps raster scores in the label positions themselves, two slots to a position, and drops them
 * when a feature near the label changes. Storing, looking up and dropping all ask the same
 * question first, whether the position is of a kind that is cached at all. To find the labels near
 * a changed feature, the extents of street labels can be remembered in the shared score state
 * while a scope object lives. A second scope object names features whose labels may still change,
 * and for these no extent is kept.
 */
#include "raster/features/cached_scores.h"

#include <algorithm>
#include <cstdlib>

#include "engine/records/current_label_state.h"
#include "engine/run/run_state.h"
#include "engine/store/features/feature_parameters.h"
#include "engine/store/features/feature_store.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "features/obstacles/positions_extent.h"
#include "model/features/feature_tables.h"
#include "model/labels/raw_label.h"
#include "raster/cost/score_state.h"
#include "raster/positions_near_cells.h"
#include "raster/raster_window.h"

namespace pondra {
namespace {

constexpr int c_plainSlot = 0;
constexpr int c_expandedSlot = 1;

// Lookup takes any negative score as missing, not just this one.
constexpr int32_t c_notCached = -1;
// Two scores of this size still add up within 32 bits: 1073741823 twice is 2147483646.
constexpr int32_t c_maxCachedScore = 0x3FFFFFFF;

// The most split points that a label laid in parts may have.
constexpr int c_maxSplitsAroundPoint = 12;
constexpr int c_maxSplitsOfLineOrArea = 24;

// Any other slot number counts as not cached, so that storing to it does nothing and looking it up
// finds nothing.
bool IsSlotCached(const Eng& eng, int ilab, int ipos, int slot) {
  return (slot == c_plainSlot || slot == c_expandedSlot) && ArePositionScoresCached(eng, ilab, ipos);
}

int32_t& ScoreInSlot(TrialPosition& position, int slot) {
  return slot == c_plainSlot ? position.rastScore : position.expandedRastScore;
}

// The test is called only for processed labels, so it may rely on what processing has set up.
template <class Test>
void InvalidateLabelsWhere(Eng& eng, Test test) {
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    if (IsLabelProcessed(eng, ilab) && test(ilab)) InvalidatePartModeScores(eng, ilab);
  }
}

void ForgetStreetExtentsOfFeature(Eng& eng, int iftr) {
  std::vector<RememberedStreetExtent>& extents = eng.scoreState().streetExtents;
  for (int place = 1; place <= FeatureLabelCount(eng, iftr); ++place) {
    const int ilab = NthLabelOfFeature(eng, iftr, place);
    // The list may be shorter than the label count, since it grows only when a street label is
    // met; a label beyond its end has nothing to forget.
    if (ilab >= 1 && static_cast<size_t>(ilab) < extents.size()) extents[ilab] = {};
  }
}

bool IsFeatureUnsettled(const Eng& eng, int iftr) {
  const ScoreState& state = eng.scoreState();
  // A start of 0 means that no scope is active; without that check every feature would count as
  // unsettled.
  return iftr == state.unsettledFeatures[0] || iftr == state.unsettledFeatures[1] ||
         (state.unsettledFrom != 0 && iftr >= state.unsettledFrom);
}

/// `InvalidateScoresNearFeature` for a feature over `cells`, while street extents are kept. It decides label by label
/// as `LabelPositionsNearCells` does. That measures its margin with the current label block, which the extent of a
/// street label's positions makes that label's own: so a kept extent comes with the block diagonal it left, and the
/// labels after it are measured with that. Before anything is laid out, and at the end, the last street label taken
/// from memory is laid out again, which leaves the engine as the plain test leaves it.
void InvalidateLabelsNearCellsKeepingStreetExtents(Eng& eng, const CellRect& cells) {
  ScoreState& state = eng.scoreState();
  double blockDiagonal = CurrentBlockDiagonal(eng);
  int lastFromMemory = 0;
  const auto layOut = [&](int ilab) {
    // Say street labels 1 and 2 come from memory and 3 must be laid out: 2 is laid out again
    // first, then 3. Label 1 needs no second layout, as that of 2 would have followed it anyway.
    if (lastFromMemory != 0) LabelPositionsExtent(eng, lastFromMemory, ExtentMode::AllPositions);
    lastFromMemory = 0;
    const Envelope positions = LabelPositionsExtent(eng, ilab, ExtentMode::AllPositions);
    // Read after the layout, which may have replaced the current block.
    blockDiagonal = CurrentBlockDiagonal(eng);
    return positions;
  };

  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    if (!IsLabelProcessed(eng, ilab)) continue;
    const RawLabel& label = LabelObject(eng, ilab);
    if (!label.HasPositions()) continue;

    Envelope positions;
    if (label.IsStreetLabel()) {
      // Growing the list may move its elements, so the reference below is taken afterwards. Labels
      // count from 1, hence the extra element.
      if (state.streetExtents.size() <= static_cast<size_t>(ilab)) state.streetExtents.resize(LabelCount(eng) + 1);
      RememberedStreetExtent& remembered = state.streetExtents[ilab];
      if (IsFeatureUnsettled(eng, LabelFeatureIndex(eng, ilab))) {
        // Used for this one test and not remembered, as the layout of an unsettled feature's label
        // may differ the next time.
        positions = layOut(ilab);
      } else if (remembered.known) {
        positions = remembered.positions;
        blockDiagonal = remembered.blockDiagonal;
        lastFromMemory = ilab;
      } else {
        positions = layOut(ilab);
        // Only a block of the label's own depends on nothing else.
        if (eng.currentLabel().m_currentLabel == ilab) remembered = {positions, blockDiagonal, true};
      }
    } else if (EnvelopeWidth(label.TrlPsnsBnds) > 0.0) {
      positions = label.TrlPsnsBnds;  // as LabelPositionsExtent has it, and the block stays as it was
    } else {
      positions = layOut(ilab);
    }
    if (PositionsExtentNearCells(eng, positions, blockDiagonal, cells)) InvalidatePartModeScores(eng, ilab);
  }
  if (lastFromMemory != 0) LabelPositionsExtent(eng, lastFromMemory, ExtentMode::AllPositions);
}

}  // namespace

StreetExtentsRemembered::StreetExtentsRemembered(Eng& eng)
    : m_eng(eng), m_wasRemembering(eng.scoreState().rememberStreetExtents) {
  eng.scoreState().rememberStreetExtents = true;
}

StreetExtentsRemembered::~StreetExtentsRemembered() {
  ScoreState& state = m_eng.scoreState();
  state.rememberStreetExtents = m_wasRemembering;
  // With nested scopes only the outermost empties the list; an inner one leaves the extents to the
  // scope around it.
  if (!m_wasRemembering) state.streetExtents.clear();
}

StreetExtentsUnsettled::StreetExtentsUnsettled(Eng& eng, int first, int second) : m_eng(eng) {
  ScoreState& state = eng.scoreState();
  state.unsettledFeatures[0] = first;
  state.unsettledFeatures[1] = second;
  // Features added during the scope count as unsettled too: with 40 features at the start, the
  // 41st and later ones do.
  state.unsettledFrom = FeatureCount(eng) + 1;
  ForgetStreetExtentsOfFeature(eng, first);
  ForgetStreetExtentsOfFeature(eng, second);
}

StreetExtentsUnsettled::~StreetExtentsUnsettled() {
  ScoreState& state = m_eng.scoreState();
  // Extents are forgotten at both ends of the scope, so that the first question after it lays
  // these labels out anew. The loops read the unsettled indices, which must therefore be reset
  // last.
  for (const int iftr : state.unsettledFeatures) ForgetStreetExtentsOfFeature(m_eng, iftr);
  for (int iftr = state.unsettledFrom; iftr <= FeatureCount(m_eng); ++iftr) ForgetStreetExtentsOfFeature(m_eng, iftr);
  // Reset to 0 and not to earlier values, so one such scope inside another would end both.
  state.unsettledFeatures[0] = state.unsettledFeatures[1] = state.unsettledFrom = 0;
}

bool ArePositionScoresCached(const Eng& eng, int ilab, int ipos) {
  if (!eng.scoreState().g_partModeScoreCaching) return false;
  const RawLabel& label = LabelObject(eng, ilab);
  // The sign of the split index plays no part here. A label in 13 parts' worth of splits is thus
  // cached on a line but not around a point, where 12 is the limit.
  const int numSplits = std::abs(label.splitIndex);
  switch (LabelFeatureKind(eng, ilab)) {
    case PlacementKind::Point:
    case PlacementKind::AreaAsPoint:
      // Around a point, a label in one piece has no cached score for position 0, while one in
      // parts is judged by its splits alone.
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
  // A score from a pruned scan, or one cut down to the maximum, is kept as a bound and not as
  // exact: 2000000000 is stored as 1073741823 with the flag set. Each slot has its own flag, so
  // one can be exact while the other is a bound.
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
  // This check comes before the flag is read, because dropping a score leaves its flag as it was.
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

// A given kind decides alone, and the feature index is then not read. Without a kind, index 0
// drops the scores of all processed labels, and any other index those of the labels whose
// positions come near the feature's cells.
void InvalidateScoresNearFeature(Eng& eng, int iftr, std::optional<PlacementKind> kind) {
  if (kind) {
    InvalidateLabelsWhere(eng, [&](int ilab) { return LabelFeatureKind(eng, ilab) == *kind; });
  } else if (iftr == 0) {
    InvalidateLabelsWhere(eng, [](int) { return true; });
  } else {
    const CellRect cells = WorldToRasterRect(eng, FeatureEnvelope(eng, iftr), rprm_rb_ftr_sym_wid(eng, iftr));
    // Remembered extents only save layouts; a plain run does without them and asks for each
    // processed label's extent afresh.
    if (eng.scoreState().rememberStreetExtents && !IsPlainRun(eng)) {
      InvalidateLabelsNearCellsKeepingStreetExtents(eng, cells);
    } else {
      InvalidateLabelsWhere(eng, [&](int ilab) { return LabelPositionsNearCells(eng, ilab, cells); });
    }
  }
}

}  // namespace pondra
