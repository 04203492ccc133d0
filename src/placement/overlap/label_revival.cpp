/*
 * Tries to bring a deleted label back at a position where it does not seriously overlap other
 * labels. `RetryOverlapDeletedLabel` has `FreePositionSearch` score the positions while the
 * label's own feature is out of the raster, then puts the features back and places the label with
 * its partner. If the feature had been deleted along with the label, it is revived last, and the
 * label is deleted again when its neighbours would suffer from that. The feature hold comes from
 * the caller and can carry over from one label to the next.
 */
#include "placement/overlap/label_revival.h"

#include <algorithm>
#include <optional>

#include "engine/labels/label_pairs.h"
#include "engine/labels/label_status.h"
#include "engine/paths/working_paths.h"
#include "engine/run/run_state.h"
#include "engine/store/chosen_position.h"
#include "engine/store/position_accessors.h"
#include "features/connection/label_ranges.h"
#include "layout/path/base_path.h"
#include "layout/shape_cache.h"
#include "positions/common/overlap_significance.h"
#include "positions/filter/neighbour_refilter.h"
#include "raster/cost/position_cost.h"
#include "raster/labels/label_raster.h"
#include "support/numeric.h"
#include "text/fitting/label_predicates.h"

namespace pondra {
namespace {

/// Finds where a deleted label and its partner, 0 for none, have room.
class FreePositionSearch {
 public:
  FreePositionSearch(Eng& eng, int ilab, int partner) : m_eng(eng), m_ilab(ilab), m_partner(partner) {}

  /// The cheapest free position; 0 for none. Features count only once a position with a slight overlap has been found.
  int Run(int maxRank) {
    int count = LabelPositionCount(m_eng, m_ilab);
    // Both labels of a pair take the same position number, so only numbers that both have are
    // tried: with 8 and 5 positions, 1 to 5.
    if (m_partner != 0) count = std::min(count, LabelPositionCount(m_eng, m_partner));
    // A position that costs 0 ends the search at once.
    for (int ipos = 1; ipos <= count && (m_best == 0 || m_bestScore != 0); ++ipos) {
      if (PositionAt(m_eng, m_ilab, ipos).geomRank <= maxRank) Try(ipos);
    }
    return m_best;
  }

 private:
  void Try(int ipos) {
    const ScoreRequest request{.mode = m_best == 0 ? ScoreMode::Labels : ScoreMode::Full};
    const PositionCost cost = RasterScoreTrialPosition(m_eng, m_ilab, ipos, request);
    // A tie keeps the earlier position: against a best score of 40, a total of 40 is dropped.
    if (m_best != 0 && cost.total >= m_bestScore) return;
    // An overlap with labels is not fatal in itself. The unusable score is ruled out first, which
    // spares the closer look at whether the overlap matters.
    if (cost.labelSum > 0 && (cost.labelSum == c_unusableScore || OverlapMatters(ipos))) return;

    int32_t score = cost.total;
    if (m_partner != 0) {
      const PositionCost partnerCost = RasterScoreTrialPosition(m_eng, m_partner, ipos, request);
      // The partner gets no such leniency: any overlap with a label rejects the position for both.
      if (partnerCost.labelSum > 0) return;
      // Two large costs could overflow 32 bits, and a wrapped negative sum would pass for the
      // cheapest.
      score = SaturatingAdd(score, partnerCost.total);
    }
    m_best = ipos;
    m_bestScore = score;
  }

  bool OverlapMatters(int ipos) {
    if (BoxWithinMaxOffset(m_eng, m_ilab)) return true;
    // The marking depends on the label and not on the position, so it is done at the first slight
    // overlap and reused for the rest of the search.
    if (!m_nearLabels) m_nearLabels = MarkZoneLabelsNearFeature(m_eng, m_ilab);
    return IsLabelOverlapSignificant(m_eng, m_ilab, ipos, ZoneMode::MarkedLabels, *m_nearLabels);
  }

