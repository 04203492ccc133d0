#pragma once

#include <functional>

#include "engine/store/position_accessors.h"
#include "layout/layout_check_guard.h"
#include "layout/line_sides.h"
#include "positions/line/line_sweep.h"

namespace pondra {

/// One place, side and form in which straight text is tried along a line.
struct StraightTrial {
  const ZoneSweep& sweep;
  int zoneId = c_unzonedLineZone;
  int percent = 0;
  int side = c_onLine;
  LineTextForm form;
  int justification = c_justifyLeft;

  /// The ids of its position. Text on one line counts as justified left.
  PositionIds Ids() const;

  /// The ids with which its room is measured: of the split text even while the label is not stacked.
  PositionIds MeasuringIds() const;

  /// Calls `place`, which puts the position at the trial's percentage, and tells whether it found that place.
  template <class Placement>
  bool Lands(Eng& eng, const Placement& place) const {
    const LayoutCheckGuard check(eng, !sweep.hasPositionRange);
    place();
    return !eng.layout().g_geometryFailed;
  }
};

/// How the justifications of split text are gone through. The order decides between positions that score alike.
enum class JustificationOrder {
  ZoneByZone,    ///< One justification at all the places of a zone, then the next.
  PlaceByPlace,  ///< All justifications at one place, then the next place.
  None,          ///< The method chooses one itself.
};

/// Hands `makeCandidate` every trial of one pass, by zone, then side, then form. The label's shape cache is open
/// meanwhile.
void SweepStraightTrials(Eng& eng, int ilab, ScanRange sides, JustificationOrder order,
                         const std::function<void(const StraightTrial&)>& makeCandidate);

}  // namespace pondra
