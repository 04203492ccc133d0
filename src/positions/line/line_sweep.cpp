/*
 * Plans which percentages of working path 1 a line label tries, and in which forms of its text.
 * `PlanZoneSweep` takes a prescribed position range if the label has one, and otherwise the
 * preferred zones, thinned for short lines. `LineTextForms` and `JustificationsOfSplit` give the
 * text variants to combine with those places. Planning changes nothing, but listing the forms of a
 * label in part mode rebuilds its splits.
 */
#include "positions/line/line_sweep.h"

#include <algorithm>
#include <optional>

#include "engine/paths/working_paths.h"
#include "engine/records/current_label_state.h"
#include "engine/records/generation_state.h"
#include "engine/run/quality_settings.h"
#include "engine/store/label_store.h"
#include "model/labels/raw_label.h"
#include "model/positions/trial_position.h"
#include "model/style/placement_settings.h"
#include "positions/point/position_numbers.h"
#include "support/numeric.h"
#include "text/measure/derived_parameters.h"

namespace pondra {
namespace {

/// A zone gets one place for each stretch of this many characters that the line holds.
constexpr double c_widthUnitsPerPlace = 8.0;

/// Zone 1 begins at this percentage, so that the middle of the line lies between zones 8 and 9.
constexpr int c_firstZonePercent = 3;

/// How many percent a label moves from the centre of its range at most.
constexpr int c_maxRangeShift = 50;

/// `places` counts from the zone's end that is nearer to the middle of the line.
ScanRange PercentsOfZone(int zone, const ZonePlaces& places) {
  // Both halves are scanned away from the middle of the line. If a zone held 6 percentages, places
  // 1 to 4 in steps of 1 would give 51 up to 54 in zone 9, and 50 down to 47 in zone 8.
  const int lowest = c_firstZonePercent + c_positionsPerZone * (zone - 1);
  const int reach = places.last - places.first;
  if (zone > c_numZones / 2) return {lowest, lowest + reach, places.step};
  const int highest = lowest + c_positionsPerZone - 1;
  return {highest, highest - reach, -places.step};
}

std::vector<LineZone> PreferredZones(const Eng& eng, int ilab, double lengthInWidthUnits) {
  ZonePlaces places = ThinnedZonePlaces(eng);
  // A line of 30 width units holds three stretches of 8 and gets at most 3 places in each zone.
  // One shorter than 8 units still gets 1, so no zone ends up empty.
  places.last = std::clamp(TruncateToInt(lengthInWidthUnits / c_widthUnitsPerPlace), 1, places.last);

  std::vector<LineZone> zones;
  zones.reserve(c_numZones);
  for (const int preference : PointPositionScanRange(eng, ilab, ScanUnit::Zones, PlacementKind::Line)) {
    const int zone = iprm_rb_lab_zon_pref(eng, ilab, preference);
    if (zone != c_noZone) zones.push_back({zone, PercentsOfZone(zone, places)});
  }
  return zones;
}

std::vector<LineZone> ZonesOfRange(const LinePositionRange& range) {
  std::vector<LineZone> zones;
  // Shifts outside the range are skipped one by one, so the scan goes on along the longer side.
  // For 40 to 45 with centre 44 the order is 44, 45, 43, 42, 41, 40. The addition saturates, so an
  // extreme centre cannot wrap around into the range.
  const auto addShifted = [&](int shift) {
    const int percent = SaturatingAdd(range.centre, shift);
    if (percent >= range.from && percent <= range.to) zones.push_back({.percents = {percent, percent}});
  };
  addShifted(0);
  for (int shift = 1; shift <= c_maxRangeShift; ++shift) {
    addShifted(shift);
    addShifted(-shift);
  }
  return zones;
}

}  // namespace

ZoneSweep PlanZoneSweep(const Eng& eng, int ilab) {
  const double length = PolylineLength(WorkingPath(eng, c_basePathSlot));
  const double widthUnit = eng.currentLabel().block.widthUnit;
  // Written as a negation so that a NaN also ends here. The division by `widthUnit` below relies
  // on it.
  if (!(length > 0.0 && widthUnit > 0.0)) return {};

  if (const std::optional<LinePositionRange> range = iprm_rb_lab_psnx_rng(eng, ilab)) {
    return {.zones = ZonesOfRange(*range), .hasPositionRange = true};
  }
  return {.zones = PreferredZones(eng, ilab, length / widthUnit), .avoidsLineEnds = !eng.quality().lqlt_lin_2};
}

std::vector<LineTextForm> LineTextForms(Eng& eng, int ilab) {
  RawLabel& label = LabelObject(eng, ilab);
  std::vector<LineTextForm> forms;
  if (label.IsPartMode()) {
    const SplitIdRange splits = BuildLabelSplits(label);
    for (int id = splits.first; id <= splits.last; ++id)
      forms.push_back({.splitNumber = 1, .splId = c_splitInHalves, .splitId = id});
    eng.generation().m_partMaskAll = 0;
    return forms;
  }
  const SplitSeparatorTest split = label.TestSplitSeparator();
  if (split.hasSplit) forms.push_back({.splitNumber = 1, .splId = label.stacked ? 1 : 0});
  if (!split.forced) forms.push_back({});
  return forms;
}

ScanRange JustificationsOfSplit(const Eng& eng, int ilab, int split) {
  return split != 0 ? StackedJustificationRange(eng, ilab) : ScanRange{c_justifyLeft, c_justifyLeft};
}

}  // namespace pondra
