#include "placement/contour/ladder/ladder_positions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/labels/label_status.h"
#include "engine/run/run_state.h"
#include "engine/store/chosen_position.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "geometry/path/path.h"
#include "placement/contour/contour_layout_memo.h"
#include "placement/contour/contour_lines.h"
#include "placement/contour/contour_positions.h"
#include "positions/common/best_position.h"
#include "raster/cost/position_cost.h"
#include "raster/labels/label_raster.h"
#include "raster/raster_window.h"
#include "support/numeric.h"

namespace pondra {
namespace {

// In word spacings of the label's font.
constexpr double c_maxRungGap = 50.0;
constexpr double c_positionsPerWordSpacing = 0.04;

constexpr int c_maxRungPositions = 33;

/// Of a coordinate, how far the single-precision copy in a position's box may lie from it, with room to spare.
constexpr double c_boxRounding = 1e-6;

/// Drops the outer closed contours for as long as they lie far from the next.
int TrimWideGaps(const Eng& eng, const Slope& slope, Ladder& ladder) {
  int count = slope.Size();
  std::optional<Point2D> previous;
  for (int k = slope.Last(); k >= 0 && count >= 2 && IsClosedFeature(eng, slope.Contour(k)); --k) {
    const int first = FirstContourLabel(eng, slope.Contour(k));
    const std::optional<Point2D> crossing = first ? LadderCrossing(eng, slope, k, ladder) : std::nullopt;
    if (!crossing) continue;
    if (previous && k < count - 1) {
      if (PointDistance(*crossing, *previous) / Lab_FontWordSpacing(eng, first) <= c_maxRungGap) break;
      ladder.outer = *crossing;
      --count;
    }
    previous = crossing;
  }
  return count;
}

int PartingContour(const SharedTail& tail) { return tail.other->Contour(tail.m_otherTailStart); }

/// The slopes that the ladder may run into. Of those that part at the same contour, only the first.
std::vector<SharedTail> SelectSlopesNearLadder(const Eng& eng, const std::vector<SharedTail>& tails,
                                               const Ladder& ladder) {
  const Envelope box = UnionEnvelope(EnvelopeFromPoint(ladder.inner), ladder.outer);
  std::vector<SharedTail> near;
  for (const SharedTail& tail : tails) {
    const int contour = PartingContour(tail);
    if (std::ranges::find(near, contour, PartingContour) != near.end()) continue;
    if (EnvelopesOverlapInclusive(FeatureCoordArrays(eng, contour).Envelope(), box)) near.push_back(tail);
  }
  return near;
}

/// An odd number that grows with the length of the contour.
int RungPositionCount(const Eng& eng, int iftr, int ilab) {
  const double wanted = c_positionsPerWordSpacing * FeatureLength(eng, iftr) / Lab_FontWordSpacing(eng, ilab);
  return std::clamp(TruncateToInt(wanted), 0, c_maxRungPositions) / 2 * 2 + 1;
}

int GenerateRungPositions(Eng& eng, int iftr, int ilab, Point2D crossing, ContourLayoutMemo& memo) {
  UndeleteLabel(eng, ilab);
  if (RegenerateContourLabelPositions(eng, ilab, crossing, RungPositionCount(eng, iftr, ilab), memo) == 0) {
    DeleteLabelChain(eng, ilab, EDelLabReason::ContourNoTrialPositionsGenerated1);
    return 0;
  }
  const int valid = FilterContourLabelPositions(eng, ilab);
  if (valid == 0) DiscardContourLabel(eng, ilab, EDelLabReason::ContourNoValidTrialPositions1);
  return valid;
}

/// The scan reads the label raster only, and stops at the first label that it meets; a plain run scores in full.
bool CoversOtherLabels(Eng& eng, int ilab) {
  const ScoreRequest request = IsPlainRun(eng) ? ScoreRequest{} : ScoreRequest{.mode = ScoreMode::Labels, .cutoff = 0};
  return RasterScoreTrialPosition(eng, ilab, ChosenPosition(eng, ilab), request).labelSum > 0;
}

/// Positions of the laying that the choice was made among are overwritten where they stand.
void TakeRungChoice(Eng& eng, int ilab, const RungChoice& choice) {
  RawLabel& label = LabelObject(eng, ilab);
  SetChosenPosition(eng, ilab, choice.chosen);
  if (label.Positions().size() == choice.positions.size()) {
    for (size_t index = 0; index < choice.positions.size(); ++index)
      *label.Positions()[index] = choice.positions[index];
    label.TrlPsnsBnds = choice.bounds;
    return;
  }
  SavedPositions copies{.positions = {}, .bounds = choice.bounds};
  copies.positions.reserve(choice.positions.size());
  for (const TrialPosition& position : choice.positions)
    copies.positions.push_back(MakeCounted<TrialPosition>(position));
  label.RestorePositions(std::move(copies));
}

/// What choosing a rung's position found.
struct RungClearance {
  bool clear = false;      ///< The chosen position covers no other label.
  bool testedNow = false;  ///< That was tested against the raster as it is, not taken from an earlier choice.
};

/// Chooses the label's position with none of the slope's labels in the label raster.
RungClearance ChooseRungPosition(Eng& eng, int ilab, ContourLayoutMemo& layouts, RungChoices& choices) {
  const uint64_t laying = layouts.LatestLaying(eng, ilab);
  if (laying != 0) {
    if (const auto found = choices.find({ilab, laying}); found != choices.end()) {
      TakeRungChoice(eng, ilab, found->second);
      return {.clear = !found->second.coversOtherLabels, .testedNow = false};
    }
  }
  const ScoredChoice chosen =
      SelectScoredLinePositionByTwoScores(eng, StopMode::AtFirstRank, ilab, c_worstValidRank, 1);
  SetChosenPosition(eng, ilab, chosen.ipos);
  // The choice scored its position against the label raster as the test finds it.
  const bool covers = chosen.plainCost && !IsPlainRun(eng)
                          ? CoversLabelsAsKnown(eng, ilab, chosen.ipos, *chosen.plainCost)
                          : CoversOtherLabels(eng, ilab);
  if (laying != 0) {
    const RawLabel& label = LabelObject(eng, ilab);
    RungChoice choice{
        .positions = {}, .bounds = label.TrlPsnsBnds, .chosen = ChosenPosition(eng, ilab), .coversOtherLabels = covers};
    choice.positions.reserve(label.Positions().size());
    for (const TrialPositionHandle& position : label.Positions()) choice.positions.push_back(*position);
    choices.emplace(std::pair{ilab, laying}, std::move(choice));
  }
  return {.clear = !covers, .testedNow = true};
}

/// The cells that testing the label at its chosen position may read: those under the box that the layout for the test
/// stored, widened for the rounding of that box, and one more all round. None without a stored box, or with a leader,
/// which is tested beyond it.
std::optional<CellRect> CellsTestedAt(const Eng& eng, int ilab) {
  const TrialPosition& position = PositionAt(eng, ilab, ChosenPosition(eng, ilab));
  if (!position.bounds.IsStored() || position.ftrAnchor.Exists()) return std::nullopt;
  const Envelope box = position.bounds.ToEnvelope();
  const double largest = std::max({std::abs(box.xmin), std::abs(box.ymin), std::abs(box.xmax), std::abs(box.ymax)});
  const CellRect cells = WorldToRasterRect(eng, box, c_boxRounding * (1.0 + largest));
  const auto widened = [](int32_t cell, int32_t by) {
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{cell} + by, INT32_MIN, INT32_MAX));
  };
  return CellRect{widened(cells.firstColumn, -1), widened(cells.firstRow, -1), widened(cells.lastColumn, 1),
                  widened(cells.lastRow, 1)};
}

}  // namespace

