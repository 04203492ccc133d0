/*
 * Rebuilds a point label's positions around its symbol with the map's extent as the only test.
 * Each combination of place, zone and text form is appended, measured and laid out in full, and
 * removed again if its bounds fail the test. The bounds pass from layout to test through the
 * engine's one search box, so a position must be judged before the next is built. Positions
 * already in the list are left there.
 */
#include "positions/point/point_reevaluation.h"

#include "engine/run/map_extent.h"
#include "engine/store/position_forms.h"
#include "layout/label_geometry.h"
#include "layout/label_work_record.h"
#include "layout/shape_cache.h"
#include "positions/point/point_candidates.h"
#include "positions/point/position_classes.h"
#include "positions/point/position_numbers.h"
#include "positions/point/symbol_positions.h"
#include "text/fitting/fit_scale.h"

namespace pondra {
namespace {

/// A label in part mode is always laid out stacked: it gets its best split, which has the id 0.
std::vector<TextLines> LineFormsOf(RawLabel& label) {
  if (label.IsPartMode()) {
    BuildLabelSplits(label);
    return {TextLines::Split};
  }
  // A separator that forces the split rules out the single line. Otherwise the split form goes
  // first, and so stands earlier in the list.
  const SplitSeparatorTest split = label.TestSplitSeparator();
  if (!split.hasSplit) return {TextLines::One};
  if (split.forced) return {TextLines::Split};
  return {TextLines::Split, TextLines::One};
}

/// Leaves the position's bounds in the search box.
void AddTouchingPosition(Eng& eng, int ilab, const PointSite& site, TextLines lines, int zone, int number) {
  RawLabel& label = LabelObject(eng, ilab);
  TrialPosition& position = AppendLabelTrialPosition(label);
  const int ipos = label.PositionCount();
  const PointCandidate candidate{ilab, ipos, lines, ClassifyPointPosition(eng, ilab, number)};
  // The masks, ids and reduction are stored before the work record is loaded, as the record is
  // loaded for this very position.
  SetPositionPartMasks(eng, ilab, ipos, 0);
  SetPointPositionIds(eng, candidate, site, {.zoneId = zone, .radId = 1, .psnId = static_cast<double>(number)});
  if (CanCompressOrReduceLabel(eng, ilab)) StorePositionReduction(eng, ilab, ipos);

  LoadLabelWorkRecord(eng, ilab, OutlineCase::Placing, ipos);
  PointPositionAtIndex(eng, candidate, site.symbol(), number);
  position.angle = static_cast<float>(site.labelAngle());
  position.cnt = site.Turned(position.cnt);
  // Comes last because the layout needs the final angle and reference point. It also fills the
  // search box that the caller tests.
  BuildLabelGeometry(eng, ilab, OutlineCase::Placing, ipos, c_plainFootprint, WorkTableSlotOfPosition(eng, ilab, ipos));
}

bool IsSearchBoxOnMap(const Eng& eng, ReevaluationLevel level) {
  // Relies on the order of the levels: from `InsideMap` upwards the box must lie wholly inside.
  // Below that, `MeetsMap` asks for an overlap and the other levels accept any position.
  if (level >= ReevaluationLevel::InsideMap) return IsSearchBoxInsideExtent(eng);
  return level != ReevaluationLevel::MeetsMap || SearchBoxOverlapsExtent(eng);
}

}  // namespace

void ReevaluatePointLabelPositions(Eng& eng, int ilab, ReevaluationLevel level, bool& recorded) {
  // Must live as long as the loops below, which lay out positions in the work table.
  const LabelWorkTableGuard workTable(eng, ilab);
  RawLabel& label = LabelObject(eng, ilab);
  const PointSite site(eng, ilab);
  const std::vector<int> zones = ZonesOfLabel(eng, ilab);
  const ZonePlaces places = ZonePlacesOfLabel(eng, ilab);
  const std::vector<TextLines> forms = LineFormsOf(label);

  // Places are the outer loop here, so every zone gets its first place before any zone gets its
  // second.
  for (int place = places.first; place <= places.last; place += places.step) {
    for (const int zone : zones) {
      for (const TextLines lines : forms) {
        AddTouchingPosition(eng, ilab, site, lines, zone, PointPositionNumber(zone, place));
        if (!IsSearchBoxOnMap(eng, level)) label.PopTrialPosition();
      }
    }
  }
  RecordLabelHasPositions(eng, ilab, recorded);
}

}  // namespace pondra
