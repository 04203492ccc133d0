#pragma once

namespace pondra {

class Eng;

/// Whether the label reads upright when its baseline runs in this direction, in degrees. The border lies at the
/// vertical, turned by the map's reading angle, or by -45 degrees for a vertical script.
bool IsAngleUpright(const Eng& eng, int ilab, double angle);

/// Whether the label counts its line from the last vertex: the line runs backwards on the map, and the class does not
/// go by the direction in which it was digitised.
bool ShouldFlipLineLabel(const Eng& eng, int ilab);

}  // namespace pondra