std::vector<SharedTail> FindSharedSlopeTails(const Eng& eng, const Slope& slope) {
  std::vector<SharedTail> tails;
  for (const Slope& other : eng.contourSlopes().m_slopes) {
    int own = slope.Last();
    int others = other.Last();
    if (&other == &slope || slope.Contour(own) != other.Contour(others)) continue;
    while (own >= 0 && others >= 0 && slope.Contour(own) == other.Contour(others)) {
      --own;
      --others;
    }
    if (own >= 0 && others >= 0) tails.push_back({&other, own, others});
  }
  return tails;
}

int ClipLadderToSlope(const Eng& eng, const Slope& slope, const std::vector<SharedTail>& tails, Ladder& ladder) {
  int count = TrimWideGaps(eng, slope, ladder);
  for (const SharedTail& tail : SelectSlopesNearLadder(eng, tails, ladder)) {
    if (count < 2) break;
    if (tail.m_tailStart + 1 < count && LadderMeetsContourAnywhere(eng, PartingContour(tail), ladder)) {
      count = tail.m_tailStart + 1;
    }
  }
  return count;
}

int GenerateLadderLabelPositions(Eng& eng, const Slope& slope, int count, const Ladder& ladder,
                                 ContourLayoutMemo& memo) {
  int valid = 0;
  for (int k = 0; k < count; ++k) {
    const int ilab = LastContourLabel(eng, slope.Contour(k));
    if (ilab == 0 || !IsLadderEnabled(eng, ilab)) continue;
    if (const std::optional<Point2D> crossing = LadderCrossing(eng, slope, k, ladder)) {
      valid += GenerateRungPositions(eng, slope.Contour(k), ilab, *crossing, memo);
    } else {
      DeleteLabelChain(eng, ilab, EDelLabReason::ContourLadderIntersectionError1);
    }
  }
  return valid;
}

