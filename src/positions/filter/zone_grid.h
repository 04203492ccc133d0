#pragma once

#include "geometry/envelope.h"

// A label whose trial positions all lie in one cell of a grid has that cell as its zone, and cannot meet a label of
// another zone. Zones count from 1, row by row from the lower left; 0 is none.

namespace pondra {

class Eng;

enum class ZoneLevel { Coarse = 1, Fine = 2 };

int GetLabelZone(const Eng& eng, int ilab, ZoneLevel level);
void SetLabelZone(Eng& eng, int ilab, ZoneLevel level, int zone);

/// Tries ever finer grids, keeps the one that separates the most pairs of labels, and zones every label in it. Zones do
/// not follow later changes of the positions. May halt.
void BuildZoneGrid(Eng& eng);
bool IsZoneGridBuilt(const Eng& eng);

/// Divides the map into the cells of both levels. The outer cells reach far beyond it.
void SetupZoneBoundaries(Eng& eng);

/// Gives the label the first cell that holds `extent`, or none.
void AssignLabelZone(Eng& eng, ZoneLevel level, int ilab, const Envelope& extent);

/// False when the labels have different zones at either level.
bool AreLabelZonesCompatible(const Eng& eng, int ilab, int other);

}  // namespace pondra
