/*
 * Generates the trial positions of a point's label in one of three patterns: a grid centred on the
 * point, the zones around the symbol, or a run of numbers about one fixed place. Each pattern
 * walks its places and text forms and hands them to a helper that appends a position, sets its
 * `cnt`, orients it and then keeps or drops it. A kept position carries a score that grows with
 * its distance from the ideal place. The order of the loops is the order of the list. The entry
 * point picks the pattern and repeats it with other fitting strategies while the list is empty.
 */
#include "positions/point/point_generation.h"

#include <algorithm>
#include <cmath>

#include "engine/records/current_label_state.h"
#include "engine/store/label_parameters.h"
#include "model/features/feature.h"
#include "model/style/font.h"
#include "model/style/point_placement_properties.h"
#include "positions/common/label_generation.h"
#include "positions/common/scan_ranges.h"
#include "positions/common/strategy_fallback.h"
#include "positions/point/point_candidates.h"
#include "positions/point/position_classes.h"
#include "positions/point/position_numbers.h"
#include "positions/point/ray_placement.h"
#include "positions/point/symbol_positions.h"
#include "support/numeric.h"
#include "text/fitting/fit_scale.h"
#include "text/fitting/stacked_flag.h"
#include "text/measure/alignment.h"

namespace pondra {
namespace {

/// In the shift grid, the `psnId` of the middle column and the `zoneId` of the middle row.
constexpr int c_middleColumnId = 9;
// The signed row is added to it: row -1 gets the `zoneId` 2, or 6 in part mode.
constexpr int c_middleRowId = 3;
constexpr int c_middleRowIdInPartMode = 7;

// A position that stands off by 25 percent scores 50.
constexpr double c_scorePerOffsetPercent = 2.0;

/// As a share of a character: too little to see.
constexpr double c_nudge = 0.001;

/// Moves a label that lines up with the symbol's middle or its edges a hair along the side, so that no tie with the
/// raster's cells is left to rounding.
Point2D TieBreakingNudge(const Eng& eng, int number) {
  // The nudge scales with the label's own measures, so it stays equally small at any text size.
  const CurrentLabelBlock& block = eng.currentLabel().block;
  // clang-format off
  switch (number) {
    // Numbers 1, 25, 49 and 73 are a quarter turn apart, at 135, 45, -45 and -135 degrees. 32 and
    // 42 lie 18.75 degrees to either side of 37, as 80 and 90 do of 85.
    case 1:  case c_positionAbove: case 25: return {c_nudge * block.widthUnit, 0.0};
    case 32: case c_positionRight: case 42: return {0.0, c_nudge * block.textHeight};
    case 49: case c_positionBelow: case 73: return {-c_nudge * block.widthUnit, 0.0};
    case 80: case c_positionLeft:  case 90: return {0.0, -c_nudge * block.textHeight};
    default:                                return {};
  }
  // clang-format on
}

/// The direction of the text of a label whose place is fixed.
double FixedPlaceAngle(const Eng& eng, int ilab, const PointSite& site, Point2D centre) {
  return iprm_rb_lab_gtl(eng, ilab) ? LabelGraticuleAngle(eng, ilab, centre) : site.labelAngle();
}

/// Whether a position straight above, below or beside the point stands too far from that axis.
bool StraysFromAxis(const Eng& eng, int ilab, int number, Point2D fromPoint) {
  const PointLabelPlacementProperties* properties = Lab_PointProperties(eng, ilab);
  const bool mayShift = properties && properties->shiftAllowed && IsLabelOfType(eng, ilab, FeatureType::Point);
  const Font& font = *Lab_Font(eng, ilab);
  // Expects a vector in the symbol's own frame, where the axes are upright. Without shifting the
  // tolerance is zero; with it, it is half a word space sideways or half the text height up and
  // down. Numbers off the four axes never stray.
  if (number == c_positionAbove || number == c_positionBelow) {
    return std::abs(fromPoint.x) > (mayShift ? font.DefaultWordSpacing() / 2.0 : 0.0);
  }
  if (number == c_positionRight || number == c_positionLeft) {
    return std::abs(fromPoint.y) > (mayShift ? font.TextHeight() / 2.0 : 0.0);
  }
  return false;
}

// Column -2 and row 1 give the `psnId` 7, the `zoneId` 4 (8 in part mode) and a score of 3, the
// steps from the centre counted along both axes. The centre itself scores 0.
void AddShiftedPosition(Eng& eng, int ilab, PointCandidates& candidates, SplitForm form, const ShiftGrid& grid,
                        int column, int row) {
  const int middleRowId = LabelObject(eng, ilab).IsPartMode() ? c_middleRowIdInPartMode : c_middleRowId;
  candidates.Append(form, {.zoneId = middleRowId + row,
                           .justification = GetPointPositionClassLimit(eng, ilab),
                           .psnId = static_cast<double>(c_middleColumnId + column)});
  const PointSite& site = candidates.site();
  TrialPosition& position = candidates.last();
  // The grid is laid out in the symbol's frame and turned with it, so a turned label shifts along
  // and across its own text.
  position.cnt = site.Turned(site.symbol().point + Point2D{column * grid.dx, row * grid.dy});
  candidates.Orient(FixedPlaceAngle(eng, ilab, site, position.cnt));
  candidates.KeepIfClear(std::abs(column) + std::abs(row));
}

// Finds the reference point in one of two ways, then orients and scores the position by how far it
// stands off.
void AddZonedPosition(Eng& eng, PointCandidates& candidates, SplitForm form, int zone, int number, OutlineCase mode) {
  const PointCandidate candidate = candidates.AppendNumbered(form, zone, number);
  const int ilab = candidate.ilab;
  const PointSite& site = candidates.site();
  TrialPosition& position = candidates.last();
  if (PointPlacementCode{Lab_PlacementCode(eng, ilab)} == PointPlacementCode::AtOwnAngle) {
    // The direction passed here is already turned, so unlike the other branch the result must not
    // go through `Turned` again.
    SetPointLabelReferencePoint(eng, mode, ilab, candidate.ipos, site.symbol().point, candidate.offset,
                                site.labelDirection());
  } else {
    PointPositionAtIndex(eng, candidate, site.symbol(), number);
    position.cnt = site.Turned(position.cnt);
  }
  // `cnt` must be final by now: the graticule angle is read at that spot, and `Orient` takes its
  // reference point from it.
  candidates.Orient(LabelGraticuleAngle(eng, ilab, position.cnt), TieBreakingNudge(eng, number));
  candidates.RecordOffset();

  // Copied out because `KeepIfClear` may drop the position, after which the reference must not be
  // read.
  const double percent = position.stepPct;
  if (candidates.KeepIfClear(RoundHalfAway(c_scorePerOffsetPercent * percent))) {
    // Holds the percentage of the position kept last; a dropped one leaves it as it was.
    eng.generation().m_positionPercent = percent;
  }
}

void AddAnchoredPosition(Eng& eng, PointCandidates& candidates, SplitForm form, int zone, int number, int anchor) {
  const PointCandidate candidate = candidates.AppendNumbered(form, zone, number);
  const PointSite& site = candidates.site();
  TrialPosition& position = candidates.last();
  PointPositionAtIndex(eng, candidate, site.symbol(), number);
  // Tested before the turn, since the axes are those of the symbol's frame. The anchor is exempt,
  // so the fixed place is not lost to this test.
  if (number != anchor && StraysFromAxis(eng, candidate.ilab, number, position.cnt - site.symbol().point)) {
    candidates.Drop();
    return;
  }
  position.cnt = site.Turned(position.cnt);
  candidates.Orient(FixedPlaceAngle(eng, candidate.ilab, site, position.cnt));
  candidates.RecordOffset();
  // One point for each number away from the anchor: with the anchor at 13, number 16 scores 3.
  candidates.KeepIfClear(std::abs(number - anchor));
}

void GenerateByAlignment(Eng& eng, int ilab, OutlineCase mode, bool& recorded) {
  switch (PointPlacementCode{LabelAlgOrDefault(eng, ilab)}) {
    case PointPlacementCode::Centred:
      return GenerateShiftGridPointPositions(eng, ilab, recorded);
    case PointPlacementCode::Around:
      return GenerateZonedPointPositions(eng, ilab, mode, recorded);
    default:
      return GenerateAnchoredPointPositions(eng, ilab, recorded);
  }
}

}  // namespace

void GeneratePointLabelPositions(Eng& eng, int ilab, OutlineCase mode, bool& recorded) {
  StartCompressionAndReduction(eng);
  InitLabelStackedFlag(eng, ilab);
  GenerateWithStrategies(eng, ilab, [&](const FittingState&) {
    // Each attempt constructs a new `PointCandidates` in the generator, so the text forms and
    // offset it holds are set up again for the strategy at hand. Positions that were dropped do
    // not count as success.
    GenerateByAlignment(eng, ilab, mode, recorded);
    return LabelObject(eng, ilab).HasPositions();
  });
}

void GenerateShiftGridPointPositions(Eng& eng, int ilab, bool& recorded) {
  PointCandidates candidates(eng, ilab);
  const ShiftGrid grid = PointShiftGridSteps(eng, ilab);
  // Steps of 0 both ways leave just the centred place. With `nx` 2 and `ny` 1 there are 5 columns
  // of 3 rows, so 15 places, each tried in every form.
  for (int column = -grid.nx; column <= grid.nx; ++column) {
    for (int row = -grid.ny; row <= grid.ny; ++row) {
      for (const SplitForm form : candidates.forms())
        AddShiftedPosition(eng, ilab, candidates, form, grid, column, row);
    }
  }
  RecordLabelHasPositions(eng, ilab, recorded);
}

void GenerateZonedPointPositions(Eng& eng, int ilab, OutlineCase mode, bool& recorded) {
  PointCandidates candidates(eng, ilab);
  const ZonePlaces places = ZonePlacesOfLabel(eng, ilab);
  // All places of a preferred zone, in every form, come before those of the next zone. Zone 3 with
  // the places 1, 3 and 5 gives the numbers 13, 15 and 17.
  for (const int zone : ZonesOfLabel(eng, ilab)) {
    for (const SplitForm form : candidates.forms()) {
      for (int place = places.first; place <= places.last; place += places.step) {
        AddZonedPosition(eng, candidates, form, zone, PointPositionNumber(zone, place), mode);
      }
    }
  }
  RecordLabelHasPositions(eng, ilab, recorded);
}

void GenerateAnchoredPointPositions(Eng& eng, int ilab, bool& recorded) {
  PointCandidates candidates(eng, ilab);
  const AnchoredRange range = PointAlignmentPositionRange(eng, ilab);
  // Cuts the range at the zone borders, because each position is appended with its zone. A range
  // of 10 to 16 gives 10 to 12 in zone 2 and 13 to 16 in zone 3; in the other zones `first`
  // exceeds `last` and nothing is added. Numbers do not wrap round, so what lies outside 1 to 96
  // is left out.
  for (int zone = 1; zone <= c_numZones; ++zone) {
    const int first = std::max(range.first, PointPositionNumber(zone, 1));
    const int last = std::min(range.last, PointPositionNumber(zone, c_positionsPerZone));
    for (const SplitForm form : candidates.forms()) {
      for (int number = first; number <= last; ++number) {
        AddAnchoredPosition(eng, candidates, form, zone, number, range.anchor);
      }
    }
  }
  RecordLabelHasPositions(eng, ilab, recorded);
}

}  // namespace pondra