std::vector<WrittenRung> ChooseLadderLabelPositions(Eng& eng, const Slope& slope, int count, ContourLayoutMemo& layouts,
                                                    RungChoices& choices) {
  std::vector<int> testedClear;
  for (const auto [k, ilab] : ActiveRungs(eng, slope, count)) {
    const RungClearance clearance = ChooseRungPosition(eng, ilab, layouts, choices);
    if (!clearance.clear) {
      DiscardContourLabel(eng, ilab, EDelLabReason::ContourOverlap2);
    } else if (clearance.testedNow) {
      testedClear.push_back(ilab);
    }
  }
  // Deleting a label only takes footprints out of the raster. So a label that was found clear of all others in the
  // raster as it is stays clear unless a footprint written since reaches the cells that its test reads.
  std::vector<WrittenRung> written;
  const auto staysClear = [&](int ilab, const std::optional<CellRect>& cells) {
    return !IsPlainRun(eng) && cells && std::ranges::find(testedClear, ilab) != testedClear.end() &&
           std::ranges::all_of(
               written, [&](const WrittenRung& other) { return IsWrittenFootprintClearOf(eng, other.ilab, *cells); });
  };
  for (const auto [k, ilab] : ActiveRungs(eng, slope, count)) {
    // Its box is still the one that its last test stored, which a test after its writing would store again.
    const std::optional<CellRect> cells = CellsTestedAt(eng, ilab);
    if (!staysClear(ilab, cells) && CoversOtherLabels(eng, ilab)) {
      DiscardContourLabel(eng, ilab, EDelLabReason::ContourOverlap3);
    } else {
      Lab_AddToRaster(eng, ilab, ChosenPosition(eng, ilab), GetLabelRasterGeometryMode(eng));
      written.push_back({ilab, cells});
    }
  }
  return written;
}

bool StaysClearOfLaterRungs(const Eng& eng, const std::vector<WrittenRung>& written, size_t index) {
  const std::optional<CellRect>& cells = written[index].testedCells;
  return cells && std::all_of(written.begin() + static_cast<std::ptrdiff_t>(index) + 1, written.end(),
                              [&](const WrittenRung& later) {
                                return !IsContourLabelPlaced(eng, later.ilab) ||
                                       IsWrittenFootprintClearOf(eng, later.ilab, *cells);
                              });
}

bool IsLadderTooClose(const Eng& eng, const Slope& slope, int count, double gap) {
  const auto percentOf = [&](int ilab) { return double{PositionAt(eng, ilab, ChosenPosition(eng, ilab)).psnId}; };
  return std::ranges::any_of(ActiveRungs(eng, slope, count), [&](const Rung& rung) {
    return std::ranges::any_of(EarlierLabels(eng, rung.ilab),
                               [&](int other) { return std::abs(percentOf(other) - percentOf(rung.ilab)) < gap; });
  });
}

std::vector<Rung> ActiveRungs(const Eng& eng, const Slope& slope, int count) {
  std::vector<Rung> rungs;
  for (int k = 0; k < count; ++k) {
    const int ilab = LastContourLabel(eng, slope.Contour(k));
    if (IsContourLabelPlaced(eng, ilab)) rungs.push_back({k, ilab});
  }
  return rungs;
}

std::vector<int> EarlierLabels(const Eng& eng, int ilab) {
  std::vector<int> labels = ContourLabels(eng, LabelFeatureIndex(eng, ilab));
  std::erase_if(labels, [&](int other) { return other == ilab || !IsContourLabelPlaced(eng, other); });
  return labels;
}

}  // namespace pondra