  Eng& m_eng;
  int m_ilab;
  int m_partner;
  std::optional<NumberRange> m_nearLabels;
  int m_best = 0;
  int32_t m_bestScore = 0;
};

int FindFreePosition(Eng& eng, int ilab, int partner, PlacementKind kind, int maxRank,
                     FeatureRasterOutHold& featuresOut) {
  const int iftr = LabelFeatureIndex(eng, ilab);
  // A label should not be charged for covering its own feature, so an active one is taken out. An
  // inactive one needs no removal, but whatever the hold still keeps out for an earlier label has
  // to return before scoring.
  if (IsFeatureActive(eng, iftr)) {
    featuresOut.TakeOut(iftr, FeatureRasterMode::EraseInFull, LabelFeatureIndex(eng, partner));
  } else {
    featuresOut.PutBack();
  }

  const bool followsPath = IsLabelAlignFlag5(eng, ilab) && (kind == PlacementKind::Line || kind == PlacementKind::Area);
  // The path and the working position must be ready before the first position is scored.
  if (followsPath) {
    ExtractFeatureSubPath(eng, ilab, SubPathForm::ForReading);
    SetWorkingLabelPosition(eng, ilab);
  }
  int found = 0;
  {
    // The inner block limits the guard to the search, so it is gone before the feature hold is
    // dealt with.
    const LabelWorkTableGuard workTable(eng, ilab, !followsPath);
    found = FreePositionSearch(eng, ilab, partner).Run(maxRank);
  }
  if (IsPlainRun(eng)) {
    featuresOut.PutBack();  // Its features go back after every search, whatever the next label is.
  } else {
    // The features may stay out for the next label, so code that needs them in the raster must
    // call `PutBack` first.
    featuresOut.EndScope();
  }
  return found;
}

// The raster comes last, since it draws both labels at the position just recorded for them.
void PlacePair(Eng& eng, int ilab, int partner, int ipos) {
  UndeleteLabel(eng, ilab);
  ChangeChosenPosition(eng, ilab, ipos);
  if (partner != 0) ChangeChosenPosition(eng, partner, ipos);
  StopSpanRecording(eng);
  Lab_AddPairToRaster(eng, ilab, ipos, partner, GetLabelRasterGeometryMode(eng));
}

/// Brings back the feature that went with the label, at the price of the label if other labels would suffer.
void ReviveFeature(Eng& eng, int ilab, int iftr) {
  SetFeatureDelCode(eng, iftr, EDelLabReason::Active);
  if (eng.featureStore().m_numFtrsOfKind[PlacementKind::Street] > 0) {
    ExtendStreetLabelRanges(eng, iftr);
    ExtendStreetLabelRangesUnclamped(eng, iftr);
  }
  RasteriseFeature(eng, iftr, FeatureRasterMode::Add);

  // This is judged with the feature back in the raster. A protected label stays even if its
  // neighbours would be worse off.
  if (!WouldRefilterWorsenNeighbours(eng, iftr, ilab, FilterMode::AfterRestoration) || IsLabelProtected(eng, ilab))
    return;
  DeleteLabelChain(eng, ilab, EDelLabReason::OverlapPreventsUndelete);
  DeleteLabelFeature(eng, ilab, EDelLabReason::OverlapPreventsUndelete, Derasterise::Yes, Refilter::Yes);
}

}  // namespace

bool RetryOverlapDeletedLabel(Eng& eng, int ilab, PlacementKind kind, int maxRank, FeatureRasterOutHold& featuresOut) {
  const bool linked = GetLabelLinkNumber(eng, ilab) != 0 && NextLabelInChain(eng, ilab) != 0;
  // Street labels that are linked in a chain are not brought back one by one, and without
  // positions there is nothing to search.
  if ((kind == PlacementKind::Street && linked) || LabelPositionCount(eng, ilab) == 0) return false;

  const int partner = PairedLabelWithPositions(eng, ilab);
  const int ipos = FindFreePosition(eng, ilab, partner, kind, maxRank, featuresOut);
  if (ipos == 0) return false;

  // The search may have left features out, and the steps below need the raster complete.
  featuresOut.PutBack();
  PlacePair(eng, ilab, partner, ipos);
  const int iftr = LabelFeatureIndex(eng, ilab);
  // Only a feature with this one code is revived; any other state is left as it is.
  if (FeatureDelCode(eng, iftr) == EDelLabReason::FeatureDeleted) ReviveFeature(eng, ilab, iftr);
  // True means that a position was found and taken, even where reviving the feature has deleted
  // the label again.
  return true;
}

}  // namespace pondra
