#pragma once

#include "geometry/path/polyline.h"
#include "positions/area/inside/fixed_anchors.h"

namespace pondra {

class AreaCandidate;
class Eng;

/// What holds for all fixed positions of one generation.
struct FixedSearchArea {
  Polyline outline;  ///< Of the area itself. The feature's geometry is grown by the overrun, if there is any.
  Point2D centre;
  bool mayOverrun = false;
  bool followsGraticule = false;
};

/// Sets the candidate as close to its anchor as it fits, and then inwards by the least offset of its class. On success
/// it is left laid out there. The same area and label always give the same place.
bool SettleAtAnchor(Eng& eng, int ilab, AreaCandidate& candidate, const FixedAnchor& anchor,
                    const FixedSearchArea& area);

}  // namespace pondra
