#pragma once

namespace pondra {

class Eng;

// Both runs take the label through its fitting strategies until it has a position that the map's border, the barriers
// and the point symbols leave usable. One that fits in no form is placed outside its area, if its class allows that.

/// For level text in area `iftr`.
void RunAreaHorizontalGeneration(Eng& eng, int ilab, int iftr, bool& recorded);

/// For text along the main direction of area `iftr`. A class that asks for horizontal text gets that run first.
void RunAreaStraightGeneration(Eng& eng, int ilab, int iftr, bool& recorded);

}  // namespace pondra
