#include "placement/contour/repetition.h"

#include <array>
#include <functional>

#include "engine/labels/label_status.h"
#include "engine/run/callbacks.h"
#include "engine/run/run_state.h"
#include "engine/store/chosen_position.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "placement/contour/contour_lines.h"
#include "placement/contour/contour_positions.h"
#include "placement/contour/free_stretches.h"
#include "placement/contour/uphill_orientation.h"
#include "positions/common/best_position.h"
#include "positions/filter/filter_chain.h"
#include "raster/cost/position_cost.h"
#include "raster/labels/label_raster.h"
#include "support/numeric.h"

namespace pondra {
namespace {

/// It has no text on purpose: labels with this code are in neither result list.
constexpr EDelLabReason c_spareContourLabel{40};

/// What a level asks of a position, besides that it covers no other label.
struct LevelTest {
  int32_t maxGeomScore;
  int footprint;
  bool clearOfFeatures;
};

constexpr std::array<LevelTest, c_lastContourLevel> c_levelTests{{
    {0, c_expandedFootprint, true},
    {25, c_expandedFootprint, true},
    {0, c_plainFootprint, true},
    {25, c_plainFootprint, true},
    {25, c_expandedFootprint, false},
    {50, c_expandedFootprint, false},
    {25, c_plainFootprint, false},
    {50, c_plainFootprint, false},
    {100, c_plainFootprint, false},
}};

/// Without ladders, an odd level is as lenient as the one after it.
bool CheckContourLabelByLevel(Eng& eng, int ilab, int ipos, int level) {
  if (level < 1 || level > c_lastContourLevel) return true;
  if (!IsLadderEnabled(eng, ilab) && level < c_lastContourLevel) level += level % 2;
  const LevelTest& test = c_levelTests[static_cast<size_t>(level - 1)];
  if (PositionAt(eng, ilab, ipos).geomScore > test.maxGeomScore) return false;
  const PositionCost cost = RasterScoreTrialPosition(eng, ilab, ipos, {.variant = test.footprint});
  return cost.labelSum == 0 && (cost.featureSum == 0 || !test.clearOfFeatures);
}

/// Keeps the labels of neighbouring contours from lining up by chance. The last place is never drawn, and one more
/// number is thrown away: the maps that have been made depend on both.
void ShuffleTrialPositions(Eng& eng, int ilab) {
  Random& random = eng.runState().m_random;
  const std::span<TrialPositionHandle> positions = LabelObject(eng, ilab).Positions();
  const auto others = static_cast<double>(positions.size() - 1);
  for (TrialPositionHandle& position : positions) {
    std::swap(position, positions[static_cast<size_t>(RandomUniform(random) * others + 1.0) - 1]);
  }
  RandomUniform(random);
}

size_t SlotOf(const TrialPosition& position) { return static_cast<size_t>(position.psnId); }

/// Turns a label uphill, and tells whether that has succeeded.
using Orient = std::function<bool(int ilab)>;

/// One sweep along a contour, which places labels until no stretch is left to try.
class ContourSweep {
 public:
  ContourSweep(Eng& eng, int iftr, int level, ContourPass pass)
      : m_eng(eng), m_iftr(iftr), m_level(level), m_isLastPass(pass == ContourPass::Last) {}

  void Run(const Orient& orient) {
    while (WantsLabel()) {
      const double interval = ContourRepeatPercent(m_eng, FirstContourLabel(m_eng, m_iftr));
      const std::optional<NumberRange> stretch = FindFreeStretchFromStart(interval, m_placed, m_tried);
      if (!stretch) return;
      if (IsLabelActive(m_eng, LastContourLabel(m_eng, m_iftr))) AddContourLabel(m_eng, m_iftr);
      PlaceInStretch(LastContourLabel(m_eng, m_iftr), *stretch, orient);
    }
  }

 private:
  bool WantsLabel() {
    CheckHalt(m_eng);
    const int first = FirstContourLabel(m_eng, m_iftr);
    if (first == 0) return false;
    const bool unlabelled = MarkContourLabelPercents(m_eng, m_iftr, m_placed) == 0;
    if (m_isLastPass) return unlabelled && iprm_rb_lab_xdel_ovl(m_eng, first);
    return unlabelled || ContourRepeatInterval(m_eng, first) > 0.0;
  }

