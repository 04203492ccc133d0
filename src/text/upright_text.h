#pragma once

#include "geometry/point.h"

namespace pondra {

class Eng;

/// Whether the label reads upright when its baseline runs in this direction, in degrees. The border lies at the
/// vertical, turned by the map's reading angle, or by -45 degrees for a vertical script.
bool IsAngleUpright(const Eng& eng, int ilab, double angle);

/// The angle in [0, 360), turned round when it is not upright. One that is not finite counts as 0.
[[nodiscard]] double MakeAngleUpright(const Eng& eng, int ilab, double angle);
/// The same, but it is turned only when the label's class keeps its text upright.
[[nodiscard]] double MakeLabelAngleUpright(const Eng& eng, int ilab, double angle);

/// Whether the label may be laid from `start` to `end`: it reads upright so, or its class does not mind.
bool IsSegmentUpright(const Eng& eng, int ilab, Point2D start, Point2D end);

/// Whether the label counts its line from the last vertex: the line runs backwards on the map, and the class does not
/// go by the direction in which it was digitised.
bool ShouldFlipLineLabel(const Eng& eng, int ilab);

}  // namespace pondra
