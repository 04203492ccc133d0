#pragma once

namespace pondra {

class Eng;

/// Lays a street label word by word into the empty corner arrays, and sets the position's `cnt` and its leader's
/// anchor. A text that does not fit sets `g_geometryFailed`.
void BuildStreetLabelGeometry(Eng& eng, int ilab, int ipos);

}  // namespace pondra