  void PlaceInStretch(int ilab, NumberRange stretch, const Orient& orient) {
    const auto giveUpStretch = [&](EDelLabReason code) {
      DiscardContourLabel(m_eng, ilab, code);
      MarkPercents(m_tried, stretch);
    };
    UndeleteLabel(m_eng, ilab);
    if (RegenerateContourLabelPositions(m_eng, ilab, stretch) == 0) {
      return giveUpStretch(EDelLabReason::ContourNoTrialPositionsGenerated2);
    }
    if (!AnyPositionMeetsLevel(ilab) || FilterRepetitionPositions(ilab) == 0) {
      return giveUpStretch(EDelLabReason::ContourNoValidTrialPositions2);
    }

    const int ipos = ChoosePosition(ilab);
    const size_t slot = SlotOf(PositionAt(m_eng, ilab, ipos));
    const auto giveUpPosition = [&](EDelLabReason code) {
      if (m_tried[slot]) return giveUpStretch(code);  // The next attempt would be the same.
      DiscardContourLabel(m_eng, ilab, code);
      m_tried.set(slot);
    };
    if (!m_isLastPass && !CheckContourLabelByLevel(m_eng, ilab, ipos, m_level)) {
      return giveUpPosition(EDelLabReason::ContourOptimumPositionNotValid);
    }
    if (!orient(ilab)) return giveUpPosition(EDelLabReason::ContourOptimumPositionAngleNotUsable);

    MarkLabelPlaced(m_placed, m_tried, stretch, slot);
    Lab_AddToRaster(m_eng, ilab, ipos, GetLabelRasterGeometryMode(m_eng));
  }

  /// Marks the others as tried, except in the last pass, which may come back to them.
  bool AnyPositionMeetsLevel(int ilab) {
    bool any = false;
    for (int ipos = 1; ipos <= LabelPositionCount(m_eng, ilab); ++ipos) {
      if (CheckContourLabelByLevel(m_eng, ilab, ipos, m_level)) {
        any = true;
      } else if (!m_isLastPass) {
        m_tried.set(SlotOf(PositionAt(m_eng, ilab, ipos)));
      }
    }
    return any;
  }

  /// Rejects the positions that have been tried, marks those that the filters reject, and counts the rest.
  int FilterRepetitionPositions(int ilab) {
    RawLabel& label = LabelObject(m_eng, ilab);
    for (const TrialPositionHandle& position : label.Positions()) {
      if (m_tried[SlotOf(*position)]) position->RaiseGeomRank(c_worstRank);
    }
    if (!m_isLastPass) RankPositionsBySurroundings(m_eng, ilab, FilterMode::All);
    for (const TrialPositionHandle& position : label.Positions()) {
      if (!position->IsValid()) m_tried.set(SlotOf(*position));
    }
    CountLowRankPositions(m_eng, ilab);
    return TopRankPositionCount(m_eng, ilab);
  }

  int ChoosePosition(int ilab) {
    // The contour's first label holds its settings, whatever the class of the one being placed.
    if (!IsLadderEnabled(m_eng, FirstContourLabel(m_eng, m_iftr))) ShuffleTrialPositions(m_eng, ilab);
    SetChosenPosition(m_eng, ilab, 1);
    const FeatureRasterOutGuard contourOut(m_eng, m_iftr, FeatureRasterMode::Erase);
    const int ipos = SelectBestLinePositionByTwoScores(m_eng, StopMode::AtFirstRank, ilab, c_worstValidRank, 1);
    SetChosenPosition(m_eng, ilab, ipos);
    return ipos;
  }

  Eng& m_eng;
  int m_iftr;
  int m_level;
  bool m_isLastPass;
  PercentSlots m_placed;  ///< Where a label stands, or no further one has room.
  PercentSlots m_tried;
};

/// At the last level a second sweep makes do with labels that cannot be turned well.
void LabelContour(Eng& eng, int iftr, int level, ContourPass pass, const Orient& orient) {
  ContourSweep(eng, iftr, level, pass).Run(orient);
  if (level != c_lastContourLevel) return;
  ContourSweep(eng, iftr, level, pass).Run([&](int ilab) {
    orient(ilab);
    return true;
  });
}

void LabelOtherContoursByRepetition(Eng& eng, int level, ContourPass pass) {
  for (int iftr = 1; iftr <= FeatureCount(eng); ++iftr) {
    if (IsContourFeature(eng, iftr)) LabelContour(eng, iftr, level, pass, [](int) { return true; });
  }
}

}  // namespace

void LabelContoursByRepetition(Eng& eng, ContourScope scope, int level, ContourPass pass) {
  for (const Slope& slope : eng.contourSlopes().m_slopes) {
    for (int k = 0; k < slope.Size(); ++k) {
      ContourNesting nesting(eng, slope, k);
      LabelContour(eng, slope.Contour(k), level, pass,
                   [&](int ilab) { return OrientContourLabelUphill(eng, slope, k, ilab, nesting); });
    }
  }
  if (scope == ContourScope::AllContours) LabelOtherContoursByRepetition(eng, level, pass);
}

void WalkContourLabelChains(Eng& eng) {
  for (const Slope& slope : eng.contourSlopes().m_slopes) {
    for (const LadderPoint& point : slope.points) {
      CheckHalt(eng);
      for (const int ilab : ContourLabels(eng, point.m_ftrId)) {
        if (IsLabelDeletedInPlacement(eng, ilab)) DeleteLabelChain(eng, ilab, c_spareContourLabel);
      }
    }
  }
}

}  // namespace pondra
