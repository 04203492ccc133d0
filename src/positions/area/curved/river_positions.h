#pragma once

// Curved positions that are taken from an area's outline instead of its local grid.

namespace pondra {

class Eng;

/// Appends positions along the course of a river, from its middle outwards.
void GenerateRiverCntCrvPositions(Eng& eng, int ilab);

/// Appends positions that follow the outline on its outside, in the zones around the area's centre that the class
/// prefers. Leaves `g_areaGenMode` at `c_areaSearchOutside`.
void GenerateAreaZonePositions(Eng& eng, int ilab);

}  // namespace pondra
